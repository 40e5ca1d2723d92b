/*
 * Tests how the smallest and largest prize of a selection are worked out for each number of hits,
 * from the row helpers up to the finished JSON. The helpers turn lists of match positions into
 * tickets and parlays. The calculator tests build a Selection, let Fill write it into a
 * TCalcTouZhuCode, then run GetMatchsMinMaxSp for the values and orders of the matches or
 * CalcHitCodes for the prizes. The last test prices random selections by enumeration, without the
 * calculator, and compares the two. A Selection has to outlive the calculators it fills, as they
 * receive raw pointers to its items.
 */
#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uJcList.h"
#include "lottery/uTouZhuCalc.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

using Rows = std::vector<std::vector<int32_t>>;

// Turns the flat cells back into nested rows, so that a test can compare content and order in one
// step.
Rows AllRows(const TCombRows& r)
{
    Rows out;
    for (size_t i = 0; i < r.Rows(); ++i)
        out.push_back(r.RowAt(i));
    return out;
}

// The rows are laid end to end, so each must have exactly cols entries: two rows {7,8} and {8,9}
// become the cells 7, 8, 8, 9. A row of another length would shift all rows behind it.
TCombRows Make(int cols, const Rows& rows)
{
    TCombRows r;
    r.Cols = cols;
    for (const auto& row : rows)
        r.Cells.insert(r.Cells.end(), row.begin(), row.end());
    return r;
}

QString Str(const Json& j)
{
    return QString::fromStdString(j.get<std::string>());
}

// A jingcai match with its plain and handicap SPs (3, 1, 0 order).
struct MatchSpec {
    // Tests without handicap picks pass 0 for the three rq values.
    double sp3, sp1, sp0;
    double rq3, rq1, rq0;
    // Added to the goal difference, host minus away: at -1 a host win by one goal is a handicap
    // draw.
    int handicap = -1;
};

// Owns the match items for one test. They are held by unique_ptr, so an item keeps its address
// when a later Add makes the vector grow.
class Selection {
public:
    // Without an index the matches are numbered 1001, 1002 and so on. The first digit is the
    // weekday and the rest the match number, so 1001 is shown as 周一001. The returned pointer stays
    // owned by the selection.
    TJcItem* Add(const MatchSpec& s, int index = 0)
    {
        auto item = std::make_unique<TJcItem>();
        item->Index = index ? index : 1001 + int(items.size());
        item->Hosts = QStringLiteral("主队%1").arg(items.size());
        item->Away = QStringLiteral("客队%1").arg(items.size());
        item->lotlose = s.handicap;
        // The SP arrays are indexed by the result digit itself, 3, 1 or 0, so they are not in the
        // order of the MatchSpec fields.
        item->SP[3] = s.sp3;
        item->SP[1] = s.sp1;
        item->SP[0] = s.sp0;
        item->RQSP[3] = s.rq3;
        item->RQSP[1] = s.rq1;
        item->RQSP[0] = s.rq0;
        items.push_back(std::move(item));
        return items.back().get();
    }

    // picks: one text per match such as "3/7" and a banker flag per match.
    void Fill(TCalcTouZhuCode& calc, const QStringList& picks, const QString& passTypes, int multiple = 1,
              const std::vector<bool>& bankers = {}) const
    {
        // Builds one entry per match as position=picks/flag: picks {"3/7", "0"} with bankers
        // {true} give "0=3/7/T,1=0/F". A banker list shorter than the picks leaves the remaining
        // matches as non-bankers.
        QStringList entries;
        for (int i = 0; i < picks.size(); ++i) {
            // The position in the text refers to the place in SelMatchs, so both are extended in
            // step. Nothing is cleared here: a second Fill on the same calculator would append the
            // matches again and break that link.
            calc.SelMatchs << items[size_t(i)].get();
            const bool dan = size_t(i) < bankers.size() && bankers[size_t(i)];
            entries << QStringLiteral("%1=%2/%3").arg(i).arg(picks[i], dan ? QStringLiteral("T") : QStringLiteral("F"));
        }
        calc.ACode = entries.join(u',');
        calc.Asms = passTypes;
        calc.AMulit = multiple;
    }

    // The order of adding is the match position that the bet texts and the expected rows refer to.
    std::vector<std::unique_ptr<TJcItem>> items;
};

// ---- combination machinery --------------------------------------------------------------------

