// The follow-up filter engine: the tests of one code and the local filter run against a
// one-by-one reference.
#include "lottery/CodeFilter.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <tuple>

namespace {

// Checks a filter that deletes lottery codes from a list when they miss the conditions set in a
// ReturnPMT. The one-code tests come first and pin CheckCountConditions, CheckHitConditions and
// CheckOddsRankConditions to hand-counted values; a true result means the code fails and would be
// deleted. The run tests then use those functions as the yardstick for FilterCodeList, mostly
// through ExpectRunMatchesReference, which filters two equal lists and compares codes, prizes and
// the number deleted. The last tests cover BuildFilterOrders, whose pick and odds texts are what
// the rank conditions read, position by position.
std::vector<uint8_t> Bytes(std::initializer_list<int> v)
{
    // The iterator constructor converts int to byte, so callers can write plain numbers; values
    // must lie in 0 to 255 or they wrap.
    return std::vector<uint8_t>(v.begin(), v.end());
}

// ---- the tests of one code ---------------------------------------------------------------------

TEST(FilterConditions, CountsSumsAndBreaks)
{
    // The expected values are counted by hand. For 3, 1, 0, 3 the sum is 3+1+0+3 = 7 and each step
    // changes the outcome, giving 3 breaks. In the last case 7 and 5 both differ from the
    // remembered 3, giving 2 breaks, while the 4 has nothing before it to break with; the sum
    // takes only the two 3s.
    struct Case {
        std::vector<uint8_t> code;
        int wins, draws, losses, sum, breaks;
    } cases[] = {
        {Bytes({3, 1, 0, 3}), 2, 1, 1, 7, 3},
        {Bytes({3, 3, 99, 3}), 3, 0, 0, 9, 0},
        {Bytes({99, 1, 1, 3}), 1, 2, 0, 5, 1},
        // Handicap outcomes break but are never remembered; nothing before the first 0, 1, 3.
        {Bytes({4, 3, 7, 3, 5}), 2, 0, 0, 6, 2},
    };
    using Field = std::tuple<bool ReturnPMT::*, int ReturnPMT::*, int ReturnPMT::*>;
    // The order must match the expected array below, since both are indexed by f.
    const Field fields[] = {
        {&ReturnPMT::boolS, &ReturnPMT::minS, &ReturnPMT::MaxS},
        {&ReturnPMT::boolP, &ReturnPMT::minP, &ReturnPMT::MaxP},
        {&ReturnPMT::boolF, &ReturnPMT::minF, &ReturnPMT::MaxF},
        {&ReturnPMT::boolSum, &ReturnPMT::minSum, &ReturnPMT::MaxSum},
        {&ReturnPMT::boolBPnt, &ReturnPMT::minBPnt, &ReturnPMT::MaxBPnt},
    };
    // Each condition is switched on alone in a fresh ReturnPMT, so a wrong result can only come
    // from that one count.
    for (const Case& c : cases) {
        const int expected[] = {c.wins, c.draws, c.losses, c.sum, c.breaks};
        for (int f = 0; f < 5; ++f) {
            const auto [on, lo, hi] = fields[f];
            ReturnPMT p;
            p.*on = true;
            // Both bounds equal to the count must pass, which shows that these bounds are
            // inclusive, unlike the prize bounds.
            p.*lo = p.*hi = expected[f];
            EXPECT_FALSE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
            p.*lo = expected[f] + 1;
            p.*hi = 99;
            EXPECT_TRUE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
            // For a count of 0 the upper bound becomes -1, which no count can meet, so the code
            // must fail here too.
            p.*lo = 0;
            p.*hi = expected[f] - 1;
            EXPECT_TRUE(CheckCountConditions(c.code.data(), int(c.code.size()), p, 0)) << "condition " << f;
        }
    }
}

TEST(FilterConditions, PrizeIsTruncatedAndBothBoundsAreStrict)
{
    ReturnPMT p;
    p.boolBonus = true;
    p.minBonus = 1;
    p.MaxBonus = 10000;
    const uint8_t code[] = {3, 1};
    // The fraction is dropped before comparing: 1.5 becomes 1, which is not above the minimum of
    // 1, so it fails. 9999.99 becomes 9999 and passes, while 10000 is not below the maximum.
    const std::pair<double, bool> cases[] = {{10000.0, true}, {9999.99, false}, {1.5, true}, {2.0, false}, {0, true}};
    for (const auto& [prize, fails] : cases)
        EXPECT_EQ(CheckCountConditions(code, 2, p, prize), fails) << prize;
    // With the flag off, the same prize of 10000 that failed above must pass, although the bounds
    // are still set.
    p.boolBonus = false;
    EXPECT_FALSE(CheckCountConditions(code, 2, p, 10000.0));
}

TEST(FilterConditions, HitMatchItems)
{
    // An item holds one entry per position and the allowed range of hits after the bar. An entry
    // may name several outcomes: "10" at the third position is hit by 1 or by 0, and "#" is hit by
    // nothing.
    const QString item = QStringLiteral("3,#,10|1-2;");
    const std::pair<std::vector<uint8_t>, bool> cases[] = {
        {Bytes({3, 1, 0}), false},   // 2 hits
        {Bytes({1, 1, 1}), false},   // 1 hit
        {Bytes({0, 3, 3}), true},    // none
    };
    for (const auto& [code, fails] : cases)
        EXPECT_EQ(CheckHitConditions(code.data(), 3, item), fails);

    // The 99 in the middle matters for the odd characters below: 0x93 less the character "0" is
    // 99, so a plain byte subtraction would count a hit there and break the 0-0 range. The last
    // check passes length 2, so the 0 at the third position is not read and the count stays at 1.
    const uint8_t code[] = {3, 99, 0};
    // Every item must hold; the first failing one decides.
    EXPECT_TRUE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|1-1;#,#,3|1-1;")));
    // Text after the last ";" is no item; a bound that is no number reads 0.
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("1,1,1|3-3")));
    // The range reads as 0-1 and the single hit lies inside it.
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|x-1;")));
    // The range reads as 2-0, which no count can meet, so the code fails.
    EXPECT_TRUE(CheckHitConditions(code, 3, QStringLiteral("3,#,#|2-y;")));
    // Characters other than digits never hit, whatever byte they might be taken for.
    EXPECT_FALSE(CheckHitConditions(code, 3, QStringLiteral("Z,\u0093,*|0-0;")));
    // Entries beyond the code's positions are ignored.
    EXPECT_FALSE(CheckHitConditions(code, 2, QStringLiteral("3,#,0|1-1;")));
}

