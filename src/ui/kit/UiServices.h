#pragma once
// Every modal prompt, file dialog, password prompt and URL opening of the program goes through
// here, so that tests can answer from a script instead of blocking in a modal loop.
//
// The default implementation shows the real dialogs. Tests install a ScriptedUiServices
// (see below) that answers in order and records every question.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

class UiServices {
public:
    virtual ~UiServices() = default;

    // The current services; the real dialogs unless a test installed others.
    static UiServices& instance();
    // Replaces the services; returns the previous ones. Passing nullptr restores the default.
    static std::unique_ptr<UiServices> install(std::unique_ptr<UiServices> services);

    // Runs a modal dialog and returns its result code (QDialog::Accepted, Rejected or the
    // code the dialog set). Every message box and dialog of the program is shown this way.
    virtual int execDialog(QDialog* dialog) = 0;
    // A file to save to / to open; empty when cancelled. filter in Qt's "Text (*.txt)" form.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // A password typed by the user; false when cancelled.
    virtual bool askPassword(QWidget* parent, const QString& caption, const QString& label,
                             QString& password) = 0;
    // Opens an address in the user's browser; only http and https addresses are opened. False
    // also when no browser could be started (the caller tells the user: OpenInBrowser).
    virtual bool openUrl(const QUrl& url) = 0;
    // Opens an existing local file in the desktop's application for its kind (a text file in
    // an editor, a page in the browser); false when it is not a file or nothing was started.
    virtual bool openFile(const QString& path) = 0;
};

// Answers from a script, in order, and records what was asked. A question with no answer left
// is answered "cancel" (the dialog's reject(), empty file name, no password) and recorded as
// unexpected. A dialog is shown (not modally) while it is answered, so an answer can look at it
// as the user would see it.
class ScriptedUiServices : public UiServices {
public:
    struct Asked {
        QString kind;      // "dialog", "save", "open", "password", "url", "file"
        QString caption;   // window title, caption or URL
        QString text;      // the dialog's visible texts joined by "\n", the filter, ...
        QString offered;   // file dialogs: the folder or file name offered
    };

    // Dialog answers: a result code, or a function that acts on the dialog (e.g. clicks a
    // button) and returns the result code.
    void answerDialog(int result);
    void answerDialog(std::function<int(QDialog*)> action);
    // Clicks the dialog's button with this object name; the answer is the dialog's result then.
    void answerClick(const QString& buttonName);
    void answerFile(const QString& path);
    void answerPassword(const QString& password, bool ok = true);
    // As on a machine where no browser can be started: openUrl() opens nothing and fails.
    void setBrowserMissing(bool missing) { m_browserMissing = missing; }

    const std::vector<Asked>& asked() const { return m_asked; }
    int unexpected() const { return m_unexpected; }
    const QStringList& openedUrls() const { return m_urls; }
    // Files openFile was asked to open (existing files only).
    const QStringList& openedFiles() const { return m_files; }

    int execDialog(QDialog* dialog) override;
    QString saveFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    QString openFileName(QWidget*, const QString& caption, const QString& dir, const QString& filter) override;
    bool askPassword(QWidget*, const QString& caption, const QString& label, QString& password) override;
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;

private:
    QString nextFile(const QString& kind, const QString& caption, const QString& dir, const QString& filter);

    std::vector<std::function<int(QDialog*)>> m_dialogAnswers;
    std::vector<QString> m_fileAnswers;
    std::vector<std::pair<QString, bool>> m_passwordAnswers;
    std::vector<Asked> m_asked;
    QStringList m_urls;
    QStringList m_files;
    int m_unexpected = 0;
    bool m_browserMissing = false;
};

// Installs a ScriptedUiServices for its lifetime and puts the previous services back afterwards
// (a test's fixture member: `ScopedScriptedUi ui; ui->answerDialog(...)`).
class ScopedScriptedUi {
public:
    ScopedScriptedUi();
    ~ScopedScriptedUi();
    ScopedScriptedUi(const ScopedScriptedUi&) = delete;
    ScopedScriptedUi& operator=(const ScopedScriptedUi&) = delete;

    ScriptedUiServices* operator->() const { return m_scripted; }
    ScriptedUiServices& operator*() const { return *m_scripted; }

private:
    ScriptedUiServices* m_scripted;
    std::unique_ptr<UiServices> m_previous;
};
