// The system recommendation core against a reference written apart from it, and the cases the
// page and the service rely on.
#include "JcSysReference.h"
#include "lottery/uJcSysCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using Calc = TJcSysCalcCount;
using V = TJcSysCalcCount::Variant;

namespace {
TJcMatchData Match(int64_t id, double s3, double s1, double s0, int letball = 1, double h3 = 0, double h0 = 0)
{
    TJcMatchData m;
    m.id = id;
    m.sp3 = s3, m.sp1 = s1, m.sp0 = s0;
    m.rq3 = h3, m.rq1 = 3.2, m.rq0 = h0;
    m.oh = s3 * 1.05, m.od = s1 * 0.98, m.oa = s0 * 1.02;
    m.letball = letball;
    return m;
}
}

TEST(JcSysCalc, MatchesReferenceOnRandomSelections)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> sp(1.2, 6.0), drift(0.8, 1.25);
    const TJcSysCalcParams params;
    for (int round = 0; round < 300; ++round) {
        const int n = 2 + int(rng() % 11);
        std::vector<TJcMatchData> ms;
        for (int k = 0; k < n; ++k) {
            TJcMatchData m;
            m.id = 1000 + k;
            m.sp3 = sp(rng), m.sp1 = sp(rng), m.sp0 = sp(rng);
            m.rq3 = sp(rng), m.rq1 = sp(rng), m.rq0 = sp(rng);
            m.oh = m.sp3 * drift(rng), m.od = m.sp1 * drift(rng), m.oa = m.sp0 * drift(rng);
            m.letball = int(rng() % 5) - 2;
            ms.push_back(m);
        }
        for (V v : {V::Mixed, V::Spf}) {
            const QStringList got = Calc::Lines(v, ms, 10000, params);
            const QStringList want = JcSysReference(v, ms, 10000, params);
            ASSERT_EQ(got.join(' ').toStdString(), want.join(' ').toStdString()) << "round " << round;
            EXPECT_LE(got.size(), 9 * n * (n - 1) / 2);
        }
    }
}

TEST(JcSysCalc, SlotsByHandicap)
{
    const auto digitsOf = [](const std::array<TJcSysSlot, 3>& s) {
        QString out;
        for (const TJcSysSlot& slot : s)
            out += slot.digit ? QChar(slot.digit) : QChar(u'-');
        return out;
    };
    // L = -1: B = 1 / (1/3 + 1/3) = 1.5; h0 above it takes "4" instead of "1" and "0" (its SP
    // for the risk is B); with h0 = B or below the plain "1" and "0" stay. Any other handicap
    // mirrors with "0" always and "7" against B' = 1 / (1/s3 + 1/s1) = 1.5.
    struct Case {
        int letball;
        double h;        // h0 for L = -1, else h3
        QString digits;  // of slots 2, 1, 0; "-" empty
    };
    const Case cases[] = {
        {-1, 1.6, "34-"}, {-1, 1.5, "310"}, {-1, 1.2, "310"},
        {1, 1.6, "07-"},  {1, 1.5, "031"},  {2, 1.6, "07-"}, {-2, 1.6, "07-"}, {0, 1.6, "07-"}, {0, 1.2, "031"},
    };
    for (const Case& c : cases) {
        const TJcMatchData m = c.letball == -1 ? Match(1, 2.0, 3.0, 3.0, -1, 0, c.h) : Match(1, 3.0, 3.0, 2.0, c.letball, c.h, 0);
        const auto s = Calc::Slots(V::Mixed, m);
        EXPECT_EQ(digitsOf(s), c.digits) << c.letball << " " << c.h;
        if (s[2].digit == 0) {
            EXPECT_DOUBLE_EQ(s[1].sp, 1.5) << c.letball;
            const double inv = c.letball == -1 ? 1 / m.od + 1 / m.oa : 1 / m.oh + 1 / m.od;
            EXPECT_DOUBLE_EQ(s[1].ratio, c.h * inv) << c.letball;
            EXPECT_DOUBLE_EQ(s[1].odds, 1 / inv) << c.letball;
        }
    }
    // A match with h0 above B gives tickets with "4" for it and none with "1" or "0"; with h0 = B
    // its tickets take the plain picks and no "4".
    const TJcMatchData other = Match(2, 2.0, 3.2, 3.6, 1, 1.0, 0);
    const auto picksOfFirst = [&](double h0) {
        QString picks;
        for (const QString& line : Calc::Lines(V::Mixed, {Match(1, 2.0, 3.0, 3.0, -1, 0, h0), other}, 10000, {0.0, 1.1, 0.93}))
            if (!picks.contains(line[0]))
                picks += line[0];
        return picks;
    };
    const QString above = picksOfFirst(1.6), equal = picksOfFirst(1.5);
    EXPECT_TRUE(above.contains(u'4') && !above.contains(u'1') && !above.contains(u'0')) << above.toStdString();
    EXPECT_TRUE(equal.contains(u'1') && equal.contains(u'0') && !equal.contains(u'4')) << equal.toStdString();
}

