/*
 * Shows composed HTML in a web view by writing it to a temporary file and loading that file. The
 * host object keeps style and menu settings and turns the styles into a script that the engine
 * runs in each new document. The frame builds the host first and the view either at once or after
 * its first paint. Settings and the latest page set before then are held back and applied when the
 * view is created.
 */
#include "ui/kit/fraHtml.h"

#include "base/state/unt_ShareFunc.h"
#include "ui/kit/OpenInBrowser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The fixed name by which ApplyStyle finds and replaces the script it inserted earlier.
const QString HostStyleScript = QStringLiteral("vornexHostStyle");

// A JavaScript string literal holding text.
QString JsString(const QString& text)
{
    // The text goes through a one-element array so that the JSON writer does the quoting: a"b
    // becomes ["a\"b"], and without the brackets "a\"b".
    QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    json = json.mid(1, json.size() - 2);   // drop the brackets of the one-element array
    // Keep "</" out of the literal, in case the script ever ends up inside markup.
    return QString::fromUtf8(json).replace(QLatin1String("</"), QLatin1String("<\\/"));
}

QString CssString(const QString& text)
{
    // Backslashes are doubled before quotes are escaped; the other way round, the backslash added
    // for a quote would itself be doubled and the quote would end the string.
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return s;
}

} // namespace

QString ColorToHtml(const QColor& color)
{
    // Each channel is padded to two digits, so 10 gives 0A rather than A; the alpha channel is
    // dropped.
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// ---- host -----------------------------------------------------------------------------------

TWBContainer::TWBContainer(QWebEngineView* browser, QObject* parent) : QObject(parent ? parent : browser)
{
    if (browser)
        Attach(browser);
}

void TWBContainer::Attach(QWebEngineView* browser)
{
    // Replays the stored settings on the new view. Scroll bars need a call only when they are off,
    // since the engine shows them by default.
    m_browser = browser;
    connect(m_browser, &QWidget::customContextMenuRequested, this, &TWBContainer::ContextMenuRequested);
    SetUseCustomCtxMenu(m_useCustomCtxMenu);
    if (!m_showScrollBars)
        SetShowScrollBars(false);
    ApplyStyle();
}

void TWBContainer::SetUseCustomCtxMenu(bool value)
{
    m_useCustomCtxMenu = value;
    // The custom policy makes the view emit customContextMenuRequested instead of opening its own
    // menu; with no popup menu set, a right click then shows nothing.
    if (m_browser)
        m_browser->setContextMenuPolicy(value ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

void TWBContainer::SetShow3DBorder(bool value)
{
    m_show3DBorder = value;
    ApplyStyle();
}

void TWBContainer::SetShowScrollBars(bool value)
{
    m_showScrollBars = value;
    if (m_browser)
        m_browser->page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, value);
}

void TWBContainer::SetAllowTextSelection(bool value)
{
    m_allowTextSelection = value;
    ApplyStyle();
}

void TWBContainer::SetCSS(const QString& css)
{
    m_css = css;
    ApplyStyle();
}

void TWBContainer::ContextMenuRequested(const QPoint& pos)
{
    // The position arrives in the view's coordinates, while popup expects screen coordinates.
    if (m_popupMenu && m_browser)
        m_popupMenu->popup(m_browser->mapToGlobal(pos));
}

// The host settings that are styles go to every page (and frame) as one style element, placed
// first in the head so that the page's own styles win.
void TWBContainer::ApplyStyle()
{
    // Without a view the setters only store their values; Attach calls this again.
    if (!m_browser)
        return;
    // The additions follow the host's own CSS, so they win over rules of equal weight in it.
    QString css = m_css;
    if (m_show3DBorder)
        css += QStringLiteral("\r\nhtml {border: 2px inset; box-sizing: border-box; min-height: 100%}");
    if (!m_allowTextSelection)
        css += QStringLiteral("\r\nhtml, body {-webkit-user-select: none; user-select: none}");

    QWebEngineScriptCollection& scripts = m_browser->page()->scripts();
    // Left in place, an older script would run as well and could add its style first, and the id
    // check in the script would then keep the new style out. find returns a separate list, so
    // removing does not disturb the loop.
    for (const QWebEngineScript& old : scripts.find(HostStyleScript))
        scripts.remove(old);
    // Tested after the removal, so that clearing the last style also takes the old script away.
    if (css.trimmed().isEmpty())
        return;

    QWebEngineScript script;
    script.setName(HostStyleScript);
    // At document creation the head may not exist yet, so the script waits for DOMContentLoaded
    // while the page is loading. The application world keeps its variables apart from the page's
    // scripts, though both share the same document.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(QStringLiteral(
        "(function () {\n"
        "  var css = %1;\n"
        "  function add() {\n"
        "    var root = document.head || document.documentElement;\n"
        "    if (!root || document.getElementById('vornex-host-style')) return;\n"
        "    var s = document.createElement('style');\n"
        "    s.id = 'vornex-host-style';\n"
        "    s.textContent = css;\n"
        "    root.insertBefore(s, root.firstChild);\n"
        "  }\n"
        "  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', add);\n"
        "  else add();\n"
        "})();").arg(JsString(css)));
    // Takes effect for documents created from now on; a page already shown keeps its style until
    // it is loaded again.
    scripts.insert(script);
}

