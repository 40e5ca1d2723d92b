// The jingcai match grid's rules on hand-made matches: the sale day and its header, the issue's
// day, and which matches the grid shows by deadline, play mode, priority, picks and odds.
#include "lottery/uJcGridRule.h"
#include "lottery/uEventDoc.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

// Noon is also the start of a sale day, so a kick-off earlier on this date belongs to the sale day
// of the 4th.
const TDateTime kNow(QDate(2026, 3, 5), QTime(12, 0));

// A match on sale in mixed play: a one-goal handicap, both plays, kick-off in an hour.
std::shared_ptr<TJcItem> MakeItem(const std::function<void(TJcItem&, Json&)>& change = {})
{
    auto it = std::make_shared<TJcItem>();
    it->MatchTime = kNow.addSecs(3600);
    it->Match = QStringLiteral("英超");
    it->lotlose = -1;
    // The value 2 means that both plays are on sale. With 1 there is a single play, and lotlose
    // tells which: 0 for the plain one, otherwise the handicap one.
    it->Spf_flag = 2;
    // The odds are indexed by outcome digit, and index 2 belongs to none. Its 0 must not be taken
    // for the lowest odds, or the case with 1.4 would fall outside the range.
    it->PL = {2.0, 3.2, 0, 1.8};
    it->SP = {2.1, 3.3, 0, 1.7};
    // Both deadlines lie after kNow, so the unchanged match is on sale. The two priorities differ
    // so that a case can tell which key was read. For a minimum of 2.505 the 2.5 still passes, as
    // 2.505 - 0.01 = 2.495; for 2.52 the limit is 2.51 and it fails.
    Json js = {{"dt_mk", "2026-03-05 12:30:00"}, {"dt_dg", "2026-03-05 12:40:00"}, {"bftj", 2.0}, {"bfhhtj", 2.5}};
    // The change has to run before the Json is wrapped below, since the item holds it as const. An
    // empty function is skipped, because calling one would throw.
    if (change)
        change(*it, js);
    it->json = std::make_shared<const Json>(js);
    return it;
}

TEST(JcGrid, SaleDayHeaderAndIssueDay)
{
    const QTime noon(12, 0);
    // The start time itself already belongs to the new day: 11:59 gives the 4th and 12:00 the 5th.
    // Midnight does not change the day, so 00:00 on the 6th is still the 5th.
    EXPECT_EQ(EventSaleDay(TDateTime(QDate(2026, 3, 5), QTime(11, 59)), noon), QDate(2026, 3, 4));
    EXPECT_EQ(EventSaleDay(TDateTime(QDate(2026, 3, 5), QTime(12, 0)), noon), QDate(2026, 3, 5));
    EXPECT_EQ(EventSaleDay(TDateTime(QDate(2026, 3, 6), QTime(0, 0)), noon), QDate(2026, 3, 5));
    EXPECT_EQ(SaleDayCaption(QDate(2026, 3, 5)), QStringLiteral("星期四 2026-03-05 [12:00 -- 次日 12:00]"));
    EXPECT_EQ(SaleDayCaption(QDate(2026, 3, 8)), QStringLiteral("星期日 2026-03-08 [12:00 -- 次日 12:00]"));

    // A year of two digits is read as 20xx. Six digits that make no date, such as month 13 and day
    // 99, give an invalid date instead of rolling over.
    EXPECT_EQ(JcIssueDay(QStringLiteral("260305")), QDate(2026, 3, 5));
    EXPECT_EQ(JcIssueDay(QStringLiteral("20260305")), QDate(2026, 3, 5));
    EXPECT_EQ(JcIssueDay(QStringLiteral("2026-03-05")), QDate(2026, 3, 5));
    EXPECT_FALSE(JcIssueDay(QStringLiteral("261399")).isValid());
    EXPECT_FALSE(JcIssueDay(QString()).isValid());
}

