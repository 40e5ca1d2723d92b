/*
 * Runs SQL for the service over a single SQLite connection. Each call takes the recursive lock,
 * prepares a statement, binds the JSON arguments, steps to the end and turns rows into JSON
 * objects. SQLite errors leave as DbError. A transaction holds the same lock from BEGIN to COMMIT,
 * so statements of other threads cannot slip into it, while calls made by its own function lock
 * again without blocking.
 */
#include "ServiceDb.h"

#include <sqlite3.h>

namespace vsvc {
namespace {
// Finalizes on every way out, including a DbError thrown halfway through binding or stepping.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// The message is copied before unwinding finalizes the statement, while it still belongs to the
// failed call.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw DbError(what + ": " + sqlite3_errmsg(db));
}

// The caller owns st, so a throw here leaks nothing. Only the first statement in sql is compiled;
// several need script().
void prepare(sqlite3* db, Stmt& st, const std::string& sql, const Json& args)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &st.s, nullptr) != SQLITE_OK)
        fail(db, "prepare");
    // SQLite numbers parameters from 1.
    int i = 1;
    for (const Json& a : args) {
        int rc = SQLITE_OK;
        if (a.is_null())
            rc = sqlite3_bind_null(st.s, i);
        else if (a.is_boolean())
            rc = sqlite3_bind_int64(st.s, i, a.get<bool>() ? 1 : 0);
        else if (a.is_number_integer())
            rc = sqlite3_bind_int64(st.s, i, a.get<int64_t>());
        else if (a.is_number())
            rc = sqlite3_bind_double(st.s, i, a.get<double>());
        else if (a.is_string()) {
            const std::string& t = a.get_ref<const std::string&>();
            // SQLITE_TRANSIENT makes SQLite copy the text, which the local dump below needs
            // because it is gone before the first step.
            rc = sqlite3_bind_text(st.s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
        } else {
            // Arrays and objects are stored as their JSON text.
            const std::string t = a.dump();
            rc = sqlite3_bind_text(st.s, i, t.data(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(db, "bind");
        ++i;
    }
}

Json column(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER: return Json(int64_t(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT: return Json(sqlite3_column_double(s, c));
    case SQLITE_NULL: return Json();
    default: {
        // Text is fetched before its byte count, because the fetch may convert the value and
        // change its length. Using the count keeps embedded zero bytes.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        return Json(std::string(p ? p : "", size_t(sqlite3_column_bytes(s, c))));
    }
    }
}
}

ServiceDb::ServiceDb(const std::string& path)
    : m_path(path)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // Even a failed open usually leaves a handle, which holds the message and must be closed.
        std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DbError("open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(m_db, 5000);
    // SQLite enforces REFERENCES only where foreign_keys is switched on for the connection.
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

ServiceDb::~ServiceDb()
{
    sqlite3_close(m_db);
}

int ServiceDb::exec(const std::string& sql, const Json& args)
{
    std::lock_guard lock(m_lock);
    Stmt st;
    prepare(m_db, st, sql, args);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(m_db, "exec");
    return sqlite3_changes(m_db);
}

void ServiceDb::script(const std::string& sql)
{
    std::lock_guard lock(m_lock);
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw DbError("script: " + msg);
    }
}

Json ServiceDb::query(const std::string& sql, const Json& args)
{
    std::lock_guard lock(m_lock);
    Stmt st;
    prepare(m_db, st, sql, args);
    Json rows = Json::array();
    int rc;
    const int n = sqlite3_column_count(st.s);
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Json row = Json::object();
        // Two columns of the same name share one key and the later wins; give them aliases in a
        // join.
        for (int c = 0; c < n; ++c)
            row[sqlite3_column_name(st.s, c)] = column(st.s, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(m_db, "query");
    return rows;
}

Json ServiceDb::queryOne(const std::string& sql, const Json& args)
{
    // Reads the whole result before taking the first row, so add LIMIT 1 to wide queries.
    Json rows = query(sql, args);
    return rows.empty() ? Json() : rows[0];
}

int64_t ServiceDb::lastInsertId()
{
    std::lock_guard lock(m_lock);
    return sqlite3_last_insert_rowid(m_db);
}

void ServiceDb::transaction(const std::function<void()>& fn)
{
    std::lock_guard lock(m_lock);
    // A nested call has no savepoint: if its exception is caught inside the outer function, its
    // earlier writes stay and are committed.
    if (m_depth > 0) {
        fn();
        return;
    }
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // in the middle of fn.
    script("BEGIN IMMEDIATE");
    ++m_depth;
    try {
        fn();
    } catch (...) {
        --m_depth;
        // A failing ROLLBACK is swallowed so that the caller sees the original exception.
        try { script("ROLLBACK"); } catch (...) {}
        throw;
    }
    --m_depth;
    script("COMMIT");
}
}