TEST(FilterConditions, OddsOrder)
{
    // The odds are given for 3, 1 and 0 in that order, and the result lists the outcomes from the
    // lowest odds to the highest. Equal odds keep the order 3, 1, 0: 2.5, 2.5, 1.5 gives "031".
    const std::tuple<double, double, double, const char*> cases[] = {
        {1.5, 3.2, 5.0, "310"}, {2.0, 2.0005, 1.2, "031"}, {2.0, 2.0, 2.0, "310"}, {5.0, 3.2, 1.5, "013"},
        {3.2, 1.5, 5.0, "130"}, {1.5, 5.0, 3.2, "301"},    {5.0, 1.5, 3.2, "103"}, {2.5, 2.5, 1.5, "031"},
    };
    for (const auto& [o3, o1, o0, order] : cases)
        EXPECT_EQ(GetOddsOrder(o3, o1, o0), QLatin1String(order)) << o3 << " " << o1 << " " << o0;
}

TEST(FilterConditions, OddsAndPickRanks)
{
    const uint8_t code[] = {3, 1, 99, 0};
    // Character k of a text is compared with position k of the code. The first text gives the
    // outcome of the first rank at each position, the second text that of the second rank, and so
    // on.
    const QStringList odds = {QStringLiteral("3130"), QStringLiteral("1013"), QStringLiteral("0x01")};
    const QStringList picks = {QStringLiteral("3300"), QStringLiteral("1111"), QStringLiteral("0000")};
    ReturnPMT p;
    p.sp = true;
    p.msp = p.xsp = 2;   // three hits: positions 1, 2 and 4
    EXPECT_TRUE(CheckOddsRankConditions(code, 4, p, odds, picks));
    p.msp = p.xsp = 3;
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds, picks));
    p.mp = true;
    p.mmp = p.xmp = 0;   // "x" never matches; position 3 is not part of the code
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds, picks));
    // Without three odds texts the odds conditions are skipped, the pick conditions apply.
    p.msp = p.xsp = 0;
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, odds.mid(0, 2), picks));
    // The first pick text "3300" meets the code 3, 1, none, 0 at two positions; the second
    // position has 3 against 1.
    p.sx = true;
    p.msx = p.xsx = 2;   // positions 1 and 4
    EXPECT_FALSE(CheckOddsRankConditions(code, 4, p, {}, picks));
    p.mx = true;
    // Both bounds are 0, so the one hit of "0000" is enough to fail the code, even though the sx
    // condition still holds.
    p.mmx = 0;
    p.xmx = 0;
    EXPECT_TRUE(CheckOddsRankConditions(code, 4, p, {}, picks));   // the third pick hits at position 4
}