TEST(JcGrid, WhichMatchesShow)
{
    // An event document hides only what it lists as unticked. The usual match, with another league
    // and the sale day of the 5th, appears in neither list and stays shown. The rules keep a
    // pointer to this document, so it must live until the loop below is done.
    Json picks = NewEventDoc(false);
    AddNameCount(picks["letname"], QStringLiteral("中超"));
    picks["letname"][0]["check"] = false;
    // The match at 11:30 on the 5th belongs to this sale day. Its case uses the plan deadline,
    // 12:30, because by kick-off time it would be hidden already and the untick would not be
    // tested.
    AddDateCount(picks["grpdate"], QDate(2026, 3, 4));
    picks["grpdate"][0]["check"] = false;
    TSpfRange narrow{};
    // The braces set the other bounds to 0, and these do not limit anything: odds of 1.4, 3.2 and
    // 6.0 pass. The usual match has 1.8 as its lowest odds and falls outside.
    narrow[0] = 1.0;   // lowest odds between 1.0 and 1.5
    narrow[1] = 1.5;

    using ItemChange = std::function<void(TJcItem&, Json&)>;
    using RuleChange = std::function<void(TJcGridRule&)>;
    struct Case {
        const char* what;
        // Changes the usual match or its Json; an empty function keeps it as MakeItem builds it.
        ItemChange item;
        // Changes the default rule, which is mixed play without direct betting, judged by "dt_dg".
        // stMakeTime judges by "dt_mk" instead and stEndTime by the kick-off. A deadline that is
        // missing or no date hides the match.
        RuleChange rule;
        bool shown;
    };
    // Mixed play wants a handicap of exactly one goal, either way, and both plays on sale; direct
    // betting lifts both demands. The other modes only need their own play to be on sale. A
    // priority that is missing or unreadable matters only once a bound is set, and a minimum of 0
    // is such a bound.
    const Case cases[] = {
        {"mixed, handicap -1, both plays", {}, {}, true},
        {"mixed, handicap +1", [](TJcItem& i, Json&) { i.lotlose = 1; }, {}, true},
        {"mixed, handicap -2", [](TJcItem& i, Json&) { i.lotlose = -2; }, {}, false},
        {"mixed, plain play only", [](TJcItem& i, Json&) { i.lotlose = 0; i.Spf_flag = 1; }, {}, false},
        {"mixed, handicap play only", [](TJcItem& i, Json&) { i.Spf_flag = 1; }, {}, false},
        {"mixed direct betting, handicap -2", [](TJcItem& i, Json&) { i.lotlose = -2; },
         [](TJcGridRule& r) { r.DirectBetting = true; }, true},
        {"mixed direct betting, handicap play only", [](TJcItem& i, Json&) { i.Spf_flag = 1; },
         [](TJcGridRule& r) { r.DirectBetting = true; }, true},
        {"win/draw/lose, handicap, both plays", {}, [](TJcGridRule& r) { r.Mode = jtSpf; }, true},
        {"win/draw/lose, handicap play only", [](TJcItem& i, Json&) { i.Spf_flag = 1; },
         [](TJcGridRule& r) { r.Mode = jtSpf; }, false},
        {"win/draw/lose, plain play only", [](TJcItem& i, Json&) { i.lotlose = 0; i.Spf_flag = 1; },
         [](TJcGridRule& r) { r.Mode = jtSpf; }, true},
        {"handicap play, no handicap", [](TJcItem& i, Json&) { i.lotlose = 0; i.Spf_flag = 1; },
         [](TJcGridRule& r) { r.Mode = jtRqSpf; }, false},
        // Deadlines.
        {"proxy-buy deadline past", [](TJcItem&, Json& j) { j["dt_dg"] = "2026-03-05 11:59:00"; }, {}, false},
        {"proxy-buy deadline past, ended shown", [](TJcItem&, Json& j) { j["dt_dg"] = "2026-03-05 11:59:00"; },
         [](TJcGridRule& r) { r.ShowEnded = true; }, true},
        {"plan deadline past", [](TJcItem&, Json& j) { j["dt_mk"] = "2026-03-05 11:00:00"; },
         [](TJcGridRule& r) { r.Time = stMakeTime; }, false},
        {"kick-off ahead, plan deadline past", [](TJcItem&, Json& j) { j["dt_mk"] = "2026-03-05 11:00:00"; },
         [](TJcGridRule& r) { r.Time = stEndTime; }, true},
        {"kick-off past", [](TJcItem& i, Json&) { i.MatchTime = kNow.addSecs(-60); },
         [](TJcGridRule& r) { r.Time = stEndTime; }, false},
        {"no proxy-buy deadline", [](TJcItem&, Json& j) { j.erase("dt_dg"); }, {}, false},
        {"proxy-buy deadline no date", [](TJcItem&, Json& j) { j["dt_dg"] = "soon"; }, {}, false},
        // Priority ("bfhhtj" 2.5 in mixed play, "bftj" 2.0 otherwise).
        {"priority within", {}, [](TJcGridRule& r) { r.PriorityMin = 2; r.PriorityMax = 3; }, true},
        {"priority at the minimum within 0.01", {}, [](TJcGridRule& r) { r.PriorityMin = 2.505; }, true},
        {"priority below the minimum", {}, [](TJcGridRule& r) { r.PriorityMin = 2.52; }, false},
        {"priority above the maximum", {}, [](TJcGridRule& r) { r.PriorityMax = 2.4; }, false},
        {"win/draw/lose priority from bftj", {}, [](TJcGridRule& r) { r.Mode = jtSpf; r.PriorityMax = 2.1; }, true},
        {"priority as text", [](TJcItem&, Json& j) { j["bfhhtj"] = "2.5"; },
         [](TJcGridRule& r) { r.PriorityMin = 2; }, true},
        {"priority missing, no bound", [](TJcItem&, Json& j) { j.erase("bfhhtj"); }, {}, true},
        {"priority missing, a bound", [](TJcItem&, Json& j) { j.erase("bfhhtj"); },
         [](TJcGridRule& r) { r.PriorityMax = 9; }, false},
        {"priority of the wrong kind", [](TJcItem&, Json& j) { j["bfhhtj"] = Json::object(); },
         [](TJcGridRule& r) { r.PriorityMin = 0; }, false},
        // Picks and odds.
        {"league unticked", [](TJcItem& i, Json&) { i.Match = QStringLiteral("中超"); },
         [&picks](TJcGridRule& r) { r.EventPick = &picks; }, false},
        {"another league", {}, [&picks](TJcGridRule& r) { r.EventPick = &picks; }, true},
        {"sale day unticked (11:30 on the 5th)", [](TJcItem& i, Json&) { i.MatchTime = TDateTime(QDate(2026, 3, 5), QTime(11, 30)); },
         [&picks](TJcGridRule& r) { r.EventPick = &picks; r.Time = stMakeTime; }, false},
        {"odds outside the range", {}, [&narrow](TJcGridRule& r) { r.OddsRange = &narrow; }, false},
        {"odds within the range", [](TJcItem& i, Json&) { i.PL = {1.4, 3.2, 0, 6.0}; },
         [&narrow](TJcGridRule& r) { r.OddsRange = &narrow; }, true},
    };
    for (const Case& c : cases) {
        const auto item = MakeItem(c.item);
        // A new rule for each case keeps a mode or bound set by one case from reaching the next.
        TJcGridRule rule;
        rule.Now = kNow;
        // Now is already set, so a case's change comes last and could replace it too. An empty
        // function would throw if called.
        if (c.rule)
            c.rule(rule);
        EXPECT_EQ(JcMatchShown(*item, rule), c.shown) << c.what;
    }
}

} // namespace
