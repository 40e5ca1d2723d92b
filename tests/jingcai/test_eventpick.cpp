/*
 * Checks the event picker from counting matches to storing the user's choice. BuildEventDoc turns
 * a list of matches into a JSON document of major leagues, other leagues and days, each entry with
 * a count and a tick; EventDocHides reads those ticks to decide whether a match is hidden, and
 * TfrmEventPick lets the user change them. The fixture fixes the server time before each test,
 * because kicked-off matches are left out, and dialogs are answered by scripted lambdas that run
 * while the dialog is open. The last two tests cover the odds range: its dialog, which stores
 * values in UserSettings, and the check of one match against six from/to pairs.
 */
#include "ui/codes/fraEventsPick.h"
#include "ui/codes/frmEventsPick.h"
#include "jingcai/frmSpfPick.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcList.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The moment that splits the test matches: a kick-off at 14:59 this day has passed, while those on
// Thursday are still ahead.
const TDateTime kNow(QDate(2026, 5, 6), QTime(15, 0));   // a Wednesday

// With the default empty object a match carries neither spf_dg nor rqspf_dg, so the single-bet
// rule does not count it.
TDcItemPtr Match(const QString& league, const TDateTime& kickoff, Json js = Json::object())
{
    auto item = std::make_shared<TJcItem>();
    item->Match = league;
    item->MatchTime = kickoff;
    item->json = std::make_shared<const Json>(std::move(js));
    return item;
}

// Compared as a whole object with entries of the document, so a key added to league entries there
// has to be added here too.
Json Entry(const QString& name, int count, bool check)
{
    return Json{{"name", name.toStdString()}, {"count", count}, {"check", check}};
}

// A day entry carries its date besides the weekday name, because the name alone repeats every
// seven days.
Json Day(const QString& date, const QString& name, int count, bool check)
{
    return Json{{"date", date.toStdString()}, {"name", name.toStdString()}, {"count", count}, {"check", check}};
}

// Reads the captions in display order. It serves both the league frame and the day frame, as both
// keep their items in chckgrp1.
QStringList Items(const TfaEventsPick* pick)
{
    QStringList texts;
    for (int i = 0; i < pick->chckgrp1->Count(); ++i)
        texts << pick->chckgrp1->Text(i);
    return texts;
}

class EventPickTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    void SetUp() override
    {
        ResetAppVars();
        SetServerTime(kNow);
    }
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    ScopedScriptedUi ui;
};

} // namespace

// Runs the same five matches through several page rules. The jingcai day starts at noon: 11:59 on
// Thursday still belongs to Wednesday and 12:00 is the first minute of Thursday, which gives two
// matches for each day. The match that kicked off a minute before kNow is dropped when the rule is
// made with false.
TEST_F(EventPickTest, DocumentCountsTheMatchesOfEachPageRule)
{
    const TDateTime thu(QDate(2026, 5, 7), QTime(0, 0));
    const std::vector<TDcItemPtr> items = {
        Match(QStringLiteral("英超"), thu.addSecs(20 * 3600)),
        Match(QStringLiteral("日职"), thu.addSecs(11 * 3600 + 59 * 60), {{"spf_dg", 1}}),   // Wednesday's day
        Match(QStringLiteral("英超"), thu.addSecs(12 * 3600), {{"rqspf_dg", 1}}),
        Match(QStringLiteral("欧冠"), thu.addSecs(10 * 3600)),
        Match(QStringLiteral("日职"), kNow.addSecs(-60), {{"spf_dg", 1}}),                 // kicked off
    };

    const Json jc = BuildEventDoc(items, JcEventRule(false));
    EXPECT_EQ(jc["letname5"].size(), 9u);
    // Both 英超 matches count, 20:00 and 12:00. The entry sits at index 1 because the major leagues
    // have fixed places and stay in the list with a count of 0, as 意甲 does at index 0.
    EXPECT_EQ(jc["letname5"][1], Entry(QStringLiteral("英超"), 2, true));
    EXPECT_EQ(jc["letname5"][5], Entry(QStringLiteral("欧冠"), 1, true));
    EXPECT_EQ(jc["letname5"][0], Entry(QStringLiteral("意甲"), 0, true));
    // 日职 is not a major league, so it gets an entry only because a match was counted. The count is
    // 1, not 2, as the second 日职 match has kicked off.
    EXPECT_EQ(jc["letname"], Json::array({Entry(QStringLiteral("日职"), 1, true)}));
    EXPECT_EQ(jc["grpdate"], Json::array({Day("2026-05-07", QStringLiteral("周四"), 2, true),
                                          Day("2026-05-06", QStringLiteral("周三"), 2, true)}));

    // Replay counts the match that kicked off; the proxy-buy page only the single-bet matches.
    EXPECT_EQ(BuildEventDoc(items, JcEventRule(true))["letname"][0]["count"], 2);
    // Only the 11:59 match (spf_dg) and the 12:00 match (rqspf_dg) qualify. 英超 therefore drops
    // from 2 to 1 and 欧冠 to 0, and the two matches lie on either side of noon, so two days remain.
    const Json dg = BuildEventDoc(items, JcDgEventRule(false));
    EXPECT_EQ(dg["letname5"][1]["count"], 1);
    EXPECT_EQ(dg["letname5"][5]["count"], 0);
    EXPECT_EQ(dg["grpdate"].size(), 2u);

    // The single-match pages: "欧冠联赛", and the day starts at 10:00.
    const Json dc = BuildEventDoc(items, DcEventRule(false));
    EXPECT_EQ(dc["letname5"][5]["name"], "欧冠联赛");
    EXPECT_EQ(dc["letname"].size(), 2u);   // "欧冠" is no major league there
    // With the day starting at 10:00, the match at exactly 10:00 is already Thursday's, and so are
    // the other three. The same four matches made two days under the noon rule.
    EXPECT_EQ(dc["grpdate"], Json::array({Day("2026-05-07", QStringLiteral("周四"), 4, true)}));
}