// ---- the run against a one-by-one reference ------------------------------------------------------

// Filters the list once with the run and once code by code, from the last code to the first,
// with the one-code tests; both must delete the same codes and keep the same prizes.
void ExpectRunMatchesReference(const QStringList& lines, const QStringList& prizes, int len, const ReturnPMT& p,
                               const QStringList& odds, const QStringList& picks, int32_t* deletedCount = nullptr)
{
    // Both lists are filled from the same texts, so a difference at the end can only come from the
    // filtering.
    TDcCode fast, reference;
    ASSERT_TRUE(fast.Fill(lines.join(QStringLiteral("\r\n")), prizes.join(QLatin1Char(','))));
    ASSERT_TRUE(reference.Fill(lines.join(QStringLiteral("\r\n")), prizes.join(QLatin1Char(','))));
    // The two lists stand on different pages, 2 here and 1 for the reference, so a run that looked
    // only at the shown page or depended on it would differ.
    fast.SetCurCodePage(2);
    const int32_t deleted = FilterCodeList(fast, p, odds, picks);

    reference.SetCurCodePage(1);
    int32_t refDeleted = 0;
    // Going from the end keeps the indices still to be visited valid, because deleting entry i
    // only moves the entries after it.
    for (int32_t i = reference.Count() - 1; i >= 0; --i) {
        const uint8_t* c = reference.Codes(i)->data();
        // CheckCountConditions drops the fraction itself, so doing it here as well changes no
        // result.
        const double bonus = std::trunc(reference.Bonus(i));
        // CheckHitConditions sees only the item text and not the flag, so boolHit has to be tested
        // here.
        if (CheckCountConditions(c, len, p, bonus) || CheckOddsRankConditions(c, len, p, odds, picks)
            || (p.boolHit && CheckHitConditions(c, len, p.CheckHit))) {
            reference.Delete2(i);
            ++refDeleted;
        }
    }
    ASSERT_EQ(deleted, refDeleted);
    if (deletedCount)
        *deletedCount = deleted;
    // The ASSERT macros leave only this helper, not the calling test. Callers therefore wrap the
    // call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(fast.Text(), reference.Text());
    // Prizes are held beside the codes, so they must shrink with them; a length or value that
    // differs means prizes have slipped to other codes.
    ASSERT_EQ(fast.FoBonus.size(), reference.FoBonus.size());
    for (size_t i = 0; i < fast.FoBonus.size(); ++i)
        ASSERT_EQ(fast.FoBonus[i], reference.FoBonus[i]);
}

