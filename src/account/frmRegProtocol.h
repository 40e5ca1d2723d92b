#pragma once
// The user agreement ("用户管理条例"), fetched from the service when the dialog is created.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class TfaHtml;
class QFrame;

class TfmRegProtocol : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmRegProtocol(QWidget* owner = nullptr);

    QFrame* pnlWhite;
    TfaHtml* fhtml1;

    // True once the agreement text has arrived and is shown.
    bool Loaded() const { return FLoaded; }

private:
    void FormCreate();
    // Fetches the agreement and waits for it with the message loop running.
    void LoadProtocol();
    void OnProtocolDone(QObject* Sender, bool ADone, const QString& errdesc, const Json& Value, const Json& AID,
                        const QString& AElapsedTicks);
    bool FLoaded = false;
};
