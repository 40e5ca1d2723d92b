// Batch grouping: the sliding window with its skips and kick-off test, the property writers, and
// what each group gives the batch request (selection text, bets, prizes, kept bets, paging).
#include "lottery/uGroupList.h"
#include "lottery/uLotVocab.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QDateTime kNoon(QDate(2026, 12, 17), QTime(12, 0));

// n matches numbered by position (Index = position), kicking off at the given minutes after
// noon (every 100 minutes when none are given), with the SPs 2, 3, 4.
template <class Items>
void Fill(Items& items, int n, const std::vector<int>& minutes = {})
{
    for (int i = 0; i < n; ++i) {
        // The base pointer serves both item lists, since the win/lose items derive from TDcItem.
        TDcItem* it = items.AddItem();
        it->Index = i;
        it->MatchTime = kNoon.addSecs(60 * qint64(i < int(minutes.size()) ? minutes[size_t(i)] : 100 * i));
        // The slot number is the outcome digit: 0 pays 4.0, 1 pays 3.0 and 3 pays 2.0, while slot
        // 2 has no outcome.
        it->SP = {4.0, 3.0, 0, 2.0};
    }
}

std::vector<std::vector<int>> GroupsOf(const uGroupList::TDcList& list)
{
    // As Index equals the position in the filled list, a group reads directly as the positions its
    // window picked.
    std::vector<std::vector<int>> groups;
    for (int g = 0; g < list.GroupCount(); ++g) {
        std::vector<int> members;
        for (const auto& it : *list.Items(g))
            members.push_back(it->Index);
        groups.push_back(members);
    }
    return groups;
}

std::vector<int> Skips(const uGroupList::TDcList& list)
{
    return list.SkipInStepArr();
}

} // namespace

