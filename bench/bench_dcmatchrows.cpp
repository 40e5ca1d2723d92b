// Building the single-match page's grid (LoadMatchRows) from 400 matches with the league and
// sale-day document and the handicap and priority filters on, beside bench_matchpanels.
#include "BenchApp.h"

#include "lottery/uEventDoc.h"
#include "single/fraDcSpf.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kMatches = 400;
constexpr int kDays = 20;

// 400 matches over 20 days, with handicaps, priority values 0 to 5 and deadlines.
TDcItems& Matches()
{
    static TDcItems items;
    if (items.IsEmpty()) {
        const TDateTime start = QDateTime::currentDateTime().addDays(1);
        for (int k = 0; k < kMatches; ++k) {
            auto it = BenchMatch(k, start.addDays(k / (kMatches / kDays)).addSecs((k % 20) * 600));
            it->lotlose = k % 2 ? -1 : 0;
            it->json = std::make_shared<const Json>(Json{
                {"dt_mk", it->MatchTime.addSecs(-900).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                {"dt_dg", it->MatchTime.addSecs(-1800).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                {"hm3", "青山"}, {"am3", "白河"}, {"hm", std::to_string(k % 18 + 1)}, {"am", "联5"},
                {"yxz", double((k * 137) % 501) / 100.0}, {"fenxi", "http://127.0.0.1/web/fenxi/1"}});
            items.Add(it);
        }
    }
    return items;
}

void BM_LoadMatchRows(benchmark::State& state)
{
    BenchApp();
    SetServerTime(QDateTime::currentDateTime());
    auto* page = TfaLottery::Create<TfaDcSpf>();
    page->resize(980, 700);
    page->curitms = &Matches();
    page->jseventpick = BuildEventDoc(Matches().All(), DcEventRule(false));
    page->LoadMatchRows(false, 1, 4.0, 0.5, false);   // the first build polishes the styles once
    for (auto _ : state) {
        page->LoadMatchRows(false, 1, 4.0, 0.5, false);
        benchmark::DoNotOptimize(page->Currowcount);
    }
    page->curitms = nullptr;
    TfaLottery::Free(page);
}
BENCHMARK(BM_LoadMatchRows)->Unit(benchmark::kMillisecond);
}
