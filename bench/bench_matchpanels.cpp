// Rebuilding a page of single-match day panels (created, filled, laid out and shown offscreen)
// and switching the price column on every panel.
#include "BenchApp.h"
#include "core/SkinKit.h"
#include "core/uAppVar.h"
#include "model/uMatchPanel.h"

#include <QApplication>
#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {
constexpr int kMatches = 400;
constexpr int kDays = 20;

// 400 matches over 20 days, a mix of open, finished and void ones.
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
            it->MatchTime = start.addDays(k / (kMatches / kDays)).addSecs((k % 20) * 600);
            it->SP = {3.4 + k % 5, 3.1, 0, 2.05};
            it->PL = {3.2, 3.0, 0, 1.95};
            it->Priority = uint8_t(k % 8);
            const bool done = it->MatchTime < QDateTime::currentDateTime();
            it->json = std::make_shared<const Json>(Json{
                {"dt_mk", it->MatchTime.addSecs(-900).toString("yyyy-MM-dd HH:mm:ss").toStdString()},
                {"hm3", "青山"}, {"am3", "白河"}, {"hm", std::to_string(k % 18 + 1)}, {"am", "联5"}, {"yxz", 1.05},
                {"fenxi", "http://127.0.0.1/web/fenxi/1"}});
            it->SetKjRes(done ? (k % 17 == 0 ? QStringLiteral("*") : QStringLiteral("3")) : QString());
            it->KjSp = done ? 2.05 : 0;
            it->score = done ? QStringLiteral("2:1") : QString();
            items.Add(it);
        }
    }
    return items;
}

struct Page {
    QScrollArea scroll;
    QWidget* box = new QWidget;
    Page()
    {
        scroll.setWidget(box);
        scroll.resize(580, 700);
        scroll.show();
    }
    ~Page() { MatchGrdList.FreeAll(); }

    void Build(const TDcItems& items)
    {
        MatchGrdList.FreeAll();
        RowNameCounter = GroupNameCounter = 0;
        int top = 0;
        QDate day;
        TMatchStapGrd* panel = nullptr;
        for (int k = 0; k < items.Count(); ++k) {
            const TDcItemPtr itm = items.ItemPtr(k);
            if (!panel || itm->MatchTime.date() != day) {
                day = itm->MatchTime.date();
                panel = new TMatchStapGrd(box);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
                panel->move(0, top);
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
    }
};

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
    page.Build(Matches());
    bool sp = true;
    for (auto _ : state) {
        sp = !sp;
        for (int k = 0; k < MatchGrdList.Count(); ++k)
            static_cast<TMatchStapGrd*>(MatchGrdList.Objects(k))->Setshowsp(sp);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SwitchShowSp)->Unit(benchmark::kMillisecond);
}
