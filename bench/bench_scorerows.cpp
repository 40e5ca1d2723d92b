// Rebuilding a page of 300 correct-score matches in day panels (created, filled, laid out and
// shown offscreen; no score board is built until a row is unfolded).
#include "BenchApp.h"
#include "ui/rows/uScoreRows.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kMatches = 300;
constexpr int kPerDay = 15;

// 300 score matches over 20 days with all 25 SPs, some finished with a result.
TDcItems& Matches()
{
    static TDcItems items;
    if (items.IsEmpty()) {
        const TDateTime start = QDateTime::currentDateTime().addDays(-3);
        for (int k = 0; k < kMatches; ++k) {
            auto it = BenchMatch(k, start.addDays(k / kPerDay).addSecs((k % kPerDay) * 600));
            const bool done = it->MatchTime < QDateTime::currentDateTime();
            Json js{{"dt_mk", it->MatchTime.addSecs(-900).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                    {"hm3", "青山"}, {"am3", "白河"}, {"hm", std::to_string(k % 18 + 1)}, {"am", "7"},
                    {"cbf_rs", done ? "2:1" : ""}, {"cbf_sp", done ? 8.5 : 0.0}};
            for (const TScoreOutcome& o : ScoreOutcomes())
                js[o.key] = 6.5 + k % 7;
            it->json = std::make_shared<const Json>(std::move(js));
            items.Add(it);
        }
    }
    return items;
}

void BM_RebuildScorePage(benchmark::State& state)
{
    BenchApp();
    SetServerTime(QDateTime::currentDateTime());
    BenchPage<TScoreMatchStapGrd> page;
    page.Build(Matches());   // the first build polishes the styles once
    for (auto _ : state) {
        page.Build(Matches());
        benchmark::DoNotOptimize(MatchListHeight());
    }
}
BENCHMARK(BM_RebuildScorePage)->Unit(benchmark::kMillisecond);
}
