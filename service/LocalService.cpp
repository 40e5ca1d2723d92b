/*
 * Runs the HTTP service: start() opens the database, prepares tables and data, and only then binds
 * the listener whose handlers lead into Impl. Posts of the two protocols are unpacked by longKey
 * or shortKey, pass through the shared call(), which settles the session, finds the method and
 * maps failures, and are packed again in their own envelope. GET requests and web forms share
 * get(), which looks up a registered route. The handlers use the database and options held in
 * Impl, so the server has to stop before Impl goes.
 */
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
#include "base/net/CodeDownload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <regex>

namespace vsvc {

// These constants are visible to other sources only because the header declares them extern first;
// a const at namespace scope is otherwise local to its source file.
const char* const kTestShortKey = "Vx7.kq2Lm9_pR4tZ8wYc3N-fH5j";
const char* const kTestFilterText = "vxF1lt3r";
const char* const kTestHezuoNo = "80017";
const char* const kTestPnKey = "vxpnkeyq";
const char* const kTestChatCompanyId = "802614";
const char* const kTestChatAccounts = "7310294856";
static_assert(std::char_traits<char>::length("Vx7.kq2Lm9_pR4tZ8wYc3N-fH5j") == 27);

namespace {
const QString kNotSignedIn = QStringLiteral("未登录用户，请先登录！");
const QString kInternalError = QStringLiteral("服务器繁忙，请稍后再试！");

// Answers a body that cannot be unpacked. No envelope is built for it, so the reply is plain text
// with status 400.
void refuse(httplib::Response& res, const char* why)
{
    res.status = 400;
    res.set_content(why, "text/plain");
}

using FormFields = std::multimap<std::string, std::string>;

// The paths of the two POST protocols; every other POST path is a web form.
const char* const kLongKeyPath = "/f/?";
// The group captures the agent id, which start() passes to shortKey as matches[1].
const char* const kShortKeyPath = "/json/([^/]+)";

// True when a handler reads the body of this request: a POST to one of the protocols or to a
// registered form.
bool bodyIsRead(const httplib::Request& req)
{
    // Static, so the patterns are compiled once and not for every request that carries a body.
    static const std::regex longKey(kLongKeyPath);
    static const std::regex shortKey(kShortKeyPath);
    if (req.method != "POST")
        return false;
    std::vector<std::string> matches;
    return std::regex_match(req.path, longKey) || std::regex_match(req.path, shortKey)
           || detail::findFormRoute(req.path, matches);
}

// Refuses, before its body is read, a request that carries a body no handler reads: 404, and
// the connection is closed.
bool refuseBody(const httplib::Request& req, httplib::Response& res)
{
    // A missing Content-Length reads as 0. A chunked body announces no length, so
    // Transfer-Encoding has to be checked as well before the request counts as having no body.
    if (req.get_header_value<uint64_t>("Content-Length") == 0 && !req.has_header("Transfer-Encoding"))
        return false;
    if (bodyIsRead(req))
        return false;
    res.status = 404;
    res.set_content("no such form", "text/plain");
    return true;
}
}

// The state behind LocalService. The database, once opened, stays for later starts, while the
// server is made anew by each start that gets as far as listening.
struct LocalService::Impl {
    ServiceOptions options;
    std::unique_ptr<ServiceDb> db;
    UpdateKeys updateKeys;
    std::unique_ptr<BoundedServer> server;
    int port = 0;
    bool running = false;
    QString error;

    // The one source of time here: sessions, reply times and the demo day follow options.clock
    // when it is set, so a fixed clock fixes them together.
    QDateTime now() const { return options.clock ? options.clock() : QDateTime::currentDateTime(); }

