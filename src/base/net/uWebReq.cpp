/*
 * Builds the deployment's site addresses and makes two short service calls that block until their
 * job has ended. TWebReqJob::run receives its key through the job's end event, which passes the
 * answer to OnKeyDone; ReportUserTask sets no such event.
 */
#include "base/net/uWebReq.h"

#include "base/net/uReq.h"
#include "base/net/uReqf.h"
#include "base/state/uAppVar.h"
#include "platform/DeploySettings.h"

namespace {
// Runs the job and waits for its end with the message loop running, then frees it.
void RunAndWait(TJsonReqJob* job)
{
    // The job must not free itself: the wait below still uses it, and the delete after that is its
    // one release.
    job->setFreeOnTerminate(false);
    job->Run();
    WaitThreadWithMessages(job);
    delete job;
}
}

QString DeployedSite(const QString& key, const QString& fallback)
{
    QString site = Deploy::value(key, fallback);
    // A loop, because several slashes may trail: "site//" becomes "site", and a path that begins
    // with "/" can then be appended.
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site;
}

QString WebSite() { return DeployedSite(QStringLiteral("WebUrl"), BaseUrl); }

QString TradeSite() { return DeployedSite(QStringLiteral("TradeUrl")); }

QString GetIELoginUrl(const QString& xkey, const QString& xurl)
{
    if (xkey.isEmpty())
        return xurl;
    return WebSite() + QStringLiteral("/api/login?key=") + xkey + QStringLiteral("&url=") + EncodeBase64Text(xurl);
}

void TWebReqJob::run()
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("5001"));
    job->OnWorkEndEvent = TkxOnWordEnd([this](QObject* Sender, bool ADone, const QString& errdesc, const Json& Value,
                                              const Json& AID, const QString& AElapsedTicks) {
        OnKeyDone(Sender, ADone, errdesc, Value, AID, AElapsedTicks);
    });
    RunAndWait(job);
}

void TWebReqJob::OnKeyDone(QObject*, bool ADone, const QString&, const Json& Value, const Json&, const QString&)
{
    if (!ADone || !Value.is_object())
        return;
    const auto it = Value.find("key");
    // The type is tested before the text because get_ref throws on a value that isn't a string.
    if (it == Value.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return;
    Fkey = QString::fromStdString(it->get<std::string>());
}

void ReportUserTask(int32_t bettype, const QString& extname)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("analyseusertask"));
    job->RequestParams.params()["bettype"] = bettype;
    job->RequestParams.params()["extname"] = extname.toStdString();
    RunAndWait(job);
}
