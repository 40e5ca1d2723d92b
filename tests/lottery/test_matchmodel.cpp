// Prize, probability and hit rules of the match model, and the code-byte routines.
#include "lottery/uDcList.h"
#include "lottery/uJcList.h"
#include "lottery/uR9List.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// The members run win, draw, loss, but the items' arrays are indexed by the outcome byte (3, 1, 0,
// with slot 2 idle). A braced array such as {6.0, 3.0, 0, 2.0} therefore reads in the reverse
// order.
struct Sp {
    double s3, s1, s0;
};

// A list of matches with the given plain SPs (and odds 2/3/6 so that the odds flags are clear).
template <typename Items>
void Fill(Items& items, const std::vector<Sp>& sps)
{
    // Matches are appended, so repeated calls make a longer list. The odds 2, 3 and 6 have
    // inverses that add up to exactly 1/2 + 1/3 + 1/6 = 1, which gives the outcome probabilities
    // 0.5, 1/3 and 1/6 used further down.
    for (const Sp& sp : sps) {
        auto* it = items.AddItem();
        it->SP[3] = sp.s3;
        it->SP[1] = sp.s1;
        it->SP[0] = sp.s0;
        it->PL[3] = 2.0;
        it->PL[1] = 3.0;
        it->PL[0] = 6.0;
        it->SetKjRes(QString());  // runs Calc, as a load does
    }
}

TCode Code(const QString& text)
{
    return *StrToCode(text, int(text.size()));
}

const double kExact10000 = 10000 / 1.3;  // times 1.3 is exactly 10000 in double
}

// The prize is the product of the picked SPs times 1.3, and a result over 10000 is cut to 80
// percent. The cut applies to the whole sum, so a prize just over 10000 drops to about 8000. A
// product that is still 1 pays 0, which covers both no pick and SPs of 1.0. In the case with a
// zero in the middle the pick is "3" with SP 5 and the zero is the draw's: any missing SP ends the
// product at that match, and the 7 after it is not counted.
TEST(DcBonus, PrizeRulesAtTheirEdges)
{
    struct Case {
        const char* name;
        std::vector<Sp> sps;
        const char* code;
        double prize;
    };
    // The next double after the exact value, to pin the comparison as strictly greater than 10000.
    const double above = std::nextafter(kExact10000, 1e9);
    const Case cases[] = {
        {"no pick", {{2, 3, 4}, {2, 3, 4}}, "##", 0},
        {"all SPs 1.0", {{1, 1, 1}, {1, 1, 1}}, "31", 0},
        {"two picks", {{2, 3, 4}, {5, 3, 6}}, "31", 2.0 * 3.0 * 1.3},
        {"away and draw bytes", {{2, 3, 4}, {5, 3, 6}}, "01", 4.0 * 3.0 * 1.3},
        {"exactly 10000 stays", {{kExact10000, 1, 1}}, "3", 10000},
        {"just above 10000 is reduced", {{above, 1, 1}}, "3", above * 1.3 * 0.8},
        {"12000 becomes 9600", {{12000 / 1.3, 1, 1}}, "3", 9600},
        {"zero SP in the middle keeps the product before it", {{2, 3, 4}, {5, 0, 6}, {7, 8, 9}}, "333", 2 * 1.3},
        {"zero SP first gives 0", {{0, 3, 4}, {5, 3, 6}}, "33", 0},
        {"other bytes leave the product", {{2, 3, 4}, {5, 3, 6}}, "37", 2 * 1.3},
    };
    for (const Case& c : cases) {
        TDcItems items;
        Fill(items, c.sps);
        EXPECT_NEAR(items.DcBonus(Code(QString::fromLatin1(c.code))), c.prize, 1e-9) << c.name;
    }
}

