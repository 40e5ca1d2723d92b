/*
 * Puts every dialog run, file choice, password question and opening of an address or file made
 * through UiServices behind one replaceable object. Callers reach it by instance(); it is the
 * desktop version until install() swaps in another, which ScopedScriptedUi does for its own
 * lifetime. The scripted version takes its answers from queues filled beforehand, records what was
 * asked and counts requests it had no answer for. Separately, an event filter installed at
 * application start drops the second click of a double click whose first click closed a dialog.
 */
#include "ui/kit/UiServices.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Shared by the desktop and the scripted version, so a test sees the same addresses refused as a
// user would.
bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

// The real dialogs.
class DesktopUiServices : public UiServices {
public:
    int execDialog(QDialog* dialog) override { return dialog ? dialog->exec() : QDialog::Rejected; }

    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }

    QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                         const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    bool askPassword(QWidget* parent, const QString& caption, const QString& label,
                     QString& password) override
    {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(parent, caption, label, QLineEdit::Password, QString(), &ok);
        // On cancel the caller's string keeps its old value.
        if (ok)
            password = typed;
        return ok;
    }

    bool openUrl(const QUrl& url) override
    {
        if (!IsWebAddress(url))
            return false;
        return QDesktopServices::openUrl(url);
    }

    bool openFile(const QString& path) override
    {
        // A folder or a missing path is refused. The path is made absolute because a relative one
        // depends on the working directory.
        const QFileInfo file(path);
        return file.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
};

// Made on first use, so it is ready even for code that runs during program start.
std::unique_ptr<UiServices>& Current()
{
    static std::unique_ptr<UiServices> current = std::make_unique<DesktopUiServices>();
    return current;
}

// The texts a user sees on a dialog: its labels, then its buttons.
QString VisibleTexts(QDialog* dialog)
{
    QStringList texts;
    // Hidden labels are left out, and so is the frame's own title, whose name starts with "skin";
    // the window title is recorded separately.
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog) && !l->text().isEmpty() && !l->objectName().startsWith(QLatin1String("skin")))
            texts << l->text();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog) && !b->text().isEmpty())
            texts << b->text();
    return texts.join(QLatin1Char('\n'));
}