// ---- frame ----------------------------------------------------------------------------------

TfaHtml::TfaHtml(QWidget* owner, bool browserLater) : QFrame(owner)
{
    setObjectName(QStringLiteral("faHtml"));
    resize(488, 313);
    setFrameShape(QFrame::NoFrame);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    fWBContainer = new TWBContainer(nullptr, this);
    fWBContainer->SetUseCustomCtxMenu(true);
    fWBContainer->SetShow3DBorder(false);
    // The style sheet is built from the frame's font and palette as they stand at this moment.
    fWBContainer->SetCSS(BuildStyleSheet());
    if (!browserLater)
        CreateBrowser();
}

void TfaHtml::CreateBrowser()
{
    // The constructor, the timer set by paintEvent and outside callers can all get here; only the
    // first call makes a view.
    if (WebBrowser1)
        return;
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Pages written here must not read other local files; they do show pictures from the web
    // (the adverts), which the engine blocks for local pages unless allowed.
    QWebEngineSettings* settings = WebBrowser1->page()->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    layout()->addWidget(WebBrowser1);
    // Attached before the first page is loaded, so that the host style script is already in place
    // for it.
    fWBContainer->Attach(WebBrowser1);
    // The request is never given a page to open in, so no second view appears whether the switch
    // is on or off.
    connect(WebBrowser1->page(), &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        if (FLinksToBrowser)
            OpenInBrowser(request.requestedUrl(), window());
    });
    // The exchange empties the pending path as it is handed over.
    if (!FPendingPage.isEmpty())
        WebBrowser1->setUrl(QUrl::fromLocalFile(std::exchange(FPendingPage, QString())));
}

void TfaHtml::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    // The first paint has reached the screen when the message loop next runs.
    if (!WebBrowser1 && !FCreatePosted) {
        // Several paints can come before the timer fires; the flag keeps it to one timer.
        FCreatePosted = true;
        QTimer::singleShot(0, this, &TfaHtml::CreateBrowser);
    }
}

TfaHtml::~TfaHtml()
{
    for (const QString& path : std::as_const(FTempFile))
        QFile::remove(path);   // a file that cannot be deleted stays
}

QString TfaHtml::BuildStyleSheet() const
{
    const QFont f = font();
    int points = f.pointSize();
    // pointSize is -1 for a font sized in pixels. The size is then converted through the screen
    // resolution: 16 pixels at 96 dpi give 16 * 72 / 96 = 12 points. The lower limit of 1 prevents
    // a division by zero.
    if (points <= 0)   // a font sized in pixels
        points = qRound(f.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    const QString colour = ColorToHtml(palette().color(backgroundRole()));
    const QString fontColour = ColorToHtml(palette().color(foregroundRole()));
    const QString family = CssString(f.family());
    const QString size = QString::number(points);
    const QString ruled = ColorToHtml(palette().color(QPalette::Inactive, QPalette::Highlight));
    // All five values go in with one arg call, so a percent sign and digit inside the font family
    // are not taken for another place marker.
    return QStringLiteral("body {background-color: %1; color: %2; font-family: \"%3\"; font-size: %4pt; margin: 4px}\r\n"
                          "h1 {font-size: %4pt; font-weight: bold; text-align: center}\r\n"
                          "input#button {color: %2; font-family: \"%3\"; font-size: %4pt}\r\n"
                          ".ruled {border-bottom: %5 solid 2px; padding-bottom: 6px}\r\n")
        .arg(colour, fontColour, family, size, ruled);
}

QString TfaHtml::ComposePage(const QString& body)
{
    // The body is joined on rather than passed through arg, so percent signs in it stay as they
    // are.
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 4.0 Transitional//EN\" >\r\n"
                          "\r\n"
                          "<html>\r\n"
                          "<head>\r\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2312\" />\r\n"
                          "<title></title>\r\n"
                          "</head>\r\n"
                          "\r\n"
                          "\r\n")
           + body + QStringLiteral("\r\n\r\n</html>");
}

void TfaHtml::SetHtml(const QString& T)
{
    // Nothing is reported: a page that cannot be written leaves the view showing what it can.
    QString path;
    try {
        path = NewTempFile(QStringLiteral(".html"));
    } catch (const std::exception&) {
        return;
    }
    // Recorded before writing, so the destructor also removes a file that was only partly written.
    FTempFile << path;
    try {
        TShareFunc::Write2TextFile(path, ComposePage(T));
    } catch (const std::exception&) {
    }
    // Before the view exists a later call replaces the pending path, so only the last page is
    // shown; the earlier files stay listed for deletion.
    if (WebBrowser1)
        WebBrowser1->setUrl(QUrl::fromLocalFile(path));
    else
        FPendingPage = path;
}