// The factor here is 2 instead of 1.3, so 1.85 x 2.10 x 2 = 7.77. Bytes 7, 5 and 4 read RQSP slots
// 3, 1 and 0. A match without plain SPs ends the product even for a handicap pick whose own SP is
// there: "373" keeps the first 2 and pays 2 x 2.
TEST(DcBonus, JingcaiCountsHandicapPicks)
{
    struct Case {
        const char* name;
        std::vector<Sp> sps;
        Sp rq;
        const char* code;
        double prize;
    };
    const Case cases[] = {
        {"handicap 7 at 1.85 and plain 3 at 2.10", {{3, 3, 3}, {2.10, 3, 3}}, {1.85, 3.1, 4.2}, "73", 7.77},
        {"handicap 5 and 4", {{2, 3, 4}, {2, 3, 4}}, {1.5, 3.5, 4.5}, "54", 3.5 * 4.5 * 2},
        {"exactly 10000 stays", {{50, 1, 1}, {100, 1, 1}}, {1, 1, 1}, "33", 10000},
        {"12000 becomes 9600", {{60, 1, 1}, {100, 1, 1}}, {1, 1, 1}, "33", 9600},
        {"a handicap pick on a match without plain SP stops", {{2, 3, 4}, {0, 0, 0}, {5, 5, 5}}, {1.5, 3.5, 4.5}, "373", 2 * 2},
        {"bytes 2, 6 and # add nothing", {{2, 3, 4}, {2, 3, 4}, {2, 3, 4}}, {1.5, 3.5, 4.5}, "26#", 0},
    };
    for (const Case& c : cases) {
        TJcItems items;
        Fill(items, c.sps);
        for (int i = 0; i < items.Count(); ++i)
            items.Items(i)->RQSP = {c.rq.s0, c.rq.s1, 0, c.rq.s3};
        EXPECT_NEAR(items.DcBonus(Code(QString::fromLatin1(c.code))), c.prize, 1e-9) << c.name;
    }
}

// A score pick takes two characters and a "#" one, so "21#11" splits into 21, # and 11 over three
// matches. The two characters name the JSON key, and the value may be a number or numeric text. A
// missing score makes the whole prize 0; it does not keep the product before it as DcBonus does.
TEST(DcBonus, ScoreCodesReadTheScoreSps)
{
    TDcItems items;
    Fill(items, {{2, 3, 4}, {2, 3, 4}, {2, 3, 4}});
    items.Items(0)->json = std::make_shared<const Json>(Json{{"cbf_s21", 8.5}, {"cbf_s3", 60}});
    items.Items(1)->json = std::make_shared<const Json>(Json::object());
    items.Items(2)->json = std::make_shared<const Json>(Json{{"cbf_s11", "6.5"}});

    EXPECT_NEAR(items.DcBonusCBF("21#11"), 8.5 * 6.5 * 1.3, 1e-9);  // "#" passes match 1
    EXPECT_NEAR(items.DcBonusCBF("3A"), 60 * 1.3, 1e-9);   // "3A" reads "cbf_s3"
    EXPECT_EQ(items.DcBonusCBF("###"), 0);                  // no pick
    EXPECT_EQ(items.DcBonusCBF("2100"), 0);                 // a missing SP reads 0
    EXPECT_EQ(items.DcBonusCBF("21#1110"), 0);              // beyond the last match: no SP
}

// One match more than a code can hold. Every byte of the code is a real pick, so the zeros come
// from the refusal and not from an empty ticket.
TEST(DcBonus, ListsBeyondTheCodeBufferAreRefused)
{
    TDcItems items;
    for (int i = 0; i < MaxCodeLen + 1; ++i)
        Fill(items, {{2, 3, 4}});
    TCode code;
    code.fill(3);
    EXPECT_EQ(items.DcBonus(code), 0);
    EXPECT_EQ(items.BetProbability(code), 0);
    TJcItems jc;
    for (int i = 0; i < MaxCodeLen + 1; ++i)
        Fill(jc, {{2, 3, 4}});
    EXPECT_EQ(jc.DcBonus(code), 0);
}

