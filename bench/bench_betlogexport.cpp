// The bet log's export of 20,000 plans into an xlsx file as the button writes it: every cell, the
// progress bar moved and the message loop turned after each row, the file put in place.

#include "BenchApp.h"
#include "records/uBetLogExport.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

TBetLogExportList Plans(int count, uint8_t clot, bool dg)
{
    TBetLogExportList list;
    list.ok = true;
    list.kind.clot = clot;
    list.kind.dg = dg;
    list.records.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        TPlanRecord r;
        r.id = 100000 + k;
        r.i = QStringLiteral("26%1").arg(k % 300, 3, 10, QLatin1Char('0'));
        r.cm = clot == 20 && k % 4 == 0 ? QStringLiteral(R"([{"bo":1,"ct":9,"nu":3,"mu":1},{"bo":3,"ct":9,"nu":5,"mu":2}])")
                                         : QStringLiteral("4串1");
        r.cat = 5;
        r.ggt = k % 2 ? QStringLiteral("3*1") : QStringLiteral("2*1,3*1");
        r.mkt = QStringLiteral("中奖优先");
        r.fkt = QStringLiteral("胜平负过滤");
        r.sctd = QStringLiteral("智能");
        r.co = 1000 + k;
        r.pr = QStringLiteral("35");
        r.ca = 350.5 + k;
        r.cb = k % 3 ? 0 : 701;
        r.hc = k % 7;
        r.ha = k % 4;
        r.tm = 1 + k % 5;
        r.ra = k % 9 ? 0 : 123.45;
        r.pbs = 88.8;
        r.td = QStringLiteral("已结算");
        r.d = QStringLiteral("2026-12-%1 10:%2:00").arg(1 + k % 28, 2, 10, QLatin1Char('0')).arg(k % 60, 2, 10, QLatin1Char('0'));
        list.records.push_back(r);
    }
    return list;
}

// range(0): the lottery kind (1 single match, 10 jingcai proxy bets, 20 choose 9).
void BM_ExportPlans(benchmark::State& state)
{
    BenchApp();
    const auto clot = uint8_t(state.range(0));
    const TBetLogExportList list = Plans(20000, clot, clot == 10);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plans.xlsx"));
    for (auto _ : state) {
        QProgressBar* bar = ShowExportProgress(int(list.Count()));
        const std::unique_ptr<QWidget> progress(bar->window());
        const bool saved = WriteBetLogSheet(path, list, [bar](int row) {
            bar->setValue(row);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        if (!saved)
            state.SkipWithError("not written");
    }
}
BENCHMARK(BM_ExportPlans)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);
}
