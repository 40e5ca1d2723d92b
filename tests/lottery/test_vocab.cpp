#include "lottery/uLotVocab.h"
#include "lottery/uTouZhuCalc.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(Vocab, MatchNumbersAndCodes)
{
    EXPECT_EQ(WeekMatchNoToCode(U("周日003")), "7003");
    EXPECT_EQ(WeekMatchNoToCode(U("周三012")), "3012");
    EXPECT_EQ(WeekMatchNoToCode(U("x周一101y")), "1101");
    EXPECT_EQ(WeekMatchNoToCode(U("周天003")), "003");  // no weekday of that name
    EXPECT_EQ(WeekMatchNoToCode(U("3012")), "");

    EXPECT_EQ(CodeToWeekMatchNo("1001"), U("周一001"));
    EXPECT_EQ(CodeToWeekMatchNo("7123"), U("周日123"));
    // No weekday for 0, 8, 9 or an empty code: refused, never read out of the name table.
    for (const char* bad : {"0001", "8001", "9001", "", "x001"})
        EXPECT_EQ(CodeToWeekMatchNo(bad), "") << bad;
    for (const char* day : {"1", "2", "3", "4", "5", "6", "7"})
        EXPECT_EQ(WeekMatchNoToCode(CodeToWeekMatchNo(QString(day) + "042")), QString(day) + "042");

    EXPECT_EQ(MatchCodeWeekday("150209001"), "1001");  // Monday 9 Feb 2015
    EXPECT_EQ(MatchCodeWeekday("150215012"), "7012");  // Sunday
    EXPECT_EQ(MatchCodeWeekday("xx0231001"), "6001");  // unreadable: 30 Dec 1899, a Saturday
}

