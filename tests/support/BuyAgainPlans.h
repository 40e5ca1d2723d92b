#pragma once
// Saved plans of an account ("demo" unless named) for the tests of buying a plan again from the bet log: made at
// the service's now, so each heads the list of its kind, with "购买方案" in its action column.
#include "LocalService.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"

#include <QString>

struct BuyAgainPlan {
    int ltid = LotKind::DcSpf;
    QString mid;
    QString original;   // what the "o" file serves
    QString codes;      // "code:multiple" lines
    int64_t count = 0;  // codes
    double co = 0;      // the unfiltered amount (yuan)
    double cb = 0;      // total invested (yuan)
    QString cm;         // pass type or prize band
    QString kind;       // the filter kind ("fkt" of jingcai plans, else "mkt")
};

// Stores the plan for the account (a key of its own each time); its plan id.
inline int64_t StoreBuyAgainPlan(vsvc::LocalService& service, const BuyAgainPlan& p,
                                 const QString& account = QStringLiteral("demo"))
{
    static int serial = 0;
    vsvc::StoredPlan plan;
    plan.accountId =
        JsonRead::Whole(service.db().queryOne("SELECT id FROM accounts WHERE name = ?", {account.toStdString()}), "id");
    plan.ltid = p.ltid;
    plan.type = PtBuy;
    plan.issue = QStringLiteral("26001");
    plan.mid = p.mid;
    plan.original = p.original;
    plan.codes = p.codes;
    plan.count = p.count;
    plan.planKey = QStringLiteral("again-%1").arg(++serial);
    plan.record = vsvc::DefaultPlanRecord(plan);
    plan.record.action = 4;
    plan.record.co = p.co;
    plan.record.cb = p.cb;
    plan.record.cm = p.cm;
    (p.ltid == LotKind::Jc ? plan.record.fkt : plan.record.mkt) = p.kind;
    return vsvc::storePlan(service.db(), plan, service.now());
}

// A single-match plan: 3 of 6 bets over four matches, "4串1".
inline BuyAgainPlan DcBuyAgainPlan()
{
    return {LotKind::DcSpf, QStringLiteral("1,2,3,4"), QStringLiteral("SPF|0=3$1=3/1,2=0,3=3/1/0|4*1"),
            QStringLiteral("3303:1\r\n3103:1\r\n3301:1\r\n"), 3, 12, 0, QStringLiteral("4串1"), QStringLiteral("中奖优先")};
}
