#pragma once
// What the plan and record api tests share: the demo service's jingcai matches on sale and a
// smart filter over three of them.
#include "AccountProbe.h"
#include "ApiRun.h"
#include "MatchDocs.h"
#include "ServiceDb.h"

#include "api/Plans.h"
#include "base/wire/JsonRead.h"

class JcPlanTest : public ApiTest {
protected:
    // The ids of the first n matches on sale whose plain play is sold.
    static QString PlainMatchIds(int n)
    {
        const Json doc = MatchDocs::JcResult(false, QString(), service->now().date());
        QStringList ids;
        for (const Json& e : doc["matchs"]["C"]["list"])
            if (ids.size() < n && JsonRead::Text(e, "let") == QLatin1String("0"))
                ids << JsonRead::Text(e, "i");
        EXPECT_EQ(ids.size(), n);
        return ids.join(u',');
    }
    // A smart filter of 6 codes over three matches (11 before filtering).
    static TJcPlanForm FilterForm()
    {
        TJcPlanForm f;
        f.mid = PlainMatchIds(3);
        f.number = 6;
        f.type = ptNode;
        f.lten = 2;
        f.selection = QStringLiteral("0=3/1,1=3/1/0,2=0");
        f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
        return f;
    }
    static std::optional<TPlanResult> Send(const TJcPlanForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::JcRequest(nullptr, f, done); });
    }
    static double Coins(const char* name) { return AccountProbe(*service, QString::fromUtf8(name)).balances().fl; }
};
