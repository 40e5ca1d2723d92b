#include "LocalService.h"
#include "UpdateDocs.h"

#include "Accounts.h"
#include "RouteTable.h"
#include "ServiceDb.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <QUrlQuery>
#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace vsvc {

const char* const kTestShortKey = "Vx7.kq2Lm9_pR4tZ8wYc3N-fH5j";
const char* const kTestFilterText = "vxF1lt3r";
static_assert(std::char_traits<char>::length("Vx7.kq2Lm9_pR4tZ8wYc3N-fH5j") == 27);

namespace {
const QString kNotSignedIn = QStringLiteral("未登录用户，请先登录！");
const QString kInternalError = QStringLiteral("服务器繁忙，请稍后再试！");

void refuse(httplib::Response& res, const char* why)
{
    res.status = 400;
    res.set_content(why, "text/plain");
}
}

struct LocalService::Impl {
    ServiceOptions options;
    std::unique_ptr<ServiceDb> db;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool running = false;
    QString error;

    QDateTime now() const { return options.clock ? options.clock() : QDateTime::currentDateTime(); }

    void prepareDatabase()
    {
        db->transaction([&] {
            db->script("CREATE TABLE IF NOT EXISTS demo_runs(name TEXT PRIMARY KEY, day TEXT NOT NULL)");
            for (const std::string& sql : detail::schemas())
                db->script(sql);
        });
        const QDateTime t = now();
        for (const auto& [name, fill] : detail::baseDataSteps())
            db->transaction([&] { fill(*db, t.date()); });
        if (!options.demo)
            return;
        ensureDemoAccounts(*db, t);
        const std::string today = t.date().toString(Qt::ISODate).toStdString();
        for (const auto& [name, generator] : detail::demoGenerators()) {
            db->transaction([&] {
                const Json row = db->queryOne("SELECT day FROM demo_runs WHERE name = ?", {name});
                if (!row.is_null() && row["day"] == today)
                    return;
                generator(*db, t.date());
                db->exec("INSERT OR REPLACE INTO demo_runs(name, day) VALUES(?, ?)", {name, today});
            });
        }
    }

    // Runs one method call: session check, handler, error mapping.
    MethodResult call(Protocol protocol, const TDcEnvelope& request, QString& replySession, const QDateTime& t)
    {
        const QString method = request.method();
        const std::optional<detail::MethodEntry> entry = detail::findMethod(protocol, method);
        const QString sessionId = request.SessionID();
        SessionUser user = findSession(*db, sessionId, t);
        replySession = user.id ? sessionId : QString();
        if (!entry)
            return MethodResult::failure(QStringLiteral("不支持的请求：%1").arg(method));
        if (entry->access == Access::SignedIn && user.id == 0)
            return protocol == Protocol::LongKey ? MethodResult::failure(kNotSignedIn) : MethodResult::failureCode(1102);
        if (!user.id)
            user.sessionId = sessionId;
        static const Json kEmpty = Json::object();
        const Json& whole = request.object();
        const char* paramsKey = protocol == Protocol::LongKey ? "params" : "p";
        const Json& params = whole.contains(paramsKey) && whole[paramsKey].is_object() ? whole[paramsKey] : kEmpty;
        MethodCall c{*db, protocol, method, params, whole, user, t, replySession};
        try {
            MethodResult r = entry->handler(c);
            replySession = c.replySession;
            return r;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vornex-service: method %s failed: %s\n", method.toUtf8().constData(), e.what());
            return MethodResult::failure(kInternalError);
        }
    }

    void longKey(const httplib::Request& req, httplib::Response& res)
    {
        QElapsedTimer clock;
        clock.start();
        TdcRequestContentInfo body;
        body.setRawContent(QByteArray::fromStdString(req.body));
        if (!body.ProcessContents())
            return refuse(res, "body check failed");
        const TDcJson request(body);
        if (!request.IsValid())
            return refuse(res, "not an envelope");
        const QDateTime t = now();
        QString session;
        const MethodResult r = call(Protocol::LongKey, request, session, t);
        TDcResult reply = r.ok ? TDcResult::Success(r.result)
                               : TDcResult::Failure(r.error.is_number() ? TDcResult2::GetJsonErrorString(r.error.get<int>())
                                                                        : JsonAsText(r.error));
        reply.setElapsedTicks(Json(clock.elapsed()));
        reply.setSessionID(session);
        reply.setStReqTime(TDcEnvelope::FormatTime(t));
        TdcResponseContentInfo out;
        out.setTag(5);
        out.setContents(reply.object());
        res.set_content(out.RawContent().toStdString(), "application/octet-stream");
    }

