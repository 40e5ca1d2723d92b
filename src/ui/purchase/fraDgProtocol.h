#pragma once
// The agreement frames of the proxy-purchase confirmation, shown under its agreement box:
// TfaDgprotocol (proxy purchase; its text is fetched once from the service's
// "/news/cfg/wtdgprotocol", the built-in text standing in when the service has none or cannot be
// reached) and TfaDgprotocolBat (batch filtering, unit fraDgProtocolBat; its built-in text only).
// TfaDgAgreement holds what both share. Main thread.

#include "ui/kit/fraHtml.h"

class TfaDgAgreement : public TfaHtml {
    Q_OBJECT
public:
    // The style of the agreement's ordered list.
    QString fstyle;
    // The built-in agreement: a centred second-level heading and an ordered list.
    QString fhtml;
    // The text shown: the service's, or fhtml when there is none.
    QString xhtml;
    // True once the text has been asked for (or, without a fetch, taken from fhtml).
    bool fload = false;

    // Shows the agreement; the first call gets its text.
    virtual void showhtml();

protected:
    TfaDgAgreement(QWidget* owner, const QString& heading, const QStringList& items);
    // Shows fstyle + xhtml.
    void ShowText();
};

class TfaDgprotocol : public TfaDgAgreement {
    Q_OBJECT
public:
    explicit TfaDgprotocol(QWidget* owner = nullptr);

    // The first call fetches the agreement and waits for it with the message loop running (the
    // frame or its window may be destroyed meanwhile: nothing is touched then); an empty or
    // failed answer shows fhtml. Later calls show the text again without asking.
    void showhtml() override;
};
