/*
 * Sends picks to a web filter service through an embedded browser and brings the filtered result
 * back. The values are put into an HTML form that submits itself on loading; the window loads the
 * local file named by FXML when first shown, so FXML must be set before that. Scripts injected
 * into each page report clicks and window closing as tagged console messages, which TWebFilterPage
 * passes on to the window. Reaching the confirmation page fills glResult_value and glKey_value and
 * ends with mrOk. Finish lets only the first ending count, whether it comes from a click, a load
 * or a script.
 */
#include "ui/codes/frmwebfilter.h"

#include "base/wire/DcFun.h"
#include "ui/kit/frmMessageBox.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

const QString WebFilterDcPath = QStringLiteral("/servlet/helperFilterServlet");
const QString WebFilterJcPath = QStringLiteral("/jcfilterhelper.do?method=validateMiddle");
const QString WebFilterConfirmPath = QStringLiteral("/servlet/confirmBettingServlet");

namespace {
const QString kBackTexts[] = {QStringLiteral("返回"), QStringLiteral("返回简易版")};
const QString kHelpText = QStringLiteral("帮助信息");
// Ends the window after a click on a back caption and after a failed load alike; a page that
// closes the window gives mrCancel instead.
constexpr int mrWebFilterBack = 8;

QString Attr(const QString& value)
{
    // Keeps a quote inside a value from ending the attribute early: a"b is written as a&quot;b,
    // and the browser turns it back before submitting.
    return value.toHtmlEscaped();
}
}

TWebFilterForm WebFilterFormOf(const TJcWebFilterValues& values, int passSize, const QString& issue,
                               const TDateTime& time, int64_t planId)
{
    TWebFilterForm form;
    // The path is fixed to WebFilterDcPath here, so a caller that needs another one has to change
    // it in the returned form. submitCaption is not set either and keeps its default.
    form.path = WebFilterDcPath;
    form.danScope = values.danScope;
    form.firstEndDate = values.firstEndDate;
    form.dataVal = values.dataVal;
    form.totalNum = values.totalNum;
    form.ggType = QString::number(passSize);
    form.issueId = issue;
    form.time = time;
    form.danMatchs = values.danMatchs;
    form.singleCodes = values.singleCodes;
    form.betId = QString::number(planId);
    return form;
}

QString WebFilterHost()
{
    QString host = Deploy::value(QStringLiteral("FilterUrl")).trimmed();
    // The paths appended to the host begin with "/", so "host//" is cut to "host". A doubled slash
    // would also break the exact comparison with ConfirmUrl.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString WebFilterValiCode(const QString& issue, const QString& time)
{
    // Hashes the issue, the time and the configured FilterText joined by "_". Both arguments must
    // be the very texts sent as issueId and time, or the code no longer belongs to the form.
    return Utf8Md5Hex(issue + QLatin1Char('_') + time + QLatin1Char('_') + Deploy::value(QStringLiteral("FilterText")));
}

QString WebFilterFormHtml(const TWebFilterForm& form)
{
    // Formatted once and used for both the time field and valiCode, so the two cannot differ.
    const QString time = form.time.toString(QStringLiteral("yyyyMMddHHmmss"));
    const std::pair<const char*, QString> fields[] = {
        {"danScope", form.danScope},
        {"firstEndDate", form.firstEndDate},
        {"dataVal", form.dataVal},
        {"totalNum", form.totalNum},
        {"ggType", form.ggType},
        {"issueId", form.issueId},
        {"cusKey", QStringLiteral("vx520")},
        {"valiCode", WebFilterValiCode(form.issueId, time)},
        {"time", time},
        {"danMatchs", form.danMatchs},
        {"singleCodes", form.singleCodes},
        {"multi", QStringLiteral("1")},
        {"callback", QString()},
        {"betId", form.betId},
    };
    // The body's onload handler submits the form through its name "filter", so the name in the
    // form tag and the one in the script have to stay the same.
    QString html = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 4.0 Transitional//EN\" >\r\n"
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
        "<title></title>\r\n"
        "<script type=\"text/javascript\">\r\n"
        "function load() { document.all.filter.submit(); }\r\n"
        "</script>\r\n"
        "</head>\r\n<body onload=\"load()\">\r\n");
    html += QStringLiteral("<form name=\"filter\" id=\"jcPost\" method=\"post\" accept-charset=\"utf-8\" action=\"%1\">\r\n")
                .arg(Attr(WebFilterHost() + form.path));
    html += QStringLiteral("<input type=\"submit\" style=\"display:none;\" value=\"%1\" />\r\n").arg(Attr(form.submitCaption));
    for (const auto& [name, value] : fields) {
        // Only a blank in the style text differs; either way the input is invisible, and inputs
        // hidden by style are still submitted.
        const bool spaced = qstrcmp(name, "issueId") == 0 || qstrcmp(name, "cusKey") == 0;
        // All three texts go into one arg call, which replaces the markers in a single pass. With
        // chained calls a value containing "%3" would itself be filled in by the next call.
        html += QStringLiteral("<input type=\"text\" name=\"%1\" value=\"%2\" style=\"%3\" />\r\n")
                    .arg(QLatin1String(name), Attr(value),
                         spaced ? QStringLiteral("display: none;") : QStringLiteral("display:none;"));
    }
    html += QStringLiteral("</form>\r\n</body>\r\n</html>\r\n");
    return html;
}