TEST(FilterRun, MatchesAOneByOneReferenceOnRandomLists)
{
    // The seed is fixed, so a failing round comes back with the same standard library; the
    // distribution may give other numbers with another one.
    std::mt19937 rng(20261216);
    auto uni = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const char outcomes[] = "310";
    for (int round = 0; round < 60; ++round) {
        const int len = uni(3, 24);
        // Zero is included, so some rounds may run on an empty list.
        const int n = uni(0, 400);
        QStringList lines, prizes;
        for (int i = 0; i < n; ++i) {
            QString code;
            for (int k = 0; k < len; ++k)
                code += uni(0, 9) == 0 ? QLatin1Char('#') : QLatin1Char(outcomes[uni(0, 2)]);
            lines << code;
            prizes << QString::number(uni(0, 3000000) / 100.0, 'f', 2);
        }
        ReturnPMT p;
        // Switches a condition on in about one case of three. The bounds are filled in either way,
        // so a condition that is off still carries bounds that must be ignored. The upper bound is
        // never below the lower one and may be one above the highest possible count.
        auto range = [&](bool& on, int& lo, int& hi, int top) {
            on = uni(0, 2) == 0;
            lo = uni(0, top);
            hi = uni(lo, top + 1);
        };
        range(p.boolS, p.minS, p.MaxS, len);
        range(p.boolP, p.minP, p.MaxP, len);
        range(p.boolF, p.minF, p.MaxF, len);
        // The highest sum is a 3 at every position, hence three times the length.
        range(p.boolSum, p.minSum, p.MaxSum, 3 * len);
        range(p.boolBPnt, p.minBPnt, p.MaxBPnt, len);
        range(p.boolBonus, p.minBonus, p.MaxBonus, 30000);
        range(p.sp, p.msp, p.xsp, len);
        range(p.cp, p.mcp, p.xcp, len);
        range(p.mp, p.mmp, p.xmp, len);
        range(p.sx, p.msx, p.xsx, len);
        range(p.cx, p.mcx, p.xcx, len);
        range(p.mx, p.mmx, p.xmx, len);
        p.boolHit = uni(0, 1) == 0;
        // Items are added even when boolHit is off, so the run must obey the flag and not merely
        // the presence of text.
        for (int items = uni(0, 3); items > 0; --items) {
            QStringList entries;
            for (int k = 0; k < len; ++k) {
                // About a quarter of the entries hit nothing, a quarter accept two outcomes and
                // the rest accept one.
                const int kind = uni(0, 3);
                entries << (kind == 0 ? QStringLiteral("#") : kind == 1 ? QStringLiteral("31") : QString(QLatin1Char(outcomes[uni(0, 2)])));
            }
            const int lo = uni(0, len / 2);
            p.CheckHit += entries.join(QLatin1Char(',')) + QStringLiteral("|%1-%2;").arg(lo).arg(uni(lo, len));
        }
        QStringList picks, odds;
        for (int k = 0; k < 3; ++k) {
            QString pick, rank;
            for (int i = 0; i < len; ++i) {
                // The "2" is what BuildFilterOrders writes where a row has no further pick; it
                // meets none of the outcomes in the codes.
                pick += QLatin1Char("3102"[uni(0, 3)]);
                rank += QLatin1Char(outcomes[uni(0, 2)]);
            }
            picks << pick;
            odds << rank;
        }
        // Leaves the odds texts out in about one round of four, where odds conditions that are on
        // must be skipped by both sides.
        if (uni(0, 3) == 0)
            odds.clear();

        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(ExpectRunMatchesReference(lines, prizes, len, p, odds, picks));
    }
}

