// The jingcai code-list window on a plan of 100,000 codes on eight matches: the calculator, the
// reordering (no code worth anything: all codes ranked by their hits) and the first page; then
// a page change, which draws one page whatever the list's length.

#include "BenchApp.h"
#include "records/frmProjInfoJcDs.h"
#include "records/uCodeListPager.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int kMatches = 8;

// Two settled matches with all picks wrong on them when `lost`, else a mix.
QString CodeText(int count, bool lost)
{
    std::mt19937 rng(90);
    const char picks[] = {'3', '1', '0', '7', '5', '4', '#'};
    QString t;
    t.reserve(count * (kMatches + 4));
    for (int i = 0; i < count; ++i) {
        for (int m = 0; m < kMatches; ++m)
            t += QLatin1Char(lost && m == 0 ? '0' : picks[rng() % 7]);
        t += QStringLiteral(":%1\r\n").arg(1 + int(rng() % 5));
    }
    return t;
}

TPlanMatchSet Matches()
{
    TPlanMatchSet set;
    set.ok = true;
    const char* rs[kMatches] = {"3", "1", "*", "", "", "", "", ""};
    for (int m = 0; m < kMatches; ++m) {
        TPlanMatch p;
        p.i = QString::number(1000 + m);
        p.home = QStringLiteral("青山竞技");
        p.spfRs = QString::fromLatin1(rs[m]);
        p.spfRqrs = QString::fromLatin1(rs[m]);
        set.matches.push_back(p);
    }
    return set;
}

void Prepare(TfmProjInfoJcDs& w)
{
    QStringList ids, sp;
    for (int m = 0; m < kMatches; ++m) {
        ids << QString::number(1000 + m);
        sp << QStringLiteral("1.8%1/3.2/4.1/2.5/3.3/2.6").arg(m);
    }
    w.setMid(ids.join(u','));
    w.setSP(sp.join(u','));
    w.clot = 10;
    w.multi = 1;
    w.sft = 3;
}

// range(0): 1 when no code is worth anything (the window reorders the codes).
void BM_LoadAndFirstPage(benchmark::State& state)
{
    BenchApp();
    const QString text = CodeText(100000, state.range(0) != 0);
    const TPlanMatchSet set = Matches();
    for (auto _ : state) {
        TfmProjInfoJcDs w;
        Prepare(w);
        w.Fill(set, text);
        benchmark::DoNotOptimize(w.CellText(5, 0));
    }
}
BENCHMARK(BM_LoadAndFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(0): codes in the plan.
void BM_PageChange(benchmark::State& state)
{
    BenchApp();
    TfmProjInfoJcDs w;
    Prepare(w);
    w.Fill(Matches(), CodeText(int(state.range(0)), false));
    int page = 1;
    for (auto _ : state) {
        page = page % w.pnl1->APageCount + 1;
        w.ShowCode(page);
        benchmark::DoNotOptimize(w.CellText(5, 0));
    }
}
BENCHMARK(BM_PageChange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}
