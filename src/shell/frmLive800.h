#pragma once
// The customer-service chat: the outside chat service's page in a browser view. The window is
// shown without waiting and frees itself when closed.
//
// Deployment settings: ChatHost (the chat service's address; the web site when missing),
// ChatCompanyId (our company number there), ChatAccounts (our account number there) and WebUrl
// (our web site, passed as the page we came from).

#include "ui/kit/frmBase.h"

#include <QPointer>

class QWebChannel;
class QWebEngineView;

// What the chat page may tell the window: the user clicked "结束对话".
class TLive800Bridge : public QObject {
    Q_OBJECT
public:
    explicit TLive800Bridge(QObject* parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void endChatClicked();
signals:
    void endChat();
};

class TfmLive800 : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmLive800(QWidget* owner = nullptr);

    // Creates the window and shows it without waiting (the main window's "在线客服").
    static TfmLive800* ShowChat(QWidget* owner);

    // The chat page's address from the deployment settings, with tick count tm.
    static QUrl ChatUrl(quint64 tm);

    QWebEngineView* wblive;
    TLive800Bridge* bridge;

    // "结束对话" in the page: asks, and closes on Yes.
    void EndChatClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWebChannel* FChannel;
    bool FLoaded = false;
    bool FAsking = false;
};