QString WriteWebFilterForm(const TWebFilterForm& form)
{
    const QString path = NewTempFile(QStringLiteral(".html"));
    TShareFunc::Write2TextFileUTF8(path, WebFilterFormHtml(form));
    return path;
}

QString WebFilterResultValue(const QString& text, const QString& name)
{
    // Takes the shortest text between the quotes that is followed by a comma. In
    // {"glResult":"3,1","glKey":"k7","n":1} glResult gives 3,1 and glKey gives k7, while a value
    // directly before the closing brace gives an empty string. The name is matched without regard
    // to case, and escapes inside the value are returned as they stand.
    const QRegularExpression re(QStringLiteral("\"%1\":\"(.*?)\",").arg(QRegularExpression::escape(name)),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// ---- the pages of the window ---------------------------------------------------------------

// Every page of the window: reports clicks through its console (tagged, from a script in a
// world of its own that the page's scripts cannot reach), reports the page closing its window,
// and hands new-window requests to the window. A page made for a new window decides at its first navigation where it goes.
class TWebFilterPage : public QWebEnginePage {
public:
    TWebFilterPage(Tfmwebfilter* window, QObject* parent)
        : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_window(window)
    {
    }

    bool newWindow = false;

protected:
    QWebEnginePage* createWindow(WebWindowType) override
    {
        if (!m_window)
            return nullptr;
        // The new page belongs to the window for now; NewWindowNavigation later either moves it
        // into a view or discards it.
        auto* page = static_cast<TWebFilterPage*>(m_window->NewPage(m_window));
        page->newWindow = true;
        return page;
    }

    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Only the first main-frame navigation of such a page is decided by the window. A help
        // page that was accepted then follows its later links like any other page.
        if (newWindow && isMainFrame && !m_decided) {
            m_decided = true;
            if (!m_window)
                return false;
            return m_window->NewWindowNavigation(this, url);
        }
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override
    {
        if (!m_window)
            return;
        // A click report carries the clicked text after its tag, so the prefix is compared and cut
        // off; a close report must equal its tag exactly.
        if (message.startsWith(m_window->FClickTag)) {
            m_window->PageClick(message.mid(m_window->FClickTag.size()));
        } else if (message == m_window->FCloseTag) {
            // The page closed its own window.
            if (m_window->embdwb01->page() == this)
                m_window->Finish(mrCancel);
            else if (QWebEngineView* view = QWebEngineView::forPage(this))
                view->close();
        }
    }

private:
    // Turns null when the window is destroyed; the overrides test it because the browser may still
    // call them then.
    QPointer<Tfmwebfilter> m_window;
    bool m_decided = false;
};

// ---- the window --------------------------------------------------------------------------------

Tfmwebfilter::Tfmwebfilter(QWidget* AOwner) : TfrmBase(AOwner)
{
    setObjectName(QStringLiteral("fmwebfilter"));
    setWindowTitle(QStringLiteral("后续过滤"));
    setClientSize(950, 600);
    btnok->hide();
    btncancel->setText(QStringLiteral("退出"));
    btncancel->setModalResult(mrWebFilterBack);
    btncancel->hide();

    // A fresh random number for each window, padded to 16 hex digits (42 becomes
    // 000000000000002a), keeps ordinary console output of a page from being taken for a report.
    // The tags must exist before NewPage runs, since it writes them into the scripts.
    const QString nonce = QStringLiteral("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    FClickTag = QStringLiteral("vxclick:%1:").arg(nonce);
    FCloseTag = QStringLiteral("vxclose:%1").arg(nonce);

    embdwb01 = new QWebEngineView(clientArea());
    embdwb01->setObjectName(QStringLiteral("embdwb01"));
    embdwb01->setContextMenuPolicy(Qt::NoContextMenu);
    embdwb01->setPage(NewPage(embdwb01));
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 30, 0, 0);
    layout->addWidget(embdwb01);

    QWebEnginePage* page = embdwb01->page();
    // Only the main page is watched for loading; a help window loads without affecting the result.
    connect(page, &QWebEnginePage::loadingChanged, this, &Tfmwebfilter::LoadingChanged);
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { Finish(mrCancel); });
}

Tfmwebfilter::~Tfmwebfilter()
{
    // Another window may have set the hook since, and its hook must stay.
    if (MessageHook() == this)
        ClearMessageHook();
    // The help windows have no parent, so nothing else deletes them with this window. Those the
    // user has closed are already null here, and deleting null does nothing.
    for (const QPointer<QWebEngineView>& w : FWindows)
        delete w.data();
}

QUrl Tfmwebfilter::ConfirmUrl()
{
    return QUrl(WebFilterHost() + WebFilterConfirmPath);
}

QList<QWebEngineView*> Tfmwebfilter::SeparateWindows() const
{
    QList<QWebEngineView*> list;
    for (const QPointer<QWebEngineView>& w : FWindows)
        if (w)
            list << w.data();
    return list;
}

QWebEnginePage* Tfmwebfilter::NewPage(QObject* parent)
{
    auto* page = new TWebFilterPage(this, parent);
    QWebEngineSettings* s = page->settings();
    // Only the form file is local: it must reach the filter service, and no local page may
    // read other local files.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    s->setDefaultTextEncoding(QStringLiteral("utf-8"));

    QWebEngineScript clicks;
    clicks.setName(QStringLiteral("vxclicks"));
    clicks.setWorldId(QWebEngineScript::ApplicationWorld);
    clicks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    clicks.setRunsOnSubFrames(true);
    // The listener runs in the capture phase, so a click is reported before handlers on the
    // clicked element run and even if they stop the event. A click on a text node is taken as one
    // on its parent; an input reports its value, other elements their trimmed text.
    clicks.setSourceCode(QStringLiteral(
                             "(function () {"
                             "  var tag = '%1';"
                             "  document.addEventListener('click', function (e) {"
                             "    var el = e.target;"
                             "    if (el && el.nodeType === 3) el = el.parentNode;"
                             "    var t = '';"
                             "    if (el && el.tagName === 'INPUT') t = el.value || '';"
                             "    else if (el) t = el.innerText || el.textContent || '';"
                             "    console.log(tag + String(t).trim());"
                             "  }, true);"
                             "})();")
                             .arg(FClickTag));
    page->scripts().insert(clicks);

    // The browser lets a page close only a window it opened itself; a page that closes this
    // window is reported instead. The console's own function is kept before any page script runs.
    QWebEngineScript close;
    close.setName(QStringLiteral("vxclose"));
    // Page scripts call window.close in the main world, so the replacement has to be installed
    // there; in another world they would not see it.
    close.setWorldId(QWebEngineScript::MainWorld);
    close.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A frame closing itself does not stand for the whole window.
    close.setRunsOnSubFrames(false);
    close.setSourceCode(QStringLiteral("(function () {"
                                       "  var tag = '%1';"
                                       "  var log = console.log.bind(console);"
                                       "  window.close = function () { log(tag); };"
                                       "})();")
                            .arg(FCloseTag));
    page->scripts().insert(close);
    return page;
}

void Tfmwebfilter::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // A window can receive several show events; loading again would submit the form a second time.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void Tfmwebfilter::FormShow()
{
    SetMessageHook(this);
    embdwb01->load(QUrl::fromLocalFile(FXML));
}

bool Tfmwebfilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The browser draws into child widgets of the view, so descendants are matched as well. Events
    // of other widgets go on to the base class.
    if (w && (w == embdwb01 || embdwb01->isAncestorOf(w))) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        case QEvent::ContextMenu:
            return true;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F5 && !k->isAutoRepeat())
                return true;
            break;
        }
        default:
            break;
        }
    }
    return TfrmBase::eventFilter(watched, event);
}