TEST(PrizeRangeRows, CombinationsCrossJoinsAndAppends)
{
    TCombRows r;
    CombinationRows(QStringLiteral("5,7,9"), 3, 2, r);
    EXPECT_EQ(AllRows(r), (Rows{{5, 7}, {5, 9}, {7, 9}}));
    CombinationRows(QStringLiteral("5,7,9"), 3, 1, r);
    EXPECT_EQ(AllRows(r), (Rows{{5}, {7}, {9}}));
    CombinationRows(QStringLiteral("9,5,7"), 3, 3, r);
    EXPECT_EQ(AllRows(r), (Rows{{9, 5, 7}}));  // list order kept
    CombinationRows(QStringLiteral("5,7,9,11"), 2, 2, r);  // only the first n items
    EXPECT_EQ(AllRows(r), (Rows{{5, 7}}));
    CombinationRows(QStringLiteral("5,7,9"), 3, 0, r);  // untouched
    EXPECT_EQ(AllRows(r), (Rows{{5, 7}}));
    // A size above the number of items empties the output, unlike size 0 above, which leaves the
    // previous rows standing.
    CombinationRows(QStringLiteral("5,7"), 2, 3, r);
    EXPECT_TRUE(r.IsEmpty());

    TCombRows joined;
    // The left row varies slowest and the widths add up, 1 + 2 = 3 columns; 2 x 3 rows give 6.
    CrossJoinRows(Make(1, {{1}, {2}}), Make(2, {{7, 8}, {8, 9}, {7, 9}}), joined);
    EXPECT_EQ(AllRows(joined), (Rows{{1, 7, 8}, {1, 8, 9}, {1, 7, 9}, {2, 7, 8}, {2, 8, 9}, {2, 7, 9}}));
    // With one side empty nothing can be joined, and the six rows left from the call before must
    // go as well.
    CrossJoinRows(TCombRows{}, Make(1, {{1}}), joined);
    EXPECT_TRUE(joined.IsEmpty());

    const TCombRows a = Make(2, {{1, 2}}), b = Make(2, {{3, 4}}), c = Make(3, {{5, 6, 7}});
    TCombRows out;
    AppendRows(a, b, out);
    EXPECT_EQ(AllRows(out), (Rows{{1, 2}, {3, 4}}));
    // An empty side has no width to conflict with, so the other side is taken over whole.
    AppendRows(TCombRows{}, c, out);
    EXPECT_EQ(AllRows(out), (Rows{{5, 6, 7}}));
    AppendRows(a, c, out);  // widths differ: A
    EXPECT_EQ(AllRows(out), (Rows{{1, 2}}));
    out = a;
    // The output is also an input here, so its rows must survive until they have been copied. The
    // second call adds {3,4} once more, since equal rows are not merged.
    AppendRows(out, b, out);  // in place
    AppendRows(out, b, out);
    EXPECT_EQ(AllRows(out), (Rows{{1, 2}, {3, 4}, {3, 4}}));
}

TEST(PrizeRangeRows, CombinationCountIn64BitsAndZeroForEmptyArguments)
{
    EXPECT_EQ(CombinationCount(4, 2), 6);
    EXPECT_EQ(CombinationCount(40, 20), 137846528820LL);  // beyond 32 bits
    // The result fits in 64 bits although 60! does not; even 21! is too large, so dividing full
    // factorials would overflow.
    EXPECT_EQ(CombinationCount(60, 30), 118264581564861424LL);
    // In mathematics C(0,0) and C(5,0) are 1. Here an argument of zero means that there is nothing
    // to combine, so the count is 0.
    EXPECT_EQ(CombinationCount(0, 0), 0);
    EXPECT_EQ(CombinationCount(5, 0), 0);
    EXPECT_EQ(CombinationCount(3, 5), 0);
}

TEST(PrizeRangeRows, ThreeStarFourOnFourMatchesListsEveryPairOncePerTicket)
{
    TReturnCodes list;
    // The first list holds the bankers, here none, and the second the other matches. Four matches
    // give C(4,3) = 4 tickets of three, each with 3 pairs and 1 triple: 12 pair rows and 4 triple
    // rows.
    PassTypeBets(QString(), QStringLiteral("0,1,2,3"), QStringLiteral("3*4"), list, 0, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ggtype, 2);
    EXPECT_EQ(list[0].codes.Rows(), 12u);
    EXPECT_EQ(list[1].ggtype, 3);
    EXPECT_EQ(AllRows(list[1].codes), (Rows{{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}));
    // Ticket order: the pairs of {0,1,2} first, then those of {0,1,3}, ...
    EXPECT_EQ(AllRows(list[0].codes)[0], (std::vector<int32_t>{0, 1}));
    // The pair {0,1} comes again as the first pair of the second ticket {0,1,3}. These copies are
    // separate bets, so they must not be merged.
    EXPECT_EQ(AllRows(list[0].codes)[3], (std::vector<int32_t>{0, 1}));
    std::map<std::vector<int32_t>, int> seen;
    for (const auto& row : AllRows(list[0].codes))
        ++seen[row];
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [row, times] : seen)
        EXPECT_EQ(times, 2);

    // A pass type outside the table adds nothing.
    PassTypeBets(QString(), QStringLiteral("0,1,2,3"), QStringLiteral("3*7"), list, 0, 0);
    EXPECT_EQ(list.size(), 2u);

    // Every pair of the hit set {0,1,2} wins, each copy of it once.
    TCombRows hits, won;
    CombinationRows(QStringLiteral("0,1,2"), 3, 2, hits);
    // The three pairs {0,1}, {0,2} and {1,2} each stand in two tickets, hence 6 winning rows.
    RowsInHitSet(hits, list[0].codes, won);
    EXPECT_EQ(won.Rows(), 6u);
}

