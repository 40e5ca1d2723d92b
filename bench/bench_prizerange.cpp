// The jingcai prize-range calculation of a large selection: the bet rows of every pass type,
// the winning bets of each number of hits and every prize line.
// Target: a selection of about 100,000 single bets within 200 ms.

#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uJcList.h"
#include "lottery/uLotVocab.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

struct Setup {
    std::vector<std::unique_ptr<TJcItem>> items;
    QString code;   // ACode
    QString expr;   // the same selection as a bet expression, for its bet count
};

// n matches; the first `mixed` carry plain and handicap picks (3/1/7), the others `otherPicks`.
Setup Make(int n, int mixed, const QString& otherPicks)
{
    Setup s;
    QStringList code, expr;
    for (int i = 0; i < n; ++i) {
        auto it = std::make_unique<TJcItem>();
        it->Index = 1001 + i;
        it->Hosts = QStringLiteral("主队%1").arg(i);
        it->Away = QStringLiteral("客队%1").arg(i);
        it->lotlose = (i % 2) ? 1 : -1;
        it->SP = {2.95 + i * 0.11, 3.1 + i * 0.07, 0, 1.55 + i * 0.13};
        it->RQSP = {1.72 + i * 0.05, 3.4, 0, 3.95 - i * 0.09};
        const QString picks = i < mixed ? QStringLiteral("3/1/7") : otherPicks;
        code << QStringLiteral("%1=%2/F").arg(i).arg(picks);
        expr << QStringLiteral("%1=%2").arg(i).arg(picks);
        s.items.push_back(std::move(it));
    }
    s.code = code.join(u',');
    s.expr = QStringLiteral("SPF|") + expr.join(u',');
    return s;
}

// One calculation as the prize-range window makes it; returns the prize lines.
size_t CalcOnce(const Setup& s, const QString& passTypes)
{
    TCalcTouZhuCode calc;
    for (const auto& it : s.items)
        calc.SelMatchs << it.get();
    calc.ACode = s.code;
    calc.Asms = passTypes;
    calc.AMulit = 3;
    calc.GetMatchsMinMaxSp();
    const Json r = calc.CalcHitCodes();
    size_t lines = 0;
    for (const Json& e : r)
        for (const Json& d : e["hitdetail"])
            lines += d["mindis"].size() + d["maxdis"].size();
    benchmark::DoNotOptimize(r);
    return lines;
}

// The result holds hundreds of thousands of prize lines, each a string of its own: the first
// calculation of a process takes that memory from the system page by page (tens of thousands
// of first touches, each costly on a loaded or virtual machine), later ones reuse what the
// previous result freed. So one untimed calculation comes first ("first_ms" shows what it
// took: the cold cost in the first repetition), and each repetition times the warm ones.
void Run(benchmark::State& state, int n, int mixed, const QString& passTypes, const QString& otherPicks)
{
    const Setup s = Make(n, mixed, otherPicks);
    const auto t0 = std::chrono::steady_clock::now();
    size_t lines = CalcOnce(s, passTypes);
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (auto _ : state)
        lines = CalcOnce(s, passTypes);
    state.counters["single_bets"] = double(GetCodeBetCount(s.expr + u'|' + passTypes));
    state.counters["prize_lines"] = double(lines);
}

// 10 matches (2 mixed) under every M*1 type from 2 to 8: about 92,000 single bets.
void BM_CalcHitCodes10Matches(benchmark::State& state)
{
    Run(state, 10, 2, QStringLiteral("2*1,3*1,4*1,5*1,6*1,7*1,8*1"), QStringLiteral("3/0"));
}
BENCHMARK(BM_CalcHitCodes10Matches)->Unit(benchmark::kMillisecond)->Iterations(5);

// Many bet rows: 11 one-pick matches under 8*247 and 7*120 (about 80,000 rows, each a single bet).
void BM_CalcHitCodesManyRows(benchmark::State& state)
{
    Run(state, 11, 0, QStringLiteral("8*247,7*120"), QStringLiteral("3"));
}
BENCHMARK(BM_CalcHitCodesManyRows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
