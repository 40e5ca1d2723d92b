/*
 * Keeps batch-filter tasks in SQL tables and answers the queries that read them back.
 * storeBatchTask writes a task row and links it to existing plans; taskList then pages through the
 * tasks and adds up prizes from the linked plan records, and taskPlans returns one task's plans.
 * Both readers limit themselves to the calling user's account. The registration block at the end
 * supplies the tables, the two methods and the demo filler, which stores its samples through
 * storeBatchTask too.
 */
#include "BatchTasks.h"
#include "ServiceText.h"

#include "PlanRecords.h"
#include "ServiceRoutes.h"

#include "base/wire/JsonRead.h"

#include <algorithm>

namespace vsvc {

int64_t storeBatchTask(ServiceDb& db, const BatchTask& t, const std::vector<int64_t>& planIds, const QDateTime& now)
{
    int64_t id = 0;
    // One transaction covers the task row and its links, so a failed link insert leaves no task
    // with part of its plans.
    db.transaction([&] {
        db.exec("INSERT INTO batch_tasks(account_id, ltid, issue, cm, mkt, mm, ca, gc, gil, gl, mi, um, mc, ms, d)"
                " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,0,?)",
                {t.accountId, t.ltid, t.issue.toStdString(), t.cm.toStdString(), t.mkt, t.mm, t.ca, t.gc,
                 t.gil.toStdString(), t.gl, t.mi, t.um, t.mc,
                 now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()});
        // Read before the link inserts below, because each of those changes the last insert id.
        id = db.lastInsertId();
        // The position, not the plan, makes a link unique within its task, so the same plan may
        // appear in a task twice.
        for (size_t k = 0; k < planIds.size(); ++k)
            db.exec("INSERT INTO batch_task_plans(task_id, position, plan_id) VALUES(?,?,?)",
                    {id, int64_t(k), planIds[k]});
    });
    return id;
}

namespace {

constexpr int64_t kTasksPerPage = 5;
// Relies on the outer query naming batch_tasks "t". These are inner joins, so a plan without a
// plan_records row drops out of the sums.
const std::string kTaskPlans = " JOIN batch_task_plans b ON b.task_id = t.i JOIN plans p ON p.id = b.plan_id"
                               " JOIN plan_records r ON r.plan_id = p.id";


// "batchfilter.proj" (short key): one page of the user's tasks of a kind, newest first. Reads
// "p" (page from 1), "startdate"/"enddate" ("yyyy-mm-dd", both days included, on the task's
// time), "ltid", "mkt" (0 all, 1 or 2 the filter kind) and "NoPage" (true: every task on one
// page). Answers "c" (tasks of the query), "p" (pages of 5), "l" and "s" (the summary over the
// plans of every task of the query). A task's "ca" is the amount of one multiple, its "ra" the
// prize its plans won.
MethodResult taskList(MethodCall& call)
{
    const Json& p = call.params;
    const QDate start = QDate::fromString(JsonRead::Text(p, "startdate"), QStringLiteral("yyyy-MM-dd"));
    const QDate end = QDate::fromString(JsonRead::Text(p, "enddate"), QStringLiteral("yyyy-MM-dd"));
    if (!start.isValid() || !end.isValid())
        return MethodResult::failure(QStringLiteral("查询参数有误！"));
    std::string where = " WHERE t.account_id = ? AND t.ltid = ? AND t.d >= ? AND t.d <= ?";
    // Stored times are fixed-width text and compare in time order. Without the 23:59:59, a task
    // stored at 10:05 on the last day would sort after the bare date and be missed.
    Json args = Json::array({call.user.id, JsonRead::Whole(p, "ltid", 1), S(start.toString(QStringLiteral("yyyy-MM-dd"))),
                             S(end.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"))});
    // Any other value leaves the kind unfiltered. Clause and argument are added together to keep
    // placeholders and args in step.
    if (const int64_t mkt = JsonRead::Whole(p, "mkt"); mkt == 1 || mkt == 2) {
        where += " AND t.mkt = ?";
        args.push_back(mkt);
    }
    const int64_t count = JsonRead::Whole(call.db.queryOne("SELECT COUNT(*) AS c FROM batch_tasks t" + where, args), "c");
    const bool noPage = JsonRead::Boolean(p, "NoPage");
    // Rounds up: 11 tasks give (11 + 4) / 5 = 3 pages, and no tasks give 0.
    const int64_t pages = noPage ? (count > 0 ? 1 : 0) : (count + kTasksPerPage - 1) / kTasksPerPage;
    const int64_t page = std::max<int64_t>(1, JsonRead::Whole(p, "p", 1));
    // Must run before the page limits are pushed onto args, since this statement has no
    // placeholders for them.
    const Json sums = planSums(call.db, "FROM batch_tasks t" + kTaskPlans + where, args);

    // A record counts its tb when that is positive, otherwise ra times tm. TOTAL yields 0 rather
    // than null for a task without records. The id breaks ties between tasks stored in the same
    // second, so pages do not overlap.
    std::string sql = "SELECT t.*, (SELECT TOTAL(CASE WHEN r.tb > 0 THEN r.tb ELSE r.ra * r.tm END)"
                      " FROM batch_task_plans b JOIN plan_records r ON r.plan_id = b.plan_id WHERE b.task_id = t.i)"
                      " AS prize FROM batch_tasks t"
                      + where + " ORDER BY t.d DESC, t.i DESC";
    if (!noPage) {
        sql += " LIMIT ? OFFSET ?";
        args.push_back(kTasksPerPage);
        // Page 3 skips 10 tasks. A page past the last one gives an empty list, while count and
        // sums still cover the whole query.
        args.push_back((page - 1) * kTasksPerPage);
    }
    Json list = Json::array();
    for (const Json& row : call.db.query(sql, args)) {
        // At least 1, because the amount is divided by it below: 360 at multiple 2 is reported as
        // 180.
        const int64_t mm = std::max<int64_t>(1, JsonRead::Whole(row, "mm"));
        Json o = Json::object();
        o["id"] = JsonRead::Whole(row, "i");
        o["i"] = S(JsonRead::Text(row, "issue"));
        o["cm"] = S(JsonRead::Text(row, "cm"));
        o["mkt"] = JsonRead::Whole(row, "mkt");
        o["mm"] = mm;
        o["ca"] = JsonRead::Number(row, "ca") / double(mm);
        o["gc"] = JsonRead::Whole(row, "gc");
        o["gil"] = S(JsonRead::Text(row, "gil"));
        o["gl"] = S(JsonRead::Text(row, "gl"));
        o["mi"] = JsonRead::Whole(row, "mi");
        o["ra"] = JsonRead::Number(row, "prize");
        o["ms"] = JsonRead::Whole(row, "ms");
        o["d"] = S(JsonRead::Text(row, "d"));
        list.push_back(std::move(o));
    }
    return MethodResult::success(listReply(count, pages, std::move(list), sums));
}

// "batchfilter.log" (short key): "id" a task of the user's; answers "l", its plans in group
// order with the bet log's record members, "id" as text.
MethodResult taskPlans(MethodCall& call)
{
    const int64_t id = JsonRead::Whole(call.params, "id");
    // The plan query below filters by task id alone, so this check is what keeps other users'
    // tasks out. A foreign id gets the same answer as an unknown one.
    if (call.db.queryOne("SELECT i FROM batch_tasks WHERE i = ? AND account_id = ?", {id, call.user.id}).is_null())
        return MethodResult::failure(QStringLiteral("任务不存在！"));
    Json list = Json::array();
    for (const Json& row : call.db.query("SELECT " + PlanRecordColumns + " FROM batch_task_plans b"
                                         " JOIN plans p ON p.id = b.plan_id JOIN plan_records r ON r.plan_id = p.id"
                                         " WHERE b.task_id = ? ORDER BY b.position",
                                         {id})) {
        Json o = planRecordJson(row);
        o["id"] = std::to_string(JsonRead::Whole(row, "id"));
        list.push_back(std::move(o));
    }
    return MethodResult::success(Json{{"l", std::move(list)}});
}

// The demo account's tasks: one in every state, of 3, 10, 23, 3 and 10 of its single-match
// plans (open and settled ones), started on the last days.
void fillDemoTasks(ServiceDb& db, const QDate& today)
{
    const Json account = db.queryOne("SELECT id FROM accounts WHERE name = 'demo'");
    if (account.is_null())
        return;
    const int64_t accountId = JsonRead::Whole(account, "id");
    // A single existing task is enough to skip the filling, so repeated runs add no duplicates.
    if (!db.queryOne("SELECT i FROM batch_tasks WHERE account_id = ? LIMIT 1", {accountId}).is_null())
        return;
    fillDemoPlansOf(db, accountId, today, 88);
    std::vector<int64_t> plans;
    for (const Json& row : db.query("SELECT p.id FROM plans p JOIN plan_records r ON r.plan_id = p.id"
                                    " WHERE p.account_id = ? AND p.ltid = 1 AND p.type NOT IN (0, 1)"
                                    " ORDER BY r.p, p.id",
                                    {accountId}))
        plans.push_back(JsonRead::Whole(row, "id"));
    // Also protects the modulo below from a zero divisor.
    if (plans.empty())
        return;
    const int sizes[] = {3, 10, 23, 3, 10};
    // Runs on across the tasks and wraps around. With 30 plans the third task takes indexes 13 to
    // 29, then 0 to 5.
    size_t next = 0;
    for (int state = 0; state < 5; ++state) {
        std::vector<int64_t> ids;
        for (int k = 0; k < sizes[state]; ++k)
            ids.push_back(plans[next++ % plans.size()]);
        BatchTask t;
        t.accountId = accountId;
        t.ltid = 1;
        t.issue = JsonRead::Text(db.queryOne("SELECT issue FROM plans WHERE id = ?", {ids.front()}), "issue");
        t.cm = QStringLiteral("4串1");
        t.mkt = 1 + state % 2;
        t.mm = 1 + state;
        // For state 1 this is 10 plans * 18 * multiple 2 = 360.
        t.ca = int64_t(ids.size()) * 18 * t.mm;
        t.gc = int64_t(ids.size());
        t.gil = QStringLiteral("0,0,0,0");
        t.gl = state % 3;
        t.mi = state * 30;
        // State 0 is dated four days ago at 10:05 and state 4 today at 14:05, so the list shows
        // the highest state first.
        const int64_t task = storeBatchTask(db, t, ids, QDateTime(today.addDays(state - 4), QTime(10 + state, 5)));
        // storeBatchTask writes state 0 for every task, so the demo state needs its own update.
        db.exec("UPDATE batch_tasks SET ms = ? WHERE i = ?", {state, task});
    }
}
}
}

VORNEX_SERVICE_MODULE(registerBatchTasks)
{
    using namespace vsvc;
    // IF NOT EXISTS leaves an existing table as it is: a column added here does not reach a
    // database that already has the table.
    registerSchema("CREATE TABLE IF NOT EXISTS batch_tasks(i INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), ltid INTEGER NOT NULL,"
                   "issue TEXT NOT NULL DEFAULT '', cm TEXT NOT NULL DEFAULT '', mkt INTEGER NOT NULL DEFAULT 0,"
                   "mm INTEGER NOT NULL DEFAULT 1, ca INTEGER NOT NULL DEFAULT 0, gc INTEGER NOT NULL DEFAULT 0,"
                   "gil TEXT NOT NULL DEFAULT '', gl INTEGER NOT NULL DEFAULT 0, mi INTEGER NOT NULL DEFAULT 0,"
                   "um INTEGER NOT NULL DEFAULT 0, mc INTEGER NOT NULL DEFAULT 0, ms INTEGER NOT NULL DEFAULT 0,"
                   "d TEXT NOT NULL)");
    // Matches taskList, which fixes the account and then filters and sorts by time.
    registerSchema("CREATE INDEX IF NOT EXISTS batch_tasks_account ON batch_tasks(account_id, d)");
    registerSchema("CREATE TABLE IF NOT EXISTS batch_task_plans(task_id INTEGER NOT NULL REFERENCES batch_tasks(i),"
                   "position INTEGER NOT NULL, plan_id INTEGER NOT NULL REFERENCES plans(id),"
                   "PRIMARY KEY(task_id, position))");
    registerShortKeyMethod(QStringLiteral("batchfilter.proj"), taskList);
    registerShortKeyMethod(QStringLiteral("batchfilter.log"), taskPlans);
    registerDemoData("batch-filter tasks", fillDemoTasks);
}