// MatchEnd() does not tell whether a result is present: it is false on a new item and after "3",
// and true once an empty text is set. The empty text also leaves Results at its last value, so
// Results alone cannot show that a result was withdrawn. "-1" marks a void match, shown as "*".
TEST(MatchItem, ResultTexts)
{
    TDcItem it;
    EXPECT_FALSE(it.MatchEnd());
    it.SetKjRes("3");
    EXPECT_EQ(it.Results, 3);
    EXPECT_FALSE(it.MatchEnd());
    it.SetKjRes("");
    EXPECT_TRUE(it.MatchEnd());
    EXPECT_EQ(it.Results, 3);  // unchanged while there is no result
    it.SetKjRes("-1");
    EXPECT_EQ(it.KjRes(), "*");
    EXPECT_EQ(it.Results, CodeByteVoid);

    TJcItem jc;
    jc.SetRqKjRes("0");
    EXPECT_EQ(jc.RqResults, 0);
    jc.SetRqKjRes("1");
    EXPECT_EQ(jc.RqResults, 1);
    jc.SetRqKjRes("");
    EXPECT_EQ(jc.RqResults, 1);
    jc.SetRqKjRes("-1");
    EXPECT_EQ(jc.RqKjRes(), "*");
    EXPECT_EQ(jc.RqResults, CodeByteVoid);
    EXPECT_FALSE(jc.MatchEnd());  // the handicap result does not touch it
}

