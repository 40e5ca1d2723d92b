// The service's plan codes: thinning an expanded selection by its SPs, reading a page's code
// list into its normal form, the save's coin cost as the page and the service reckon it, and the
// filter ratio a plan's record keeps.
#include "JcPlans.h"
#include "PlanStore.h"

#include "lottery/uFilterRate.h"
#include "lottery/uJcCode.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPlanProtocol.h"

#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vsvc;

namespace {
// SPs of three matches: plain picks 3, 1, 0 and handicap picks 7, 5, 4.
std::vector<JcMatchSp> ThreeMatches()
{
    JcMatchSp a{}, b{}, c{};
    a[3] = 1.5, a[1] = 3.2, a[0] = 5.0, a[7] = 2.6, a[5] = 3.1, a[4] = 2.4;
    b[3] = 2.1, b[1] = 3.0, b[0] = 3.3, b[7] = 4.0, b[5] = 3.5, b[4] = 1.6;
    c[3] = 7.0, c[1] = 4.2, c[0] = 1.3, c[7] = 3.3, c[5] = 3.4, c[4] = 1.9;
    return {a, b, c};
}

QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Every code of a two-match selection without bankers with its SP product, by brute force.
std::vector<std::pair<QString, double>> AllPairs(const std::vector<QStringList>& picks,
                                                  const std::vector<JcMatchSp>& sps)
{
    std::vector<std::pair<QString, double>> all;
    const int n = int(picks.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (const QString& x : picks[size_t(i)])
                for (const QString& y : picks[size_t(j)]) {
                    QString code(n, u'#');
                    code[i] = x[0];
                    code[j] = y[0];
                    all.push_back({code, sps[size_t(i)][size_t(x.toInt())] * sps[size_t(j)][size_t(y.toInt())]});
                }
    return all;
}
}

TEST(ServicePlans, ThinKeepsTheLikeliestOrTheHighestPrizes)
{
    const auto sps = ThreeMatches();
    const std::vector<QStringList> picks = {{"3", "1"}, {"3", "1", "0", "4"}, {"0", "7"}};
    const QString form = QStringLiteral("0=3/1,1=3/1/0/4,2=0/7");
    auto all = AllPairs(picks, sps);
    ASSERT_EQ(int64_t(all.size()), GetCodeBetCount(QStringLiteral("SPF|%1|2*1").arg(form)));
    for (int ct : {int(ThinOrder::Likeliest), int(ThinOrder::HighestPrize)}) {
        std::stable_sort(all.begin(), all.end(), [ct](const auto& a, const auto& b) {
            return ct == ThinOrder::Likeliest ? a.second < b.second : a.second > b.second;
        });
        const ThinResult r = thinJcCodes(form, 2, sps, 5, ct);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.total, int64_t(all.size()));
        EXPECT_EQ(r.kept, 5);
        QSet<QString> expected;
        for (int i = 0; i < 5; ++i)
            expected.insert(all[size_t(i)].first + QStringLiteral(":1"));
        const QStringList got = Lines(r.codes);
        EXPECT_EQ(QSet<QString>(got.begin(), got.end()), expected) << "ct " << ct;
        // One prize per code: twice its SP product, in the codes' order.
        const QStringList prizes = r.prizes.split(QLatin1Char(','));
        ASSERT_EQ(prizes.size(), got.size());
        for (int i = 0; i < got.size(); ++i) {
            const auto it = std::find_if(all.begin(), all.end(),
                                         [&](const auto& e) { return e.first + QStringLiteral(":1") == got[i]; });
            ASSERT_NE(it, all.end());
            EXPECT_NEAR(prizes[i].toDouble(), JcPriceRound(it->second), 0.006) << got[i].toStdString();
        }
    }
}

TEST(ServicePlans, BankersAreInEveryCodeAndAllAreKeptWhenFewer)
{
    const ThinResult r = thinJcCodes(QStringLiteral("1=7$0=3/1,2=0/4"), 2, ThreeMatches(), 100, ThinOrder::Likeliest);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.total, 4);
    EXPECT_EQ(r.kept, 4);
    const QStringList codes = Lines(r.codes);
    EXPECT_EQ(codes, (QStringList{"37#:1", "17#:1", "#70:1", "#74:1"}));
    // The handicap picks are priced by the handicap SPs.
    EXPECT_EQ(r.prizes.split(QLatin1Char(','))[3], QString::number(JcPriceRound(4.0 * 1.9), 'f', 2));
}