TEST(Vocab, ParlayBetCount)
{
    struct Case {
        const char* sel;
        int M, N;
        int64_t bets;
    } cases[] = {
        {"0=3/1,1=3,2=3/1/0", 2, 1, 11},  // 2x1 + 2x3 + 1x3
        {"0=3/1,1=3,2=3/1/0", 3, 1, 6},
        {"0=3/1,1=3,2=3/1/0", 1, 1, 6},   // single bets: the sum
        {"0=3/1,1=3,2=3/1/0", 1, 7, 6},   // whatever N
        {"0=3/1,1=3,2=3/1/0", 4, 1, 0},   // too few matches
        {"0=3/1,1=3,2=3/1/0", 3, 4, 17},  // through the pass-type table
        {"0=3/1,1=3,2=3/1/0", 2, 3, 0},   // N > 1 needs exactly M matches
        {"0=3/1,1=3,2=3/1/0", 0, 1, 0},
        {"0=3/1,1=3,2=3/1/0", 2, 0, 0},
        {"", 1, 1, 0},
        {"0=3,1=1,4=", 2, 1, 1},          // "4=" has no pick: its pairs cost nothing
        {"0=3,1=1,", 3, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParlayBetCount(c.sel, c.M, c.N), c.bets) << c.sel << " " << c.M << "*" << c.N;

    QStringList threePicks;
    for (int i = 0; i < 25; ++i)
        threePicks << QString("%1=3/1/0").arg(i);
    // Trillions: C(25,12) x 3^12 needs 64 bits.
    EXPECT_EQ(ParlayBetCount(threePicks.join(','), 12, 1), 2763652632300LL);
    threePicks << "25=3";
    EXPECT_EQ(ParlayBetCount(threePicks.join(','), 8, 1), 0);  // refused beyond 25 matches
    EXPECT_GT(ParlayBetCount(threePicks.join(','), 7, 1), 0);
    EXPECT_EQ(ParlayBetCount(threePicks.join(','), 26, 1), 847288609443LL);  // 3^25 * 1
}

TEST(Vocab, JcPassAndLineBetCount)
{
    EXPECT_EQ(JcPassBetCount({2, 1, 3}, 3, 4), 17);  // e2 + e3 = 11 + 6
    EXPECT_EQ(JcPassBetCount({2, 1, 3}, 3, 3), 11);
    EXPECT_EQ(JcPassBetCount({2, 1, 3}, 3, 1), 6);
    EXPECT_EQ(JcPassBetCount({2, 1, 3}, 3, 5), 0);   // not in the table
    EXPECT_EQ(JcPassBetCount({2, 1, 3}, 2, 1), 0);   // M must be the number of counts
    EXPECT_EQ(JcPassBetCount({}, 0, 1), 0);

    struct Case {
        const char* line;
        int64_t bets;
    } cases[] = {
        {"SPF|0=3,1=3/1|2*1", 2},
        {"SPF|0=3/1,1=3,2=3/1/0|3*4", 17},
        {"SPF|0=3/1|单关", 2},
        {"SPF|0=3$1=3/1,2=1/0|3*1", 4},       // bankers: 1 x (2 x 2)
        {"SPF|0=3/1,1=1$2=3,3=1/0|3*1", 6},   // 2 x (1 + 2)
        {"SPF|0=3$|2*1", 0},                  // no others
        {"SPF|0=3,1=3|*1", 0},
        {"SPF|0=3,1=3|2*x", 0},
        {"SPF|0=3,1=3|21", 0},
        {"SPF|0=3,1=3|0*1", 0},
        {"SPF|0=3,1=3", 0},
        {"SPF|0=3,1=3|2*1|0", 0},
        {"SPF|0=3,1=3| 2*1", 0},              // blanks are no part of a number
        {"SPF|0=3,1=3|2*1 ", 0},
        {"SPF|0=3,1=3|2 *1", 0},
        {"SPF|0=3,1=3|+2*1", 1},              // a sign is
        {"SPF|0=3,1=3$2=3|2*1", 0},           // two bankers fill the ticket: no room for others
        {"SPF|0=3$1=3$2=3|3*1", 0},           // a second "$": malformed
        {"SPF|0=3,1=3$2=3$3=1|3*1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBetCount(U(c.line)), c.bets) << c.line;

    // Expressions: a pass type with blanks counts nothing (its lines, of one match as for a
    // type without a number, count nothing either); a selection with a second "$" is neither
    // counted nor expanded.
    struct ExprCase {
        const char* expr;
        int64_t bets;
        bool expands;
    } exprs[] = {
        {"SPF|0=3,1=3| 2*1", 0, true},
        {"SPF|0=3,1=3|2*1 ,3*1", 0, true},
        {"SPF|0=3$1=3$2=3|2*1", 0, false},
        {"SPF|0=3$1=3$2=3,3=1|3*1", 0, false},
        {"SPF|0=3$1=3$2=3|2*1|0-1", 0, false},
        {"SPF|$1=3$2=3|1*1", 0, false},
        {"SPF|0=3$1=3,2=3|2*1", 2, true},   // one "$" as before
    };
    for (const ExprCase& c : exprs) {
        EXPECT_EQ(GetCodeBetCount(U(c.expr)), c.bets) << c.expr;
        QStringList lines;
        ExpandStoredCode(U(c.expr), lines);
        int64_t counted = 0;
        for (const QString& line : lines)
            counted += LineBetCount(line);
        EXPECT_EQ(counted, c.bets) << c.expr;
        EXPECT_EQ(!lines.isEmpty(), c.expands) << c.expr;
        TTicketLines records;
        EXPECT_EQ(ExpandStoredCode(U(c.expr), records), c.expands) << c.expr;
    }
    TTicketLines one;
    EXPECT_FALSE(ExpandBetExpression(U("SPF|0=3,1=3|2*1| 0"), one));   // a banker count with a blank
}

TEST(Vocab, ExpansionAndCountWithBankers)
{
    const QString expr = "SPF|0=3,1=3$2=3,3=1/0|3*1|0";
    QStringList lines;
    ExpandStoredCode(expr, lines);
    EXPECT_EQ(lines, QStringList({"SPF|0=3,1=3,2=3|3*1", "SPF|0=3,1=3,3=1/0|3*1"}));
    EXPECT_EQ(GetCodeBetCount(expr), 3);

    // Exactly one of the two bankers in each ticket.
    const QString one = "SPF|0=3,1=3$2=3,3=1/0|3*1|1-1";
    ExpandStoredCode(one, lines);
    EXPECT_EQ(lines, QStringList({"SPF|0=3,2=3,3=1/0|3*1", "SPF|1=3,2=3,3=1/0|3*1"}));
    EXPECT_EQ(GetCodeBetCount(one), 4);
    ExpandBetExpression(one.left(one.size() - 2), lines);  // fourth field "1"
    EXPECT_EQ(lines.size(), 2);

    // Pass types in order, each with its own size; a missing fourth field is "0".
    ExpandBetExpression("SPF|0=3,1=1,2=0|2*1,单关", lines);
    EXPECT_EQ(lines, QStringList({"SPF|0=3,1=1|2*1", "SPF|0=3,2=0|2*1", "SPF|1=1,2=0|2*1", "SPF|0=3|单关",
                                  "SPF|1=1|单关", "SPF|2=0|单关"}));

    EXPECT_EQ(GetCodeBetCount("SPF|0=3"), 0);
    ExpandStoredCode("SPF|0=3", lines);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(GetCodeBetCount("SPF|0=3,1=3|2*1|x"), 0);  // unreadable range
}

TEST(Vocab, OpenBankerRangeIsClampedToTheBankers)
{
    const QString sel = "SPF|0=3,1=3/1,2=0$3=3,4=1/0,5=3,6=1|4*1,4*5|";
    // Counts above the number of bankers make no ticket: "1-" is "1-3".
    EXPECT_EQ(GetCodeBetCount(sel + "1-"), GetCodeBetCount(sel + "1-3"));
    EXPECT_GT(GetCodeBetCount(sel + "1-"), GetCodeBetCount(sel + "1-2"));
    TTicketLines open, closed;
    ExpandStoredCode(sel + "0-", open);
    ExpandStoredCode(sel + "0-3", closed);
    EXPECT_EQ(open.Count(), closed.Count());
    EXPECT_GT(open.Count(), 0);
    // Without bankers every count gives the same tickets: they are counted once.
    EXPECT_EQ(GetCodeBetCount("SPF|0=3,1=3/1,2=0|2*1|0-"), 5);
    EXPECT_EQ(GetCodeBetCount("SPF|0=3,1=3/1,2=0|2*1|0-2"), 5);
}

TEST(Vocab, CombineItems)
{
    QStringList out{"stale"};
    CombineItems(4, 2, 0, "", out);
    EXPECT_EQ(out, QStringList({"01 02", "01 03", "01 04", "02 03", "02 04", "03 04"}));
    CombineItems(4, 3, 0, "01 02", out);  // minimum 0: both bankers
    EXPECT_EQ(out, QStringList({"01 02 03", "01 02 04"}));
    CombineItems(4, 2, 1, "01 02", out);  // at least one banker
    EXPECT_EQ(out, QStringList({"01 02", "01 03", "01 04", "02 03", "02 04"}));
    CombineItems(4, 2, 0, "01 07", out);  // a label that names no position
    EXPECT_TRUE(out.isEmpty());
}

// Reference: the single tickets of one ticket line, enumerated parlay by parlay.
int64_t TicketsOfLine(const QString& line)
{
    const QStringList f = line.split('|');
    const QStringList items = f[1].split(',');
    std::vector<int> picks;
    for (const QString& item : items)
        picks.push_back(item.endsWith('=') ? 0 : int(item.count('/')) + 1);
    const int M = int(items.size());
    std::vector<int> sizes;
    if (M == 1 || f[2].endsWith("*1"))
        sizes = {M};
    else
        ParlaySubSizes(f[2], sizes);
    int64_t tickets = 0;
    for (uint32_t subset = 1; subset < (1u << M); ++subset) {
        if (std::find(sizes.begin(), sizes.end(), std::popcount(subset)) == sizes.end())
            continue;
        int64_t n = 1;
        for (int i = 0; i < M; ++i)
            if (subset & (1u << i))
                n *= picks[size_t(i)];
        tickets += n;
    }
    return tickets;
}

TEST(Vocab, FormulaCountsEqualTheExpandedTickets)
{
    QRandomGenerator rng(20261216);
    const QStringList passes = {"2*1", "3*1", "4*1", "5*1", "3*4", "4*11", "5*26", "6*50", "8*247", "4*5",
                                "单关", "3*3", "3*7", "6*1"};
    const QStringList picks = {"", "3", "1/0", "3/1/0"};
    const QStringList ranges = {"0", "1", "2", "1-2", "0-", "1-", "3"};
    int withTickets = 0;
    for (int round = 0; round < 400; ++round) {
        const int nB = rng.bounded(4), nO = 1 + rng.bounded(8);
        QStringList bankers, others;
        for (int i = 0; i < nB + nO; ++i)
            (i < nB ? bankers : others) << QString("%1=%2").arg(i).arg(picks[rng.bounded(picks.size())]);
        QStringList chosen;
        for (int i = 0, k = 1 + rng.bounded(3); i < k; ++i)
            chosen << passes[rng.bounded(passes.size())];
        const QString expr = "SPF|" + (nB ? bankers.join(',') + "$" : QString()) + others.join(',') + "|" +
                             chosen.join(',') + "|" + ranges[rng.bounded(ranges.size())];
        QStringList lines;
        ExpandStoredCode(expr, lines);
        int64_t tickets = 0, lineCounts = 0;
        for (const QString& line : lines) {
            tickets += TicketsOfLine(line);
            lineCounts += LineBetCount(line);
        }
        ASSERT_EQ(GetCodeBetCount(expr), tickets) << qPrintable(expr);
        ASSERT_EQ(lineCounts, tickets) << qPrintable(expr);
        withTickets += tickets > 0;
    }
    EXPECT_GT(withTickets, 200);  // the draw must mostly make real bets
}

TEST(Vocab, TicketRecordsAreCompactAndRenderTheLines)
{
    TTicketLines t;
    ExpandStoredCode("SPF|0=3$1=1,2=0/1|2*1|0", t);
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(t.Items, QStringList({"0=3", "1=1", "2=0/1"}));
    EXPECT_EQ(t.BankerCount, 1);
    EXPECT_EQ(t.Recs[1].Len, 2);
    EXPECT_EQ(t.Recs[1].Item[0], 0);
    EXPECT_EQ(t.Recs[1].Item[1], 2);
    EXPECT_EQ(t.Text(), "SPF|0=3,1=1|2*1\r\nSPF|0=3,2=0/1|2*1\r\n");

    // Refused with a clear answer rather than filling memory: C(30,15) lines; a banker count
    // that is no number.
    QStringList items;
    for (int i = 0; i < 30; ++i)
        items << QString("%1=3").arg(i);
    EXPECT_FALSE(ExpandStoredCode("SPF|" + items.join(',') + "|15*1|0", t));
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(GetCodeBetCount("SPF|" + items.join(',') + "|15*1|0"), 155117520);
    EXPECT_FALSE(ExpandBetExpression("SPF|0=3,1=3|2*1|x", t));
    EXPECT_TRUE(ExpandBetExpression("SPF|0=3,1=3|2*1", t));
    EXPECT_EQ(t.Count(), 1);
}

// The text form builds all lines in one shared buffer: each line is its own string all the
// same (ended by a 0, copied out when changed, alive after the records are gone).
TEST(Vocab, TextLinesShareOneBufferAndStandAlone)
{
    // Items of 3 to 14 characters and pass types of both kinds, so parts end inside and on the
    // writer's chunks.
    const QString expr = "HHAD-LONG-TAG|0=3/1/0,1=3,2=1/0,3=0$10=3/1,11=3/1/0/4/5/7,12=0,13=1/0,14=3|"
                         "3*1,单关,4*11,5*26|1-3";
    TTicketLines records;
    ASSERT_TRUE(ExpandStoredCode(expr, records));
    QStringList lines;
    ExpandStoredCode(expr, lines);
    ASSERT_EQ(lines.size(), records.Count());
    QString joined;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], records.Line(i)) << i;
        ASSERT_EQ(lines[i].utf16()[lines[i].size()], 0) << i;
        joined += lines[i] + "\r\n";
    }
    EXPECT_EQ(records.Text(), joined);
    records.Clear();

    // Changing one line leaves its neighbours as they were; appending to the last one left
    // does not run into freed lines.
    const QString second = lines[1], third = lines[2];
    lines[1] += "|x";
    lines[1][0] = u'Z';
    EXPECT_EQ(lines[1], "Z" + second.mid(1) + "|x");
    EXPECT_EQ(lines[2], third);
    QString kept = lines[2];
    lines.clear();
    EXPECT_EQ(kept, third);
    kept += QString(200, u'y');
    EXPECT_EQ(kept, third + QString(200, u'y'));

    // Appending keeps what the list held before.
    QStringList more{"first"};
    ASSERT_TRUE(ExpandStoredCode("SPF|0=3,1=1|单关", records));
    records.AppendTo(more);
    EXPECT_EQ(more, QStringList({"first", "SPF|0=3|单关", "SPF|1=1|单关"}));
    EXPECT_TRUE(TTicketLines().Text().isNull());
}