    // Runs on every start, in a fixed order: tables first, then base data, then demo accounts and
    // demo data, since the later steps write into what the earlier ones made. Schemas and base
    // data steps therefore have to cope with a database that is already filled.
    void prepareDatabase()
    {
        db->transaction([&] {
            db->script("CREATE TABLE IF NOT EXISTS demo_runs(name TEXT PRIMARY KEY, day TEXT NOT NULL)");
            for (const std::string& sql : detail::schemas())
                db->script(sql);
        });
        const QDateTime t = now();
        // Named steps are read by member: lambdas capture no structured bindings on every compiler
        // the tree builds with (the fuzz build's clang among them).
        for (const auto& step : detail::baseDataSteps())
            db->transaction([&] { step.second(*db, t.date()); });
        if (!options.demo)
            return;
        ensureDemoAccounts(*db, t);
        const std::string today = t.date().toString(Qt::ISODate).toStdString();
        for (const auto& step : detail::demoGenerators()) {
            const std::string& name = step.first;
            const DemoGenerator& generator = step.second;
            db->transaction([&] {
                // A generator runs at most once for a given day. After a run on 2024-05-01, a
                // second start that day finds the same day and returns; a start on 2024-05-02
                // finds the older day and runs it again.
                const Json row = db->queryOne("SELECT day FROM demo_runs WHERE name = ?", {name});
                if (!row.is_null() && row["day"] == today)
                    return;
                generator(*db, t.date());
                // Recorded only after the generator has returned: one that throws is not marked as
                // done for the day, and the exception makes start() fail.
                db->exec("INSERT OR REPLACE INTO demo_runs(name, day) VALUES(?, ?)", {name, today});
            });
        }
    }

    // Our address as the client used it (its Host header).
    QString baseOf(const httplib::Request& req) const
    {
        // Links in replies have to work from where the client stands, so the name it used is
        // preferred; without a Host header the loopback address and the bound port serve.
        const std::string host = req.get_header_value("Host");
        return host.empty() ? QStringLiteral("http://127.0.0.1:%1").arg(port)
                            : QStringLiteral("http://") + QString::fromStdString(host);
    }

    // Runs one method call: session check, handler, error mapping.
    MethodResult call(Protocol protocol, const TDcEnvelope& request, QString& replySession, const QDateTime& t,
                      const QString& base)
    {
        // The session is looked up before the method is judged, so that even a reply to an unknown
        // method names the session if it is still valid. An unknown session gives an empty
        // replySession.
        const QString method = request.method();
        const std::optional<detail::MethodEntry> entry = detail::findMethod(protocol, method);
        const QString sessionId = request.SessionID();
        SessionUser user = findSession(*db, sessionId, t);
        replySession = user.id ? sessionId : QString();
        if (!entry)
            return MethodResult::failure(QStringLiteral("不支持的请求：%1").arg(method));
        // Long-key replies carry the error as text and short-key replies as a code, hence two
        // forms of the same refusal.
        if (entry->access == Access::SignedIn && user.id == 0)
            return protocol == Protocol::LongKey ? MethodResult::failure(kNotSignedIn) : MethodResult::failureCode(1102);
        // A method open to everyone still gets the session id the client sent, although no user
        // belongs to it.
        if (!user.id)
            user.sessionId = sessionId;
        // Static because params below is a reference and may refer to this object; a handler thus
        // finds an object in params even when the request has none or holds another type there.
        static const Json kEmpty = Json::object();
        const Json& whole = request.object();
        const char* paramsKey = protocol == Protocol::LongKey ? "params" : "p";
        // The key is tested before it is read: operator[] on a const Json must not be given a
        // missing key.
        const Json& params = whole.contains(paramsKey) && whole[paramsKey].is_object() ? whole[paramsKey] : kEmpty;
        MethodCall c{*db, protocol, method, params, whole, user, t, replySession, base};
        try {
            MethodResult r = entry->handler(c);
            // Hands on the session id as the handler left it, so that a handler can change the
            // session the reply names.
            replySession = c.replySession;
            return r;
        } catch (const std::exception& e) {
            // The details go to the service's own error output; the client gets only the general
            // message.
            std::fprintf(stderr, "vornex-service: method %s failed: %s\n", method.toUtf8().constData(), e.what());
            return MethodResult::failure(kInternalError);
        }
    }

