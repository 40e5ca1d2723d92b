#include "BatchTasks.h"

#include "ServiceRoutes.h"

namespace vsvc {

int64_t storeBatchTask(ServiceDb& db, const BatchTask& t, const std::vector<int64_t>& planIds, const QDateTime& now)
{
    int64_t id = 0;
    db.transaction([&] {
        db.exec("INSERT INTO batch_tasks(account_id, ltid, issue, cm, mkt, mm, ca, gc, gil, gl, mi, um, mc, ms, d)"
                " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,0,?)",
                {t.accountId, t.ltid, t.issue.toStdString(), t.cm.toStdString(), t.mkt, t.mm, t.ca, t.gc,
                 t.gil.toStdString(), t.gl, t.mi, t.um, t.mc,
                 now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()});
        id = db.lastInsertId();
        for (size_t k = 0; k < planIds.size(); ++k)
            db.exec("INSERT INTO batch_task_plans(task_id, position, plan_id) VALUES(?,?,?)",
                    {id, int64_t(k), planIds[k]});
    });
    return id;
}
}

VORNEX_SERVICE_MODULE(registerBatchTasks)
{
    using namespace vsvc;
    registerSchema("CREATE TABLE IF NOT EXISTS batch_tasks(i INTEGER PRIMARY KEY AUTOINCREMENT,"
                   "account_id INTEGER NOT NULL REFERENCES accounts(id), ltid INTEGER NOT NULL,"
                   "issue TEXT NOT NULL DEFAULT '', cm TEXT NOT NULL DEFAULT '', mkt INTEGER NOT NULL DEFAULT 0,"
                   "mm INTEGER NOT NULL DEFAULT 1, ca INTEGER NOT NULL DEFAULT 0, gc INTEGER NOT NULL DEFAULT 0,"
                   "gil TEXT NOT NULL DEFAULT '', gl INTEGER NOT NULL DEFAULT 0, mi INTEGER NOT NULL DEFAULT 0,"
                   "um INTEGER NOT NULL DEFAULT 0, mc INTEGER NOT NULL DEFAULT 0, ms INTEGER NOT NULL DEFAULT 0,"
                   "d TEXT NOT NULL)");
    registerSchema("CREATE INDEX IF NOT EXISTS batch_tasks_account ON batch_tasks(account_id, d)");
    registerSchema("CREATE TABLE IF NOT EXISTS batch_task_plans(task_id INTEGER NOT NULL REFERENCES batch_tasks(i),"
                   "position INTEGER NOT NULL, plan_id INTEGER NOT NULL REFERENCES plans(id),"
                   "PRIMARY KEY(task_id, position))");
}
