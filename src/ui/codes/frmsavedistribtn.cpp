/*
 * Asks for a name to save under. The save button ends the dialog with mrOk when something was
 * typed, and with a notice and mrCancel when nothing was; SaveName gives the trimmed text.
 */
#include "ui/codes/frmsavedistribtn.h"

#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

Tfrmsavedistribtn::Tfrmsavedistribtn(QWidget* owner)
    : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmsavedistribtn"));
    setWindowTitle(QStringLiteral("保存投注分布"));
    setClientSize(305, 118);
    QWidget* client = clientArea();

    lblname = new QLabel(QStringLiteral("保存名称："), client);
    lblname->setObjectName(QStringLiteral("lblname"));
    lblname->setGeometry(30, 30, 70, 22);
    adved1 = new QLineEdit(client);
    adved1->setObjectName(QStringLiteral("adved1"));
    adved1->setGeometry(100, 30, 170, 22);
    // Accepts digits and points in any order, including "1.2.3" and an empty text, so btnokClick
    // tests for emptiness itself.
    adved1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), adved1));

    btnok->setText(QStringLiteral("保存"));
    // No automatic close: btnokClick picks the result.
    btnok->setModalResult(mrNone);
    btnok->setGeometry(70, 76, 75, 25);
    btncancel->setGeometry(160, 76, 75, 25);
    connect(btnok, &QPushButton::clicked, this, &Tfrmsavedistribtn::btnokClick);
}

QString Tfrmsavedistribtn::SaveName() const
{
    return adved1->text().trimmed();
}

void Tfrmsavedistribtn::btnokClick()
{
    if (SaveName().isEmpty()) {
        ShowInfoBox(this, QStringLiteral("请输入保存名称！"));
        done(mrCancel);
        return;
    }
    done(mrOk);
}