// A match is hidden as soon as its day, its major league or its other league is unticked. The last
// check shows that the sale day counts, not the calendar date: Thursday 11:00 falls before noon,
// so it belongs to the unticked Wednesday and is hidden although 2026-05-07 is ticked.
TEST_F(EventPickTest, DocumentHidesByDayThenMajorThenOtherLeague)
{
    Json doc = NewEventDoc(false);
    doc["grpdate"] = Json::array({Day("2026-05-06", QStringLiteral("周三"), 3, false),
                                  Day("2026-05-07", QStringLiteral("周四"), 3, true)});
    doc["letname5"][1]["check"] = false;   // 英超
    doc["letname"] = Json::array({Entry(QStringLiteral("日职"), 2, false), Entry(QStringLiteral("荷甲"), 1, true)});
    // Each hidden row has one unticked cause while its other entry is ticked, so a row that fails
    // points at the lookup that broke.
    struct Case { const char* day; QString league; bool hidden; };
    const Case cases[] = {
        {"2026-05-06", QStringLiteral("荷甲"), true},    // unticked day
        {"2026-05-07", QStringLiteral("英超"), true},    // unticked major league
        {"2026-05-07", QStringLiteral("日职"), true},    // unticked other league
        {"2026-05-07", QStringLiteral("荷甲"), false},
        {"2026-05-08", QStringLiteral("美职"), false},   // no entries: nothing hides
    };
    for (const Case& c : cases)
        EXPECT_EQ(EventDocHides(doc, QString::fromLatin1(c.day), c.league), c.hidden) << c.day << " " << c.league.toStdString();
    // A document without the arrays hides nothing, so a match is shown when no choice has been
    // stored.
    EXPECT_FALSE(EventDocHides(Json::object(), QStringLiteral("2026-05-06"), QStringLiteral("英超")));
    // The item form takes the sale day from the kick-off.
    EXPECT_TRUE(EventDocHides(doc, *Match(QStringLiteral("荷甲"), TDateTime(QDate(2026, 5, 7), QTime(11, 0))),
                              JcEventRule(false)));
}

