#pragma once
// How the parts of the local service plug in: methods of the two POST protocols, GET documents,
// database tables and demo data.
//
// A part registers itself from its own .cpp file with VORNEX_SERVICE_MODULE:
//
//   VORNEX_SERVICE_MODULE(registerMail)
//   {
//       vsvc::registerSchema("CREATE TABLE IF NOT EXISTS mail(...)");
//       vsvc::registerLongKeyMethod("7", [](vsvc::MethodCall& call) {
//           return vsvc::MethodResult::success(Json::array());
//       });
//       vsvc::registerGetRoute("/news/adv", [](const vsvc::GetRequest& req) {
//           return vsvc::GetReply::result(Json::object());
//       });
//   }
//
// Registrations run when the program starts (the service library is linked whole), before any
// LocalService starts; a later registration of the same method or route replaces the earlier.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace vsvc {

class ServiceDb;

enum class Protocol { LongKey, ShortKey };

// The account a request comes from; id 0 when the request carries no known session.
struct SessionUser {
    int64_t id = 0;
    QString name;
    QString sessionId;
};

// One POST method call, as the dispatcher hands it to a handler.
struct MethodCall {
    ServiceDb& db;
    Protocol protocol;
    QString method;
    const Json& params;     // "params" / "p" of the request (an object, possibly empty)
    const Json& envelope;   // the whole request envelope
    SessionUser user;       // the signed-in user (always set for Access::SignedIn methods)
    QDateTime now;          // the service time of this call
    // The session id the reply carries ("s"); starts as the request's when it is known, else
    // empty. Sign-in sets a new one, sign-out empties it.
    QString replySession;
    QString baseUrl;        // "http://127.0.0.1:<port>" as the client addressed us
};

struct MethodResult {
    bool ok = true;
    Json result;   // "result" / "r"
    Json error;    // a message text, or a short-key error code (number)

    static MethodResult success(Json result = Json::object());
    // A failure with a message for the user.
    static MethodResult failure(const QString& text);
    // A failure by short-key error code (1101 query failed, 1102 not signed in, 1103 sign-in
    // failed, 1104 bad input, 1105 a name already taken); the long-key reply carries the code's
    // message instead.
    static MethodResult failureCode(int code);
};

using MethodHandler = std::function<MethodResult(MethodCall&)>;

enum class Access {
    SignedIn,  // an unknown session is answered as not signed in before the handler runs
    Anyone,    // the handler runs with or without a session (user.id 0 without)
};

void registerLongKeyMethod(const QString& method, MethodHandler handler, Access access = Access::SignedIn);
void registerShortKeyMethod(const QString& method, MethodHandler handler, Access access = Access::SignedIn);

// One GET request.
struct GetRequest {
    ServiceDb& db;
    std::string path;                               // without the query
    std::vector<std::string> matches;               // captures of the route's pattern; [0] the path
    std::multimap<std::string, std::string> query;  // query parameters, decoded
    QDateTime now;
    QString baseUrl;                                // "http://127.0.0.1:<port>" as the client addressed us
};

struct GetReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    // The document {"result": result} as the client reads it (pure ASCII JSON text).
    static GetReply result(const Json& result);
    // A long-key style failure {"error": {"t": text}}.
    static GetReply error(const QString& text);
    static GetReply bytes(std::string body, std::string contentType = "application/octet-stream");
    static GetReply notFound();
};

using GetHandler = std::function<GetReply(const GetRequest&)>;

// pattern: an ECMAScript regular expression matched against the whole path, e.g.
// "/dz/jc/(\\d+)" (captures arrive in GetRequest::matches).
void registerGetRoute(const std::string& pattern, GetHandler handler);
// A web form posted to a path (application/x-www-form-urlencoded): the handler gets the query
// and the form fields together in GetRequest::query. Same patterns as registerGetRoute.
void registerFormRoute(const std::string& pattern, GetHandler handler);

// A table or index of the service database, run (CREATE ... IF NOT EXISTS) at every start in
// the order of registration.
void registerSchema(const std::string& sql);

using DemoGenerator = std::function<void(ServiceDb& db, const QDate& today)>;

// Data every service needs (default configuration and the like): runs at each start, demo or
// not, after the schema, inside one transaction. Must keep rows that are already there.
void registerBaseData(const std::string& name, DemoGenerator fill);

// Demo data. Each generator runs when a service with demo data starts and it has not yet run
// for today in that database (table "demo_runs"), after the base data and the demo accounts, in the
// order of registration, each inside one transaction. Add what is missing for the days around
// today (so a database made yesterday gets today's matches); never duplicate.
void registerDemoData(const std::string& name, DemoGenerator generator);

namespace detail {
bool addModule(void (*registrar)());
}
}

// Defines a registration function that runs once when the program starts.
#define VORNEX_SERVICE_MODULE(name)                                                      \
    static void name();                                                                  \
    [[maybe_unused]] static const bool name##_added = ::vsvc::detail::addModule(&name);  \
    static void name()
