#pragma once
// Finding, raising and closing the windows of our own helper programs.
//
// The program runs one per-user registry (a QLocalServer). A helper program connects to it and
// announces the class name and caption of its main window; the connection stands for that
// window until the helper ends or closes it. The program finds a window by class name and
// caption, asks it to come back to the front (the helper answers whether it was visible) and
// asks it to close. The helper's side is ui/kit/WindowAnnouncer.
//
// Messages are one JSON object per line in UTF-8:
//   helper -> registry  {"op":"announce","class":...,"caption":...,"pid":...}
//                       {"op":"raised","visible":true|false}   (answer to "raise")
//   registry -> helper  {"op":"raise"}  {"op":"close"}

#include <QHash>
#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// A window announced to the registry; 0 stands for none.
using TWindowHandle = quint64;

class WindowRegistry : public QObject {
    Q_OBJECT
public:
    // The environment variable that hands the registry's name to a helper program.
    static constexpr const char* EnvName = "VORNEX_WINDOW_REGISTRY";
    // The per-user name a registry listens on by default.
    static QString defaultName();
    // One message as a line, and a line read back (an empty object when it is not one).
    static QByteArray line(const QJsonObject& message);
    static QJsonObject parse(const QByteArray& text);

    // The registry of this process; it starts listening on first use.
    static WindowRegistry& instance();

    // The name it listens on (defaultName(), or a name of its own when another copy of the
    // program holds that one). Empty when it could not listen.
    QString serverName() const;

    // The first announced window with this class name and caption; an empty text matches any.
    // With a pid, only that process's windows count.
    TWindowHandle find(const QString& className, const QString& caption, qint64 pid = 0) const;
    bool exists(TWindowHandle window) const;
    // Asks the window to come to the front and waits up to timeoutMs for its answer. True when
    // the window was visible before (it is then brought to the top); false when it was hidden,
    // has gone or did not answer.
    bool restore(TWindowHandle window, int timeoutMs = 2000);
    // Asks the window to close; does not wait.
    bool postClose(TWindowHandle window);
    // The process id the window announced; 0 when unknown.
    qint64 pidOf(TWindowHandle window) const;
    int count() const { return int(m_windows.size()); }

signals:
    void windowAnnounced(TWindowHandle window);

private:
    WindowRegistry();
    void listen();
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    struct Entry {
        QPointer<QLocalSocket> socket;
        QString className;
        QString caption;
        qint64 pid = 0;
    };
    QLocalServer* m_server = nullptr;
    std::unique_ptr<QLockFile> m_nameLock;
    QHash<TWindowHandle, Entry> m_windows;
    QHash<QLocalSocket*, TWindowHandle> m_bySocket;
    TWindowHandle m_next = 1;
};
