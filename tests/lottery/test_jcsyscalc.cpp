// The system recommendation core against a reference written apart from it, and the cases the
// page and the service rely on.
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

// Half to even done by hand.
int64_t RoundHalfEven(double x)
{
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5)
        return int64_t(f) + 1;
    if (d < 0.5)
        return int64_t(f);
    return int64_t(f) % 2 == 0 ? int64_t(f) : int64_t(f) + 1;
}

// The recommendation straight from its description: matchSlots per match as (digit, sp, odds, ratio).
QStringList Reference(V variant, const std::vector<TJcMatchData>& ms, int64_t units, const TJcSysCalcParams& p)
{
    struct Slot {
        QChar d;
        double ratio, odds;
    };
    std::vector<std::vector<Slot>> matchSlots;
    for (const auto& m : ms) {
        const Slot w{'3', m.sp3 / m.oh, m.oh}, dr{'1', m.sp1 / m.od, m.od}, l{'0', m.sp0 / m.oa, m.oa};
        if (variant == V::Spf) {
            matchSlots.push_back({w, dr, l});
        } else if (m.letball == -1) {
            matchSlots.push_back({w, {'4', m.rq0 * (1 / m.od + 1 / m.oa), 1 / (1 / m.od + 1 / m.oa)}, {QChar(), 0, 0}});
        } else {
            matchSlots.push_back({l, {'7', m.rq3 * (1 / m.oh + 1 / m.od), 1 / (1 / m.oh + 1 / m.od)}, {QChar(), 0, 0}});
        }
    }
    const int n = int(ms.size());
    std::vector<std::pair<QString, double>> cands;
    for (int k = 0; k < n; ++k)
        for (int i = k + 1; i < n; ++i)
            for (const Slot& a : matchSlots[k])
                for (const Slot& b : matchSlots[i]) {
                    QString code(n, '#');
                    double weight = 0;
                    if (!a.d.isNull() && !b.d.isNull()) {
                        code[k] = a.d;
                        code[i] = b.d;
                        const double e = a.odds * b.odds, m = a.ratio * b.ratio;
                        if (variant == V::Mixed) {
                            weight = std::max(0.0, e * (m - p.mzlr));
                        } else {
                            const double pp = 1 / e;
                            weight = std::max(0.0, (pp * (m * e) * p.smzlr - p.smzlr2) * pp);
                        }
                    }
                    cands.push_back({code, weight});
                }
    double sum = 0;
    for (auto& c : cands)
        sum += c.second;
    QStringList out;
    if (sum <= 0)
        return out;
    for (auto& c : cands)
        if (c.second > 0)
            if (const int64_t u = RoundHalfEven(c.second / sum * double(units)); u > 0)
                out << c.first + ':' + QString::number(u);
    return out;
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
            const QStringList want = Reference(v, ms, 10000, params);
            ASSERT_EQ(got.join(' ').toStdString(), want.join(' ').toStdString()) << "round " << round;
            // Mixed: never more tickets than the bets of both sides of every match (four a pair),
            // each pick one of the two its row offers.
            EXPECT_LE(got.size(), (v == V::Mixed ? 4 : 9) * n * (n - 1) / 2);
            if (v == V::Mixed)
                for (const QString& line : got)
                    for (int k = 0; k < n; ++k)
                        if (line[k] != u'#')
                            EXPECT_TRUE(QString(ms[k].letball == -1 ? "34" : "07").contains(line[k])) << line.toStdString();
        }
    }
}

TEST(JcSysCalc, SlotsByHandicap)
{
    // L = -1: "3" and "4" (主胜, 主不胜), whether or not the plain draw and loss together pay more
    // than h0 (B = 1 / (1/3 + 1/3) = 1.5); the risk takes B as the SP of "4".
    for (double h0 : {1.6, 1.5, 1.2}) {
        const auto s = Calc::Slots(V::Mixed, Match(1, 2.0, 3.0, 3.0, -1, 0, h0));
        EXPECT_EQ(s[0].digit, u'3') << h0;
        EXPECT_EQ(s[1].digit, u'4') << h0;
        EXPECT_EQ(s[2].digit, 0) << h0;
        EXPECT_DOUBLE_EQ(s[1].sp, 1.5);
        EXPECT_DOUBLE_EQ(s[1].ratio, h0 * (1 / (3.0 * 0.98) + 1 / (3.0 * 1.02)));
    }
    // Any other handicap mirrors: "0" and "7" (主负, 主不败).
    for (int l : {1, 2, -2, 0}) {
        const auto s = Calc::Slots(V::Mixed, Match(1, 3.0, 3.0, 2.0, l, 1.2, 0));
        EXPECT_EQ(s[0].digit, u'0') << l;
        EXPECT_EQ(s[1].digit, u'7') << l;
        EXPECT_EQ(s[2].digit, 0) << l;
        EXPECT_DOUBLE_EQ(s[1].sp, 1.5) << l;
    }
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
    EXPECT_LE(Calc::CalcSysCountHH("500,501", list, 10000, p), 4);   // both sides of two matches: four bets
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
    // Home gives a goal (L = -1): slots "3", "4"; the away side (L = +1): "0", "7". A plain draw
    // there matches no ticket and weighs nothing.
    TJcMatchData a = Match(1, 2.0, 3.0, 3.5, -1, 0, 1.0);
    TJcMatchData b = Match(2, 2.2, 3.1, 3.0, 1, 1.0, 0);
    const std::vector<TCode> codes{CodeOf("30"), CodeOf("31")};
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