TEST(GroupList, SlidingWindowWithSkipsAndKickOffTest)
{
    struct Case {
        const char* name;
        int matches;
        const char* skipInStep;
        int skipstep;
        int interval;
        std::vector<int> minutes;
        std::vector<std::vector<int>> groups;
    };
    // A skip is the number of positions passed over before the member it belongs to. In the first
    // case the window at 0 takes 0, passes 1 and takes 2, 3, 4. Skip step 1 moves the start to 2,
    // giving 2, 4, 5, 6; a start at 4 would need position 8, which does not exist. In the second
    // case the windows at 0 and 1 span 105 and 90 minutes and fail the limit of 60, while the one
    // at 2 spans 40.
    const Case cases[] = {
        {"skips 0,1,0,0 and skip step 1", 8, "0,1,0,0", 1, 0, {}, {{0, 2, 3, 4}, {2, 4, 5, 6}}},
        {"kick-off test rejects two windows, each by one position", 6, "", 0, 60, {0, 30, 90, 105, 120, 130},
         {{2, 3, 4, 5}}},
        {"four matches make one group", 4, "", 0, 0, {}, {{0, 1, 2, 3}}},
        {"three matches make none", 3, "", 0, 0, {}, {}},
        {"six matches, windows one apart", 6, "", 0, 0, {}, {{0, 1, 2, 3}, {1, 2, 3, 4}, {2, 3, 4, 5}}},
        {"skip step 2 over ten matches ends at the window ending at 9", 10, "", 2, 0, {},
         {{0, 1, 2, 3}, {3, 4, 5, 6}, {6, 7, 8, 9}}},
        {"a rejected window moves by one, an accepted one by skip step + 1", 9, "", 2, 30,
         {0, 10, 20, 30, 35, 36, 37, 38, 39}, {{1, 2, 3, 4}, {4, 5, 6, 7}}},
        {"first and last exactly the interval apart are rejected", 4, "", 0, 30, {0, 10, 20, 30}, {}},
        {"a minute inside the interval is accepted", 4, "", 0, 30, {0, 10, 20, 29}, {{0, 1, 2, 3}}},
        {"the test reads the window's first position though skip[0] leaves it out", 5, "1,0,0,0", 0, 30,
         {0, 40, 41, 42, 43}, {}},
        {"the same window without the test", 5, "1,0,0,0", 0, 0, {0, 40, 41, 42, 43}, {{1, 2, 3, 4}}},
        {"a negative interval switches the test off", 4, "", 0, -5, {0, 0, 0, 0}, {{0, 1, 2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDcItems items;
        Fill(items, c.matches, c.minutes);
        uGroupList::TDcList list;
        // The mode comes before the skips because changing it sets the skips back to zero, as
        // PropertyWriters shows.
        list.SetChipMode(4);
        list.SetSkipInStep(QString::fromLatin1(c.skipInStep));
        list.Setskipstep(c.skipstep);
        list.SetInterval(c.interval);
        list.SetSelItems(&items);
        list.ExtGroup();
        EXPECT_EQ(GroupsOf(list), c.groups);
        // Each group has one entry of outcome texts, kept in step with the groups.
        EXPECT_EQ(list.groupcodes().size(), qsizetype(c.groups.size()));
    }
}

TEST(GroupList, MembersAreCopiesWithTheirOutcomeTexts)
{
    TDcItems sel;
    Fill(sel, 6);
    // One match fewer than the chosen list: taken from here, the window of five positions would
    // fit once, so two groups show that the chosen matches were used.
    TDcItems all;
    Fill(all, 5);
    uGroupList::TDcList list;
    // The matches kick off 100 minutes apart, so the default interval of 30 would reject both
    // windows.
    list.SetInterval(0);
    list.SetSkipInStep(QStringLiteral("1,0,0,0"));
    list.SetSelItems(&sel);
    list.SetAllItems(&all);
    // Five entries for six matches: the sixth has all outcomes.
    list.Setselcodes(QStringLiteral("3,1T,0,31,10"));
    list.ExtGroup();
    ASSERT_EQ(list.GroupCount(), 2);
    EXPECT_EQ(list.groupcodes(), QStringList({QStringLiteral("1T,0,31,10"), QStringLiteral("0,31,10,310")}));
    // The group holds its own object with the same data, so the pointers differ while the kick-off
    // times agree.
    EXPECT_NE(list.Items(0)->Items(0), sel.Items(1));
    EXPECT_EQ(list.Items(0)->Items(0)->MatchTime, sel.Items(1)->MatchTime);

    // No chosen matches set: no group.
    uGroupList::TDcList none;
    none.ExtGroup();
    EXPECT_EQ(none.GroupCount(), 0);
}

TEST(GroupList, PropertyWriters)
{
    uGroupList::TDcList list;
    EXPECT_FALSE(list.Selectall());
    EXPECT_EQ(list.ChipMode(), 4);
    EXPECT_EQ(list.FiltMode(), 0);
    EXPECT_EQ(list.FiltValue(), 10);
    EXPECT_EQ(list.skipstep(), 0);
    EXPECT_EQ(list.Interval(), 30);
    EXPECT_EQ(Skips(list), std::vector<int>({0, 0, 0, 0}));

    // The mode sets how many skips there are, so the seventh and eighth entries are dropped.
    list.SetChipMode(6);
    list.SetSkipInStep(QStringLiteral("1,2,3,4,5,6,7,8"));
    EXPECT_EQ(Skips(list), std::vector<int>({1, 2, 3, 4, 5, 6}));
    // Text that is no number and negative values become 0, and blanks are trimmed. Positions
    // beyond the given entries keep their old skips, here 5 and 6.
    list.SetSkipInStep(QStringLiteral("9,x,-2, 4"));
    EXPECT_EQ(Skips(list), std::vector<int>({9, 0, 0, 4, 5, 6}));
    // Empty text clears the stored string but leaves the skips in force, so the two can differ.
    list.SetSkipInStep(QString());
    EXPECT_EQ(Skips(list), std::vector<int>({9, 0, 0, 4, 5, 6}));
    EXPECT_TRUE(list.SkipInStep().isEmpty());

    // Modes below 4 are raised to 4 and large ones cut to MaxCodeLen. Going from 6 to 4 also
    // zeroes the skips.
    list.SetChipMode(3);
    EXPECT_EQ(list.ChipMode(), 4);
    EXPECT_EQ(Skips(list), std::vector<int>({0, 0, 0, 0}));
    list.SetSkipInStep(QStringLiteral("2"));
    EXPECT_EQ(Skips(list), std::vector<int>({2, 0, 0, 0}));
    list.SetChipMode(1000);
    EXPECT_EQ(list.ChipMode(), MaxCodeLen);

    // In mode 0 the value is a percentage and is capped at 100; in mode 1 it is a number of bets
    // and is stored as given. The cap is applied on writing, so the mode has to be set first.
    list.SetFiltValue(250);
    EXPECT_EQ(list.FiltValue(), 100);
    list.SetFiltMode(1);
    list.SetFiltValue(250);
    EXPECT_EQ(list.FiltValue(), 250);
}

namespace {

// The group of the worked example: outcome texts "31", "0T", "310", "3".
struct ExampleGroup {
    // Declared before the list, so the matches outlive it; the list is given their address.
    TDcItems items;
    uGroupList::TDcList list;

    ExampleGroup(int filtMode, int filtValue, double s3 = 1.8)
    {
        // Slots are outcome digits, so "31" on the first match pays s3 for 3 and 3.2 for 1.
        // Outcomes that are not picked have 0 here.
        const TSpCode sps[] = {{0, 3.2, 0, s3}, {2.5, 0, 0, 0}, {3.5, 3.0, 0, 2.0}, {0, 0, 0, 1.5}};
        for (int i = 0; i < 4; ++i) {
            TDcItem* it = items.AddItem();
            it->Index = 11 + i;
            it->SP = sps[i];
        }
        // These matches get no kick-off time, so the interval test is switched off.
        list.SetInterval(0);
        list.SetFiltMode(filtMode);
        list.SetFiltValue(filtValue);
        list.SetSelItems(&items);
        list.Setselcodes(QStringLiteral("31,0T,310,3"));
        list.ExtGroup();
    }
};

} // namespace

TEST(DcGroupCode, SelectionBetsPrizesAndKeptBets)
{
    struct Case {
        const char* name;
        int filtMode;
        int filtValue;
        double s3;
        int64_t kept;
        double minBonus;
        double maxBonus;
    };
    // Bets are 2 x 1 x 3 x 1 = 6. A prize is 2 times the product of one SP per match: the lowest
    // is 2 x 1.8 x 2.5 x 2.0 x 1.5 = 27, the highest 2 x 3.2 x 2.5 x 3.5 x 1.5 = 84. A ratio is
    // rounded up and keeps at least one bet; a count is limited to the 6 bets there are.
    const Case cases[] = {
        {"ratio 10 keeps ceil(0.6)", 0, 10, 1.8, 1, 27, 84},
        {"count 5", 1, 5, 1.8, 5, 27, 84},
        {"count 20 keeps every bet", 1, 20, 1.8, 6, 27, 84},
        {"ratio 250 is 100 %", 0, 250, 1.8, 6, 27, 84},
        {"count 250 keeps every bet", 1, 250, 1.8, 6, 27, 84},
        {"ratio 0 keeps one", 0, 0, 1.8, 1, 27, 84},
        // The highest prize 2 x s3 x 2.5 x 3.5 x 1.5 is 5,250,000; the lowest takes 3.2 for s3.
        {"a prize of 5,000,000 and more shows 5,000,000", 0, 10, 200000, 1, 48, 5'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExampleGroup e(c.filtMode, c.filtValue, c.s3);
        TDcGroupCode code;
        code.Setdclist(e.list);
        ASSERT_EQ(code.Count(), 1);
        const TDcGroup& g = code.Group(0);
        // The match marked T is moved in front of the $ but keeps its position number 1.
        EXPECT_EQ(g.Selcode, QStringLiteral("1=0$0=3/1,2=3/1/0,3=3"));
        // Code carries the Index of the matches, not their position in the group.
        EXPECT_EQ(g.Code, std::vector<int32_t>({11, 12, 13, 14}));
        EXPECT_EQ(g.oid, std::vector<int32_t>({0, 0, 0, 0}));
        EXPECT_EQ(g.Bets, 6);
        EXPECT_EQ(g.Countafter, c.kept);
        EXPECT_DOUBLE_EQ(g.MinBonus, c.minBonus);
        EXPECT_DOUBLE_EQ(g.MaxBonus, c.maxBonus);
        EXPECT_EQ(code.Len(), 4);
    }
}

TEST(DcGroupCode, SelectionTextsAndSpRanges)
{
    // Outcomes are written in the order 3, 1, 0 whatever the order of the text.
    EXPECT_EQ(GroupSelToCode({QStringLiteral("013"), QStringLiteral("1")}), QStringLiteral("0=3/1/0,1=1"));
    // When every match is marked T there are no others to separate, so no $ is written.
    EXPECT_EQ(GroupSelToCode({QStringLiteral("3T"), QStringLiteral("0T")}), QStringLiteral("0=3,1=0"));

    // An open match is valued by the SPs of its picks. A settled one uses its final SP if the
    // result was picked and 0 if not, and its count stays 0.
    TDcItem open;
    open.SP = {2.5, 3.0, 0, 1.5};
    TDcItem settled;
    settled.KjSp = 4.2;
    settled.SetKjRes(QStringLiteral("1"));
    TDcItem voided;
    voided.KjSp = 1.0;
    voided.SetKjRes(QStringLiteral("-1"));
    struct Case {
        const char* name;
        const TDcItem* item;
        const char* picks;
        double min, max;
        int count;
    };
    const Case cases[] = {
        {"picked outcomes", &open, "10T", 2.5, 3.0, 2},
        {"none picked", &open, "T", 0, 0, 0},
        {"settled and picked", &settled, "31", 4.2, 4.2, 0},
        {"settled and missed", &settled, "30", 0, 0, 0},
        {"void counts its SP", &voided, "3", 1.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSelSpRange r = GetSelSpRange(*c.item, QString::fromLatin1(c.picks));
        EXPECT_DOUBLE_EQ(r.min, c.min);
        EXPECT_DOUBLE_EQ(r.max, c.max);
        EXPECT_EQ(r.count, c.count);
    }
}

TEST(DcGroupCode, EveryGroupsBetsAreItsCodesBetCount)
{
    // The fixed seed repeats the same 200 rounds on each run, so a failing selection can be
    // reproduced.
    QRandomGenerator random(77);
    const char* digits[] = {"3", "1", "0"};
    for (int round = 0; round < 200; ++round) {
        const bool winLose = round % 2 == 1;
        const int n = 4 + int(random.bounded(10));
        // Gives a group size from 4 to the smaller of n and 12; with n = 4 the random part can
        // only be 0.
        const int chip = 4 + int(random.bounded(std::min(n, 12) - 3));
        QStringList texts;
        for (int i = 0; i < n; ++i) {
            QString t;
            for (int o = 0; o < (winLose ? 2 : 3); ++o) {
                const int d = winLose ? o * 2 : o;   // "3", "0" on the win/lose page
                if (random.bounded(2) == 1)
                    t += QLatin1String(digits[d]);
            }
            // A match without an outcome would leave the selection incomplete, so it falls back to
            // "3".
            if (t.isEmpty())
                t = QStringLiteral("3");
            if (random.bounded(4) == 0)
                t += QLatin1Char('T');
            texts << t;
        }
        TDcItems items;
        TDcSfItems sfItems;
        Fill(items, n);
        Fill(sfItems, n);
        uGroupList::TDcList dc;
        uGroupList::TDcSfList sf;
        // The common settings go through the base reference, while the matches are set on the
        // concrete list so that the win/lose list receives its own item type.
        uGroupList::TDcList& list = winLose ? static_cast<uGroupList::TDcList&>(sf) : dc;
        list.SetInterval(0);
        list.SetChipMode(chip);
        if (winLose)
            sf.SetSelItems(&sfItems);
        else
            dc.SetSelItems(&items);
        list.Setselcodes(texts.join(QLatin1Char(',')));
        list.ExtGroup();
        TDcGroupCode code;
        code.Setdclist(list);
        // Without skips the window moves by one, so n matches give n - chip + 1 groups.
        ASSERT_EQ(code.Count(), n - chip + 1);
        for (const TDcGroup& g : code.Groups()) {
            // Rebuilt as a ticket expression whose pass covers the whole group, so the bets are
            // counted a second time from the text alone.
            const QString expression = QLatin1String(winLose ? "SF|" : "SPF|") + g.Selcode + QLatin1Char('|')
                                       + QString::number(chip) + QStringLiteral("*1");
            ASSERT_EQ(g.Bets, GetCodeBetCount(expression)) << expression.toStdString();
        }
    }
}

TEST(DcGroupCode, AllOutcomesWhenEveryMatchIsGrouped)
{
    // Every selectable match with all its outcomes, whatever the page's outcome text.
    TDcItems items;
    Fill(items, 4);
    uGroupList::TDcList dc;
    TDcSfItems sfItems;
    Fill(sfItems, 4);
    uGroupList::TDcSfList sf;
    TDcGroupCode code;
    // The cast gives both entries the same pointer type, which the braced list needs.
    for (uGroupList::TDcList* list : {&dc, static_cast<uGroupList::TDcList*>(&sf)}) {
        list->SetInterval(0);
        list->SetSelectall(true);
        // Must have no effect: with Selectall on, the groups take 310 per match, or 30 on the
        // win/lose list.
        list->Setselcodes(QStringLiteral("3,1,0,3"));
        list->SetSelItems(&items);
    }
    dc.SetAllItems(&items);
    sf.SetAllItems(&sfItems);
    dc.ExtGroup();
    sf.ExtGroup();
    EXPECT_EQ(dc.groupcodes(), QStringList({QStringLiteral("310,310,310,310")}));
    EXPECT_EQ(sf.groupcodes(), QStringList({QStringLiteral("30,30,30,30")}));
    ASSERT_EQ(sf.GroupCount(), 1);
    // The copy in the group keeps the derived type of its source.
    EXPECT_NE(dynamic_cast<TDcSfItem*>(sf.Items(0)->Items(3)), nullptr);
    code.Setdclist(dc);
    // Groups are appended, so the win/lose group follows the first one in the same object.
    code.Setdcsflist(sf);
    ASSERT_EQ(code.Count(), 2);
    EXPECT_EQ(code.Group(0).Bets, 81);
    // The default ratio of 10 % on 3 x 3 x 3 x 3 = 81 bets is 8.1, rounded up to 9.
    EXPECT_EQ(code.Group(0).Countafter, 9);
    EXPECT_EQ(code.Group(1).Bets, 16);
    EXPECT_EQ(code.Group(1).Selcode, QStringLiteral("0=3/0,1=3/0,2=3/0,3=3/0"));
}

namespace {

// A group code with `groups` groups of four, the first numbered 0, the next 1 and so on.
void FillGroups(TDcGroupCode& code, int groups)
{
    // Matches and list end with this function, so the group code has to hold its own data by then.
    TDcItems items;
    // Three matches more than groups, since a window of four moving by one fits n - 3 times.
    Fill(items, groups + 3);
    uGroupList::TDcList list;
    list.SetInterval(0);
    list.SetSelItems(&items);
    list.ExtGroup();
    // Setdclist appends, so groups from an earlier fill have to go first.
    code.Clear();
    code.Setdclist(list);
    code.SetCurCodePage(1);
}

} // namespace

TEST(DcGroupCode, PagesAndDeletes)
{
    TDcGroupCode code;
    EXPECT_EQ(code.PageNum(), 5);
    FillGroups(code, 11);
    // Five groups a page split 11 into 5, 5 and 1.
    EXPECT_EQ(code.PageCount(), 3);
    EXPECT_EQ(code.Page(), 1);
    // Page numbers outside the range are moved to the nearest page. Start and end are group
    // positions counted from 0, both inclusive, so the last page runs from 10 to 10.
    code.SetCurCodePage(9);
    EXPECT_EQ(code.CurCodePage(), 3);
    EXPECT_EQ(code.CurStart(), 10);
    EXPECT_EQ(code.CurEnd(), 10);
    code.SetCurCodePage(-1);
    EXPECT_EQ(code.CurCodePage(), 1);
    EXPECT_EQ(code.CurEnd(), 4);

    // Delete counts from the page's first group.
    code.SetCurCodePage(2);
    // Page 2 starts at group 5, so that one goes and the group numbered 6 moves into its place.
    code.Delete(0);
    EXPECT_EQ(code.Count(), 10);
    EXPECT_EQ(code.Group(5).Code[0], 6);
    EXPECT_EQ(code.CurCodePage(), 2);
    EXPECT_EQ(code.PageCount(), 2);

    // The only group of the last page: the page before it.
    FillGroups(code, 11);
    code.SetCurCodePage(3);
    code.Delete(0);
    EXPECT_EQ(code.Count(), 10);
    EXPECT_EQ(code.CurCodePage(), 2);
    EXPECT_EQ(code.CurStart(), 5);
    EXPECT_EQ(code.CurEnd(), 9);

    // Outside the groups nothing happens.
    code.Delete(5);
    code.Delete(-6);
    EXPECT_EQ(code.Count(), 10);

    // No groups: page 0, and a delete there touches nothing.
    code.Clear();
    code.SetCount(0);
    EXPECT_EQ(code.PageCount(), 0);
    EXPECT_EQ(code.CurCodePage(), 0);
    // An end of -1 lies before the first group, so an empty object has no last position to read.
    EXPECT_EQ(code.CurEnd(), -1);
    code.Delete(0);
    EXPECT_EQ(code.Count(), 0);

    // A page size below 1 is raised to 1.
    code.SetPageNum(0);
    EXPECT_EQ(code.PageNum(), 1);
}
