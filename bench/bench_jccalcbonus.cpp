// The plan windows' prize calculator on a plan of 100,000 jingcai codes on eight matches: the
// code text read, the SP list and results set, every prize and every estimate worked out.

#include "lottery/uJcCalcBonus.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kMatches = 8;

const QString& CodeText()
{
    static const QString text = [] {
        std::mt19937 rng(90);
        const char picks[] = {'3', '1', '0', '7', '5', '4', '#'};
        QString t;
        t.reserve(100000 * (kMatches + 4));
        for (int i = 0; i < 100000; ++i) {
            for (int m = 0; m < kMatches; ++m)
                t += QLatin1Char(picks[rng() % 7]);
            t += QStringLiteral(":%1\r\n").arg(1 + int(rng() % 5));
        }
        return t;
    }();
    return text;
}

void BM_CalculatorOnAPlan(benchmark::State& state)
{
    QStringList sp;
    for (int m = 0; m < kMatches; ++m)
        sp << QStringLiteral("1.8%1/3.2/4.1/2.5/3.3/2.6").arg(m);
    // Two settled, one void, the others open.
    const std::vector<int> kj{3, 1, 2, -1, -1, -1, -1, -1}, rqkj{0, 1, 2, -1, -1, -1, -1, -1};
    for (auto _ : state) {
        TJcCalcBonus c;
        c.SetText(CodeText());
        c.SetSP(sp.join(u','));
        c.SetResult(kj);
        c.SetRqResult(rqkj);
        c.CalcuteBonus();
        c.CalcuteYGBonus();
        benchmark::DoNotOptimize(c.MayBonus());
    }
}
BENCHMARK(BM_CalculatorOnAPlan)->Unit(benchmark::kMillisecond);
}