// Conditions outside the usual ranges: more counted conditions than the run tests at once, a
// hit item whose counts run past a byte, bounds no count can meet and bounds written oddly.
TEST(FilterRun, UnusualConditionsMatchTheReference)
{
    std::mt19937 rng(7);
    const int len = 6;
    QStringList lines, prizes;
    for (int i = 0; i < 600; ++i) {
        QString code;
        for (int k = 0; k < len; ++k)
            code += QLatin1Char("310#"[rng() % 4]);
        lines << code;
        prizes << QString::number(double(rng() % 300000) / 100, 'f', 2);
    }
    const QStringList picks = {QStringLiteral("310310"), QStringLiteral("103103"), QStringLiteral("031031")};
    const QStringList odds = {QStringLiteral("331100"), QStringLiteral("110033"), QStringLiteral("003311")};
    QString twentyItems;   // only the last one deletes codes
    // Nineteen items accept 0 to 6 hits, which six positions cannot leave. The last needs at least
    // 2, so a run that dropped the later items would delete nothing.
    for (int k = 0; k < 20; ++k)
        twentyItems += QStringLiteral("3,1,0,3,1,0|%1-6;").arg(k < 19 ? 0 : 2);
    // The repeated 3s each count, so a 3 at the first position gives 300 hits and a 1 at the
    // second makes it 301. Kept in one byte, 300 would turn into 44 and such codes would be
    // deleted wrongly.
    const QString wideItem = QString(300, QLatin1Char('3')) + QStringLiteral(",1,#,#,#,#|300-301;");

    // States how much each case must delete, so that a case cannot pass merely because the run and
    // the reference both did nothing.
    enum Deleted { Some, All };
    const std::tuple<const char*, Deleted, std::function<void(ReturnPMT&)>> cases[] = {
        {"twenty hit items", Some, [&](ReturnPMT& p) { p.CheckHit = twentyItems; }},
        {"twenty hit items and every rank", Some,
         [&](ReturnPMT& p) {
             p.CheckHit = twentyItems;
             // All six rank conditions join the twenty hit items, which makes 26 counts to test
             // together.
             p.sp = p.cp = p.mp = p.sx = p.cx = p.mx = true;
             p.xsp = p.xcp = p.xmp = p.xsx = p.xcx = p.xmx = 4;
             p.mmx = 1;
         }},
        {"hit counts past a byte", Some, [&](ReturnPMT& p) { p.CheckHit = wideItem; }},
        {"hit counts past a byte with a rank", Some,
         [&](ReturnPMT& p) {
             // The second item has small counts, so wide and narrow counts must work side by side
             // in one run.
             p.CheckHit = wideItem + QStringLiteral("#,#,3,3,3,3|1-4;");
             p.sx = true;
             p.msx = 1;
             p.xsx = 3;
         }},
        {"a bound below zero", All, [](ReturnPMT& p) { p.boolS = true; p.minS = -3; p.MaxS = -1; }},
        {"a lower bound above any count", All, [](ReturnPMT& p) { p.boolP = true; p.minP = 300; p.MaxP = 400; }},
        {"bounds around every count", Some,
         [](ReturnPMT& p) {
             // Six positions sum to at most 18, so -5 to 1000 deletes nothing; the deletions in
             // this case come from the limit of two losses.
             p.boolSum = true;
             p.minSum = -5;
             p.MaxSum = 1000;
             p.boolF = true;
             p.MaxF = 2;
         }},
        {"oddly written hit bounds", Some,
         [](ReturnPMT& p) { p.CheckHit = QStringLiteral("3,1,#|-1-2;3,1|1-2-5;0,0,0|0-3-9;"); }},
    };
    for (const auto& [name, deletes, set] : cases) {
        ReturnPMT p;
        // Set before the case is applied and left on even where a case gives no hit items; an
        // empty item text deletes nothing.
        p.boolHit = true;
        set(p);
        SCOPED_TRACE(name);
        int32_t deleted = -1;
        ASSERT_NO_FATAL_FAILURE(ExpectRunMatchesReference(lines, prizes, len, p, odds, picks, &deleted));
        if (deletes == All)
            EXPECT_EQ(deleted, lines.size());
        else
            EXPECT_TRUE(deleted > 0 && deleted < lines.size()) << deleted;
    }
}

