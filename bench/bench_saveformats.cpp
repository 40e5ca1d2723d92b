// Code text formats of the save dialogs over large code lists.

#include "lottery/uSaveCode.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

// n codes of `positions` positions: each position a plain or handicap pick, or "#" for about a
// third of them; jingcai codes carry a multiple.
QString Codes(int n, int positions, const char* picks, bool multiple)
{
    QRandomGenerator rng(42);
    const int choices = int(qstrlen(picks));
    QString text;
    text.reserve(qsizetype(n) * (positions + 5));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < positions; ++j)
            text += rng.bounded(3) == 0 ? QChar(u'#') : QChar::fromLatin1(picks[rng.bounded(choices)]);
        if (multiple)
            text += QStringLiteral(":%1").arg(1 + rng.bounded(5));
        text += QStringLiteral("\r\n");
    }
    return text;
}

QString Numbers(int n, int first, int step)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QString::number(first + i * step);
    return out.join(u',');
}

void BM_FormatJcCodesKind7(benchmark::State& state)
{
    const QString codes = Codes(100000, 8, "310754", true);
    const QString ids = Numbers(8, 140224001, 1);
    const QString rq = QStringLiteral("-1,1,-1,2,-2,1,-1,1");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatJcCodes(ids, rq, 7, 2, 1, codes));
}
BENCHMARK(BM_FormatJcCodesKind7)->Unit(benchmark::kMillisecond);

void BM_FormatDcSpfCodesKind3(benchmark::State& state)
{
    const QString codes = Codes(100000, 15, "310", false);
    const QString numbers = Numbers(15, 1, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatDcSpfCodes(codes, numbers, 3));
}
BENCHMARK(BM_FormatDcSpfCodesKind3)->Unit(benchmark::kMillisecond);

} // namespace