TEST(ServicePlans, ThinRefusals)
{
    const auto sps = ThreeMatches();
    QStringList twelve;
    for (int k = 0; k < 12; ++k)
        twelve << QStringLiteral("%1=3/1/0/7/5/4").arg(k);
    std::vector<JcMatchSp> sps12(12, sps[0]);
    struct Case {
        QString form;
        int lten;
        int64_t number;
        const std::vector<JcMatchSp>* sps;
        QString error;
    } cases[] = {
        {"0=3,1=1", 2, 0, &sps, "请输入有效的注数！"},
        {"0=3,1=1", 2, 100001, &sps, "处理后注数最多为10万注！"},
        {twelve.join(u','), 8, 100, &sps12, "过滤原号码最大注数不能超过400万注，请重新选择场次！"},
        {"0=3,5=1", 2, 10, &sps, "场次信息有误！"},
        {"0=3,1=9", 2, 10, &sps, "投注号码有误！"},
        {"garbage", 2, 10, &sps, "场次信息有误！"},
    };
    for (const Case& c : cases) {
        const ThinResult r = thinJcCodes(c.form, c.lten, *c.sps, c.number, ThinOrder::Likeliest);
        EXPECT_FALSE(r.ok) << c.form.toStdString();
        EXPECT_EQ(r.error, c.error) << c.form.toStdString();
    }
}

TEST(ServicePlans, CodeListsAreNormalisedOrRefused)
{
    struct Case {
        const char* text;
        bool ok;
        const char* normal;
        int64_t count;
        int64_t multiples;
    } cases[] = {
        {"31#:1\r\n3#0:3\n\n 7#4 \r\n", true, "31#:1\r\n3#0:3\r\n7#4:1\r\n", 3, 5},
        {"31:1", false, "", 0, 0},        // too short for three matches
        {"31x:1", false, "", 0, 0},       // no outcome
        {"31#:0", false, "", 0, 0},       // multiple below 1
        {"31#:abc", false, "", 0, 0},
        {"", true, "", 0, 0},
    };
    for (const Case& c : cases) {
        CodeList out;
        EXPECT_EQ(normaliseJcCodes(QString::fromUtf8(c.text), 3, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out.text, QString::fromUtf8(c.normal));
            EXPECT_EQ(out.count, c.count);
            EXPECT_EQ(out.multiples, c.multiples);
        }
    }
}

// The save's coins, 10 a code and 1 more for each multiple above 1: the page reckons them from
// its code list (TJcCode), the service from the codes it was sent (CodeList); both come to the
// one rule's figure for the same text.
TEST(ServicePlans, SaveCostIsOneRuleForThePageAndTheService)
{
    QString twenty;
    for (int i = 0; i < 20; ++i)
        twenty += QStringLiteral("3%1#:%2\r\n").arg(QChar(u"310"[i % 3])).arg(i < 4 ? 2 : 1);
    const struct Case {
        QString text;
        int64_t codes;
        int64_t cost;
    } cases[] = {
        {QString(), 0, 0},
        {QStringLiteral("31#:1\r\n"), 1, 10},
        {QStringLiteral("31#:1\r\n3#0:1\r\n7#4:3\r\n"), 3, 32},   // multiples 1, 1 and 3
        {twenty, 20, 204},                                             // 16 at 1 and 4 at 2
        {QStringLiteral("31#:999999\r\n"), 1, 1000008},
    };
    for (const Case& c : cases) {
        CodeList sent;
        ASSERT_TRUE(normaliseJcCodes(c.text, 3, sent)) << c.text.toStdString();
        EXPECT_EQ(sent.count, c.codes);
        EXPECT_EQ(PlanProtocol::JcSaveCost(sent.count, sent.multiples), c.cost) << c.text.toStdString();

        TJcCode page;
        ASSERT_TRUE(page.SetText(c.text)) << c.text.toStdString();
        ASSERT_EQ(page.Count(), c.codes);
        EXPECT_EQ(PlanProtocol::JcSaveCost(page), c.cost) << c.text.toStdString();
    }
}

// The filter ratio of a plan's record is the rate the page showed for its codes of the
// selection's bets: rounded up as the page rounds, never above 100.
TEST(ServicePlans, FilterRatioIsTheRateThePageShows)
{
    const struct Case {
        int64_t codes, bets;
        const char* pr;
    } cases[] = {
        {20, 243, "9"}, {10, 32, "32"}, {4, 6, "67"}, {1, 1000, "1"}, {6, 6, "100"}, {3, 2, "100"},
    };
    for (const Case& c : cases) {
        StoredPlan plan;
        plan.ltid = 1;
        plan.type = ptPurchase;
        plan.count = c.codes;
        PlanFacts facts;
        facts.selectionBets = c.bets;
        const PlanRecord r = planRecordOf(plan, facts, QDate(2026, 12, 1));
        EXPECT_EQ(r.pr, QString::fromLatin1(c.pr)) << c.codes << " of " << c.bets;
        EXPECT_EQ(r.pr.toInt(), FilterRate::RateForAfterCount(c.codes, c.bets)) << c.codes << " of " << c.bets;
    }
}
