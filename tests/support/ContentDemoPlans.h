#pragma once
// The demo account's plans whose original selections come in every form the plan windows read
// (service/PlanContentDemo.cpp), looked up in the service's database by name ("jc", "jc-dg",
// "dc", "dc-compact", "dcsf", "r9", "r9-single", "bf", "codes:bf" ...). GUI-free.
#include "LocalService.h"
#include "MatchDocs.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/wire/JsonRead.h"

#include <QDate>
#include <QString>
#include <string>
#include <vector>

struct ContentDemoPlan {
    QString hash;   // the code-file digest, without a suffix
    QString mid;    // match ids in plan order ("" for choose 9)
    QString issue;
    QString sp;     // the SP list recorded with the plan (jingcai)
};

inline ContentDemoPlan FindContentDemoPlan(vsvc::LocalService& service, const char* name)
{
    const Json row = service.db().queryOne(
        "SELECT p.hash, p.mid, p.issue, r.sp FROM plans p JOIN plan_records r ON r.plan_id = p.id"
        " WHERE p.plan_key = ?",
        {std::string(vsvc::DemoPlanKeyPrefix) + "content:" + name});
    return {JsonRead::Text(row, "hash"), JsonRead::Text(row, "mid"), JsonRead::Text(row, "issue"),
            JsonRead::Text(row, "sp")};
}

// The entries of the plan's matches in the single-match document of kind ("spf", "dcsf", "cbf")
// of its issue, in plan order.
inline std::vector<Json> SingleMatchEntries(const QString& kind, const ContentDemoPlan& p, const QDate& today)
{
    const Json doc = MatchDocs::SingleMatchResult(kind, p.issue, today);
    std::vector<Json> out;
    for (const QString& id : p.mid.split(u','))
        for (const Json& e : doc["matchs"][p.issue.toStdString()]["list"])
            if (JsonRead::Text(e, "id") == id)
                out.push_back(e);
    return out;
}