    void longKey(const httplib::Request& req, httplib::Response& res)
    {
        // Started before the body is unpacked, so the elapsed time in the reply covers the check
        // and the handler, but not the packing of the reply.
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
        const MethodResult r = call(Protocol::LongKey, request, session, t, baseOf(req));
        // A handler may fail with a code or with a text. A code is turned into its message here,
        // because the long-key reply takes text; shortKey passes the error on as it is.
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
        // Compared before the body is touched: a post to another agent's path ends here, whatever
        // it holds.
        if (QString::fromStdString(agent) != options.agentId)
            return refuse(res, "unknown agent");
        TdcJsonRequestContentInfo body;
        // Agent id and key have to be set before ProcessContents, which checks the body with them;
        // the reply below is packed with the same pair.
        body.setAgentID(options.agentId);
        body.setKey(options.shortKey);
        body.setRawContent(QByteArray::fromStdString(req.body));
        if (!body.ProcessContents())
            return refuse(res, "body check failed");
        const TDcJson2 request(body.Contents());
        const QDateTime t = now();
        QString session;
        const MethodResult r = call(Protocol::ShortKey, request, session, t, baseOf(req));
        TDcResult2 reply = r.ok ? TDcResult2::Success(r.result) : TDcResult2::Failure(r.error);
        // Time, session and request time are filled in before reply.object() is handed to the
        // packing below, which would otherwise miss them.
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
        // Filled by the route lookup with the groups of the path pattern, and passed to the
        // handler in GetRequest.
        std::vector<std::string> matches;
        const std::optional<detail::GetEntry> route =
            form ? detail::findFormRoute(req.path, matches) : detail::findGetRoute(req.path, matches);
        // Stands when no route fits, so an unknown path is answered by the same lines at the end
        // as a handled one.
        GetReply reply = GetReply::notFound();
        if (route) {
            GetRequest g{*db, req.path, matches, {}, now(), baseOf(req)};
            for (const auto& [k, v] : req.params)
                g.query.emplace(k, v);
            // merge moves the nodes of the form's map instead of copying them, which matters for
            // forms with very long fields; the caller's map is not to be used afterwards.
            if (form)
                g.query.merge(*form);
            // The session a code file's GET names in its header reaches the handler as the query
            // member of the header's name, which nothing else sets.
            g.query.erase(CodeFileSessionHeader);
            if (req.has_header(CodeFileSessionHeader))
                g.query.emplace(CodeFileSessionHeader, req.get_header_value(CodeFileSessionHeader));
            try {
                reply = route->handler(g);
            } catch (const std::exception& e) {
                // The same for web forms, which also come through here: the cause is logged and
                // the client gets the general error page with status 500.
                std::fprintf(stderr, "vornex-service: GET %s failed: %s\n", req.path.c_str(), e.what());
                reply = GetReply::error(kInternalError);
                reply.status = 500;
            }
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    }
};

// Only stores the options; files and the port are not touched before start().
LocalService::LocalService(ServiceOptions options)
    : d(std::make_unique<Impl>())
{
    d->options = std::move(options);
}

LocalService::~LocalService()
{
    // The handlers hold this and use d, so the listener has to end before the members are
    // destroyed.
    stop();
}

bool LocalService::start(int port)
{
    // A second call while running changes nothing, even when it names another port.
    if (d->running)
        return true;
    try {
        // Kept from an earlier start, so a service that was stopped goes on with the same open
        // database.
        if (!d->db)
            d->db = std::make_unique<ServiceDb>(d->options.dbPath);
        d->updateKeys = loadUpdateKeys(d->options.dbPath);
        // Done before the listener exists: the first request already finds the tables and data.
        d->prepareDatabase();
    } catch (const std::exception& e) {
        d->error = QString::fromUtf8(e.what());
        return false;
    }
    // A body no handler reads is refused before it is read; the limits of heads and bodies and
    // their framing are the listener's own (BoundedServer.h).
    d->server = std::make_unique<BoundedServer>(d->options.limits, refuseBody);
    BoundedServer& srv = *d->server;
    // Gives httplib the same body limit as the listener, so that the two do not disagree about
    // which body is too long.
    srv.set_payload_max_length(d->options.limits.bodyBytes);
    srv.Post(kLongKeyPath, [this](const httplib::Request& req, httplib::Response& res) { d->longKey(req, res); });
    srv.Post(kShortKeyPath, [this](const httplib::Request& req, httplib::Response& res) {
        d->shortKey(req, res, req.matches[1]);
    });
    // Takes any path; get() decides by the registered routes and answers 404 for the rest.
    srv.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { d->get(req, res); });
    // Web forms (the filter service's pages), every other POST path. The body is decoded here piece
    // by piece, not by httplib, which refuses form bodies longer than an address; and httplib
    // tries these handlers before the two above, hence the pattern leaves their paths out.
    srv.Post(R"((?!/f/?$)(?!/json/[^/]+$).*)", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        // The pattern above skips "/f", "/f/" and "/json/1", which belong to the protocols, but
        // takes "/json/1/2", since only a single path part after "/json/" is an agent.
        FormFields fields;
        FormDecoder form(fields);
        if (!read([&](const char* data, size_t n) {
                form.feed(data, n);
                return true;
            })) {
            // read() returns false when the body did not arrive whole. The fields decoded so far
            // are dropped, so a handler does not work on half a form.
            res.status = 400;
            res.set_content("form cut short", "text/plain");
            return;
        }
        // Ends the decoding before the fields are used; no further piece can follow.
        form.finish();
        d->get(req, res, &fields);
    });