// A list long enough to be tested in several ranges at once keeps its order and its prizes.
TEST(FilterRun, ALongListKeepsItsOrder)
{
    std::mt19937 rng(31);
    const int len = 15;
    const int n = 150000;
    QStringList lines, prizes;
    lines.reserve(n);
    prizes.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Starts with no outcome at any position; the loop then leaves about one position in eight
        // that way.
        QString code(len, QLatin1Char('#'));
        for (int k = 0; k < len; ++k)
            if (rng() % 8 != 0)
                code[k] = QLatin1Char("310"[rng() % 3]);
        lines << code;
        prizes << QString::number(double(rng() % 2000000) / 100, 'f', 2);
    }
    const QStringList picks = {QStringLiteral("310310310310310"), QStringLiteral("103103103103103"),
                               QStringLiteral("031031031031031")};
    ReturnPMT p;
    p.boolS = p.boolBPnt = p.sx = p.boolBonus = p.boolHit = true;
    p.minS = 3;
    p.MaxS = 8;
    p.minBPnt = 4;
    p.MaxBPnt = 12;
    p.xsx = 7;
    p.MaxBonus = 15000;
    // Only the first five positions count, so this deletes the codes that have neither a 3 nor a 1
    // there.
    p.CheckHit = QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|1-5;");

    TDcCode list;
    ASSERT_TRUE(list.Fill(lines.join(QLatin1Char('\n')), prizes.join(QLatin1Char(','))));
    // The indices to be kept are worked out before the run, because the run changes the list. They
    // later lead back to the source texts, which shows order and pairing at once.
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const uint8_t* c = list.Codes(i)->data();
        if (!CheckCountConditions(c, len, p, list.Bonus(i)) && !CheckOddsRankConditions(c, len, p, {}, picks)
            && !CheckHitConditions(c, len, p.CheckHit))
            kept.push_back(i);
    }
    // Between a tenth and nine tenths of the codes must survive, so that the run has plenty both
    // to remove and to move.
    ASSERT_GT(kept.size(), size_t(n / 10));
    ASSERT_LT(kept.size(), size_t(n - n / 10));

    const int32_t deleted = FilterCodeList(list, p, {}, picks);
    EXPECT_EQ(deleted, n - int32_t(kept.size()));
    ASSERT_EQ(list.Count(), int32_t(kept.size()));
    for (size_t j = 0; j < kept.size(); ++j) {
        // Entry j must be the j-th survivor of the original list, so a swap between ranges shows
        // up even when the count is right.
        ASSERT_EQ(list.StringCode(int32_t(j)), lines[kept[j]]) << j;
        ASSERT_EQ(list.Bonus(int32_t(j)), prizes[kept[j]].toDouble()) << j;
    }
}

// Breaks are counted against the latest outcome however far back it lies, in codes of sixteen
// positions and in longer ones.
TEST(FilterRun, BreaksAcrossLongGaps)
{
    // The number is the expected count of breaks. "1#######3######0" has two, 1 to 3 and 3 to 0,
    // each across a gap; "3#1#0#3#1#0#3#1#" has eight outcomes and changes at all seven steps.
    const std::pair<const char*, int> codes[] = {
        {"3##############1", 1}, {"###############3", 0}, {"1#######1#######", 0}, {"1#######3######0", 2},
        {"3#1#0#3#1#0#3#1#", 7}, {"0000000000000000", 0}, {"3333333311111111", 1}, {"1###0###########", 1},
    };
    // The tail makes the codes 21 positions long without adding an outcome, so the expected breaks
    // stay the same.
    for (const QString& tail : {QString(), QStringLiteral("#####")}) {
        QStringList lines, prizes;
        for (const auto& [code, breaks] : codes) {
            lines << QLatin1String(code) + tail;
            prizes << QStringLiteral("10.00");
        }
        for (int k = 0; k <= 7; ++k) {
            SCOPED_TRACE(QStringLiteral("%1 positions, %2 breaks").arg(16 + tail.size()).arg(k).toStdString());
            ReturnPMT p;
            p.boolBPnt = true;
            // With both bounds at k only codes with exactly k breaks survive. For k = 1 three of
            // the eight stay and five go; for k = 3 none has that count and all eight go.
            p.minBPnt = p.MaxBPnt = k;
            int32_t deleted = -1;
            ASSERT_NO_FATAL_FAILURE(
                ExpectRunMatchesReference(lines, prizes, int(16 + tail.size()), p, {}, {}, &deleted));
            EXPECT_EQ(deleted, std::count_if(std::begin(codes), std::end(codes), [k](const auto& c) { return c.second != k; }));
        }
    }
}

