#pragma once
// The service's SQLite database: one connection shared by the listener's threads, every call
// serialised. Values are bound, never pasted into the SQL text.

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

struct sqlite3;
using Json = nlohmann::ordered_json;

namespace vsvc {

struct DbError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ServiceDb {
public:
    // Opens (creating when missing) the database file; throws DbError.
    explicit ServiceDb(const std::string& path);
    ~ServiceDb();
    ServiceDb(const ServiceDb&) = delete;
    ServiceDb& operator=(const ServiceDb&) = delete;

    // The database file as it was opened.
    const std::string& path() const { return m_path; }

    // Runs one statement; args bind to "?" in order (null, Boolean, integer, number or text).
    // Returns the number of rows changed.
    int exec(const std::string& sql, const Json& args = Json::array());
    // Runs several statements without arguments (schema scripts).
    void script(const std::string& sql);
    // Rows as objects keyed by column name.
    Json query(const std::string& sql, const Json& args = Json::array());
    // The first row, or null when there is none.
    Json queryOne(const std::string& sql, const Json& args = Json::array());
    int64_t lastInsertId();

    // Runs fn inside one transaction (committed when fn returns, rolled back when it throws).
    // Nested calls join the outer transaction.
    void transaction(const std::function<void()>& fn);

    // Held by every call; a handler may hold it across several calls.
    std::recursive_mutex& mutex() { return m_lock; }

private:
    std::string m_path;
    sqlite3* m_db = nullptr;
    std::recursive_mutex m_lock;
    int m_depth = 0;
};
}
