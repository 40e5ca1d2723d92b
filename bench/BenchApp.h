#pragma once
// What the widget benchmarks share: the application (offscreen unless told otherwise, with the
// program's style sheets applied once), the match items of their pages, and a page of day panels
// in a scroll area as the play pages hold it.
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "ui/rows/uMatchPanel.h"

#include <QApplication>
#include <QScrollArea>

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QApplication(argc, argv);
        ApplySkin(*a);   // the program's sheet, the rows' rules included
        return a;
    }();
    return *app;
}

// Match k of a page (numbered from 1) kicking off at time: league, teams, colour and SPs.
inline std::shared_ptr<TDcItem> BenchMatch(int k, const TDateTime& time)
{
    auto it = std::make_shared<TDcItem>();
    it->Index = k + 1;
    it->Match = k % 3 ? QStringLiteral("星联超") : QStringLiteral("东岸超级联赛");
    it->Hosts = QStringLiteral("青山竞技");
    it->Away = QStringLiteral("白河联队");
    it->BgColor = 0x3366CC;
    it->MatchTime = time;
    it->SP = {3.4 + k % 5, 3.1, 0, 2.05};
    return it;
}

// A page of day panels of kind Panel: one panel a kick-off day, a row a match.
template <class Panel>
struct BenchPage {
    QScrollArea scroll;
    QWidget* box = new QWidget;
    BenchPage()
    {
        scroll.setWidget(box);
        scroll.resize(580, 700);
        scroll.show();
    }
    ~BenchPage() { MatchGrdList.FreeAll(); }

    void Build(const TDcItems& items)
    {
        MatchGrdList.FreeAll();
        RowNameCounter = GroupNameCounter = 0;
        int top = 0;
        QDate day;
        Panel* panel = nullptr;
        for (int k = 0; k < items.Count(); ++k) {
            const TDcItemPtr itm = items.ItemPtr(k);
            if (!panel || itm->MatchTime.date() != day) {
                day = itm->MatchTime.date();
                panel = new Panel(box);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
                panel->move(0, top);
                if constexpr (requires { panel->GrpIndex; })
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
    }
};