TEST(Vocab, PrizesAndScoreCodes)
{
    EXPECT_DOUBLE_EQ(JcPriceRound(2.5), 5.0);
    EXPECT_DOUBLE_EQ(JcPriceRound(5000), 10000.0);  // not above 10000
    EXPECT_DOUBLE_EQ(JcPriceRound(6000), 9600.0);

    EXPECT_EQ(ScoreTextToCode("1:1"), "11");
    EXPECT_EQ(ScoreTextToCode(U("胜其他")), "3A");
    EXPECT_EQ(ScoreTextToCode(U("平其他")), "1A");
    EXPECT_EQ(ScoreTextToCode(U("负其他")), "0A");
    EXPECT_EQ(ScoreTextToCode(U("延期")), "*");
    EXPECT_EQ(ScoreTextToCode(""), "");
    EXPECT_EQ(ScoreCodeIndex("0A"), 24);
    EXPECT_EQ(ScoreCodeIndex("3A"), 9);
    EXPECT_EQ(ScoreCodeIndex("10"), 0);
    EXPECT_EQ(ScoreCodeIndex("99"), 0);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(ScoreCodeIndex(ScoreCodes()[i]), i);

    EXPECT_EQ(NormalizeResultCode(-1), 2);
    EXPECT_EQ(NormalizeResultCode(3), 3);
    EXPECT_EQ(NormalizeResultChar("-1"), QChar('2'));
    EXPECT_EQ(NormalizeResultChar("31"), QChar('3'));
    EXPECT_EQ(NormalizeResultChar(""), QChar(0));

    // Result words: "*" is void only in the win/draw/lose results; anything else no word.
    const std::tuple<const char*, const char*, const char*> words[] = {
        {"3", "胜", "胜"}, {"1", "平", "平"}, {"0", "负", "负"}, {"-1", "延", "延"}, {" 2", "延", "延"},
        {"*", "", "延"},   {"", "", ""},     {"x", "", ""},     {"4", "", ""},     {"3.0", "", ""},
    };
    for (const auto& [code, plain, spf] : words) {
        EXPECT_EQ(ResultCodeText(U(code)), U(plain)) << code;
        EXPECT_EQ(SpfResultText(U(code)), U(spf)) << code;
    }
    EXPECT_EQ(ResultText(-1), QString());
}

