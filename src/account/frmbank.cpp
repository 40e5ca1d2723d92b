/*
 * Wraps a bank chooser frame in a dialog with OK and cancel buttons. The chosen code is copied to
 * FBankCode only on OK, so after a cancel the field keeps its earlier value, empty in a new
 * dialog.
 */
#include "account/frmbank.h"

#include "ui/purchase/frabank.h"

#include <QFrame>

Tfmbank::Tfmbank(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmbank"));
    setWindowTitle(QStringLiteral("开户银行"));
    captionBar()->setCloseVisible(true);
    setClientSize(684, 311);

    sknpnl1 = new QFrame(clientArea());
    sknpnl1->setObjectName(QStringLiteral("sknpnl1"));
    sknpnl1->setFrameShape(QFrame::StyledPanel);
    sknpnl1->setGeometry(0, 0, 684, 254);
    faBankShow = new Tfabank(sknpnl1, false);
    faBankShow->setObjectName(QStringLiteral("faBankShow"));
    faBankShow->setGeometry(11, 17, 660, 220);

    // With mrNone the button does not end the dialog itself; btnokClick stores the code first and
    // then calls done().
    btnok->setModalResult(mrNone);
    btnok->setGeometry(245, 270, 90, 28);
    btncancel->setGeometry(349, 270, 90, 28);
    btnok->setDefault(true);
    connect(btnok, &QPushButton::clicked, this, &Tfmbank::btnokClick);
}

void Tfmbank::btnokClick()
{
    FBankCode = faBankShow->GetBankCode();
    done(mrOk);
}
