// Bet counts by formula, expansion of stored expressions into ticket records, and combination
// generation into the in-memory byte matrix.

#include "lottery/uCombination.h"
#include "lottery/uLotFunc.h"
#include "lottery/uLotVocab.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QString Items(int from, int count, const QString& picks)
{
    QStringList items;
    for (int i = from; i < from + count; ++i)
        items << QString("%1=%2").arg(i).arg(picks);
    return items.join(',');
}

// 25 matches of three picks as 12-match parlays: C(25,12) x 3^12 bets.
void BM_ParlayBetCount25of12(benchmark::State& state)
{
    const QString sel = Items(0, 25, "3/1/0");
    for (auto _ : state)
        benchmark::DoNotOptimize(ParlayBetCount(sel, 12, 1));
}
BENCHMARK(BM_ParlayBetCount25of12)->Unit(benchmark::kMicrosecond);

// The widest stored expression: 4 bankers, 26 others, every 8-match pass type, banker range 0-.
void BM_GetCodeBetCountWide(benchmark::State& state)
{
    const QString expr = "SPF|" + Items(0, 4, "3/1/0") + "$" + Items(4, 26, "3/1") +
                         "|2*1,3*4,4*11,5*26,6*57,7*120,8*247,8*1|0-";
    for (auto _ : state)
        benchmark::DoNotOptimize(GetCodeBetCount(expr));
}
BENCHMARK(BM_GetCodeBetCountWide)->Unit(benchmark::kMicrosecond);

void BM_R9CodeCount(benchmark::State& state)
{
    const QString sel = "3,31,310,#,1,#,0$#,#,#,3,#,310,#,31,0,1,3,10,3,1|2";
    for (auto _ : state)
        benchmark::DoNotOptimize(TR9Func::GetR9CodeCount(sel));
}
BENCHMARK(BM_R9CodeCount)->Unit(benchmark::kMicrosecond);

// 24 matches as 7- and 8-match parlays: 346,104 + 735,471 = 1,081,575 ticket lines.
void BM_ExpandStoredCodeMillion(benchmark::State& state)
{
    const QString expr = "SPF|" + Items(0, 24, "3/1") + "|7*1,8*1|0";
    qsizetype count = 0;
    for (auto _ : state) {
        // A fresh list each time, as a page expands a new selection.
        TTicketLines lines;
        ExpandStoredCode(expr, lines);
        benchmark::DoNotOptimize(lines.Recs.data());
        count = lines.Count();
    }
    state.counters["lines"] = double(count);
    state.counters["lines/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExpandStoredCodeMillion)->Unit(benchmark::kMillisecond);

// The same 1,081,575 lines in their text form (one QString a line), beside the record form
// timed in the same iterations. Target: text_per_records at most 20.
void BM_ExpandStoredCodeMillionText(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QString expr = "SPF|" + Items(0, 24, "3/1") + "|7*1,8*1|0";
    double textSeconds = 0;
    double recordSeconds = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        QStringList text;
        ExpandStoredCode(expr, text);
        benchmark::DoNotOptimize(text.data());
        const Clock::time_point t1 = Clock::now();
        count = text.size();
        // Freeing the lines and timing the records stay out of the text form's time.
        state.PauseTiming();
        text = QStringList();
        const Clock::time_point t2 = Clock::now();
        {
            TTicketLines lines;
            ExpandStoredCode(expr, lines);
            benchmark::DoNotOptimize(lines.Recs.data());
        }
        const Clock::time_point t3 = Clock::now();
        state.ResumeTiming();
        textSeconds += std::chrono::duration<double>(t1 - t0).count();
        recordSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double runs = double(state.iterations());
    state.counters["lines"] = double(count);
    state.counters["text_ms"] = textSeconds * 1000 / runs;
    state.counters["records_ms"] = recordSeconds * 1000 / runs;
    state.counters["text_per_records"] = recordSeconds > 0 ? textSeconds / recordSeconds : 0;
    state.counters["target"] = 20;
}
BENCHMARK(BM_ExpandStoredCodeMillionText)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The same with bankers in groups: 3 of 5 bankers with 19 others, 8-match tickets.
void BM_ExpandStoredCodeBankerGroups(benchmark::State& state)
{
    const QString expr = "SPF|" + Items(0, 5, "3") + "$" + Items(5, 19, "3/1") + "|8*1|3";
    TTicketLines lines;
    for (auto _ : state) {
        ExpandStoredCode(expr, lines);
        benchmark::DoNotOptimize(lines.Recs.data());
    }
    state.counters["lines"] = double(lines.Count());
}
BENCHMARK(BM_ExpandStoredCodeBankerGroups)->Unit(benchmark::kMillisecond);

// C(30,8) = 5,852,925 combinations into the byte matrix.
void BM_Combination30of8(benchmark::State& state)
{
    int64_t count = 0;
    for (auto _ : state) {
        TCombination c(30, 8, 0);
        count = c.GenerateCombination(TCombination::cmPlain);
        benchmark::DoNotOptimize(c.Data());
    }
    state.counters["combinations/s"] = benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Combination30of8)->Unit(benchmark::kMillisecond);

// The same with 4 bankers of which each choice holds 2 or 3.
void BM_Combination30of8Bankers(benchmark::State& state)
{
    TCombination c(30, 8, 4);
    QStringList labels{QString()};
    for (int i = 1; i <= 30; ++i)
        labels << PositionLabel(i);
    c.SetChipFS(labels.join('\n'));
    c.SetDanVal("01 05 09 13");
    c.SetDanBound(2, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GenerateCombination(TCombination::cmDanCount));
    state.counters["combinations/s"] =
        benchmark::Counter(double(c.Count()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Combination30of8Bankers)->Unit(benchmark::kMillisecond);

}  // namespace
