// The demo plans of every form the plan windows read (service/PlanContentDemo.cpp) are made on
// every day, whatever matches that day's demo calendar happens to hold.
#include "SuiteService.h"
#include "RouteTable.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <stdexcept>
#include <string>

namespace {
class ContentDemoTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        // The local zone named once: else every local-time conversion of the two years looks the
        // zone file up again, which is most of this suite's time.
        if (!qEnvironmentVariableIsSet("TZ")) {
            qputenv("TZ", ":/etc/localtime");
            tzset();
        }
        StartService();
    }
};

// Every plan the content generator makes (the names after "content:").
const char* const kPlans[] = {
    "jc", "jc-dg", "dc", "dc-compact", "dcsf", "r9", "hh", "hh-dg", "r9-single",
    "codes:jc", "codes:jc35", "codes:dc", "codes:r9",
    "bf", "codes:bf", "codes:bf20", "codes:bf-lost",
    "save:dc45", "save:dc601", "save:jc-single",
    "modify:jc-first-done", "modify:dc-first-done", "modify:jc-later-done", "modify:dc-later-done",
};

// Thrown to undo a day's plans once they are read.
struct Undo {};
}

TEST_F(ContentDemoTest, EveryPlanIsMadeOnEveryDay)
{
    vsvc::DemoGenerator fill;
    for (const auto& [name, generator] : vsvc::detail::demoGenerators())
        if (name == "plan content demo plans")
            fill = generator;
    ASSERT_TRUE(fill);
    vsvc::ServiceDb& db = service->db();
    const std::string prefix = std::string(vsvc::DemoPlanKeyPrefix) + "content:";
    const QDate first(2026, 1, 1);
    for (QDate day = first; day < first.addYears(2); day = day.addDays(1)) {
        std::set<std::string> made;
        try {
            db.transaction([&] {
                // The plans of the service's own day out of the way, so the generator makes them anew.
                db.exec("UPDATE plans SET plan_key = 'old-' || plan_key WHERE plan_key LIKE ?", {prefix + "%"});
                fill(db, day);
                for (const Json& row : db.query("SELECT plan_key FROM plans WHERE plan_key LIKE ?", {prefix + "%"}))
                    made.insert(row["plan_key"].get<std::string>().substr(prefix.size()));
                throw Undo{};
            });
        } catch (const Undo&) {
        }
        QStringList missing;
        for (const char* name : kPlans)
            if (!made.count(name))
                missing << QString::fromLatin1(name);
        EXPECT_TRUE(missing.isEmpty()) << day.toString(Qt::ISODate).toStdString() << ": "
                                       << missing.join(u' ').toStdString();
        EXPECT_EQ(made.size(), std::size(kPlans)) << day.toString(Qt::ISODate).toStdString();
    }
}