    // Returns the port really bound, which differs from the argument when that is 0; baseUrl() and
    // the client settings need this one.
    d->port = srv.start("127.0.0.1", port);
    if (d->port <= 0) {
        d->error = QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port);
        d->port = 0;
        // Leaves the object ready for another start(), for instance with a different port. The
        // database stays open.
        d->server.reset();
        return false;
    }
    d->running = true;
    return true;
}

// Does nothing unless running, so it may be called again, as the destructor does after an explicit
// stop. The port is kept: port() and baseUrl() go on naming the last one.
void LocalService::stop()
{
    if (!d->running)
        return;
    d->server->stop();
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
    // Requires that start() has opened the database; before that there is no object to refer to.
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

std::string defaultDbPath()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vornex-service");
    // Only a folder made here is given the owner-only mode; one that exists keeps the permissions
    // it has.
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder))
            throw DbError("cannot make the folder " + folder.toStdString());
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return (folder + QStringLiteral("/service.db")).toStdString();
}

// Every address in the text is the same base, because this one service answers for the
// application, web, filter and trade sites alike.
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
    text += QStringLiteral("HezuoNo=%1\n").arg(QString::fromLatin1(kTestHezuoNo));
    text += QStringLiteral("PnKey=%1\n").arg(QString::fromLatin1(kTestPnKey));
    text += QStringLiteral("TradeUrl=%1\n").arg(base);
    text += QStringLiteral("ChatCompanyId=%1\n").arg(QString::fromLatin1(kTestChatCompanyId));
    text += QStringLiteral("ChatAccounts=%1\n").arg(QString::fromLatin1(kTestChatAccounts));
    // The key is raw bytes, which a text file cannot hold as they are, hence Base64.
    text += QStringLiteral("UpdatePublicKey=%1\n").arg(QString::fromLatin1(updatePublicKey.toBase64()));
    return text;
}

bool writeClientConfig(const QString& path, int port, const QByteArray& updatePublicKey, const QString& shortKey)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // leaves existing settings as they were. commit() also returns false after a failed write,
    // which is why the result of write() is not tested.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(clientConfigText(port, updatePublicKey, shortKey).toUtf8());
    return f.commit();
}
}
