#pragma once
// A helper program's side of the window registry (platform/WindowRegistry): it announces one
// window and answers raise and close for it.

#include "platform/WindowRegistry.h"

#include <QObject>
#include <QPointer>

class QLocalSocket;
class QWidget;

// The helper's side: announces one window and answers raise and close for it.
class WindowAnnouncer : public QObject {
    Q_OBJECT
public:
    // Connects to the registry named by VORNEX_WINDOW_REGISTRY (else the default name) and
    // announces window under className and caption. False when no registry answers.
    WindowAnnouncer(QWidget* window, const QString& className, const QString& caption, QObject* parent = nullptr);
    bool connected() const;
    // When set, close requests are ignored (a helper that hangs on closing).
    bool ignoreClose = false;

private:
    void onReadyRead();
    QPointer<QWidget> m_window;
    QLocalSocket* m_socket;
};
