// The real main window, offscreen, against the local service with its demo data: the time from
// a kind switch (TLotteryHost::RequestKind, as the lottery bar asks it) to the rows of the page
// filled, for the single-match, win/lose and choose-9 pages. "first" visits each page once in a
// fresh process; "return" goes round the three pages again and again, each a page shown before.
// The counters give the slowest switch (max_ms) and the time until the page's loads have all
// ended (settled_ms, mean).
#include "BenchApp.h"
#include "LocalService.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "shell/frmMain.h"
#include "single/fraDcPage.h"
#include "r9/fraR9.h"
#include "ui/kit/UiServices.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uDcMatchRows.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

// The window with its service, in folders of its own (no settings of the user are read or
// written), made once per process.
struct SwitchBench {
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/vornex-bench-XXXXXX")};
    std::unique_ptr<vsvc::LocalService> service;
    std::unique_ptr<ScopedScriptedUi> ui;
    std::unique_ptr<TfrmMain> win;

    SwitchBench()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(name, QFile::encodeName(home.path() + QLatin1Char('/') + QString::fromLatin1(name)));
        ::setenv("VORNEX_CONF", "", 1);
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QStandardPaths::setTestModeEnabled(true);
        BenchApp();
        vsvc::ServiceOptions opt;
        opt.dbPath = home.filePath(QStringLiteral("service.db")).toStdString();
        service = std::make_unique<vsvc::LocalService>(opt);
        if (!service->start()) {
            std::fprintf(stderr, "the local service did not start: %s\n", qPrintable(service->errorString()));
            std::exit(1);
        }
        ResetAppVars();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        UserSettings = Json::object();
        LocalSettings = Json::object();
        // The first-run guides would cover the pages.
        LocalSettings["TfaDcSpf"] = {{"HelpShowDC", 2}};
        LocalSettings["TfaDcSf"] = {{"HelpShowDCSF", 1}};
        LocalSettings["TfaR9"] = {{"HelpShowR9", 1}};
        SelLotType = LotKind::DcSpf;
        LotDetType = dtNone;
        JcDgMode = false;
        ui = std::make_unique<ScopedScriptedUi>();
        win = std::make_unique<TfrmMain>();
        win->resize(1100, 760);
        win->show();
        WaitFor([] { return Settled(LotKind::DcSpf); });
    }

    static bool RowsFilled(uint8_t kind)
    {
        if (CurLotType != kind || !CurLottery)
            return false;
        if (auto* r9 = dynamic_cast<TfaR9*>(CurLottery))
            return !r9->MatchRows().isEmpty();
        if (auto* dc = dynamic_cast<TfaDcPage*>(CurLottery)) {
            const QList<TMatchStapGrd*> panels = dc->GridPanels();
            return std::any_of(panels.begin(), panels.end(), [](TMatchStapGrd* p) { return !p->lstRow.isEmpty(); });
        }
        return false;
    }
    static bool Settled(uint8_t kind) { return RowsFilled(kind) && TIssueRefresh::Pending(CurLottery) == 0; }

    // Runs the event loop (its nested loops included: a poll every millisecond) until done.
    static void WaitFor(const std::function<bool()>& done)
    {
        if (done())
            return;
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        poll.start(1);
        loop.exec();
        // A nested loop of the switch may still be running when the rows are filled: leave it
        // to end before the next switch.
        while (TIssueRefresh::Pending(CurLottery) != 0 || QApplication::overrideCursor())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    struct Times {
        double filled;
        double settled;
    };
    // Switches to kind and times it.
    Times SwitchTo(uint8_t kind)
    {
        QElapsedTimer t;
        double filled = -1;
        double settled = -1;
        t.start();
        win->RequestKind(kind, dtNone, false);
        WaitFor([&] {
            if (filled < 0 && RowsFilled(kind))
                filled = t.nsecsElapsed() / 1e9;
            if (filled >= 0 && settled < 0 && TIssueRefresh::Pending(CurLottery) == 0)
                settled = t.nsecsElapsed() / 1e9;
            return settled >= 0;
        });
        return {filled, settled};
    }
};

SwitchBench& Bench()
{
    static SwitchBench* b = new SwitchBench;   // lives to the end: the window outlives the runs
    return *b;
}

void Run(benchmark::State& state, const std::vector<uint8_t>& kinds)
{
    SwitchBench& b = Bench();
    double worst = 0;
    double settled = 0;
    int n = 0;
    for (auto _ : state) {
        double filled = 0;
        for (uint8_t kind : kinds) {
            const SwitchBench::Times t = b.SwitchTo(kind);
            worst = std::max(worst, t.filled);
            filled += t.filled;
            settled += t.settled;
            ++n;
        }
        state.SetIterationTime(filled / double(kinds.size()));   // the mean switch
    }
    state.counters["max_ms"] = worst * 1000;
    state.counters["settled_ms"] = n ? settled / n * 1000 : 0;
}

// From the single-match page the window opens on: win/lose, then choose-9, each for the first time.
void BM_FirstVisit(benchmark::State& state)
{
    Run(state, {LotKind::DcSf, LotKind::R9});
}
BENCHMARK(BM_FirstVisit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Round the three pages, each shown before.
void BM_Return(benchmark::State& state)
{
    Run(state, {LotKind::DcSpf, LotKind::DcSf, LotKind::R9});
}
BENCHMARK(BM_Return)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}