// GL is the inverse odds divided by their sum, ZB is SP times GL, and ZBR is ZB times GL: for the
// win 1.9 x 0.5 = 0.95 and 0.95 x 0.5 = 0.475. A byte that is no plain outcome has probability
// 1.0, so it leaves a product unchanged.
TEST(MatchItem, CalcFromOdds)
{
    TDcItem it;
    it.PL = {6.0, 3.0, 0, 2.0};
    it.SP = {5.5, 3.2, 0, 1.9};
    it.Calc();
    EXPECT_NEAR(it.fTotalProb, 1.0, 1e-12);
    EXPECT_NEAR(it.GL[3], 0.5, 1e-12);
    EXPECT_NEAR(it.GL[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(it.GL[0], 1.0 / 6, 1e-12);
    EXPECT_NEAR(it.ZB[3], 0.95, 1e-12);
    EXPECT_NEAR(it.ZBR[3], 0.475, 1e-12);
    EXPECT_NEAR(it.GetBetP(1), 1.0 / 3, 1e-12);
    EXPECT_EQ(it.GetBetP(7), 1.0);

    // An odds value of exactly 0 sets the flags and keeps the values.
    it.PL[1] = 0;
    // Calc() does not clear GL when odds are missing, so the old 0.5 is still there. Readers must
    // look at the flags before using the values.
    it.Calc();
    EXPECT_TRUE(it.ZeroPl);
    EXPECT_TRUE(it.ZeroPlSP);
    EXPECT_FALSE(it.ZeroSp);
    EXPECT_NEAR(it.GL[3], 0.5, 1e-12);

    // This type has two outcomes: the zeros in the draw slot raise no flag, and the draw counts as
    // no pick, with probability 1.0.
    TDcSfItem sf;
    sf.PL = {2.0, 0, 0, 2.0};
    sf.SP = {1.8, 0, 0, 1.9};
    sf.Calc();
    EXPECT_FALSE(sf.ZeroPlSP);
    EXPECT_NEAR(sf.GL[3], 0.5, 1e-12);
    EXPECT_EQ(sf.GL[1], 0);
    EXPECT_EQ(sf.GetBetP(1), 1.0);
}

// At a handicap of -1 the plain win and the handicap loss together cover every result once: GL[0]
// is draw plus loss, 1/3 + 1/6 = 0.5. Slot 3 then takes the plain SP 1.9 and slot 0 the handicap
// SP 1.6. At +1 the sides swap: the handicap win covers win and draw, and slot 0 is the plain
// loss.
TEST(MatchItem, CalcHHTwoWayView)
{
    TJcItem it;
    it.PL = {6.0, 3.0, 0, 2.0};
    it.SP = {5.5, 3.2, 0, 1.9};
    it.RQSP = {1.6, 3.3, 0, 4.1};
    it.lotlose = -1;
    it.CalcHH();
    EXPECT_NEAR(it.GL[3], 0.5, 1e-12);
    EXPECT_NEAR(it.GL[0], 0.5, 1e-12);
    EXPECT_EQ(it.GL[1], 0);
    EXPECT_EQ(it.ZHSP[3], 1.9);
    EXPECT_EQ(it.ZHSP[0], 1.6);
    EXPECT_NEAR(it.ZB[3], 0.95, 1e-12);
    EXPECT_NEAR(it.ZB[0], 0.8, 1e-12);
    EXPECT_NEAR(it.GetBetPH(7), 0.5, 1e-12);
    EXPECT_NEAR(it.GetBetPH(4), 0.5, 1e-12);

    TJcItem plus;
    plus.PL = {6.0, 3.0, 0, 2.0};
    plus.SP = {5.5, 3.2, 0, 1.9};
    plus.RQSP = {1.6, 3.3, 0, 4.1};
    plus.lotlose = 1;
    plus.CalcHH();
    EXPECT_NEAR(plus.GL[3], 0.5 + 1.0 / 3, 1e-12);
    EXPECT_EQ(plus.ZHSP[3], 4.1);
    EXPECT_EQ(plus.ZHSP[0], 5.5);

    // Any other handicap: GL as Calc made it, ZB and ZBR 0.
    TJcItem two;
    two.PL = {6.0, 3.0, 0, 2.0};
    two.SP = {5.5, 3.2, 0, 1.9};
    two.lotlose = 2;
    // Calc() must come first here, because for this handicap CalcHH() makes no GL of its own and
    // only clears ZB and ZBR.
    two.Calc();
    two.CalcHH();
    EXPECT_NEAR(two.GL[3], 0.5, 1e-12);
    EXPECT_NEAR(two.GL[1], 1.0 / 3, 1e-12);
    EXPECT_EQ(two.ZB[3], 0);
    EXPECT_EQ(two.ZBR[0], 0);
}

// The value of the actual result is clamped to 0.7 and 2.0, so 0.5 gives 0.7 and 3.1 gives 2.0. A
// handicap other than 0 or a void result gives the neutral 1.0.
TEST(MatchItem, KjZbIsHeldBetween07And2)
{
    struct Case {
        uint8_t result;
        double zb;
        double lotlose;
        double expected;
    };
    const Case cases[] = {{3, 0.5, 0, 0.7}, {1, 3.1, 0, 2.0}, {0, 1.2, 0, 1.2}, {3, 3.1, -1, 1.0}, {42, 0.1, 0, 1.0}};
    for (const Case& c : cases) {
        TDcItem it;
        it.Results = c.result;
        // The void byte 42 would index past the four slots, so that case writes to the idle slot
        // 2.
        it.ZB[c.result < 4 ? c.result : 2] = c.zb;
        it.lotlose = c.lotlose;
        EXPECT_DOUBLE_EQ(it.KjZb(), c.expected) << int(c.result) << " " << c.zb;
    }
}

// The probability of a code is the product of its picks' GL, times the optional second argument: 2
// x 0.5 x 1/3 = 1/3. Match() searches by Index and returns null if none fits, while Items() takes
// a position and throws outside the list.
TEST(MatchItems, ProbabilityHitsAndTexts)
{
    TDcItems items;
    Fill(items, {{1.9, 3.2, 5.5}, {2.5, 3.0, 2.8}});
    items.Items(0)->Index = 4;
    items.Items(1)->Index = 9;
    items.Items(0)->id = 1001;
    items.Items(1)->id = 1002;
    EXPECT_NEAR(items.BetProbability(Code("31")), 0.5 * (1.0 / 3), 1e-12);
    EXPECT_NEAR(items.BetProbability(Code("31"), 2.0), 1.0 / 3, 1e-12);
    EXPECT_EQ(items.MatchID(), "4,9");
    EXPECT_EQ(items.Ids(), "1001,1002");
    EXPECT_EQ(items.SPs(), "1.9/3.2/5.5,2.5/3/2.8");
    EXPECT_EQ(items.Match(9), items.Items(1));
    EXPECT_EQ(items.Match(5), nullptr);
    EXPECT_THROW(items.Items(2), std::out_of_range);
    EXPECT_THROW(items.Items(-1), std::out_of_range);

    // Hits compare raw character codes with the results.
    items.CodeCount = 2;
    EXPECT_FALSE(items.CanHit());  // no results yet
    items.Items(0)->SetKjRes("3");
    items.Items(1)->SetKjRes("-1");
    ASSERT_TRUE(items.CanHit());
    int32_t hits = -1;
    // The characters have the codes 3 and 42, not the digit "3" (code 51), so "3*" does not win.
    // The one-character code is too short to win, and the repeated winner counts twice: 2 hits.
    const QString winner = QString(QChar(3)) + QChar(42);
    EXPECT_TRUE(items.Hit({winner, QStringLiteral("3*"), QString(QChar(3)), winner}, hits));
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(items.KjChip(), (TBinChipD{3, 42}));

    // One match without odds makes every probability 0.
    items.Items(1)->PL[1] = 0;
    // Calc() has to run for the zero odds to count: GL keeps its old values, and the flag it sets
    // is what turns the probability to 0.
    items.Items(1)->Calc();
    EXPECT_EQ(items.BetProbability(Code("31")), 0);

    TJcItems jc;
    Fill(jc, {{2, 3, 4}, {2, 3, 4}});
    // The thousands digit is the weekday, with 7 for Sunday, and the other three are the number
    // within the day.
    jc.Items(0)->Index = 3012;
    jc.Items(1)->Index = 7003;
    jc.Items(0)->RQSP = {1.5, 3.25, 0, 4};
    EXPECT_EQ(jc.MatchNames(), "周三012,周日003");
    EXPECT_EQ(jc.SPs(), "2/3/4/4/3.25/1.5,2/3/4/0/0/0");
}

// Load makes new items, so a later change to a source item's own fields does not reach the copy.
// The JSON is shared by pointer, though, and score stays behind.
TEST(MatchItems, LoadCopiesAndTypedAccess)
{
    TJcItems source;
    Fill(source, {{2, 3, 4}});
    TJcItem* s = source.Items(0);
    s->Index = 1001;
    s->RQSP = {1.5, 3.2, 0, 4.0};
    s->SetKjRes("1");
    s->SetRqKjRes("0");
    s->json = std::make_shared<const Json>(Json{{"dt_mk", "2026-01-01 10:00:00"}});
    s->score = "1:1";
    s->Spf_flag = 2;

    TJcItems copy;
    copy.Load(source);
    ASSERT_EQ(copy.Count(), 1);
    const TJcItem* c = copy.Items(0);
    EXPECT_NE(c, s);
    EXPECT_EQ(c->Index, 1001);
    EXPECT_EQ(c->Results, 1);
    EXPECT_EQ(c->RqResults, 0);
    EXPECT_EQ(c->RQSP[3], 4.0);
    EXPECT_EQ(c->Spf_flag, 2);   // the plays on sale, which the betting panel reads
    EXPECT_EQ(c->json, s->json);
    EXPECT_TRUE(c->score.isEmpty());  // not copied

    // The list can hold items of another type, and Items() checks the type on access: the foreign
    // TDcItem throws, while the one AddItem() made itself is returned.
    TR9Items r9;
    r9.AddItem(std::make_shared<TDcItem>());
    r9.AddItem();
    EXPECT_THROW(r9.Items(0), std::bad_cast);
    EXPECT_NE(r9.Items(1), nullptr);
}

// CodeCount matches that follow each other form a group if they kick off close together: a span of
// 20 minutes is taken, one of 50 is not. CodeCount must be set before the call, and each group
// receives it. Every call replaces the earlier groups, which is why the second leaves none.
TEST(MatchList, GroupingByKickOffWindows)
{
    auto items = [](std::initializer_list<const char*> times) {
        auto list = std::make_unique<TDcItems>();
        int n = 0;
        for (const char* t : times) {
            auto* it = list->AddItem();
            it->Index = ++n;
            it->MatchTime = QDateTime(QDate(2026, 3, 1), QTime::fromString(QString::fromLatin1(t), "HH:mm"));
        }
        return list;
    };
    TDcList list;
    list.CodeCount = 3;
    list.AddFormItems(*items({"10:00", "10:10", "10:20", "12:00"}));
    ASSERT_EQ(list.GroupCount(), 1);
    EXPECT_EQ(list.Items(0)->MatchID(), "1,2,3");
    EXPECT_EQ(list.Items(0)->CodeCount, 3);

    list.AddFormItems(*items({"10:00", "10:40", "10:50"}));
    EXPECT_EQ(list.GroupCount(), 0);

    // With a step of 1 every window is tried.
    list.SetAutoSkip(0);
    EXPECT_EQ(list.AutoSkip(), 1);
    list.SetAutoSkip(-2);
    EXPECT_EQ(list.AutoSkip(), 1);
    // Steps below 1 are held at 1, so the window moves one match at a time: 1,2,3 and then 2,3,4,
    // both within ten minutes.
    list.AddFormItems(*items({"10:00", "10:05", "10:10", "10:15"}));
    EXPECT_EQ(list.GroupCount(), 2);
    EXPECT_THROW(list.Items(2), std::out_of_range);
}

// A byte is the character code minus 48, so "A" gives 65 - 48 = 17; "#" is the exception with 99.
TEST(CodeBytes, Conversions)
{
    struct Case {
        QChar ch;
        uint8_t byte;
    };
    const Case cases[] = {{'0', 0}, {'1', 1}, {'3', 3}, {'4', 4}, {'7', 7}, {'#', 99}, {'A', 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(CodeCharToByte(c.ch), c.byte) << QString(c.ch).toStdString();
        EXPECT_EQ(CodeByteToChar(c.byte), c.ch) << int(c.byte);
    }
    // 42 - 48 is -6, which wraps to 250. The text "*" therefore does not turn into the void byte
    // 42; StrToBinChip, which takes character codes unchanged, is the way to get that.
    EXPECT_EQ(CodeCharToByte(QChar('*')), uint8_t('*' - 48 + 256));

    auto code = StrToCode("31#0", 4);
    EXPECT_EQ(CodeToStr(*code, 4), "31#0");
    EXPECT_EQ(CodeToStr(*code, 99).size(), MaxCodeLen);  // held to the buffer
    EXPECT_NO_THROW(StrToCode(QString(31, '3'), 31));
    EXPECT_THROW(StrToCode(QString(32, '3'), 32), std::length_error);
    EXPECT_EQ(StrToBinChip(QString(QChar(3)) + QChar(42)), (TBinChipD{3, 42}));
}

// Both ends of the range are included, and a reversed range counts nothing. Over 0 to 3 the 3
// agrees, 1 misses 0, "#" misses, and 0 meets the void 42, which any pick hits: 2 in all. A start
// of -5 is treated as 0.
TEST(CodeBytes, CountCodeHits)
{
    const auto code = StrToCode("31#0", 4);
    const TBinChipD results{3, 0, 1, 42};
    EXPECT_EQ(CountCodeHits(*code, results, 0, 3), 2);  // 3 hits, # never, void hits
    EXPECT_EQ(CountCodeHits(*code, results, 1, 2), 0);
    EXPECT_EQ(CountCodeHits(*code, results, 3, 1), 0);
    // Positions beyond the results or the code are not read.
    EXPECT_EQ(CountCodeHits(*code, results, 0, 40), 2);
    EXPECT_EQ(CountCodeHits(*code, TBinChipD{3}, -5, 3), 1);
}