// ---- the order texts -------------------------------------------------------------------------------

TEST(FilterOrders, OnePositionPerPickedRowOrPerRowOnChooseNine)
{
    // Rows: "31" at odds 2.5/3.1/2.8, none (no odds shown), "0" at 1.9/3.2/4.0, "103" at 3/3/3.
    const std::vector<TFilterOrderRow> rows = {
        {QStringLiteral("31"), {QStringLiteral("2.50"), QStringLiteral("3.10"), QStringLiteral("2.80")}},
        {QString(), {}},
        {QStringLiteral(" 0"), {QStringLiteral("1.90"), QStringLiteral("3.20"), QStringLiteral("4.00")}},
        {QStringLiteral("103"), {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}},
    };
    // The texts are read downwards: the first characters of the three pick texts belong to the
    // first row. "31" gives 3, 1 and then 2 for no third pick, and "103" keeps its written order.
    // The odds 2.50/3.10/2.80 rank as 3, 0, 1, and a row without odds gives 2 in all three texts
    // when it holds a position.
    const struct {
        const char* what;
        std::vector<TFilterOrderRow> rows;
        bool chooseNine;
        QStringList picks, odds;
    } cases[] = {
        {"single match: rows without picks hold no position", rows, false,
         {"301", "120", "223"}, {"333", "011", "100"}},
        {"choose 9: every row is a position, an empty one never hits", rows, true,
         {"3201", "1220", "2223"}, {"3233", "0211", "1200"}},
        {"a picked row without odds leaves the odds texts out", {rows[0], {QStringLiteral("3"), {}}}, true,
         {"33", "12", "22"}, {}},
        {"no rows", {}, true, {"", "", ""}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        QStringList picks, odds;
        BuildFilterOrders(c.rows, c.chooseNine, picks, odds);
        EXPECT_EQ(picks, c.picks) << c.what;
        EXPECT_EQ(odds, c.odds) << c.what;
    }
}

// A choose-9 list with an unpicked match before the picked ones: the first-pick count reads the
// picks at the codes' own positions.
TEST(FilterOrders, ChooseNineRanksMeetTheirOwnPositions)
{
    std::vector<TFilterOrderRow> rows(14);
    // Row 2 has no pick, so the codes carry "#" there. Leaving that row out of the texts would
    // shift every later pick by one position and spoil the counts.
    const char* picks[14] = {"3", "", "10", "0", "3", "1", "0", "31", "3", "1", "", "", "", ""};
    for (int i = 0; i < 14; ++i)
        rows[size_t(i)] = {QString::fromLatin1(picks[i]), {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}};
    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(rows, true, pickOrder, oddsOrder);
    // One character per match, including those without a pick, is what keeps the texts in line
    // with codes of 14 positions.
    ASSERT_EQ(pickOrder[0].size(), 14);
    ASSERT_EQ(oddsOrder.size(), 3);

    TDcCode codes;
    // Every first pick; the second picks where there are some; one pick off the first picks.
    ASSERT_TRUE(codes.Fill(QStringLiteral("3#10310331####\r\n3#00310131####\r\n3#10310330####\r\n"), QString()));
    ReturnPMT p;
    p.sx = true;
    // Exactly nine first picks are asked for. The first code has all nine, the second has 7
    // because positions 3 and 8 hold the second pick, and the third has 8 because its tenth
    // position is 0 instead of 1, so two codes go.
    p.msx = 9;
    p.xsx = 9;
    EXPECT_EQ(FilterCodeList(codes, p, oddsOrder, pickOrder), 2);
    EXPECT_EQ(codes.Text(), QStringLiteral("3#10310331####\r\n"));
}

} // namespace
