/*
 * Shows the customer-service page in a web view and turns a click on the page's end-chat text into
 * a question that can close the window. The constructor builds the view, the channel and the
 * injected script; the page itself is loaded on the first show. A click then travels from the
 * script through the channel to the bridge, whose signal reaches EndChatClick one turn of the
 * event loop later. FLoaded and FAsking keep the load and the question from being repeated.
 */
#include "shell/frmLive800.h"

#include "ui/kit/frmMessageBox.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {
const QString ChatPath = QStringLiteral("/live800/chatClient/chatbox.jsp");
const QString EndChatText = QStringLiteral("结束对话");

// The script that reports clicks on "结束对话". It runs in the application's own script world,
// so the page's scripts cannot reach the bridge.
QString BridgeScript()
{
    // If the resource cannot be opened this stays empty, QWebChannel is then undefined in the
    // script, and the page shows but its clicks are not reported.
    QString channelJs;
    QFile f(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (f.open(QIODevice::ReadOnly))
        channelJs = QString::fromUtf8(f.readAll());
    return channelJs + QStringLiteral(
                           "\n(function () {\n"
                           "  new QWebChannel(qt.webChannelTransport, function (channel) {\n"
                           "    var bridge = channel.objects.vornexChat;\n"
                           "    document.addEventListener('click', function (ev) {\n"
                           "      for (var el = ev.target; el && el.nodeType === 1; el = el.parentElement) {\n"
                           "        var t = (el.innerText || el.textContent || '').trim();\n"
                           "        if (t === '%1') { bridge.endChatClicked(); return; }\n"
                           "        if (el === document.body) return;\n"
                           "      }\n"
                           "    }, true);\n"
                           "  });\n"
                           "})();\n")
                           .arg(EndChatText);
}
}

void TLive800Bridge::endChatClicked() { emit endChat(); }

TfmLive800::TfmLive800(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmLive800"));
    setWindowTitle(QStringLiteral("在线客服"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    captionBar()->setMinimizeVisible(true);
    setClientSize(720, 464);
    btnok->hide();
    btncancel->hide();

    wblive = new QWebEngineView(clientArea());
    wblive->setObjectName(QStringLiteral("wblive"));
    wblive->setGeometry(0, 0, 720, 464);

    bridge = new TLive800Bridge(this);
    FChannel = new QWebChannel(this);
    FChannel->registerObject(QStringLiteral("vornexChat"), bridge);
    // The channel must live in the same script world as the injected script, or the script finds
    // no qt.webChannelTransport there.
    wblive->page()->setWebChannel(FChannel, QWebEngineScript::ApplicationWorld);
    QWebEngineScript script;
    script.setName(QStringLiteral("vornexChatBridge"));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(BridgeScript());
    wblive->page()->scripts().insert(script);

    // The click arrives from the page's message; the question is asked once that has returned.
    connect(bridge, &TLive800Bridge::endChat, this, [this] { QTimer::singleShot(0, this, &TfmLive800::EndChatClick); });
}

TfmLive800* TfmLive800::ShowChat(QWidget* owner)
{
    // With WA_DeleteOnClose the window destroys itself on closing, so a caller that keeps the
    // returned pointer needs a QPointer.
    auto* w = new TfmLive800(owner);
    w->show();
    return w;
}

QUrl TfmLive800::ChatUrl(quint64 tm)
{
    const QString site = WebSite();
    const QString host = DeployedSite(QStringLiteral("ChatHost"), site);
    // The values are encoded because a "&" or "=" inside one would otherwise split the query.
    return QUrl(host + ChatPath + QStringLiteral("?companyID=")
                + TShareFunc::UrlEncode(Deploy::value(QStringLiteral("ChatCompanyId")))
                + QStringLiteral("&jid=") + TShareFunc::UrlEncode(Deploy::value(QStringLiteral("ChatAccounts")))
                + QStringLiteral("&enterurl=") + TShareFunc::UrlEncode(site) + QStringLiteral("&tm=")
                + QString::number(tm));
}

void TfmLive800::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // Show events come again, for instance after the window was minimized. A second load would
    // throw away the running conversation.
    if (FLoaded)
        return;
    FLoaded = true;
    // The tick count: milliseconds of the system's monotonic clock.
    QElapsedTimer ticks;
    ticks.start();
    wblive->load(ChatUrl(quint64(ticks.msecsSinceReference())));
}

void TfmLive800::EndChatClick()
{
    if (FAsking)
        return;
    FAsking = true;
    // The question box runs its own event loop, in which this window can be destroyed; no member
    // may be touched before self is checked.
    QPointer<TfmLive800> self(this);
    const int answer = ShowYesNoBox(this, QStringLiteral("您确定要结束对话并关闭当前窗口吗?"));
    if (!self)
        return;
    FAsking = false;
    if (answer == mrYes)
        close();
}
