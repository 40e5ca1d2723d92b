#pragma once
// The demo account's plans whose original selections come in every form the plan windows read
// (service/PlanContentDemo.cpp), looked up in the service's database by name ("jc", "jc-dg",
// "dc", "dc-compact", "dcsf", "r9", "r9-single"). GUI-free.
#include "LocalService.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/wire/JsonRead.h"

#include <QString>
#include <string>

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
