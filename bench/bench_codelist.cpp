// Code lists: filling a list with a million codes and their prizes beside the follow-up filter
// run that follows it, importing a choose-9 code file of 100,000 lines (under 100 ms), parsing jingcai code texts with multiples, replay checks over a million
// codes, removing half of a million codes in one pass, and page changes on small and large lists.

#include "lottery/uDcCode.h"
#include "lottery/uJcCode.h"
#include "lottery/uR9Code.h"
#include "lottery/CodeFilter.h"
#include "CodeFilterBench.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

namespace {

// n codes of len positions over "3", "1", "0" (and "#" when withNone), one a line, with
// ":multiple" when withMultiple.
QString CodeText(int n, int len, bool withNone, bool withMultiple, uint32_t start = 7)
{
    std::mt19937 rng(start);
    const char* picks = withNone ? "310#" : "310";
    const uint32_t pickCount = withNone ? 4 : 3;
    QString s;
    s.reserve(qsizetype(n) * (len + 5));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < len; ++k)
            s += QChar(picks[rng() % pickCount]);
        if (withMultiple) {
            s += u':';
            s += QString::number(1 + rng() % 50);
        }
        s += QLatin1String("\r\n");
    }
    return s;
}

// Five finished matches with home wins (SPs 2, 3, 5), numbered 1000..1004.
void FiveMatches(TDcItems& items)
{
    for (int i = 0; i < 5; ++i) {
        TDcItem* it = items.AddItem();
        it->Index = 1000 + i;
        it->SP[0] = 2;
        it->SP[1] = 3;
        it->SP[3] = 5;
        it->SetKjRes("3");
    }
}

const QString kIds = "1000,1001,1002,1003,1004";

// Fill of 1,000,000 codes of 15 positions with their prizes, as a page takes a plan's codes,
// beside the local follow-up filter run that follows it over the same list (every condition on,
// every code passes, so the list is the same for every run). Target: fill_per_filter at most 3
// (the fill and the filter timed by the clock in the same iterations).
void BM_Fill1MBesideFilter(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const QString codes = filterbench::CodeText(5);
    const QString prizes = filterbench::PrizeText(6);
    QStringList odds, picks;
    filterbench::Orders(odds, picks);
    const ReturnPMT p = filterbench::EveryCondition(false);
    TDcCode list;
    double fillSeconds = 0;
    double filterSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        list.Fill(codes, prizes);
        const Clock::time_point t1 = Clock::now();
        state.PauseTiming();
        const Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(FilterCodeList(list, p, odds, picks));
        const Clock::time_point t3 = Clock::now();
        state.ResumeTiming();
        fillSeconds += std::chrono::duration<double>(t1 - t0).count();
        filterSeconds += std::chrono::duration<double>(t3 - t2).count();
    }
    const double runs = double(state.iterations());
    state.counters["fill_ms"] = fillSeconds * 1000 / runs;
    state.counters["filter_ms"] = filterSeconds * 1000 / runs;
    state.counters["fill_per_filter"] = filterSeconds > 0 ? fillSeconds / filterSeconds : 0;
    state.counters["target"] = 3;
    state.counters["codes"] = list.Count();
}
BENCHMARK(BM_Fill1MBesideFilter)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// 100,000 jingcai lines of 8 positions with multiples.
// A choose-9 code file of 100,000 lines (14 positions, "#" among them) read into the list.
void BM_R9LoadFromTxtFile100k(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r9.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot write the code file");
        return;
    }
    file.write(CodeText(100'000, 14, true, false).toLatin1());
    file.close();
    for (auto _ : state) {
        TR9Code codes;
        codes.LoadFromTxtFile(path);
        benchmark::DoNotOptimize(codes.Count());
    }
}
BENCHMARK(BM_R9LoadFromTxtFile100k)->Unit(benchmark::kMillisecond);

void BM_JcSetText100k(benchmark::State& state)
{
    const QString text = CodeText(100'000, 8, true, true);
    TJcCode list;
    for (auto _ : state) {
        list.Clear();
        list.SetText(text);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * 100'000);
}
BENCHMARK(BM_JcSetText100k)->Unit(benchmark::kMillisecond);

// Replay check over 1,000,000 five-match codes. Arg 0: random codes (about one in 243 hits every
// match and is priced); arg 1: every code hits every match, so every code is priced.
void BM_HitInfo1M(benchmark::State& state)
{
    TDcItems items;
    FiveMatches(items);
    TDcCode list;
    if (state.range(0) == 0) {
        list.SetText(CodeText(1'000'000, 5, false, false));
    } else {
        QString text;
        for (int i = 0; i < 1'000'000; ++i)
            text += QLatin1String("33333\n");
        list.SetText(text);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(list.HitInfo(items, kIds, 5));
    state.SetItemsProcessed(state.iterations() * 1'000'000);
}
BENCHMARK(BM_HitInfo1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Removing every second code of 1,000,000 jingcai codes (with prizes, hit flags and multiples)
// in one pass. The list is rebuilt outside the timing for every iteration.
void BM_DeleteHalf1M(benchmark::State& state)
{
    const int n = 1'000'000;
    const QString text = CodeText(n, 8, true, true);
    TJcCode list;
    for (auto _ : state) {
        state.PauseTiming();
        list.Clear();
        list.SetText(text);
        list.FoBonus.assign(size_t(n), 2.5);
        list.HitIndex.assign(size_t(n), 0);
        state.ResumeTiming();
        const int removed = list.DeleteIf([](int32_t i, const TCode&) { return (i & 1) != 0; });
        benchmark::DoNotOptimize(removed);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DeleteHalf1M)->Unit(benchmark::kMillisecond)->Iterations(10);

// Changing page on lists of 1,000 and 1,000,000 codes: the cost does not grow with the list.
void BM_PageChange(benchmark::State& state)
{
    TDcCode list;
    list.SetText(CodeText(int(state.range(0)), 5, false, false));
    list.SetPageNum(10);
    int32_t page = 1;
    for (auto _ : state) {
        page = page % list.PageCount() + 1;
        list.SetCurCodePage(page);
        benchmark::DoNotOptimize(list.CurEnd());
    }
}
BENCHMARK(BM_PageChange)->Arg(1'000)->Arg(1'000'000);

} // namespace