TEST(PrizeRangeRows, BankerRangeBoundsTheBankersOfEveryTicket)
{
    TCombRows tickets;
    // The 3 is the ticket size, and the last two numbers limit the bankers in a ticket, here to
    // one or two.
    DanTuoCombinations(QStringLiteral("0,1,2"), QStringLiteral("3,4"), 3, 2, 1, tickets);
    // One banker with both others (3 tickets), two bankers with one other (3 x 2).
    ASSERT_EQ(tickets.Rows(), 9u);
    // Tickets with fewer bankers come first: rows 0 to 2 hold one banker, and row 3 is the first
    // with two.
    EXPECT_EQ(AllRows(tickets)[0], (std::vector<int32_t>{0, 3, 4}));
    EXPECT_EQ(AllRows(tickets)[3], (std::vector<int32_t>{0, 1, 3}));
    for (const auto& row : AllRows(tickets)) {
        const int bankers = int(std::count_if(row.begin(), row.end(), [](int p) { return p <= 2; }));
        EXPECT_TRUE(bankers == 1 || bankers == 2);
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));  // bankers first, then the others
    }
    // Only bankers, or only others.
    DanTuoCombinations(QStringLiteral("0,1,2"), QString(), 2, 3, 3, tickets);
    // With no other matches the range does not apply: it says 3, yet the C(3,2) = 3 pairs of
    // bankers are still returned.
    EXPECT_EQ(tickets.Rows(), 3u);
    DanTuoCombinations(QString(), QStringLiteral("3,4"), 2, 0, 0, tickets);
    EXPECT_EQ(AllRows(tickets), (Rows{{3, 4}}));
}

TEST(PrizeRangeRows, SpProductOfText)
{
    EXPECT_DOUBLE_EQ(SpProductOfText(QStringLiteral("1.85*2.1*3.05")), 1.85 * 2.1 * 3.05);
    EXPECT_DOUBLE_EQ(SpProductOfText(QStringLiteral("2.5")), 2.5);
    // One factor that cannot be read makes the whole product 0, instead of leaving the product of
    // the readable ones.
    EXPECT_EQ(SpProductOfText(QStringLiteral("1.5*x")), 0);
    EXPECT_EQ(SpProductOfText(QString()), 0);
}

// ---- ticket expansion ---------------------------------------------------------------------------

TEST(PrizeRangeTickets, StoredBetBecomesOneCharacterPerMatch)
{
    // A position without a pick becomes #, so match 1 stays visible as a gap, and the two picks of
    // match 0 give two tickets. In the next case the pairs give 2 + 1 + 2 tickets and the triple
    // 2, together 7.
    EXPECT_EQ(ExpandJcCodeToTickets(QStringLiteral("SPF|0=3/1,2=0|2*1"), 3, 1),
              (QStringList{QStringLiteral("3#0"), QStringLiteral("1#0")}));
    // Items sorted by position, multiple appended, every parlay size of the type.
    EXPECT_EQ(ExpandJcCodeToTickets(QStringLiteral("SPF|3=1,0=3,1=0/7|3*4"), 4, 5),
              (QStringList{QStringLiteral("30##:5"), QStringLiteral("37##:5"), QStringLiteral("3##1:5"),
                           QStringLiteral("#0#1:5"), QStringLiteral("#7#1:5"), QStringLiteral("30#1:5"),
                           QStringLiteral("37#1:5")}));
    // One fault rejects the whole code. In turn: a pass type outside the table, a position beyond
    // the three matches, a position given twice, a position that is no number, no pass type, and a
    // pick of two characters.
    for (const char* bad : {"SPF|0=3,2=0|3*7", "SPF|0=3,5=0|2*1", "SPF|0=3,0=1|2*1", "SPF|x=3,1=0|2*1",
                            "SPF|0=3,1=0", "SPF|0=3,1=31|2*1"})
        EXPECT_TRUE(ExpandJcCodeToTickets(QString::fromUtf8(bad), 3, 1).isEmpty()) << bad;
}