TEST(JcSysCalc, UnitsRoundHalfToEven)
{
    // Two positive weights of 3 each (odds 1, thresholds 1): a unit of 0.5, 1.5 or 2.5 each.
    TJcMatchData a{1, 2, 0.5, 0.5, 0, 0, 0, 1, 1, 1, 1}, b{2, 2, 2, 0.5, 0, 0, 0, 1, 1, 1, 1};
    const TJcSysCalcParams p{0.87, 1.0, 1.0};
    EXPECT_TRUE(Calc::Lines(V::Spf, {a, b}, 1, p).isEmpty());
    EXPECT_EQ(Calc::Lines(V::Spf, {a, b}, 3, p), (QStringList{"33:2", "31:2"}));
    EXPECT_EQ(Calc::Lines(V::Spf, {a, b}, 5, p), (QStringList{"33:2", "31:2"}));
    // Thresholds no ticket clears: nothing.
    EXPECT_TRUE(Calc::Lines(V::Spf, {a, b}, 10000, {0.87, 1.0, 100.0}).isEmpty());
    EXPECT_TRUE(Calc::Lines(V::Mixed, {a, b}, 10000, {100.0, 1.1, 0.93}).isEmpty());
}

TEST(JcSysCalc, CountsOverTheDocument)
{
    std::vector<TJcMatchData> list;
    for (int k = 0; k < 13; ++k)
        list.push_back(Match(500 + k, 1.5 + 0.3 * k, 3.1, 4.2 - 0.2 * k, k % 2 ? -1 : 1, 1.9, 1.8));
    QStringList ids;
    for (int k = 0; k < 12; ++k)
        ids << QString::number(500 + k);
    const TJcSysCalcParams p;
    const int twelve = Calc::CalcSysCountSPF(ids.join(','), list, 10000, p);
    EXPECT_GT(twelve, 0);
    EXPECT_LE(twelve, 594);
    EXPECT_LE(Calc::CalcSysCountHH("500,501", list, 10000, p), 9);
    // A missing match, an id that is no number, a zero SP: nothing to count.
    EXPECT_EQ(Calc::CalcSysCountSPF("500,999", list, 10000, p), 0);
    EXPECT_EQ(Calc::CalcSysCountHH("500,x", list, 10000, p), 0);
    list[1].sp1 = 0;
    EXPECT_EQ(Calc::CalcSysCountHH("500,501", list, 10000, p), 0);
    EXPECT_EQ(Calc::CalcSysCountSPF("500,501", list, 10000, p), 0);

    EXPECT_EQ(Calc::Calcute_C(12, 2), 66);
    EXPECT_EQ(Calc::Calcute_C(0, 2), 0);
    EXPECT_EQ(Calc::Calcute_C(5, 0), 0);
    EXPECT_EQ(Calc::Calcute_C(60, 30), 118264581564861424LL);
}

