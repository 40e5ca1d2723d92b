// Rebuilding a page of 300 correct-score matches in day panels (created, filled, laid out and
// shown offscreen; no score board is built until a row is unfolded).
#include "BenchApp.h"
#include "core/SkinKit.h"
#include "core/uAppVar.h"
#include "model/uScoreRows.h"

#include <QApplication>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {
constexpr int kMatches = 300;
constexpr int kPerDay = 15;

// 300 score matches over 20 days with all 25 SPs, some finished with a result.
TDcItems& Matches()
{
    static TDcItems items;
    if (items.IsEmpty()) {
        const TDateTime start = QDateTime::currentDateTime().addDays(-3);
        for (int k = 0; k < kMatches; ++k) {
            auto it = std::make_shared<TDcItem>();
            it->Index = k + 1;
            it->Match = k % 3 ? QStringLiteral("星联超") : QStringLiteral("东岸超级联赛");
            it->Hosts = QStringLiteral("青山竞技");
            it->Away = QStringLiteral("白河联队");
            it->BgColor = 0x3366CC;
            it->MatchTime = start.addDays(k / kPerDay).addSecs((k % kPerDay) * 600);
            it->SP = {3.4 + k % 5, 3.1, 0, 2.05};
            const bool done = it->MatchTime < QDateTime::currentDateTime();
            Json js{{"dt_mk", it->MatchTime.addSecs(-900).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                    {"hm3", "青山"}, {"am3", "白河"}, {"hm", std::to_string(k % 18 + 1)}, {"am", "7"},
                    {"cbf_rs", done ? "2:1" : ""}, {"cbf_sp", done ? 8.5 : 0.0}};
            for (const TScoreOutcome& o : ScoreOutcomes())
                js[o.key] = 6.5 + k % 7;
            it->json = std::make_shared<const Json>(std::move(js));
            items.Add(it);
        }
    }
    return items;
}

void BM_RebuildScorePage(benchmark::State& state)
{
    BenchApp();
    SetServerTime(QDateTime::currentDateTime());
    QScrollArea scroll;
    auto* box = new QWidget;
    scroll.setWidget(box);
    scroll.resize(580, 700);
    scroll.show();
    auto build = [box] {
        MatchGrdList.FreeAll();
        RowNameCounter = GroupNameCounter = 0;
        int top = 0;
        QDate day;
        TScoreMatchStapGrd* panel = nullptr;
        const TDcItems& items = Matches();
        for (int k = 0; k < items.Count(); ++k) {
            const TDcItemPtr itm = items.ItemPtr(k);
            if (!panel || itm->MatchTime.date() != day) {
                day = itm->MatchTime.date();
                panel = new TScoreMatchStapGrd(box);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
                panel->move(0, top);
                panel->GrpIndex = MatchGrdList.Count();
                panel->AddGroup(day.toString("yyyy-MM-dd"));
                MatchGrdList.AddObject(panel->objectName(), panel);
                top += 29;
            }
            panel->AddDetailRow(itm, k + 1);
            top += 29;
        }
        box->resize(556, top);
        for (int k = 0; k < MatchGrdList.Count(); ++k)
            MatchGrdList.Objects(k)->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    build();   // the first build polishes the styles once
    for (auto _ : state) {
        build();
        benchmark::DoNotOptimize(MatchListHeight());
    }
    MatchGrdList.FreeAll();
}
BENCHMARK(BM_RebuildScorePage)->Unit(benchmark::kMillisecond);
}
