// Rebuilding a page of single-match day panels (created, filled, laid out and shown offscreen)
// and switching the price column on every panel.
#include "BenchApp.h"

#include <benchmark/benchmark.h>

namespace {
constexpr int kMatches = 400;
constexpr int kDays = 20;

// 400 matches over 20 days, a mix of open, finished and void ones.
TDcItems& Matches()
{
    // Both benchmarks share this list. It is filled on the first call only, so which matches count
    // as finished is fixed then.
    static TDcItems items;
    if (items.IsEmpty()) {
        const TDateTime start = QDateTime::currentDateTime().addDays(-3);
        for (int k = 0; k < kMatches; ++k) {
            // Twenty matches fall on each day, ten minutes apart: k = 45 gives day 2 and 5 * 600
            // s, 50 minutes after that day's first.
            auto it = BenchMatch(k, start.addDays(k / (kMatches / kDays)).addSecs((k % 20) * 600));
            it->PL = {3.2, 3.0, 0, 1.95};
            it->Priority = uint8_t(k % 8);
            const bool done = it->MatchTime < QDateTime::currentDateTime();
            it->json = std::make_shared<const Json>(Json{
                {"dt_mk", it->MatchTime.addSecs(-900).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                {"hm3", "青山"}, {"am3", "白河"}, {"hm", std::to_string(k % 18 + 1)}, {"am", "联5"}, {"yxz", 1.05},
                {"fenxi", "http://127.0.0.1/web/fenxi/1"}});
            // Among finished matches each 17th, from k = 0, gets "*" instead of a result; open
            // ones keep an empty result.
            it->SetKjRes(done ? (k % 17 == 0 ? QStringLiteral("*") : QStringLiteral("3")) : QString());
            it->KjSp = done ? 2.05 : 0;
            it->score = done ? QStringLiteral("2:1") : QString();
            items.Add(it);
        }
    }
    return items;
}

using Page = BenchPage<TMatchStapGrd>;

void BM_RebuildPage(benchmark::State& state)
{
    BenchApp();
    SetServerTime(QDateTime::currentDateTime());
    Page page;
    page.Build(Matches());   // the first build polishes the styles once
    for (auto _ : state) {
        page.Build(Matches());
        benchmark::DoNotOptimize(MatchListHeight());
    }
}
BENCHMARK(BM_RebuildPage)->Unit(benchmark::kMillisecond);

void BM_SwitchShowSp(benchmark::State& state)
{
    BenchApp();
    SetServerTime(QDateTime::currentDateTime());
    Page page;
    // Built before the loop, so the timing covers the switch alone.
    page.Build(Matches());
    bool sp = true;
    for (auto _ : state) {
        // Flipping the flag makes each pass ask for the opposite of the last; the first asks for
        // false.
        sp = !sp;
        // The unchecked cast relies on the list holding only panels of the type Page is built
        // with.
        for (int k = 0; k < MatchGrdList.Count(); ++k)
            static_cast<TMatchStapGrd*>(MatchGrdList.Objects(k))->Setshowsp(sp);
        // Runs the events the switch has queued inside the timed pass, so their cost is counted.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchShowSp)->Unit(benchmark::kMillisecond);
}
