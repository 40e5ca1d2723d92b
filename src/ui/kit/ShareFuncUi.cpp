// The UI side of the shared helpers (base/state/unt_ShareFunc): their message boxes are the
// platform's standard boxes, shown through UiServices so that tests answer them; files and
// addresses open through UiServices as well. Installed when the application object is made.

#include "base/state/unt_ShareFunc.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/UiServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// Turns the helpers' MB_ value into Qt buttons; a value with no case here gives a box with OK
// alone.
QMessageBox::StandardButtons HelperBoxButtons(int buttons)
{
    switch (buttons) {
    case TShareFunc::MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case TShareFunc::MB_ABORTRETRYIGNORE:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case TShareFunc::MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TShareFunc::MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    case TShareFunc::MB_RETRYCANCEL:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

// Takes a QMessageBox::StandardButton value. Cancel has no case of its own: it and unlisted
// values, such as 0, come back as IDCANCEL.
int HelperBoxAnswer(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return TShareFunc::IDOK;
    case QMessageBox::Abort:
        return TShareFunc::IDABORT;
    case QMessageBox::Retry:
        return TShareFunc::IDRETRY;
    case QMessageBox::Ignore:
        return TShareFunc::IDIGNORE;
    case QMessageBox::Yes:
        return TShareFunc::IDYES;
    case QMessageBox::No:
        return TShareFunc::IDNO;
    default:
        return TShareFunc::IDCANCEL;
    }
}

QMessageBox::Icon HelperBoxIcon(TShareFunc::TMsgIcon icon)
{
    switch (icon) {
    case TShareFunc::TMsgIcon::Error:
        return QMessageBox::Critical;
    case TShareFunc::TMsgIcon::Warning:
        return QMessageBox::Warning;
    case TShareFunc::TMsgIcon::Question:
        return QMessageBox::Question;
    case TShareFunc::TMsgIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

class ShareFuncDesktop : public TShareFuncUi {
public:
    int MessageBox(TShareFunc::TMsgIcon icon, const QString& caption, const QString& text, int buttons,
                   QObject* owner) override
    {
        // Boxes are widgets: only a widget application's main thread shows them.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())
            || QThread::currentThread() != QCoreApplication::instance()->thread()) {
            // The text goes to the log instead, and the caller gets the same answer as from a
            // cancelled box.
            qWarning("%s", qUtf8Printable(text));
            return TShareFunc::IDCANCEL;
        }
        // An owner that is null or not a widget gives a box without a parent.
        auto* parent = qobject_cast<QWidget*>(owner);
        QMessageBox box(HelperBoxIcon(icon), caption, text, HelperBoxButtons(buttons),
                        parent ? parent->window() : nullptr);
        const int result = UiServices::instance().execDialog(&box);
        QAbstractButton* clicked = box.clickedButton();
        // With no clicked button, as when a scripted answer ends the box through done(), the
        // result itself is read as a StandardButton. A script must therefore pass
        // QMessageBox::Yes, not a small number: 1 would come back as IDCANCEL.
        return HelperBoxAnswer(clicked ? int(box.standardButton(clicked)) : result);
    }

    bool OpenFile(const QString& path) override { return UiServices::instance().openFile(path); }

    bool OpenUrl(const QString& url) override { return OpenInBrowser(url); }

    void Beep() override
    {
        // beep() belongs to QApplication, so other application types stay silent.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::beep();
    }
};

void InstallShareFuncDesktop()
{
    // Only the address is handed over, so the object is static and outlives this call.
    static ShareFuncDesktop desktop;
    SetShareFuncUi(&desktop);
}

} // namespace

// Runs from the QCoreApplication constructor, in console programs too, which is why MessageBox and
// Beep check for a QApplication first.
Q_COREAPP_STARTUP_FUNCTION(InstallShareFuncDesktop)