void Tfmwebfilter::LoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Loads can still report after the window has ended, and a late failure must not bring up an
    // error box.
    if (FFinished)
        return;
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
        ShowErrorBox(this, QStringLiteral("后续过滤异常，请检查网络，并通知客服！"));
        Finish(mrWebFilterBack);
    } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        embdwb01DocumentComplete();
    }
}

void Tfmwebfilter::embdwb01DocumentComplete()
{
    const QUrl confirm = ConfirmUrl();
    // The comparison covers the whole address, query included. Pages on the way to the
    // confirmation also load successfully and are passed over here.
    if (!confirm.isValid() || embdwb01->url() != confirm)
        return;
    // The result lies in the hidden field of the form "uform"; without both the page is not
    // the confirmation and the window stays open.
    QPointer<Tfmwebfilter> self(this);
    // The script's answer arrives later through the callback, when the window may be gone or
    // finished; hence the guarded pointer and the test of FFinished. A null from the script is not
    // a string and ends the callback too.
    embdwb01->page()->runJavaScript(
        QStringLiteral("(function () {"
                       "  var u = document.getElementById('uform');"
                       "  var r = document.getElementById('revContextJon');"
                       "  if (!u || !r) return null;"
                       "  var v = r.value !== undefined ? r.value : r.getAttribute('value');"
                       "  return v === null || v === undefined ? null : String(v);"
                       "})()"),
        QWebEngineScript::ApplicationWorld, [self](const QVariant& value) {
            if (!self || self->FFinished || value.userType() != QMetaType::QString)
                return;
            const QString text = value.toString();
            // Both values are stored before Finish, so they are there once the dialog has returned
            // mrOk.
            self->glResult_value = WebFilterResultValue(text, QStringLiteral("glResult"));
            self->glKey_value = WebFilterResultValue(text, QStringLiteral("glKey"));
            self->Finish(mrOk);
        });
}