// The picker shows one item per distinct caption and writes the ticks back by name. Cancel and OK
// are played on the same document with the same clicks, so the difference between them is what
// gets stored.
TEST_F(EventPickTest, PickerShowsCountedLeaguesOnceAndReadsBackByName)
{
    Json doc = NewEventDoc(false);
    doc["letname5"][0] = Entry(QStringLiteral("意甲"), 0, false);   // no match: not shown
    doc["letname5"][1] = Entry(QStringLiteral("英超"), 2, true);
    // The name 英超 is here twice and also among the major leagues, yet it must appear once in the
    // picker. U23(亚) has parentheses of its own, which the read-back must not confuse with the
    // appended match count.
    doc["letname"] = Json::array({Entry(QStringLiteral("英超"), 2, true), Entry(QStringLiteral("英超"), 2, true),
                                  Entry(QStringLiteral("U23(亚)"), 1, false)});
    // The caption is made of name and count, so the first two 周三 entries fall together as 周三(3场),
    // while the third stays separate as 周三(5场). Four entries give three items.
    doc["grpdate"] = Json::array({Day("2026-05-06", QStringLiteral("周三"), 3, true),
                                  Day("2026-05-13", QStringLiteral("周三"), 3, true),
                                  Day("2026-05-20", QStringLiteral("周三"), 5, false),
                                  Day("2026-05-07", QStringLiteral("周四"), 1, true)});
    const Json before = doc;

    TfrmEventPick dlg;
    QStringList leagues, days;
    int height = 0;
    // Runs inside Execute. What it reads from the open dialog is copied to the outer variables and
    // compared after Execute returns.
    ui->answerDialog([&](QDialog*) {
        leagues = Items(dlg.EventsPick1);
        days = Items(dlg.faEventsPick2);
        height = dlg.height();
        EXPECT_EQ(dlg.pnl1->y(), dlg.faEventsPick2->y() - 2);
        EXPECT_FALSE(dlg.EventsPick1->chckgrp1->Checked(1));
        dlg.EventsPick1->btnunall->click();      // 英超 off, U23(亚) on
        dlg.faEventsPick2->chckgrp1->SetChecked(0, false);   // 周三(3场)
        dlg.faEventsPick2->chckgrp1->SetChecked(1, true);    // 周三(5场)
        dlg.btncancel->click();
        return dlg.result();
    });
    EXPECT_FALSE(dlg.Execute(doc));
    // Ticks changed before a cancel must not reach the document.
    EXPECT_EQ(doc, before);
    EXPECT_EQ(leagues, (QStringList{QStringLiteral("英超(2场)"), QStringLiteral("U23(亚)(1场)")}));
    EXPECT_EQ(days, (QStringList{QStringLiteral("周三(3场)"), QStringLiteral("周三(5场)"), QStringLiteral("周四(1场)")}));
    // One 20-pixel step over the base of 278, so 298; the ten-day test below expects three steps,
    // 338.
    EXPECT_EQ(height, 1 * 20 + 278);

    // The same picks confirmed.
    ui->answerDialog([&](QDialog*) {
        // The invert button gives the expected result only if Execute has reloaded the ticks from
        // the document. Had the state of the cancelled run survived, 英超 would be unticked here and
        // the click would tick it again.
        dlg.EventsPick1->btnunall->click();
        dlg.faEventsPick2->chckgrp1->SetChecked(0, false);
        dlg.faEventsPick2->chckgrp1->SetChecked(1, true);
        dlg.btnok->click();
        return dlg.result();
    });
    ASSERT_TRUE(dlg.Execute(doc));
    // An entry with a count of 0 has no item in the picker, so there is nothing to write back and
    // its tick must stay as it was.
    EXPECT_EQ(doc["letname5"][0]["check"], false);   // not shown, kept
    EXPECT_EQ(doc["letname5"][1]["check"], false);
    EXPECT_EQ(doc["letname"][0]["check"], false);    // first entry of each array takes the state
    EXPECT_EQ(doc["letname"][1]["check"], true);
    EXPECT_EQ(doc["letname"][2]["check"], true);
    // Both 周三 items write the first 周三 entry: the later item wins; the others keep theirs.
    EXPECT_EQ(doc["grpdate"][0]["check"], true);
    // Item 周三(3场) writes false to entry 0, then 周三(5场) writes true to the same entry. Entry 1
    // keeps true and entry 2 keeps false, even though the user ticked the item made from entry 2.
    EXPECT_EQ(doc["grpdate"][1]["check"], true);
    EXPECT_EQ(doc["grpdate"][2]["check"], false);
}

// Twelve days from Monday 4 May to Friday 15 May. Only the first ten are offered, and these cover
// all seven weekday names, so the repeated Monday to Wednesday add no items.
TEST_F(EventPickTest, PickerShowsTenDaysAndLeavesTheRest)
{
    Json doc = NewEventDoc(false);
    for (int i = 0; i < 12; ++i) {
        const QDate d = QDate(2026, 5, 4).addDays(i);
        AddDateCount(doc["grpdate"], d);
        AddNameCount(doc["letname"], QStringLiteral("联赛%1").arg(i));
    }
    // Entry 10 lies just past the ten shown days. It is unticked so that the click on btnall would
    // give away a write to it.
    doc["grpdate"][10]["check"] = false;
    TfrmEventPick dlg;
    ui->answerDialog([&](QDialog*) {
        EXPECT_EQ(dlg.faEventsPick2->chckgrp1->Count(), 7);   // ten days, seven weekday names
        EXPECT_EQ(dlg.height(), 3 * 20 + 278);
        dlg.EventsPick1->btnall->click();
        dlg.faEventsPick2->btnall->click();
        dlg.btnok->click();
        return dlg.result();
    });
    ASSERT_TRUE(dlg.Execute(doc));
    // isHidden tests the widget's own flag; isVisible would be false here in any case, as the
    // dialog has closed.
    EXPECT_TRUE(dlg.faEventsPick2->pnlbtn->isHidden());
    EXPECT_EQ(doc["grpdate"][10]["check"], false);
    EXPECT_EQ(doc["grpdate"][11]["check"], true);
    EXPECT_EQ(doc["grpdate"][0]["name"], "周一");
}

