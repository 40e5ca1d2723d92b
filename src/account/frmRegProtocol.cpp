/*
 * Builds a fixed-size dialog with one HTML page in a white panel, then loads the text before the
 * constructor returns, so a caller can test Loaded() before showing it. The request's answer comes
 * back through OnProtocolDone, which fills the page and sets the flag.
 */
#include "account/frmRegProtocol.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "base/net/uReq.h"
#include "ui/kit/fraHtml.h"

#include <QFrame>
#include <QVBoxLayout>

TfmRegProtocol::TfmRegProtocol(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmRegProtocol"));
    setWindowTitle(QStringLiteral("  用户管理条例"));
    captionBar()->setCloseVisible(true);
    setClientSize(663, 467);
    QWidget* client = clientArea();

    pnlWhite = new QFrame(client);
    pnlWhite->setObjectName(QStringLiteral("pnlWhite"));
    SetSkin(pnlWhite, QStringLiteral("panelwhite"));
    // The page takes its colours from the frame, which takes them from the panel.
    QPalette white = pnlWhite->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    pnlWhite->setPalette(white);
    pnlWhite->setAutoFillBackground(true);
    pnlWhite->setFrameShape(QFrame::Box);
    pnlWhite->setGeometry(10, 10, 643, 408);
    auto* lay = new QVBoxLayout(pnlWhite);
    lay->setContentsMargins(1, 1, 1, 1);
    fhtml1 = new TfaHtml(pnlWhite);
    fhtml1->setObjectName(QStringLiteral("fhtml1"));
    lay->addWidget(fhtml1);
    pnlWhite->setStyleSheet(QStringLiteral("#pnlWhite { background: #ffffff; border: 1px solid #a9b6c6; }"));

    btnok->setText(QStringLiteral("确  定"));
    // This button closes with mrCancel, so a caller cannot take it as consent to the agreement. It
    // is centred: (663 - 80) / 2 gives x = 291.
    btnok->setModalResult(mrCancel);
    btnok->setGeometry(291, 430, 80, 28);
    btncancel->hide();

    // This comes last because the answer may arrive during the wait inside and writes to fhtml1,
    // which must exist by then.
    FormCreate();
}

void TfmRegProtocol::FormCreate()
{
    LoadProtocol();
}

void TfmRegProtocol::LoadProtocol()
{
    auto* job = new TKxBaseReq;
    job->URL = BaseUrl + QStringLiteral("/news/cfg/userregprotocol");
    job->OnWorkEndEvent = TkxOnWordEnd(this, &TfmRegProtocol::OnProtocolDone);
    job->Run();
    WaitThreadWithMessages(job);
}

void TfmRegProtocol::OnProtocolDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&,
                                    const QString&)
{
    // On failure the page stays empty and Loaded() stays false.
    if (!ADone)
        return;
    fhtml1->SetHtml(JsonRead::AsText(Value));
    FLoaded = true;
}