void Tfmwebfilter::PageClick(const QString& text)
{
    // Set anew by each click, so a click on anything else after the help caption withdraws the
    // request for a separate window. Captions must match the whole text: "返回" counts, a longer
    // text containing it does not.
    FHelpClicked = text == kHelpText;
    for (const QString& back : kBackTexts)
        if (text == back)
            Finish(mrWebFilterBack);
}

bool Tfmwebfilter::NewWindowNavigation(QWebEnginePage* page, const QUrl& url)
{
    if (FHelpClicked && !FFinished) {
        // One separate window for the help; the next request stays inside again.
        FHelpClicked = false;
        auto* view = new QWebEngineView;
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setObjectName(QStringLiteral("webfilterhelp"));
        view->setContextMenuPolicy(Qt::NoContextMenu);
        // Moves ownership from the window to the view, so that closing the view, which deletes
        // itself, takes the page along.
        page->setParent(view);
        view->setPage(page);
        connect(page, &QWebEnginePage::windowCloseRequested, view, &QWidget::close);
        connect(page, &QWebEnginePage::titleChanged, view, &QWidget::setWindowTitle);
        view->resize(800, 600);
        view->show();
        // Remembered so that the destructor can delete a view that is still open.
        FWindows << view;
        return true;
    }
    // Any other request for a new window is continued in the main view, but only for web
    // addresses; other schemes are dropped.
    if (!FFinished && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        embdwb01->load(url);
    // This runs inside the page's own acceptNavigationRequest, so deleting it at once would
    // destroy an object still in use.
    page->deleteLater();
    return false;
}

void Tfmwebfilter::Finish(int result)
{
    if (FFinished)
        return;
    // Set before done, so that clicks, loads or scripts reporting while the dialog closes find it
    // finished and cannot change the result.
    FFinished = true;
    done(result);
}