namespace {
TCode CodeOf(const char* text)
{
    TCode c;
    c.fill(99);
    for (int i = 0; text[i]; ++i)
        c[i] = CodeCharToByte(QChar(text[i]));
    return c;
}
}

TEST(JcRisk, WinDrawLoseByHand)
{
    // Odds and SP 2 everywhere: P = 1/4, S = 4, M = 1 for all nine tickets.
    const TJcMatchData m1{1, 2, 2, 2, 0, 0, 0, 2, 2, 2, 1}, m2{2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 1};
    const std::vector<TCode> codes{CodeOf("33"), CodeOf("31")};
    const std::vector<int32_t> ones{1, 1};
    // t = 1, o = 1/2, v = 2 x 1/4 x (2 - 1)^2 + 7 x 1/4 x 1 = 2.25.
    const TJcRiskResult r = JcSpfRisk({m1, m2}, codes, ones, 0.87);
    ASSERT_EQ(r.kind, TJcRiskResult::Kind::Info);
    EXPECT_EQ(r.text, QStringLiteral("本方案平均概率和：50.00%，预期收益：13.00%，预期风险：1.591；"));

    // The same code twice: the later multiple (3 of 4) is the ticket's weight; t = 3/4.
    const std::vector<TCode> twice{CodeOf("33"), CodeOf("33")};
    const TJcRiskResult d = JcSpfRisk({m1, m2}, twice, std::vector<int32_t>{1, 3}, 0.87);
    EXPECT_TRUE(d.text.contains(QStringLiteral("预期收益：-12.00%"))) << d.text.toStdString();

    // 12 matches rate, 13 show nothing.
    std::vector<TJcMatchData> many(12, m1);
    EXPECT_EQ(JcSpfRisk(many, codes, ones, 0.87).kind, TJcRiskResult::Kind::Info);
    many.push_back(m1);
    EXPECT_EQ(JcSpfRisk(many, codes, ones, 0.87).kind, TJcRiskResult::Kind::Silent);
    // A match without odds: nothing.
    TJcMatchData noOdds = m2;
    noOdds.od = 0;
    EXPECT_EQ(JcSpfRisk({m1, noOdds}, codes, ones, 0.87).kind, TJcRiskResult::Kind::Silent);
}

TEST(JcRisk, MixedPlan)
{
    // Home gives a goal (L = -1) and h0 below B: slots "3", "1", "0"; the away side (L = +1) with
    // h3 below B' too. A "7" pick there matches no ticket and weighs nothing.
    TJcMatchData a = Match(1, 2.0, 3.0, 3.5, -1, 0, 1.0);
    TJcMatchData b = Match(2, 2.2, 3.1, 3.0, 1, 1.0, 0);
    const std::vector<TCode> codes{CodeOf("30"), CodeOf("37")};
    const TJcRiskResult r = JcMixedRisk({a, b}, codes, std::vector<int32_t>{1, 1}, TJcSysCalcParams{}, 0.87);
    ASSERT_EQ(r.kind, TJcRiskResult::Kind::Info);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("本方案平均概率和："))) << r.text.toStdString();
    // Only "30" counts: probability 1 / (oh_a x oh_b ... ) of that one ticket over one pair.
    const double e = a.oh * b.oa;
    EXPECT_TRUE(r.text.contains(QString::number(1 / e * 100, 'f', 2) + u'%')) << r.text.toStdString();

    // Another handicap than +-1: nothing; thresholds no ticket clears: the error.
    TJcMatchData two = b;
    two.letball = 2;
    EXPECT_EQ(JcMixedRisk({a, two}, codes, {}, TJcSysCalcParams{}, 0.87).kind, TJcRiskResult::Kind::Silent);
    const TJcRiskResult none = JcMixedRisk({a, b}, codes, {}, TJcSysCalcParams{100, 1.1, 0.93}, 0.87);
    EXPECT_EQ(none.kind, TJcRiskResult::Kind::Error);
    EXPECT_EQ(none.text, QStringLiteral("没有符合要求的注数，请选择优先值更高的场次！"));
}