// Keeps the rest of a click that closed a dialog from the windows under it. The window system
// sends the second click of a double click wherever the pointer is; when the first click closed
// the dialog, that is the page below, which would take it as a click of its own (a pick dropped,
// a row opened). A press that follows the closing release within the double-click time and
// distance is dropped with the events of its click (the double click and the release).
//
// It looks at the events the window system hands to top-level windows, so it sees each click
// once, before any widget does.
class ClosingClickGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // Mouse events are taken only at the QWindow; the copies later sent to widgets fail
            // isWindowType() and pass.
            return watched->isWindowType() && MouseEvent(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
        case QEvent::Hide:
            if (watched->isWidgetType())
                WindowHidden(static_cast<QWidget*>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    struct Release {
        QPointer<QWindow> window;
        ulong time = 0;
        QPointF at;
    };

    bool MouseEvent(QWindow* window, QMouseEvent* e)
    {
        // While dropping, every mouse button event is swallowed up to the release that leaves no
        // button held, so no widget gets half a click.
        if (m_dropping) {
            if (e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
                m_dropping = false;
            e->accept();
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            m_last = {window, e->timestamp(), e->globalPosition()};
            return false;
        }
        // A press ends the link to the last release: a dialog hidden while the button is down does
        // not arm the guard.
        m_last = {};
        // One shot: the first press after the close uses up the armed state, whether or not it is
        // dropped.
        if (!std::exchange(m_armed, false))
            return false;
        const QStyleHints* hints = QGuiApplication::styleHints();
        const QPointF moved = e->globalPosition() - m_closing.at;
        // With an interval of 400 ms and a distance of 5, and a closing release at 1000 ms and
        // (100, 100): a press at 1300 ms and (103, 101) is dropped, one at 1500 ms passes.
        if (e->timestamp() - m_closing.time > ulong(hints->mouseDoubleClickInterval())
            || std::max(std::abs(moved.x()), std::abs(moved.y())) > hints->mouseDoubleClickDistance())
            return false;
        // Further events are dropped only if a button is held, as otherwise no release would come
        // to end it.
        m_dropping = e->buttons() != Qt::NoButton;
        e->accept();
        return true;
    }

    // A dialog that goes away while the release it took is the last mouse event closed on a click.
    void WindowHidden(QWidget* w)
    {
        // The null test matters: without it, no remembered window would equal a dialog that has no
        // window handle.
        if (!w->isWindow() || !qobject_cast<QDialog*>(w) || !m_last.window || m_last.window != w->windowHandle())
            return;
        // Keeps the time of the release, not of the hiding. A dialog closed by a key long after
        // its last click also arms the guard, but the time check then lets the next press through.
        m_closing = std::exchange(m_last, {});
        m_armed = true;
    }

    Release m_last;
    Release m_closing;
    bool m_armed = false;
    bool m_dropping = false;
};

void InstallClosingClickGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    // The application object owns the filter and deletes it.
    app->installEventFilter(new ClosingClickGuard(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallClosingClickGuard)

UiServices& UiServices::instance() { return *Current(); }

// Hands the old object to the caller, who must keep it to put it back; null brings back the
// desktop version. References from an earlier instance() call point to the old object, so they end
// with it.
std::unique_ptr<UiServices> UiServices::install(std::unique_ptr<UiServices> services)
{
    std::unique_ptr<UiServices> previous = std::move(Current());
    Current() = services ? std::move(services) : std::make_unique<DesktopUiServices>();
    return previous;
}

ScopedScriptedUi::ScopedScriptedUi()
{
    auto scripted = std::make_unique<ScriptedUiServices>();
    // Taken before the move; the installed services own the object, and this pointer only gives
    // access to it.
    m_scripted = scripted.get();
    m_previous = UiServices::install(std::move(scripted));
}

// The scripted object comes back from install() and is destroyed here. Nested scopes must end in
// reverse order, or an older object would be put back too early.
ScopedScriptedUi::~ScopedScriptedUi() { UiServices::install(std::move(m_previous)); }

// ---- scripted answers -----------------------------------------------------------------------

void ScriptedUiServices::answerDialog(int result)
{
    m_dialogAnswers.push_back([result](QDialog* dialog) {
        dialog->done(result);
        return result;
    });
}

void ScriptedUiServices::answerDialog(std::function<int(QDialog*)> action)
{
    m_dialogAnswers.push_back(std::move(action));
}

void ScriptedUiServices::answerClick(const QString& buttonName)
{
    m_dialogAnswers.push_back([this, buttonName](QDialog* dialog) {
        auto* button = dialog->findChild<QAbstractButton*>(buttonName);
        // The button must be one a user could click. Otherwise the request counts as unexpected
        // and the dialog is rejected, so a wrong script shows up in the count.
        if (!button || !button->isVisibleTo(dialog) || !button->isEnabled()) {
            ++m_unexpected;
            dialog->reject();
        } else {
            button->click();
        }
        // If the click did not close the dialog, this is still the 0 set by execDialog, which then
        // closes it with that value.
        return dialog->result();
    });
}

void ScriptedUiServices::answerFile(const QString& path) { m_fileAnswers.push_back(path); }

void ScriptedUiServices::answerPassword(const QString& password, bool ok)
{
    m_passwordAnswers.emplace_back(password, ok);
}

// Shows the dialog without an event loop and lets the next queued answer act on it, so the call
// returns without user input. With no answer left, the dialog is rejected and counted.
int ScriptedUiServices::execDialog(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    dialog->setResult(0);
    dialog->show();
    // Recorded before the answer runs, as the answer may change or close the dialog.
    m_asked.push_back({QStringLiteral("dialog"), dialog->windowTitle(), VisibleTexts(dialog), QString()});
    int result;
    if (m_dialogAnswers.empty()) {
        ++m_unexpected;
        dialog->reject();
        result = dialog->result();
    } else {
        // Taken out of the queue before it runs: the action may open another dialog, which must
        // get the answer after this one.
        auto action = std::move(m_dialogAnswers.front());
        m_dialogAnswers.erase(m_dialogAnswers.begin());
        result = action(dialog);
    }
    // Covers an action that only returned a value and left the dialog open.
    if (dialog->isVisible())
        dialog->done(result);
    return result;
}

// Answers for saving and opening share one queue in the order of the calls. With none left the
// empty path reads like a cancelled choice.
QString ScriptedUiServices::nextFile(const QString& kind, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    m_asked.push_back({kind, caption, filter, dir});
    if (m_fileAnswers.empty()) {
        ++m_unexpected;
        return {};
    }
    QString path = m_fileAnswers.front();
    m_fileAnswers.erase(m_fileAnswers.begin());
    return path;
}

QString ScriptedUiServices::saveFileName(QWidget*, const QString& caption, const QString& dir,
                                         const QString& filter)
{
    return nextFile(QStringLiteral("save"), caption, dir, filter);
}

QString ScriptedUiServices::openFileName(QWidget*, const QString& caption, const QString& dir,
                                         const QString& filter)
{
    return nextFile(QStringLiteral("open"), caption, dir, filter);
}

bool ScriptedUiServices::askPassword(QWidget*, const QString& caption, const QString& label,
                                     QString& password)
{
    m_asked.push_back({QStringLiteral("password"), caption, label, QString()});
    if (m_passwordAnswers.empty()) {
        ++m_unexpected;
        return false;
    }
    auto [typed, ok] = m_passwordAnswers.front();
    m_passwordAnswers.erase(m_passwordAnswers.begin());
    // As in the desktop version, a cancelled question leaves the caller's string alone.
    if (ok)
        password = typed;
    return ok;
}

bool ScriptedUiServices::openUrl(const QUrl& url)
{
    // Requests are recorded even when refused below; m_urls gets only the addresses reported as
    // opened.
    m_asked.push_back({QStringLiteral("url"), url.toString(), QString(), QString()});
    if (!IsWebAddress(url) || m_browserMissing)
        return false;
    m_urls << url.toString();
    return true;
}

bool ScriptedUiServices::openFile(const QString& path)
{
    m_asked.push_back({QStringLiteral("file"), path, QString(), QString()});
    // Nothing is launched, but the file must exist for the call to succeed, as on the desktop.
    if (!QFileInfo(path).isFile())
        return false;
    m_files << path;
    return true;
}