// Confirms, cancels and types in one dialog instance, so the second run shows what was read back
// from UserSettings and not just what a new dialog would hold.
TEST_F(EventPickTest, OddsRangeKeepsItsValuesInTheUserSettings)
{
    TfmSpfPick dlg;
    EXPECT_EQ(dlg.edpl1->text(), QStringLiteral("0.00"));
    ui->answerDialog([&](QDialog*) {
        dlg.edpl1->setText(QStringLiteral("1.5"));
        // A lone point is accepted by the edit but is no number; it is stored as 0.0 under jcsp31.
        dlg.edsp31->setText(QStringLiteral("."));
        dlg.btnok->click();
        return dlg.result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&dlg), mrOk);
    const Json& input = UserSettings["TfmEventsInput"]["eventinput"];
    // Six pairs of from and to. The size is asserted first because the lookups below need the keys
    // to exist in a const object.
    ASSERT_EQ(input.size(), 12u);
    EXPECT_EQ(input["jcpl10"], 1.5);
    EXPECT_EQ(input["jcpl11"], 0.0);
    EXPECT_EQ(input["jcsp31"], 0.0);

    // Shown again: the stored values in their shortest form; cancel stores nothing.
    QString shownFrom, shownTo;
    ui->answerDialog([&](QDialog*) {
        shownFrom = dlg.edpl1->text();
        shownTo = dlg.edpl11->text();
        dlg.edpl1->setText(QStringLiteral("3"));
        dlg.btncancel->click();
        return dlg.result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&dlg), mrCancel);
    EXPECT_EQ(shownFrom, QStringLiteral("1.5"));
    EXPECT_EQ(shownTo, QStringLiteral("0"));
    // Looked up afresh: the 3 typed before the cancel must not have replaced the 1.5.
    EXPECT_EQ(UserSettings["TfmEventsInput"]["eventinput"]["jcpl10"], 1.5);

    // Typing follows the two-decimal rule.
    dlg.edpl2->clear();
    // The keys go in one by one: the letter is refused, so is the second point, and the 7 would be
    // a third decimal. What is left of 2.a5.67 is 2.56.
    QTest::keyClicks(dlg.edpl2, QStringLiteral("2.a5.67"));
    EXPECT_EQ(dlg.edpl2->text(), QStringLiteral("2.56"));
}

TEST(OddsRange, PairsAreOrderedToleratedAndTestedInOrder)
{
    TJcItem item;
    // PL is indexed by the outcome digits 3, 1 and 0, but pairs 0 to 2 apply to the odds sorted by
    // size. PL[3] is the middle value on purpose, so testing in outcome order would fail cases
    // below.
    item.PL[3] = 2.0; item.PL[1] = 3.2; item.PL[0] = 1.5;   // lowest 1.5, middle 2.0, highest 3.2
    item.SP[3] = 2.1; item.SP[1] = 3.0; item.SP[0] = 4.0;
    // Pair k fills slots 2k and 2k+1, so pair 5 lands in 10 and 11. The slots not named stay 0,
    // which makes their pairs inactive.
    auto range = [](std::initializer_list<std::pair<int, std::pair<double, double>>> pairs) {
        TSpfRange r{};
        for (const auto& [k, v] : pairs) {
            r[size_t(2 * k)] = v.first;
            r[size_t(2 * k + 1)] = v.second;
        }
        return r;
    };
    struct Case { const char* name; TSpfRange r; int failed; };
    // A bound tolerates 0.01: 1.5 passes a lower bound of 1.505, and 2.0 passes an upper bound of
    // 1.995 but not 1.98. A single 0 is a real bound, so from 1.4 to 0 rejects 1.5. In the last
    // case pair 5 is given first, yet pair 2 is reported, since testing follows the pair number.
    const Case cases[] = {
        {"nothing set", range({}), -1},
        {"from above to", range({{0, {2.0, 1.5}}}), -1},
        {"0 to 0 is inactive", range({{1, {0, 0}}, {4, {0.005, 0.009}}}), -1},
        {"only an upper bound", range({{2, {0, 3.0}}}), 2},
        {"only a lower bound", range({{0, {1.4, 0}}}), 0},
        {"on a bound within 0.01", range({{0, {1.505, 1.6}}, {1, {1.0, 1.995}}}), -1},
        {"beyond the tolerance", range({{1, {1.0, 1.98}}}), 1},
        {"SP checked after the odds", range({{3, {2.2, 3.0}}, {5, {1.0, 3.9}}}), 3},
        {"first failing pair decides", range({{5, {1.0, 2.0}}, {2, {1.0, 2.0}}}), 2},
    };
    for (const Case& c : cases) {
        // 99 is no possible result, so a passing case must write -1 itself for the check to hold.
        int failed = 99;
        EXPECT_EQ(OddsRangePass(item, c.r, &failed), c.failed < 0) << c.name;
        EXPECT_EQ(failed, c.failed) << c.name;
    }
}