// ---- the calculator ----------------------------------------------------------------------------

TEST(PrizeRangeCalc, MatchObjectsCarryPicksSpsAndKinds)
{
    // One match of each kind: plain picks only, handicap picks only, and both mixed. They must
    // come back as asptype 0, 1 and 2.
    Selection sel;
    sel.Add({1.85, 3.2, 4.1, 3.6, 3.4, 1.9}, 1001);
    sel.Add({2.1, 3.0, 3.3, 4.0, 3.5, 1.6, 1}, 7003);
    sel.Add({1.5, 3.9, 5.0, 2.6, 3.3, 2.4}, 2010);
    TCalcTouZhuCode calc;
    sel.Fill(calc, {QStringLiteral("3/0"), QStringLiteral("5/4"), QStringLiteral("3/7")}, QStringLiteral("2*1"), 1,
             {true, false, false});
    const Json m = calc.GetMatchsMinMaxSp();
    ASSERT_EQ(m.size(), 3u);

    const Json& plain = m[0];
    // The order of the keys is checked too, which works because iterating a Json object follows
    // the order of insertion here and not the alphabet.
    std::vector<std::string> keys;
    for (auto it = plain.begin(); it != plain.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"index", "matchname", "host", "away", "lotlose", "sp3", "sp1", "sp0",
                                              "rqsp3", "rqsp1", "rqsp0", "msc", "mscrq", "dan", "mscd", "spfminsp",
                                              "spfmaxsp", "rqminsp", "rqmaxsp", "minsp", "maxsp", "asptype"}));
    EXPECT_EQ(Str(plain["matchname"]), QStringLiteral("周一001"));
    EXPECT_EQ(plain["msc"], "30");
    EXPECT_EQ(Str(plain["mscd"]), QStringLiteral("胜(1.85)负(4.10)"));
    EXPECT_EQ(plain["minsp"], 1.85);
    EXPECT_EQ(plain["maxsp"], 4.1);
    EXPECT_EQ(plain["asptype"], 0);
    EXPECT_EQ(plain["lotlose"], -1);

    const Json& rq = m[1];
    // Entries that do not apply are left out: dan for a match that is no banker, mscd for one
    // without plain picks. The numeric fields stay in place with 0, as spfminsp shows below.
    EXPECT_FALSE(rq.contains("dan"));
    EXPECT_FALSE(rq.contains("mscd"));
    // Handicap results have their own digits, 7, 5 and 4 for win, draw and loss, so a mixed pick
    // list stays unambiguous.
    EXPECT_EQ(rq["mscrq"], "54");
    EXPECT_EQ(Str(rq["mscdrq"]), QStringLiteral("平(3.50)负(1.60)"));
    EXPECT_EQ(rq["spfminsp"], 0.0);
    EXPECT_EQ(rq["minsp"], 1.6);
    EXPECT_EQ(rq["asptype"], 1);
    EXPECT_EQ(Str(rq["matchname"]), QStringLiteral("周日003"));

    EXPECT_EQ(m[2]["asptype"], 2);
    EXPECT_EQ(m[2]["minsp"], 1.5);
    // The largest single SP, not a sum: when both picks of this match win they pay 1.5 + 2.6 =
    // 4.1, which amaxsp holds instead.
    EXPECT_EQ(m[2]["maxsp"], 2.6);

    EXPECT_EQ(calc.SelCount, 3);
    EXPECT_EQ(calc.DanCount, 1);
    EXPECT_EQ(calc.TuoCount, 2);
    // No range was set, so the bounds come out as 1 and 1 for the single banker.
    EXPECT_EQ(calc.dansc, 1);
    EXPECT_EQ(calc.danec, 1);
    EXPECT_EQ(calc.strsdan, QStringLiteral("0"));
    EXPECT_EQ(calc.strstuo, QStringLiteral("1,2"));

    Json holder = Json::object();
    calc.TouzhuCalc(holder);
    EXPECT_EQ(holder["mstzfb"], m);
}