    void shortKey(const httplib::Request& req, httplib::Response& res, const std::string& agent)
    {
        QElapsedTimer clock;
        clock.start();
        if (QString::fromStdString(agent) != options.agentId)
            return refuse(res, "unknown agent");
        TdcJsonRequestContentInfo body;
        body.setAgentID(options.agentId);
        body.setKey(options.shortKey);
        body.setRawContent(QByteArray::fromStdString(req.body));
        if (!body.ProcessContents())
            return refuse(res, "body check failed");
        const TDcJson2 request(body.Contents());
        const QDateTime t = now();
        QString session;
        const MethodResult r = call(Protocol::ShortKey, request, session, t);
        TDcResult2 reply = r.ok ? TDcResult2::Success(r.result) : TDcResult2::Failure(r.error);
        reply.setElapsedTicks(Json(clock.elapsed()));
        reply.setSessionID(session);
        reply.setStReqTime(TDcEnvelope::FormatTime(t));
        TdcJsonResponseContentInfo out;
        out.setAgentID(options.agentId);
        out.setKey(options.shortKey);
        out.setContents(reply.object());
        res.set_content(out.RawContent().toStdString(), "application/json");
    }

    // form: the fields of a posted urlencoded form, added to the query parameters.
    void get(const httplib::Request& req, httplib::Response& res, const QUrlQuery* form = nullptr)
    {
        std::vector<std::string> matches;
        const std::optional<detail::GetEntry> route =
            form ? detail::findFormRoute(req.path, matches) : detail::findGetRoute(req.path, matches);
        GetReply reply = GetReply::notFound();
        if (route) {
            const std::string host = req.get_header_value("Host");
            const QString base = host.empty() ? QStringLiteral("http://127.0.0.1:%1").arg(port)
                                              : QStringLiteral("http://") + QString::fromStdString(host);
            GetRequest g{*db, req.path, matches, {}, now(), base};
            for (const auto& [k, v] : req.params)
                g.query.emplace(k, v);
            if (form)
                for (const auto& [k, v] : form->queryItems(QUrl::FullyDecoded))
                    g.query.emplace(k.toStdString(), v.toStdString());
            try {
                reply = route->handler(g);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "vornex-service: GET %s failed: %s\n", req.path.c_str(), e.what());
                reply = GetReply::error(kInternalError);
                reply.status = 500;
            }
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

LocalService::LocalService(ServiceOptions options)
    : d(std::make_unique<Impl>())
{
    d->options = std::move(options);
}

LocalService::~LocalService()
{
    stop();
}

bool LocalService::start(int port)
{
    if (d->running)
        return true;
    try {
        if (!d->db)
            d->db = std::make_unique<ServiceDb>(d->options.dbPath);
        d->prepareDatabase();
    } catch (const std::exception& e) {
        d->error = QString::fromUtf8(e.what());
        return false;
    }
    d->server = std::make_unique<httplib::Server>();
    auto& srv = *d->server;
    srv.set_payload_max_length(64 * 1024 * 1024);
    srv.Post("/f/?", [this](const httplib::Request& req, httplib::Response& res) { d->longKey(req, res); });
    srv.Post(R"(/json/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        d->shortKey(req, res, req.matches[1]);
    });
    srv.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { d->get(req, res); });
    // Web forms (the filter service's pages), every other POST path. The body is read here, not
    // by httplib, which refuses form bodies longer than an address; and httplib tries these
    // handlers before the two above, hence the pattern leaves their paths out.
    srv.Post(R"((?!/f/?$)(?!/json/[^/]+$).*)", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        std::string body;
        read([&](const char* data, size_t n) {
            body.append(data, n);
            return true;
        });
        QByteArray text = QByteArray::fromStdString(body);
        text.replace('+', "%20");
        const QUrlQuery form(QString::fromLatin1(text));
        d->get(req, res, &form);
    });

    d->port = port == 0 ? srv.bind_to_any_port("127.0.0.1") : (srv.bind_to_port("127.0.0.1", port) ? port : -1);
    if (d->port <= 0) {
        d->error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port);
        d->port = 0;
        return false;
    }
    d->thread = std::thread([this] { d->server->listen_after_bind(); });
    d->running = true;
    for (int waited = 0; !srv.is_running(); ++waited) {
        if (waited > 5000) {
            stop();
            d->error = QStringLiteral("the listener did not start");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void LocalService::stop()
{
    if (!d->running)
        return;
    d->server->stop();
    if (d->thread.joinable())
        d->thread.join();
    d->running = false;
}

bool LocalService::isRunning() const
{
    return d->running;
}

int LocalService::port() const
{
    return d->port;
}

QString LocalService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString LocalService::errorString() const
{
    return d->error;
}

ServiceDb& LocalService::db()
{
    return *d->db;
}

QDateTime LocalService::now() const
{
    return d->now();
}

QString clientConfigText(int port, const QString& shortKey)
{
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    QString text;
    text += QStringLiteral("; Written by vornex-service: points the program at the local service.\n");
    text += QStringLiteral("[General]\n");
    text += QStringLiteral("BaseUrl=%1\n").arg(base);
    text += QStringLiteral("WebUrl=%1\n").arg(base);
    text += QStringLiteral("FilterUrl=%1\n").arg(base);
    text += QStringLiteral("ShortKey=%1\n").arg(shortKey);
    text += QStringLiteral("FilterText=%1\n").arg(QString::fromLatin1(kTestFilterText));
    text += QStringLiteral("UpdatePublicKey=%1\n").arg(QString::fromLatin1(kTestUpdatePublicKey));
    return text;
}

bool writeClientConfig(const QString& path, int port, const QString& shortKey)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(clientConfigText(port, shortKey).toUtf8());
    return f.commit();
}
}
