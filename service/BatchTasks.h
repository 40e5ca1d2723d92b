#pragma once
// The users' batch-filter tasks (批量过滤): one row per task in "batch_tasks" and its grouped
// plans, in group order, in "batch_task_plans". The batch request (service/DcBatch.cpp) writes
// them in the transaction that charges the task; the bet log's batch tab reads them.
//
// Table "batch_tasks": i (the task id), account_id, ltid, issue, cm (the pass type, "N串1"),
// mkt (the filter kind: "make_type" + 1), mm (the multiple), ca (the amount, yuan), gc (the
// groups), gil (the skips inside a group, "0,0,0,0"), gl (the skip between groups), mi (the
// kick-off interval in minutes, 0 for none), um (the upload mode), mc (the fee option), ms (the
// task's state, 0 when stored), d (when it was stored, "yyyy-MM-dd hh:mm:ss").
// Table "batch_task_plans": task_id, position (from 0), plan_id.

#include "ServiceDb.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace vsvc {

struct BatchTask {
    int64_t accountId = 0;
    int ltid = 0;
    QString issue;
    QString cm;
    int mkt = 0;
    int64_t mm = 1;
    int64_t ca = 0;
    int64_t gc = 0;
    QString gil;
    int64_t gl = 0;
    int64_t mi = 0;
    int um = 0;
    int mc = 0;
};

// Stores the task and its plans (in group order); returns the task id. Joins the caller's
// transaction.
int64_t storeBatchTask(ServiceDb& db, const BatchTask& task, const std::vector<int64_t>& planIds, const QDateTime& now);
}
