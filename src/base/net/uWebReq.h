#pragma once
// The web site and its signed-in entry, and two small blocking short-key services: a one-time
// key for opening the web site signed in, and the report that the user started a feature. Both
// services wait with the message loop running.
//
//   TWebReqJob job;
//   job.run();
//   const QString key = job.skey();   // empty when none came back
//   if (!key.isEmpty())
//       OpenInBrowser(GetIELoginUrl(key, QStringLiteral("/passport/add/soft/100")));

#include <QString>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

class QObject;

// A site address of the deployment: the setting key, else fallback, without a trailing "/".
// One rule for every site the program builds addresses below ("WebUrl", "TradeUrl",
// "ChatHost", "StaticUrl").
QString DeployedSite(const QString& key, const QString& fallback = QString());
// The web site of the deployment (setting "WebUrl"), the service's own address when none is set.
QString WebSite();
// The partner's trade site (setting "TradeUrl"); empty when none is set.
QString TradeSite();
// The web site's signed-in entry for a target: WebSite() + "/api/login?key=" + xkey + "&url=" +
// EncodeBase64Text(xurl); the target (an address or a path of the web site) unchanged when
// xkey is empty.
QString GetIELoginUrl(const QString& xkey, const QString& xurl);

class TWebReqJob {
public:
    TWebReqJob() = default;
    // Asks the service ("5001") for a key and waits for the answer.
    void run();
    // The key of the last run that got one; empty until then.
    const QString& skey() const { return Fkey; }
    // The answer (main thread): a non-empty "key" text replaces skey; anything else keeps it.
    void OnKeyDone(QObject* Sender, bool ADone, const QString& errdesc, const Json& Value, const Json& AID,
                   const QString& AElapsedTicks);

private:
    QString Fkey;
};

// Tells the service ("analyseusertask") that the user started a feature; the answer is not
// looked at.
void ReportUserTask(int32_t bettype, const QString& extname);
