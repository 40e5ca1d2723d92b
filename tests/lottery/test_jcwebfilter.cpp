// The jingcai page's full-version follow-up filter without windows: the refused bet counts, the
// form values of the chosen matches and of the panel's tickets, the second pass, the check of
// the service's answer (shared with the single-match pages) and the handicap outcomes put back.
#include "lottery/CodeFilter.h"
#include "lottery/uJcWebFilter.h"

#include "base/wire/DcFun.h"

#include <gtest/gtest.h>

namespace {

// Both limits are inclusive: 5 and 1,000,000 bets pass with an empty text, while 4 and 1,000,001
// return one of these two messages, compared whole.
const QString kTooMany = QStringLiteral("原复式最大注数不能超过100万注，请重新选择场次！");
const QString kTooFew = QStringLiteral("过滤后号码小于5注，不能进行后续过滤！");

TEST(JcWebFilter, BetCountsTheFilterTakes)
{
    // The jingcai panel's bets stand for both counts.
    const std::pair<int64_t, QString> cases[] = {
        {0, kTooFew}, {4, kTooFew}, {5, QString()}, {1'000'000, QString()}, {1'000'001, kTooMany},
    };
    for (const auto& [bets, error] : cases)
        EXPECT_EQ(JcWebFilterCountError(bets, bets), error) << bets;
}

// Three matches kicking off on Tuesday 2014-02-25 (match numbers 2xxx): a plain match, a
// banker, and a handicap match after the banker.
std::vector<TJcWebFilterMatch> Matches()
{
    // The date and the match number together make the number that is sent: 2014-02-25 and 2001
    // give "140225001", which is yyMMdd and the last three digits. The leading 2 is the weekday,
    // Tuesday, so it agrees with this date.
    const QDateTime kickoff(QDate(2014, 2, 25), QTime(19, 30));
    TJcWebFilterMatch a;
    a.index = 2001;
    a.kickoff = kickoff;
    a.deadline = QDateTime(QDate(2014, 2, 25), QTime(18, 50, 5));
    a.hosts = QStringLiteral("青山");
    a.away = QStringLiteral("白河");
    a.handicap = -1;   // sold in both plays, picked plain: no handicap written
    a.pl[0] = 1.5, a.pl[1] = 3.2, a.pl[2] = 5.0;
    a.sp[0] = 1.45, a.sp[1] = 3.1, a.sp[2] = 5.6;
    a.rqsp[0] = 2.9, a.rqsp[1] = 3.3, a.rqsp[2] = 2.1;
    a.picks = QStringLiteral("31");
    TJcWebFilterMatch b = a;
    b.index = 2002;
    b.hosts = QStringLiteral("东岸");
    b.away = QStringLiteral("北港");
    b.handicap = 0;
    b.picks = QStringLiteral("0");
    b.banker = true;
    TJcWebFilterMatch c = a;
    c.index = 2003;
    c.hosts = QStringLiteral("南湖");
    c.away = QStringLiteral("西岭");
    // The fraction is cut toward zero in the data item, so -1.5 goes out as "-1". The picks "74"
    // are handicap outcomes, which also makes the item carry rqsp where a plain row carries sp.
    c.handicap = -1.5;
    c.picks = QStringLiteral("74");
    return {a, b, c};
}

// The panel's expression of the selection "0=3/1/F,1=0/T,2=7/4/F": the banker first.
const QString kExpression = QStringLiteral("SPF|1=0$0=3/1,2=7/4|3*1|1-1");

// An empty ticket list means a first pass: the tickets are built from the expression, written to
// the form and also handed back in the list. Match 0 has two picks, the banker one and match 2
// two, so 2 x 1 x 2 = 4 tickets. Their characters stand in match order, although the expression
// names the banker first.
TEST(JcWebFilter, FormValuesOfMatchesAndTickets)
{
    QStringList stored;
    TJcWebFilterValues v;
    ASSERT_TRUE(BuildJcWebFilterValues(Matches(), kExpression, stored, v));
    EXPECT_EQ(v.danScope, QStringLiteral("1-1"));
    EXPECT_EQ(v.danMatchs, QStringLiteral("140225002"));
    EXPECT_EQ(v.firstEndDate, QStringLiteral("2014-02-25 18:50:05"));
    EXPECT_EQ(v.dataVal, QStringLiteral("140225001,青山,0,白河,1.5,3.2,5,1.45,3.1,5.6,31--"
                                        "140225002,东岸,0,北港,1.5,3.2,5,1.45,3.1,5.6,0--"
                                        "140225003,南湖,-1,西岭,1.5,3.2,5,2.9,3.3,2.1,30"));
    // The handicap match's picks go out plain.
    const QStringList tickets = {"303", "300", "103", "100"};
    // The codes travel encoded, so the test decodes them before comparing. The order of the
    // tickets counts too, since they are compared as one joined string.
    EXPECT_EQ(v.totalNum, QStringLiteral("4"));
    EXPECT_EQ(DecodeCodeText(v.singleCodes), tickets.join(u','));
    EXPECT_EQ(stored, tickets);
}

// A list that already holds tickets is sent in place of the expression's own tickets. Whatever
// follows a colon is cut from the text sent, so "3#3:2" goes out as "3#3", but the caller's list
// keeps its full entries.
TEST(JcWebFilter, ASecondPassSendsTheFirstPassTickets)
{
    QStringList stored = {"3#3:2", "10#"};
    TJcWebFilterValues v;
    ASSERT_TRUE(BuildJcWebFilterValues(Matches(), kExpression, stored, v));
    EXPECT_EQ(DecodeCodeText(v.singleCodes), QStringLiteral("3#3,10#"));
    EXPECT_EQ(v.totalNum, QStringLiteral("2"));
    EXPECT_EQ(stored, QStringList({"3#3:2", "10#"}));
}

// The kind of pick, not the handicap's value, decides which SPs and handicap are written. Picks 7,
// 5 and 4 become 3, 1 and 0 in their given order, so "57" turns into "13", and they take rqsp even
// at handicap 0. Plain picks take sp and write handicap 0. A row that mixes both kinds gives an
// empty item, as does any character that is no outcome.
TEST(JcWebFilter, DataItemsOfOneMatch)
{
    const TJcWebFilterMatch base = Matches()[0];
    struct Case {
        const char* name;
        double handicap;
        const char* picks;
        const char* item;   // empty: the row cannot be read
    } cases[] = {
        {"zero handicap, plain", 0, "310", "140225001,青山,0,白河,1.5,3.2,5,1.45,3.1,5.6,310"},
        {"handicap picks", 1.7, "57", "140225001,青山,1,白河,1.5,3.2,5,2.9,3.3,2.1,13"},
        {"handicap picks, handicap 0", 0, "4", "140225001,青山,0,白河,1.5,3.2,5,2.9,3.3,2.1,0"},
        {"both plays", -1, "37", ""},
        {"no picks", -1, "", ""},
        {"a separator", -1, "3/1", ""},
    };
    for (const Case& c : cases) {
        TJcWebFilterMatch m = base;
        m.handicap = c.handicap;
        m.picks = QString::fromLatin1(c.picks);
        EXPECT_EQ(JcWebFilterDataItem(m), QString::fromUtf8(c.item)) << c.name;
    }
    TJcWebFilterMatch bad = base;
    bad.index = 9001;   // no weekday 9
    EXPECT_TRUE(JcWebFilterDataItem(bad).isEmpty());
}

// Failure must leave both outputs as they were. One unreadable row spoils the whole form, and so
// does a null first deadline, an empty match list, an expression without its last two fields, or a
// position (5) beyond the three matches.
TEST(JcWebFilter, UnreadableInputChangesNothing)
{
    std::vector<TJcWebFilterMatch> badRow = Matches();
    badRow[1].picks = QStringLiteral("x");
    std::vector<TJcWebFilterMatch> badDeadline = Matches();
    badDeadline[0].deadline = QDateTime();
    const struct {
        const char* name;
        std::vector<TJcWebFilterMatch> matches;
        QString expression;
    } cases[] = {
        {"row", badRow, kExpression},
        {"deadline", badDeadline, kExpression},
        {"no match", {}, kExpression},
        {"expression", Matches(), QStringLiteral("SPF|1=0$0=3/1,2=7/4")},
        {"position outside the matches", Matches(), QStringLiteral("SPF|0=3,5=1|2*1|0")},
    };
    for (const auto& c : cases) {
        QStringList stored;
        TJcWebFilterValues v;
        // A marker value: it shows that the values are not partly filled before the failure is
        // found.
        v.dataVal = QStringLiteral("kept");
        EXPECT_FALSE(BuildJcWebFilterValues(c.matches, c.expression, stored, v)) << c.name;
        EXPECT_TRUE(stored.isEmpty()) << c.name;
        EXPECT_EQ(v.dataVal, QStringLiteral("kept")) << c.name;
    }
}

// ---- the single-match form ----

// Four single-match rows over the jingcai rows' teams and deadlines: a banker with a handicap of
// -1, a plain row picked "13", a row picked "013" with a handicap of 1.5, and a second banker.
std::vector<TJcWebFilterMatch> DcMatches()
{
    // The fourth row is a copy of the first, so it repeats that row's teams and deadline. Numbers,
    // handicaps, picks, bankers and prices are then overwritten in all four rows.
    std::vector<TJcWebFilterMatch> m = Matches();
    m.push_back(m[0]);
    const int numbers[] = {7, 12, 15, 21};
    const double handicaps[] = {-1, 0, 1.5, -1};
    const char* const picks[] = {"3", "13", "013", "0"};
    for (size_t k = 0; k < m.size(); ++k) {
        m[k].index = numbers[k];
        m[k].handicap = handicaps[k];
        m[k].picks = QString::fromLatin1(picks[k]);
        m[k].banker = k == 0 || k == 3;
        m[k].pl[0] = 2.35, m[k].pl[1] = 3.0, m[k].pl[2] = 4.1;
        m[k].sp[0] = 2.4, m[k].sp[1] = 3.05, m[k].sp[2] = 0;
    }
    return m;
}

// Unlike the jingcai item, the match number goes out as it is, without a date. A handicap of 0 is
// written "-", 1.5 is cut to 1, and the picks keep their order, so "013" is not sorted to "310". A
// zero SP is written as 0 and does not make the row unreadable.
TEST(DcWebFilter, DataItemsKeepTheHandicapsWholePartAndThePickOrder)
{
    const std::vector<TJcWebFilterMatch> m = DcMatches();
    EXPECT_EQ(DcWebFilterDataItem(m[0]), QStringLiteral("7,青山,-1,白河,2.35,3,4.1,2.4,3.05,0,3"));
    EXPECT_EQ(DcWebFilterDataItem(m[1]), QStringLiteral("12,东岸,-,北港,2.35,3,4.1,2.4,3.05,0,13"));
    EXPECT_EQ(DcWebFilterDataItem(m[2]), QStringLiteral("15,南湖,1,西岭,2.35,3,4.1,2.4,3.05,0,013"));
    // A row that cannot be read: no picks, or a character that is no outcome.
    for (const char* picks : {"", "7", "3/1"}) {
        TJcWebFilterMatch bad = m[1];
        bad.picks = QString::fromLatin1(picks);
        EXPECT_TRUE(DcWebFilterDataItem(bad).isEmpty()) << picks;
    }
}

// The scope repeats the number of bankers on both sides of the dash, so none gives "0-0" and two
// give "2-2"; the bankers' numbers are joined by commas. The codes are passed in ready made and
// joined as given: the same three go out with two rows and with four.
TEST(DcWebFilter, BankersCodesAndTheFirstDeadline)
{
    const std::vector<TJcWebFilterMatch> all = DcMatches();
    const QStringList codes = {"3130", "3#30", "31#0"};
    const struct {
        const char* name;
        std::vector<TJcWebFilterMatch> matches;
        const char* danScope;
        const char* danMatchs;
    } cases[] = {
        {"no bankers", {all[1], all[2]}, "0-0", ""},
        {"two bankers", all, "2-2", "7,21"},
    };
    for (const auto& c : cases) {
        TJcWebFilterValues v;
        ASSERT_TRUE(BuildDcWebFilterValues(c.matches, codes, v)) << c.name;
        EXPECT_EQ(v.danScope, QLatin1String(c.danScope)) << c.name;
        EXPECT_EQ(v.danMatchs, QLatin1String(c.danMatchs)) << c.name;
        // The deadline sent is that of the row at the front of the list, so the order of the rows
        // matters to the caller.
        EXPECT_EQ(v.firstEndDate, c.matches.front().deadline.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << c.name;
        EXPECT_EQ(v.dataVal.split(QStringLiteral("--")).size(), qsizetype(c.matches.size())) << c.name;
        EXPECT_EQ(v.totalNum, QStringLiteral("3")) << c.name;
        EXPECT_EQ(DecodeCodeText(v.singleCodes), QStringLiteral("3130,3#30,31#0")) << c.name;
    }

    // Nothing is made of an unreadable row, no row, no code or a first deadline that is no time.
    std::vector<TJcWebFilterMatch> badRow = all;
    badRow[2].picks.clear();
    std::vector<TJcWebFilterMatch> badDeadline = all;
    badDeadline[0].deadline = QDateTime();
    const struct {
        const char* name;
        std::vector<TJcWebFilterMatch> matches;
        QStringList codes;
    } refused[] = {
        {"row", badRow, codes}, {"deadline", badDeadline, codes}, {"no row", {}, codes}, {"no code", all, {}},
    };
    for (const auto& c : refused) {
        TJcWebFilterValues v;
        v.dataVal = QStringLiteral("kept");
        EXPECT_FALSE(BuildDcWebFilterValues(c.matches, c.codes, v)) << c.name;
        EXPECT_EQ(v.dataVal, QStringLiteral("kept")) << c.name;
    }
}

// The answer replaces the tickets only if every code passes; one bad code rejects all of them and
// the old list stays. With length 3, "30" and "3030" fail on length, while "307", "3A0" and "30:"
// fail on a character. Handicap outcomes are refused here because the service works with plain
// ones. An empty answer is refused too.
TEST(JcWebFilter, TheAnswerIsCheckedWhole)
{
    QStringList tickets = {"kept"};
    ASSERT_TRUE(ReadJcWebFilterResult(EncodeCodeText(QStringLiteral("303,1#0")), 3, tickets));
    EXPECT_EQ(tickets, QStringList({"303", "1#0"}));

    const char* const refused[] = {"303,30", "303,3030", "303,307", "303,3A0", "303,30:", ""};
    for (const char* text : refused) {
        QStringList kept = {"kept"};
        EXPECT_FALSE(ReadJcWebFilterResult(EncodeCodeText(QString::fromLatin1(text)), 3, kept)) << text;
        EXPECT_EQ(kept, QStringList({"kept"})) << text;
    }
    QStringList kept = {"kept"};
    EXPECT_FALSE(ReadJcWebFilterResult(QStringLiteral("not base64 at all!"), 3, kept));
    EXPECT_EQ(kept, QStringList({"kept"}));
}

// Runs of separators and a trailing comma make no empty codes. With length 0 the first code sets
// the length, so "3705" makes the later "1#4" fail. A given length is binding from the first code
// on.
TEST(ReturnedCodes, LengthAlphabetAndSeparators)
{
    QStringList codes;
    // Length 0 takes the first code's; commas, blanks and line breaks separate.
    ASSERT_TRUE(ReadReturnedCodes(QStringLiteral("3705, 370#\r\n#004,"), 0, u"013457#", codes));
    EXPECT_EQ(codes, QStringList({"3705", "370#", "#004"}));

    const struct {
        const char* text;
        int length;
        const char16_t* alphabet;
    } refused[] = {
        {"3705,1#4", 0, u"013457#"},
        {"37", 3, u"013457#"},
        {"3705", 4, u"310#"},
        {"33333333333333333333333333333333", 0, u"013457#"},   // longer than any code
        {" , ", 0, u"013457#"},
    };
    for (const auto& c : refused) {
        // Here a failure empties the list, whereas ReadJcWebFilterResult leaves the caller's
        // tickets alone. A caller that needs its old codes must keep them itself.
        codes = {"kept"};
        EXPECT_FALSE(ReadReturnedCodes(QString::fromLatin1(c.text), c.length, c.alphabet, codes)) << c.text;
        EXPECT_TRUE(codes.isEmpty()) << c.text;
    }
}

// The positions returned are match positions in ascending order, read from both the banker part
// and the rest. Those whose picks are 7, 5 or 4 are listed, and plain picks give an empty list.
TEST(JcWebFilter, HandicapOutcomesGoBackAtTheirPositions)
{
    struct Case {
        const char* name;
        const char* expression;
        std::vector<int> positions;
    } cases[] = {
        {"after a banker", "SPF|1=0$0=3/1,2=7/4|3*1|1-1", {2}},
        {"the banker itself", "SPF|2=5$0=3,1=0|3*1|1-1", {2}},
        {"no bankers", "SPF|0=7,1=3/1,2=4/5|3*1|0", {0, 2}},
        {"plain only", "SPF|0=3,1=1|2*1|0", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JcHandicapPositions(QString::fromLatin1(c.expression)), c.positions) << c.name;

    // Only position 2 holds handicap picks in this expression, so 3 becomes 7 and 0 becomes 4
    // there, while the 3 at the start of "303" stays. A "#" has no outcome to put back and is
    // left.
    QStringList tickets = {"303", "1#0", "30#"};
    RestoreJcHandicap(tickets, kExpression);
    EXPECT_EQ(tickets, QStringList({"307", "1#4", "30#"}));
}

} // namespace