TEST(PrizeRangeCalc, MixedMatchPairsFollowTheSignOfTheHandicap)
{
    // Handicap -1, picks 3 and 7: largest pair (P3, H3); smallest positive pair (P3, 0).
    Selection sel;
    // One score decides both markets. A host win by two or more pays 1.5 + 2.6 = 4.1; a win by
    // exactly one is a handicap draw, which is not picked, and pays 1.5 alone.
    sel.Add({1.5, 3.9, 5.0, 2.6, 3.3, 2.4, -1});
    TCalcTouZhuCode calc;
    sel.Fill(calc, {QStringLiteral("3/7")}, QStringLiteral("单关"));
    calc.GetMatchsMinMaxSp();
    EXPECT_EQ(calc.spfmaxsphh[0], 1.5);
    EXPECT_EQ(calc.rqmaxsphh[0], 2.6);
    EXPECT_DOUBLE_EQ(calc.amaxsp[0], 4.1);
    EXPECT_EQ(calc.spfminsphh[0], 1.5);
    EXPECT_EQ(calc.rqminsphh[0], 0.0);
    EXPECT_EQ(calc.aminsp[0], 1.5);
    const Json r = calc.CalcHitCodes();
    ASSERT_EQ(r.size(), 1u);
    const Json& d = r[0]["hitdetail"][0];
    // A mixed match gets one line per winning SP. The smallest case has no handicap part, so the
    // zero SP produces no line.
    EXPECT_EQ(d["mindis"], Json::array({"1.5*2元=<font class=\"red\">3.00</font>"}));
    EXPECT_EQ(d["maxdis"], Json::array({"1.5*2元=<font class=\"red\">3.00</font>",
                                        "2.6*2元=<font class=\"red\">5.20</font>"}));
    // Both lines of the maximum belong to one bet, so the count is 1 while the prize is 4.1 x 2 =
    // 8.2.
    EXPECT_EQ(d["zjcount"], 1);
    EXPECT_DOUBLE_EQ(r[0]["maxbonustotal"].get<double>(), 8.2);

    // Handicap +1, picks 0 and 5 (away win, handicap draw): only (P0, H1) pairs them.
    Selection plus;
    // An away win by one goal is a handicap draw at +1 and pays 5.0 + 3.3 = 8.3; a higher away win
    // pays 5.0 alone.
    plus.Add({1.5, 3.9, 5.0, 2.6, 3.3, 2.4, 1});
    TCalcTouZhuCode calc2;
    plus.Fill(calc2, {QStringLiteral("0/5")}, QStringLiteral("1*1"));
    calc2.GetMatchsMinMaxSp();
    EXPECT_DOUBLE_EQ(calc2.amaxsp[0], 8.3);
    EXPECT_EQ(calc2.spfmaxsphh[0], 5.0);
    EXPECT_EQ(calc2.rqmaxsphh[0], 3.3);
    // The smaller SP 3.3 is not the minimum, because the handicap draw needs an away win by one,
    // which pays the 5.0 as well.
    EXPECT_EQ(calc2.aminsp[0], 5.0);  // (P0, H0) with H0 not picked is the smallest positive pair
    EXPECT_EQ(calc2.rqminsphh[0], 0.0);
}

TEST(PrizeRangeCalc, LinesShowTheSpsTheStakeAndThePrize)
{
    Selection sel;
    sel.Add({1.85, 3.2, 4.1, 0, 0, 0});
    sel.Add({2.1, 3.0, 3.3, 0, 0, 0});
    struct Case {
        int multiple;
        const char* line;
    };
    // The multiple appears in the line only when it is above 1. The prize is 1.85 x 2.1 = 3.885
    // times 2 yuan, 7.77, and three times that is 23.31.
    for (const Case& c : {Case{1, "1.85*2.1*2元=<font class=\"red\">7.77</font>"},
                          Case{3, "1.85*2.1*3倍*2元=<font class=\"red\">23.31</font>"},
                          Case{5, "1.85*2.1*5倍*2元=<font class=\"red\">38.85</font>"}}) {
        TCalcTouZhuCode calc;
        sel.Fill(calc, {QStringLiteral("3"), QStringLiteral("3")}, QStringLiteral("2*1"), c.multiple);
        const Json r = calc.CalcHitCodes();  // runs the match pass itself
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0]["hitdetail"][0]["maxdis"], Json::array({c.line})) << c.multiple;
        EXPECT_NEAR(r[0]["maxbonustotal"].get<double>(), 1.85 * 2.1 * c.multiple * 2, 1e-9);
    }
}