TEST(Vocab, BankerRewritings)
{
    EXPECT_EQ(MarkDanTuoItems("0=3$1=1/0"), "0=3/T,1=1/0/F");
    EXPECT_EQ(MarkDanTuoItems("2=1,10=3"), "10=3/F,2=1/F");
    QString rest = "stale";
    EXPECT_EQ(MergeDanTuoCode("3,#,#$#,1,0|x", rest), "39,#1,#0");
    EXPECT_EQ(rest, "x");
    EXPECT_EQ(MergeDanTuoCode(" 3,1,0 ", rest), "3,1,0");
    EXPECT_EQ(rest, "");

    EXPECT_EQ(SelectionToDanTuoText("0=3/1/F,1=0/T,2=7/F"), "1=0$0=3/1,2=7");
    EXPECT_EQ(SelectionToDanTuoText("0=3/1,2=7"), "0=3/1,2=7");
    EXPECT_EQ(SelectionToDanTuoText("0=3/T,1=1/T"), "0=3,1=1$");
    // Round trip with the marking, bankers and others kept apart.
    EXPECT_EQ(SelectionToDanTuoText(MarkDanTuoItems("0=3$1=1/0")), "0=3$1=1/0");
}

TEST(Vocab, JcSaleDeadline)
{
    const QDate d(2026, 12, 15);
    struct Case {
        int day;
        QTime kickoff;
        QDateTime deadline;
    } cases[] = {
        {2, QTime(23, 30), QDateTime(d, QTime(22, 15))},
        {2, QTime(2, 0), QDateTime(d.addDays(-1), QTime(22, 15))},
        {2, QTime(15, 0), QDateTime(d, QTime(15, 0))},
        {2, QTime(23, 59, 30), QDateTime(d, QTime(23, 59, 30))},  // after 23:59: the kick-off itself
        {6, QTime(5, 0), QDateTime(d, QTime(0, 15))},
        {6, QTime(0, 10), QDateTime(d, QTime(0, 10))},
        {7, QTime(23, 0), QDateTime(d, QTime(23, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JcSaleDeadline(c.day, QDateTime(d, c.kickoff)), c.deadline)
            << c.day << " " << c.kickoff.toString().toStdString();
}

// 2026-12-14 is a Monday.
TEST(Vocab, JcSaleWindows)
{
    const QDate monday(2026, 12, 14);
    const TJcSaleWindows weekendLate{{QTime(9, 0), QTime(9, 0)}, {QTime(22, 0), QTime(0, 15)}};
    const TJcSaleWindows startsApart{{QTime(9, 0), QTime(11, 0)}, {QTime(0, 0), QTime(1, 0)}};
    struct Case {
        const TJcSaleWindows* windows;
        QDateTime at;
        TJcSaleState want;
    } cases[] = {
        {&weekendLate, QDateTime(monday, QTime(8, 0)), TJcSaleState::Closed},    // Sunday's closed at 00:15
        {&weekendLate, QDateTime(monday, QTime(0, 10)), TJcSaleState::Open},     // Sunday's still runs
        {&weekendLate, QDateTime(monday, QTime(0, 15)), TJcSaleState::Open},     // both ends included
        {&weekendLate, QDateTime(monday, QTime(9, 0)), TJcSaleState::Open},
        {&weekendLate, QDateTime(monday, QTime(22, 1)), TJcSaleState::Closed},
        {&startsApart, QDateTime(monday, QTime(10, 0)), TJcSaleState::Open},     // Monday's own window
        {&startsApart, QDateTime(monday, QTime(0, 30)), TJcSaleState::Open},     // Sunday's, to 01:00
        {&startsApart, QDateTime(monday.addDays(5), QTime(10, 0)), TJcSaleState::Closed},  // Friday's ended 00:00
        {&startsApart, QDateTime(monday.addDays(5), QTime(11, 0)), TJcSaleState::Open},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JcSaleState(*c.windows, c.at), c.want) << c.at.toString().toStdString();

    // Unconfigured (both 00:00): always open.
    const TJcSaleWindows none{{QTime(0, 0), QTime(0, 0)}, {QTime(0, 0), QTime(0, 0)}};
    EXPECT_EQ(JcSaleState(none, QDateTime(monday, QTime(3, 0))), TJcSaleState::Open);

    EXPECT_EQ(JcSaleScheduleText(weekendLate, 10),
              QStringLiteral("我们销售时间：\r\n09:00~22:00（周一至周五），09:00~次日00:15（周末），\r\n"
                             "每场比赛开赛前10分钟停止投注."));
}

// Minute by minute over a fortnight: open exactly inside the union of every day's window.
TEST(Vocab, JcSaleWindowsAgainstIntervals)
{
    const QDate first(2026, 12, 14);
    const TJcSaleWindows configs[] = {
        {{QTime(9, 0), QTime(9, 0)}, {QTime(22, 15), QTime(0, 15)}},
        {{QTime(9, 0), QTime(11, 0)}, {QTime(0, 0), QTime(1, 0)}},
        {{QTime(13, 0), QTime(7, 30)}, {QTime(12, 0), QTime(23, 59)}},
        {{QTime(6, 0), QTime(6, 0)}, {QTime(6, 0), QTime(6, 0)}},
    };
    for (const TJcSaleWindows& w : configs) {
        std::vector<std::pair<QDateTime, QDateTime>> open;
        for (int d = -1; d <= 15; ++d) {
            const QDate day = first.addDays(d);
            const int k = day.dayOfWeek() >= 6 ? 1 : 0;
            open.emplace_back(QDateTime(day, w.start[k]),
                              QDateTime(w.start[k] >= w.end[k] ? day.addDays(1) : day, w.end[k]));
        }
        for (QDateTime t(first, QTime(0, 0)); t < QDateTime(first.addDays(14), QTime(0, 0)); t = t.addSecs(60)) {
            bool inside = false;
            for (const auto& [a, b] : open)
                inside = inside || (t >= a && t <= b);
            ASSERT_EQ(JcSaleState(w, t) == TJcSaleState::Open, inside) << t.toString().toStdString();
        }
    }
}

}  // namespace
