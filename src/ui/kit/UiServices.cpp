#include "ui/kit/UiServices.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

namespace {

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
};

std::unique_ptr<UiServices>& Current()
{
    static std::unique_ptr<UiServices> current = std::make_unique<DesktopUiServices>();
    return current;
}

// The texts a user sees on a dialog: its labels, then its buttons.
QString VisibleTexts(QDialog* dialog)
{
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog) && !l->text().isEmpty() && !l->objectName().startsWith(QLatin1String("skin")))
            texts << l->text();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog) && !b->text().isEmpty())
            texts << b->text();
    return texts.join(QLatin1Char('\n'));
}

} // namespace

UiServices& UiServices::instance() { return *Current(); }

std::unique_ptr<UiServices> UiServices::install(std::unique_ptr<UiServices> services)
{
    std::unique_ptr<UiServices> previous = std::move(Current());
    Current() = services ? std::move(services) : std::make_unique<DesktopUiServices>();
    return previous;
}

ScopedScriptedUi::ScopedScriptedUi()
{
    auto scripted = std::make_unique<ScriptedUiServices>();
    m_scripted = scripted.get();
    m_previous = UiServices::install(std::move(scripted));
}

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
        if (!button || !button->isVisibleTo(dialog) || !button->isEnabled()) {
            ++m_unexpected;
            dialog->reject();
        } else {
            button->click();
        }
        return dialog->result();
    });
}

void ScriptedUiServices::answerFile(const QString& path) { m_fileAnswers.push_back(path); }

void ScriptedUiServices::answerPassword(const QString& password, bool ok)
{
    m_passwordAnswers.emplace_back(password, ok);
}

int ScriptedUiServices::execDialog(QDialog* dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    dialog->setResult(0);
    dialog->show();
    m_asked.push_back({QStringLiteral("dialog"), dialog->windowTitle(), VisibleTexts(dialog), QString()});
    int result;
    if (m_dialogAnswers.empty()) {
        ++m_unexpected;
        dialog->reject();
        result = dialog->result();
    } else {
        auto action = std::move(m_dialogAnswers.front());
        m_dialogAnswers.erase(m_dialogAnswers.begin());
        result = action(dialog);
    }
    if (dialog->isVisible())
        dialog->done(result);
    return result;
}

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
    if (ok)
        password = typed;
    return ok;
}

bool ScriptedUiServices::openUrl(const QUrl& url)
{
    m_asked.push_back({QStringLiteral("url"), url.toString(), QString(), QString()});
    if (!IsWebAddress(url) || m_browserMissing)
        return false;
    m_urls << url.toString();
    return true;
}
