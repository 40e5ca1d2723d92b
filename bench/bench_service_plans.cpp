// The local service's smart filter: 3,999,975 jingcai codes (11 matches, 6 of them per ticket)
// and 3,897,234 single-match codes (12 matches of three outcomes, 10 per ticket) thinned to the
// 100,000 likeliest or highest-prize ones, then packed into the reply's "code". Target: under
// 2 s a request.

#include "JcPlans.h"
#include "PlanStore.h"

#include "base/wire/DcFun.h"
#include "lottery/uDcList.h"
#include "lottery/uLotVocab.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

const char* const kPicks[] = {"3/1", "0/4", "3/1/0/7/5", "3/1/0/5/4", "3/0/7/5/4", "1/0/7/5/4",
                              "3/1/0/7/4", "3/1/7/5/4", "3/1/0/7/5", "3/1/0/7/5/4", "3/1/0/7/5/4"};

QString Form()
{
    QStringList items;
    for (int k = 0; k < 11; ++k)
        items << QStringLiteral("%1=%2").arg(k).arg(QLatin1String(kPicks[k]));
    return items.join(u',');
}

std::vector<vsvc::JcMatchSp> Sps()
{
    std::vector<vsvc::JcMatchSp> sps;
    for (int k = 0; k < 11; ++k) {
        vsvc::JcMatchSp sp{};
        const double shift = 0.07 * k;
        sp[3] = 1.6 + shift, sp[1] = 3.1 + shift / 2, sp[0] = 4.3 - shift;
        sp[7] = 3.2 - shift / 3, sp[5] = 3.4 + shift, sp[4] = 1.9 + shift / 4;
        sps.push_back(sp);
    }
    return sps;
}

// Thins the form to 100,000 codes every iteration; the codes packed and hashed as in a reply.
void ThinTo100k(benchmark::State& state, const QString& form, int lten, const std::vector<vsvc::JcMatchSp>& sps,
                double (*priceRound)(double), bool multiples)
{
    const int ct = int(state.range(0));
    int64_t total = 0;
    for (auto _ : state) {
        const vsvc::ThinResult r = vsvc::thinJcCodes(form, lten, sps, 100000, ct, priceRound, multiples);
        if (!r.ok || r.kept != 100000) {
            state.SkipWithError(r.error.toUtf8().constData());
            return;
        }
        total = r.total;
        benchmark::DoNotOptimize(EncodeCodeText(r.codes));
        benchmark::DoNotOptimize(vsvc::codeTextHash(r.codes));
    }
    state.counters["codes"] = double(total);
}

void BM_ThinTo100k(benchmark::State& state)
{
    ThinTo100k(state, Form(), 6, Sps(), JcPriceRound, true);
}
BENCHMARK(BM_ThinTo100k)->Arg(vsvc::ThinOrder::Likeliest)->Arg(vsvc::ThinOrder::HighestPrize)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SingleMatchThinTo100k(benchmark::State& state)
{
    QStringList items;
    std::vector<vsvc::JcMatchSp> sps;
    for (int k = 0; k < 12; ++k) {
        items << QStringLiteral("%1=3/1/0").arg(k);
        vsvc::JcMatchSp sp{};
        const double shift = 0.09 * k;
        sp[3] = 1.7 + shift, sp[1] = 3.0 + shift / 2, sp[0] = 4.6 - shift;
        sps.push_back(sp);
    }
    ThinTo100k(state, items.join(u','), 10, sps, DcPriceRound, false);
}
BENCHMARK(BM_SingleMatchThinTo100k)->Arg(vsvc::ThinOrder::Likeliest)->Arg(vsvc::ThinOrder::HighestPrize)
    ->Unit(benchmark::kMillisecond)->Iterations(3);

// A choose-9 expression of twelve matches (eleven with three picks, one with two: 3,247,695 codes
// of nine picks) kept within a prize range and thinned to 100,000 codes.
void BM_Choose9ThinTo100k(benchmark::State& state)
{
    QStringList items;
    std::vector<vsvc::JcMatchSp> sps(14);
    for (int k = 0; k < 12; ++k) {
        items << QStringLiteral("%1=%2").arg(k).arg(k == 5 ? QStringLiteral("31") : QStringLiteral("310"));
        const double shift = 0.08 * k;
        sps[size_t(k)][3] = 1.8 + shift, sps[size_t(k)][1] = 3.2 + shift / 2, sps[size_t(k)][0] = 4.1 - shift;
    }
    const QString expression = QStringLiteral("R9|%1|9*1|0").arg(items.join(u','));
    vsvc::ThinRule rule{[](double p) { return p; }, false, true, 0, 200000};
    const int ct = int(state.range(0));
    int64_t total = 0;
    for (auto _ : state) {
        const vsvc::ThinResult r = vsvc::thinExpansion(expression, sps, 100000, ct, rule);
        if (!r.ok || r.kept != 100000) {
            state.SkipWithError(r.ok ? "fewer codes kept" : r.error.toUtf8().constData());
            return;
        }
        total = r.total;
        benchmark::DoNotOptimize(EncodeCodeText(r.codes));
    }
    state.counters["codes"] = double(total);
}
BENCHMARK(BM_Choose9ThinTo100k)->Arg(vsvc::ThinOrder::Likeliest)->Arg(vsvc::ThinOrder::HighestPrize)
    ->Unit(benchmark::kMillisecond)->Iterations(3);
}
