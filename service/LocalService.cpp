#include "LocalService.h"
#include "UpdateDocs.h"

#include "Accounts.h"
#include "BoundedServer.h"
#include "FormDecoder.h"
#include "RouteTable.h"
#include "ServiceDb.h"

#include "base/wire/WireJson.h"
#include "base/wire/dcEntityContentInfo.h"
#include "base/wire/dcJson.h"

#include <QElapsedTimer>
#include <QSaveFile>
#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>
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

using FormFields = std::multimap<std::string, std::string>;

// The longest body any request may have.
constexpr uint64_t kMaxBodyBytes = 64 * 1024 * 1024;

// The paths of the two POST protocols; every other POST path is a web form.
const char* const kLongKeyPath = "/f/?";
const char* const kShortKeyPath = "/json/([^/]+)";

// True when a handler reads the body of this request: a POST to one of the protocols or to a
// registered form.
bool bodyIsRead(const httplib::Request& req)
{
    static const std::regex longKey(kLongKeyPath);
    static const std::regex shortKey(kShortKeyPath);
    if (req.method != "POST")
        return false;
    std::vector<std::string> matches;
    return std::regex_match(req.path, longKey) || std::regex_match(req.path, shortKey)
           || detail::findFormRoute(req.path, matches);
}

// Answers and closes the connection without reading the body: 404 when the request carries a
// body no handler reads, 413 when its announced length is over kMaxBodyBytes.
bool refuseBody(const httplib::Request& req, httplib::Response& res)
{
    const uint64_t length = req.get_header_value<uint64_t>("Content-Length");
    if (length == 0 && !req.has_header("Transfer-Encoding"))
        return false;
    if (!bodyIsRead(req))
        res.status = 404;
    else if (length > kMaxBodyBytes)
        res.status = 413;
    else
        return false;
    res.set_header("Connection", "close");
    res.set_content(res.status == 404 ? "no such form" : "body too long", "text/plain");
    BoundedServer::closeAfterReply();
    return true;
}
}

struct LocalService::Impl {
    ServiceOptions options;
    std::unique_ptr<ServiceDb> db;
    UpdateKeys updateKeys;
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

    // form: the fields of a posted urlencoded form, moved into the query parameters.
    void get(const httplib::Request& req, httplib::Response& res, FormFields* form = nullptr)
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
                g.query.merge(*form);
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
        d->updateKeys = loadUpdateKeys(d->options.dbPath);
        d->prepareDatabase();
    } catch (const std::exception& e) {
        d->error = QString::fromUtf8(e.what());
        return false;
    }
    auto server = std::make_unique<BoundedServer>(d->options.limits);
    BoundedServer& srv = *server;
    d->server = std::move(server);
    srv.set_payload_max_length(kMaxBodyBytes);
    // A body nobody would read, or one announced longer than allowed, is refused before it is
    // read (httplib would read it to the end first). A client that waits for "100 Continue"
    // gets the refusal in its place.
    srv.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        BoundedServer::headRead();
        return refuseBody(req, res) ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
    });
    srv.set_expect_100_continue_handler([](const httplib::Request& req, httplib::Response& res) {
        return refuseBody(req, res) ? res.status : 100;
    });
    srv.Post(kLongKeyPath, [this](const httplib::Request& req, httplib::Response& res) { d->longKey(req, res); });
    srv.Post(kShortKeyPath, [this](const httplib::Request& req, httplib::Response& res) {
        d->shortKey(req, res, req.matches[1]);
    });
    srv.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { d->get(req, res); });
    // Web forms (the filter service's pages), every other POST path. The body is decoded here as
    // it arrives, not by httplib, which refuses form bodies longer than an address; and httplib
    // tries these handlers before the two above, hence the pattern leaves their paths out.
    srv.Post(R"((?!/f/?$)(?!/json/[^/]+$).*)", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        FormFields fields;
        FormDecoder form(fields);
        uint64_t size = 0;
        const bool whole = read([&](const char* data, size_t n) {
            size += n;
            form.feed(data, n);
            return size <= kMaxBodyBytes;
        });
        if (!whole) {
            BoundedServer::closeAfterReply();
            res.status = size > kMaxBodyBytes ? 413 : 400;
            res.set_content(res.status == 413 ? "body too long" : "form cut short", "text/plain");
            return;
        }
        form.finish();
        d->get(req, res, &fields);
    });

    d->port = srv.bindTo("127.0.0.1", port);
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

const UpdateKeys& LocalService::updateKeys() const
{
    return d->updateKeys;
}

QString clientConfigText(int port, const QByteArray& updatePublicKey, const QString& shortKey)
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
    text += QStringLiteral("UpdatePublicKey=%1\n").arg(QString::fromLatin1(updatePublicKey.toBase64()));
    return text;
}

bool writeClientConfig(const QString& path, int port, const QByteArray& updatePublicKey, const QString& shortKey)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(clientConfigText(port, updatePublicKey, shortKey).toUtf8());
    return f.commit();
}
}