TEST(PrizeRangeCalc, ThreeStarFourOnFourMatchesByHits)
{
    Selection sel;
    for (double sp : {1.2, 2.0, 3.0, 4.0})
        sel.Add({sp, 3.1, 3.2, 0, 0, 0});
    TCalcTouZhuCode calc;
    sel.Fill(calc, {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
             QStringLiteral("3*4"));
    calc.GetMatchsMinMaxSp();
    // The order for the minimum runs by rising smallest value and that for the maximum by falling
    // largest value, so the first h positions of each are the best choice for h hits.
    EXPECT_EQ(calc.strmintuo, QStringLiteral("0,1,2,3"));
    EXPECT_EQ(calc.strmaxtuo, QStringLiteral("3,2,1,0"));
    const Json r = calc.CalcHitCodes();
    ASSERT_EQ(r.size(), 3u);
    auto counts = [&](size_t i) {
        std::vector<int> c;
        for (const Json& d : r[i]["hitdetail"])
            c.push_back(d["zjcount"].get<int>());
        return c;
    };
    EXPECT_EQ(r[0]["hitnum"], 4);
    EXPECT_EQ(counts(0), (std::vector<int>{12, 4}));
    EXPECT_EQ(r[1]["hitnum"], 3);
    // Three hits contain 3 pairs, each in two tickets, and one triple.
    EXPECT_EQ(counts(1), (std::vector<int>{6, 1}));
    EXPECT_EQ(r[2]["hitnum"], 2);
    // Two hits complete one pair, again in two tickets, and no triple, so the entry for size 3 is
    // absent.
    EXPECT_EQ(counts(2), (std::vector<int>{2}));
    // Two hits: the smallest pair {1.2, 2.0} twice, the largest {4.0, 3.0} twice.
    EXPECT_NEAR(r[2]["minbonustotal"].get<double>(), 2 * 1.2 * 2.0 * 2, 1e-9);
    EXPECT_NEAR(r[2]["maxbonustotal"].get<double>(), 2 * 4.0 * 3.0 * 2, 1e-9);
    // The factors appear by match position, 3 before 4, although the order for the maximum starts
    // with the 4. The line covers one of the two copies, so the total is 48.
    EXPECT_EQ(r[2]["hitdetail"][0]["maxdis"][0], "3*4*2元=<font class=\"red\">24.00</font>");

    std::vector<std::string> keys;
    for (auto it = r[0].begin(); it != r[0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"hitnum", "hitdetail", "minbonustotal", "maxbonustotal"}));
    keys.clear();
    for (auto it = r[0]["hitdetail"][0].begin(); it != r[0]["hitdetail"][0].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ggtype", "zjcount", "minbonus", "maxbonus", "mindis", "maxdis"}));
}

TEST(PrizeRangeCalc, BankersHitFirstAndTheirRangeShapesTheTickets)
{
    Selection sel;
    for (double sp : {1.2, 2.0, 3.0, 4.0})
        sel.Add({sp, 3.1, 3.2, 0, 0, 0});
    TCalcTouZhuCode calc;
    // Bankers 2 and 3, each ticket takes both of them and one other: {0,2,3} and {1,2,3}.
    sel.Fill(calc, {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
             QStringLiteral("3*1"), 1, {false, false, true, true});
    const Json r = calc.CalcHitCodes();
    // CalcHitCodes runs the match pass first, so these orders are filled without a separate call.
    EXPECT_EQ(calc.strmindan, QStringLiteral("2,3"));
    EXPECT_EQ(calc.strmaxtuo, QStringLiteral("1,0"));
    // Three hits are the two bankers and the smallest (largest) other.
    ASSERT_EQ(r.size(), 2u);
    // Tickets of three matches cannot win with two hits, so the list ends at 3 hits.
    EXPECT_EQ(r[1]["hitnum"], 3);
    EXPECT_NEAR(r[1]["minbonustotal"].get<double>(), 3.0 * 4.0 * 1.2 * 2, 1e-9);
    EXPECT_NEAR(r[1]["maxbonustotal"].get<double>(), 3.0 * 4.0 * 2.0 * 2, 1e-9);

    // The user's range 1..1 of the two bankers.
    TCalcTouZhuCode one;
    sel.Fill(one, {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")},
             QStringLiteral("2*1"), 1, {false, false, true, true});
    // The range has to be set before CalcHitCodes, which builds the tickets from it. With exactly
    // one banker per ticket the pair {2,3} is excluded, leaving 2 x 2 = 4.
    one.Dans = one.Dane = 1;
    const Json r1 = one.CalcHitCodes();
    ASSERT_FALSE(r1.empty());
    EXPECT_EQ(r1[0]["hitdetail"][0]["zjcount"], 4);  // {2,0} {2,1} {3,0} {3,1}
}

TEST(PrizeRangeCalc, OrdersLetTheValueDecideAndTheKindBreakTies)
{
    Selection sel;
    sel.Add({2.0, 3.0, 3.0, 0, 0, 0});           // 0: single, value 2.0
    // At -1 the picks 3 and 5 pay together when the host wins by one goal, 2.0 + 3.0 = 5.0; a
    // higher win pays 2.0 alone. This puts the match level with match 0 at the minimum and with
    // match 3 at the maximum.
    sel.Add({2.0, 3.0, 3.0, 9.0, 3.0, 3.0, -1});  // 1: mixed 3/5: pairs (2, 0)... min 2.0, max (P3, H1) 5.0
    sel.Add({1.4, 3.0, 3.0, 9.0, 3.0, 3.0, -1});  // 2: mixed 3/7: min 1.4, max 10.4
    sel.Add({5.0, 3.0, 3.0, 0, 0, 0});           // 3: single, value 5.0
    TCalcTouZhuCode calc;
    sel.Fill(calc, {QStringLiteral("3"), QStringLiteral("3/5"), QStringLiteral("3/7"), QStringLiteral("3")},
             QStringLiteral("2*1"));
    calc.GetMatchsMinMaxSp();
    EXPECT_DOUBLE_EQ(calc.aminsp[1], 2.0);
    EXPECT_DOUBLE_EQ(calc.amaxsp[1], 5.0);
    // Minimum: the mixed 1.4 before the single 2.0; at 2.0 the single before the mixed.
    EXPECT_EQ(calc.strmintuo, QStringLiteral("2,0,1,3"));
    // Maximum: 10.4, then 5.0 twice with the mixed first, then 2.0.
    EXPECT_EQ(calc.strmaxtuo, QStringLiteral("2,1,3,0"));
}

// ---- brute force: every choice of the matches that hit and of their results ------------------------------------------------

struct BruteMatch {
    // The picks are kept as flags in the order of the SPs, so the reference calculation does not
    // depend on any bet text.
    MatchSpec sp;
    bool plain[3];  // 3, 1, 0
    bool rq[3];     // 7, 5, 4
};

// The winning SPs of one match for a goal difference (host minus away), summed; 0 for a miss.
double WinningSum(const BruteMatch& m, int diff)
{
    // Outcomes are indices 0, 1 and 2 for win, draw and loss. A difference of 1 with handicap -1
    // is a plain win and a handicap draw, so the result is sp3 + rq1 when both are picked.
    const int plainOutcome = diff > 0 ? 0 : diff == 0 ? 1 : 2;
    const int adjusted = diff + m.sp.handicap;
    const int rqOutcome = adjusted > 0 ? 0 : adjusted == 0 ? 1 : 2;
    const double psp[3] = {m.sp.sp3, m.sp.sp1, m.sp.sp0};
    const double hsp[3] = {m.sp.rq3, m.sp.rq1, m.sp.rq0};
    return (m.plain[plainOutcome] ? psp[plainOutcome] : 0) + (m.rq[rqOutcome] ? hsp[rqOutcome] : 0);
}

TEST(PrizeRangeCalc, MinimumAndMaximumMatchEveryChoiceOfHitsAndResults)
{
    struct PassType {
        const char* text;
        int M;
    };
    const std::vector<PassType> passes = {{"单关", 1}, {"2*1", 2}, {"3*1", 3}, {"3*3", 3}, {"3*4", 3},
                                          {"4*1", 4},  {"4*5", 4}, {"4*11", 4}, {"5*26", 5}, {"5*10", 5}};
    // A fixed seed repeats the same rounds on each run. The standard does not fix the values of
    // uniform_real_distribution, so another library may produce other SPs.
    std::mt19937 rng(20261216);
    auto sp = [&rng] { return std::round(std::uniform_real_distribution<double>(1.05, 9.0)(rng) * 100) / 100; };
    // With a handicap of 1 or -1 these five differences reach each possible pair of plain and
    // handicap result; larger ones would only repeat them.
    const int diffs[] = {-2, -1, 0, 1, 2};

    for (int round = 0; round < 60; ++round) {
        const int n = 2 + int(rng() % 4);  // 2..5 matches
        Selection sel;
        std::vector<BruteMatch> matches;
        QStringList picks;
        for (int i = 0; i < n; ++i) {
            BruteMatch m{{sp(), sp(), sp(), sp(), sp(), sp(), (rng() % 2) ? 1 : -1}, {}, {}};
            const int kind = int(rng() % 3);  // plain, handicap, mixed
            QStringList p;
            // Draws again until something is picked, and for a mixed match until both markets have
            // a pick.
            do {
                p.clear();
                for (int j = 0; j < 3; ++j) {
                    m.plain[j] = kind != 1 && rng() % 2;
                    m.rq[j] = kind != 0 && rng() % 2;
                    if (m.plain[j])
                        p << QString(QChar(u"310"[j]));
                    if (m.rq[j])
                        p << QString(QChar(u"754"[j]));
                }
            } while (p.isEmpty() || (kind == 2 && !(std::count(m.plain, m.plain + 3, true) &&
                                                     std::count(m.rq, m.rq + 3, true))));
            sel.Add(m.sp);
            matches.push_back(m);
            picks << p.join(u'/');
        }
        QStringList types;
        for (const PassType& p : passes)
            if (p.M <= n && rng() % 3 == 0)
                types << QString::fromUtf8(p.text);
        // There are at least two matches in each round, so this fallback fits.
        if (types.isEmpty())
            types << QStringLiteral("2*1");
        const int multiple = 1 + int(rng() % 3);

        // The bets, built here from the table: every ticket of M matches, every parlay of it.
        std::vector<uint32_t> bets;
        for (const QString& t : types) {
            std::vector<int> sizes;
            ASSERT_TRUE(ParlaySubSizes(t, sizes));
            const int M = t == QStringLiteral("单关") ? 1 : t.section(u'*', 0, 0).toInt();
            // A ticket is a bit mask with one bit per match, and only masks with exactly M bits
            // are used.
            for (uint32_t ticket = 0; ticket < (1u << n); ++ticket) {
                if (__builtin_popcount(ticket) != M)
                    continue;
                // Walks through all subsets of the ticket: 101 gives 101, 100, 001 and 000. The
                // loop has to stop at 0, because the next step would start again at the full
                // ticket. A bet found in two tickets is stored twice, as it is paid twice.
                for (uint32_t bet = ticket;; bet = (bet - 1) & ticket) {
                    if (std::find(sizes.begin(), sizes.end(), __builtin_popcount(bet)) != sizes.end())
                        bets.push_back(bet);
                    if (bet == 0)
                        break;
                }
            }
        }

        // A real prize is never negative, so hi stays at -1 exactly when no combination of results
        // gives that number of hits.
        std::vector<double> lo(size_t(n) + 1, std::numeric_limits<double>::infinity()), hi(size_t(n) + 1, -1);
        // Any match may miss (void, or a result outside its picks); a hit takes one of its results.
        const int results = int(std::pow(6, n));
        // Each match is one digit in base 6: 0 is a miss, 1 to 5 choose a goal difference. With
        // two matches code 8 has the digits 2 and 1, that is the differences -1 and -2. Five
        // matches make 7776 codes.
        for (int code = 0; code < results; ++code) {
            std::vector<double> win(static_cast<size_t>(n));
            int hits = 0;
            for (int i = 0, c = code; i < n; ++i, c /= 6) {
                win[size_t(i)] = c % 6 == 0 ? 0 : WinningSum(matches[size_t(i)], diffs[c % 6 - 1]);
                // A result outside the picks has the sum 0 and so counts as a miss as well.
                hits += win[size_t(i)] > 0;
            }
            double prize = 0;
            for (uint32_t bet : bets) {
                // A missed match contributes the factor 0, which cancels the bet without a
                // separate test.
                double product = 1;
                for (int i = 0; i < n; ++i)
                    if (bet & (1u << i))
                        product *= win[size_t(i)];
                prize += product * multiple * 2;
            }
            lo[size_t(hits)] = std::min(lo[size_t(hits)], prize);
            hi[size_t(hits)] = std::max(hi[size_t(hits)], prize);
        }

        TCalcTouZhuCode calc;
        sel.Fill(calc, picks, types.join(u','), multiple);
        calc.GetMatchsMinMaxSp();
        const Json r = calc.CalcHitCodes();
        const QString where = QStringLiteral("round %1: %2 on %3").arg(round).arg(types.join(u',')).arg(picks.join(u' '));
        std::map<int, const Json*> byHits;
        for (const Json& e : r)
            byHits[e["hitnum"].get<int>()] = &e;
        for (int h = 0; h <= n; ++h) {
            if (hi[size_t(h)] < 0)
                continue;  // no result gives exactly h hits
            auto it = byHits.find(h);
            if (it == byHits.end()) {
                // An entry may be absent only if even the best results for that number of hits win
                // nothing.
                EXPECT_EQ(hi[size_t(h)], 0) << where.toStdString() << " hits " << h;
                continue;
            }
            const Json& e = *it->second;
            EXPECT_NEAR(e["minbonustotal"].get<double>(), lo[size_t(h)], 1e-9 * lo[size_t(h)])
                << where.toStdString() << " hits " << h;
            EXPECT_NEAR(e["maxbonustotal"].get<double>(), hi[size_t(h)], 1e-9 * hi[size_t(h)])
                << where.toStdString() << " hits " << h;
            // The lines add up to the totals.
            double sum = 0;
            size_t lines = 0;
            for (const Json& d : e["hitdetail"])
                for (const Json& line : d["mindis"]) {
                    // Takes the amount between the font tags: the text after the first > and
                    // before the next <, for example 7.77.
                    sum += Str(line).section(u'>', 1).section(u'<', 0, 0).toDouble();
                    ++lines;
                }
            // Each line is rounded to two decimals and may be off by 0.005, so the tolerance grows
            // with the number of lines.
            EXPECT_NEAR(sum, e["minbonustotal"].get<double>(), 0.005 * double(lines) + 1e-9);
        }
    }
}

}  // namespace
