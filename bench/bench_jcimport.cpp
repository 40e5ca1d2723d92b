// Importing a jingcai code file of 100,000 plan lines: reading the lines, making their codes and
// filling the code list (the page then shows one page of it).

#include "lottery/uJcCode.h"
#include "lottery/uJcImport.h"

#include <benchmark/benchmark.h>

namespace {
const QString& File()
{
    static const QString text = [] {
        const QStringList ids = {"261214001", "261214002", "261214003", "261215001", "261215002", "261215003"};
        QString t;
        const char picks[] = {'3', '1', '0'};
        for (int i = 0; i < 100000; ++i) {
            QStringList items;
            for (int k = 0; k < 3; ++k) {
                const QString& id = ids[(i + 2 * k) % ids.size()];
                items << id + QLatin1Char('=') + QLatin1Char(picks[(i / (k + 1)) % 3]);
            }
            t += QStringLiteral("SPF|") + items.join(u',') + QStringLiteral("|3*1_%1\r\n").arg(1 + i % 7);
        }
        return t;
    }();
    return text;
}

void BM_ImportHundredThousandLines(benchmark::State& state)
{
    const QString& text = File();
    const QStringList selected = {"261214001", "261214002", "261214003", "261215001", "261215002", "261215003"};
    for (auto _ : state) {
        const TJcImport r = ParseJcImport(text, 0);
        TJcCode codes;
        codes.SetText(JcImportCodeText(r, selected));
        benchmark::DoNotOptimize(codes.Count());
    }
}
BENCHMARK(BM_ImportHundredThousandLines)->Unit(benchmark::kMillisecond);
}
