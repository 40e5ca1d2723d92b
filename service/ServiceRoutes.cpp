/*
 * Keeps the registry that connects the service's parts with its dispatcher. While the program
 * starts, each module's registrar fills the shared tables with handlers, routes, schemas and data
 * steps; later the lookups in detail read them. Every access takes one lock, and lookups hand out
 * copies, so a handler runs without the lock and may be slow. The builders of MethodResult and
 * GetReply are also here and touch no shared state.
 */
#include "ServiceRoutes.h"

#include "RouteTable.h"

#include "base/wire/WireJson.h"

#include <QHash>
#include <mutex>

namespace vsvc {
namespace {
struct Tables {
    // Not recursive: code that holds it must not call a register or find function.
    std::mutex lock;
    // Separate maps, so the same method name can exist in both protocols with different handlers.
    QHash<QString, detail::MethodEntry> longKey;
    QHash<QString, detail::MethodEntry> shortKey;
    std::vector<detail::GetEntry> routes;
    std::vector<detail::GetEntry> formRoutes;
    std::vector<std::string> schemas;
    std::vector<std::pair<std::string, DemoGenerator>> baseData;
    std::vector<std::pair<std::string, DemoGenerator>> demo;
};

// A repeated name swaps the function but keeps its old place, so the order of the steps does not
// change.
void addNamed(std::vector<std::pair<std::string, DemoGenerator>>& list, const std::string& name, DemoGenerator fn)
{
    for (auto& e : list) {
        if (e.first == name) {
            e.second = std::move(fn);
            return;
        }
    }
    list.emplace_back(name, std::move(fn));
}

// Built on first use. Registrars run during static initialization, whose order across .cpp files
// is not fixed, so a plain global might not exist yet when the first one registers.
Tables& tables()
{
    static Tables t;
    return t;
}

std::string asciiJson(const Json& doc)
{
    return WriteJson(doc);
}
}

MethodResult MethodResult::success(Json result)
{
    MethodResult r;
    r.result = std::move(result);
    return r;
}

MethodResult MethodResult::failure(const QString& text)
{
    MethodResult r;
    r.ok = false;
    r.error = text.toStdString();
    return r;
}

// The error is a JSON number here and a string in failure(); that type is what tells a code from a
// message.
MethodResult MethodResult::failureCode(int code)
{
    MethodResult r;
    r.ok = false;
    r.error = code;
    return r;
}

void registerLongKeyMethod(const QString& method, MethodHandler handler, Access access)
{
    std::lock_guard lock(tables().lock);
    tables().longKey.insert(method, {std::move(handler), access});
}

void registerShortKeyMethod(const QString& method, MethodHandler handler, Access access)
{
    std::lock_guard lock(tables().lock);
    tables().shortKey.insert(method, {std::move(handler), access});
}

GetReply GetReply::result(const Json& result)
{
    GetReply r;
    Json doc = Json::object();
    doc["result"] = result;
    r.body = asciiJson(doc);
    return r;
}

// The HTTP status stays 200; the failure shows only in the body.
GetReply GetReply::error(const QString& text)
{
    GetReply r;
    Json doc = Json::object();
    doc["error"] = Json{{"t", text.toStdString()}};
    r.body = asciiJson(doc);
    return r;
}

GetReply GetReply::bytes(std::string body, std::string contentType)
{
    GetReply r;
    r.body = std::move(body);
    r.contentType = std::move(contentType);
    return r;
}

GetReply GetReply::notFound()
{
    GetReply r;
    r.status = 404;
    r.body = "not found";
    r.contentType = "text/plain";
    return r;
}

namespace {
void addRoute(std::vector<detail::GetEntry>& routes, const std::string& pattern, GetHandler handler)
{
    // Compares the pattern text, not what it matches. Two different patterns that fit the same
    // path both stay, and the one registered first wins.
    for (auto& e : routes) {
        if (e.pattern == pattern) {
            e.handler = std::move(handler);
            return;
        }
    }
    // The regex is compiled once here, not per request. A malformed pattern throws
    // std::regex_error while the program starts.
    routes.push_back({pattern, std::regex(pattern, std::regex::ECMAScript), std::move(handler)});
}

std::optional<detail::GetEntry> findRoute(const std::vector<detail::GetEntry>& routes, const std::string& path,
                                          std::vector<std::string>& matches)
{
    for (const auto& e : routes) {
        std::smatch m;
        // The whole path must match: for "/dz/jc/(\\d+)", "/dz/jc/15" gives matches "/dz/jc/15"
        // and "15", while "/dz/jc/15/x" gives none.
        if (std::regex_match(path, m, e.re)) {
            // Copies the captures into strings, as m only points into path. A group that took no
            // part becomes an empty string; without a match the vector stays untouched.
            matches.assign(m.begin(), m.end());
            return e;
        }
    }
    return std::nullopt;
}
}

void registerGetRoute(const std::string& pattern, GetHandler handler)
{
    std::lock_guard lock(tables().lock);
    addRoute(tables().routes, pattern, std::move(handler));
}

void registerFormRoute(const std::string& pattern, GetHandler handler)
{
    std::lock_guard lock(tables().lock);
    addRoute(tables().formRoutes, pattern, std::move(handler));
}

void registerSchema(const std::string& sql)
{
    std::lock_guard lock(tables().lock);
    // Only appended, never replaced: a table must be registered after those it depends on, if at
    // all, and a repeated text runs twice.
    tables().schemas.push_back(sql);
}

void registerBaseData(const std::string& name, DemoGenerator fill)
{
    std::lock_guard lock(tables().lock);
    addNamed(tables().baseData, name, std::move(fill));
}

void registerDemoData(const std::string& name, DemoGenerator generator)
{
    std::lock_guard lock(tables().lock);
    addNamed(tables().demo, name, std::move(generator));
}

namespace detail {
// Returns a value only so that the macro can initialize a static with it, which is what makes the
// registrar run. The lock is not held here, since the registrar's own calls take it.
bool addModule(void (*registrar)())
{
    registrar();
    return true;
}

std::optional<MethodEntry> findMethod(Protocol protocol, const QString& method)
{
    std::lock_guard lock(tables().lock);
    // Binds by reference, so choosing the protocol copies no map.
    const auto& map = protocol == Protocol::LongKey ? tables().longKey : tables().shortKey;
    auto it = map.constFind(method);
    if (it == map.constEnd())
        return std::nullopt;
    // Copies the entry, handler included, before the lock is released.
    return *it;
}

std::optional<GetEntry> findGetRoute(const std::string& path, std::vector<std::string>& matches)
{
    std::lock_guard lock(tables().lock);
    return findRoute(tables().routes, path, matches);
}

std::optional<GetEntry> findFormRoute(const std::string& path, std::vector<std::string>& matches)
{
    std::lock_guard lock(tables().lock);
    return findRoute(tables().formRoutes, path, matches);
}

std::vector<std::string> schemas()
{
    std::lock_guard lock(tables().lock);
    return tables().schemas;
}

std::vector<std::pair<std::string, DemoGenerator>> baseDataSteps()
{
    std::lock_guard lock(tables().lock);
    return tables().baseData;
}

std::vector<std::pair<std::string, DemoGenerator>> demoGenerators()
{
    std::lock_guard lock(tables().lock);
    return tables().demo;
}
}
}
