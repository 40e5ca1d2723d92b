// Day panels of single-match and win/lose rows built from the lists the local service serves
// over HTTP, in the order a play page builds them: folding, column switches, what may be picked.
#include "Shot.h"
#include "SuiteService.h"

#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "base/wire/WireJson.h"
#include "base/net/unt_http.h"
#include "ui/rows/uDcMatchRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QScrollArea>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
// A play page's match area: panels stacked in a scroll box, a filler below them.
struct MatchArea {
    QScrollArea scroll;
    QWidget* box = new QWidget;
    // Null until the first Build() ends, so the delete there is harmless at first. The fold
    // handler moves it, which makes folding valid only once Build() has returned.
    QWidget* filler = nullptr;
    QList<int> hideTops;

    MatchArea()
    {
        scroll.setWidget(box);
        scroll.setWidgetResizable(false);
        scroll.resize(580, 640);
        box->resize(556, 0);
    }
    // The destructor body runs before the members go, so the listed panels are freed while their
    // parent box still exists; scroll then deletes box.
    ~MatchArea() { MatchGrdList.FreeAll(); }

    // winLose: the win/lose panels and rows.
    void Build(const TDcItems& items, bool winLose, bool regain = false)
    {
        MatchGrdList.FreeAll();
        // Restarting both counters makes the object names repeat on each build: the first panel is
        // "grdstp1" and the first row "rowdetail0".
        RowNameCounter = GroupNameCounter = 0;
        scroll.verticalScrollBar()->setValue(0);
        int top = 0;
        QDate lastDay;
        TMatchStapGrd* panel = nullptr;
        for (int k = 0; k < items.Count(); ++k) {
            const TDcItemPtr itm = items.ItemPtr(k);
            const QDate day = itm->MatchTime.date();
            // A day is compared with the previous item's day only, so the items must arrive
            // grouped by day. A day that came back later in the list would open a second panel.
            if (!panel || day != lastDay) {
                lastDay = day;
                ++GroupNameCounter;
                panel = winLose ? new TDcSfMatchStapGrd(box) : new TMatchStapGrd(box);
                panel->setObjectName(QStringLiteral("grdstp%1").arg(GroupNameCounter));
                panel->move(0, top);
                // The switches are set before any row is added, so rows are created under them
                // instead of being switched afterwards.
                panel->allowregain = regain;
                panel->Setshowtimetype(stEndTime);
                panel->Setshowsp(true);
                panel->SetShowResType(sRes);
                panel->isEnd = false;
                panel->GroupDate = day.toString("yyyy-MM-dd");
                panel->AddGroup(QLocale(QLocale::Chinese, QLocale::China).toString(day, "yyyy-MM-dd dddd"));
                // The signal brings the new bottom of the panel stack, and the filler follows it.
                // The lambda holds this, so a MatchArea must stay where it was built.
                QObject::connect(panel, &TMatchStapGrd::OnHideClick, box, [this](QObject*, int xTop) {
                    hideTops << xTop;
                    filler->move(0, xTop);
                });
                MatchGrdList.AddObject(panel->objectName(), panel);
                panel->show();
                // A header is as high as a row, 29 pixels: a day with three matches takes 4 * 29 =
                // 116.
                top += 29;
            }
            // Neither cast is checked at run time. The panel fits because the same flag chose its
            // class; the items fit only if the caller passes a TDcSfList's items along with
            // winLose.
            if (winLose)
                static_cast<TDcSfMatchStapGrd*>(panel)->AddDetailRowSF(std::static_pointer_cast<TDcSfItem>(itm), k + 1);
            else
                panel->AddDetailRow(itm, k + 1);
            top += 29;
        }
        delete filler;
        filler = new QWidget(box);
        filler->setGeometry(0, top, 556, 30);
        box->resize(556, top + 30);
    }
    TMatchStapGrd* Panel(int k) const { return static_cast<TMatchStapGrd*>(MatchGrdList.Objects(k)); }
};

class MatchPanelsTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        StartService();
        ApplySkin(*qApp);
        // setStyleSheet() replaces the whole sheet, so the row styles are appended to what the
        // skin has already set.
        qApp->setStyleSheet(qApp->styleSheet() + MatchRowStyleSheet());
    }
    static void TearDownTestSuite()
    {
        qApp->setStyleSheet(QString());
        StopService();
    }
    void SetUp() override
    {
        UseService();
    }
};

// The current issue of a kind, handicap matches included.
template <class List>
void LoadCurrent(List& list, const char* kind)
{
    // The issue is chosen last, after the address and the handicap switch. The callers read
    // AllItems() straight afterwards, so the list has to be filled by the time this returns.
    list.SetServerURl(MatchDataUrl + kind);
    list.SetAllowBall(true);
    list.SetIssue(QString());
}

int DayCount(const TDcItems& items)
{
    // Counts distinct days whatever their order. Its equality with the number of panels therefore
    // also shows that no day was split in two.
    QSet<QDate> days;
    for (const auto& it : items)
        days.insert(it->MatchTime.date());
    return int(days.size());
}
}

TEST_F(MatchPanelsTest, SingleMatchDayPanelsFoldAndSwitchColumns)
{
    TDcList list;
    LoadCurrent(list, "spf");
    ASSERT_GT(list.AllItems().Count(), 0);
    MatchArea area;
    area.Build(list.AllItems(), false);
    area.scroll.show();
    ASSERT_EQ(MatchGrdList.Count(), DayCount(list.AllItems()));
    // The folding part below needs a second panel to fold and a third one to watch.
    ASSERT_GE(MatchGrdList.Count(), 3);
    EXPECT_EQ(MatchGrdList.Strings(0), "grdstp1");
    EXPECT_EQ(area.Panel(0)->lstRow.first()->objectName(), "rowdetail0");
    EXPECT_EQ(MatchListHeight(), 29 * (MatchGrdList.Count() + list.AllItems().Count()));
    Shot(&area.scroll, "spf-open");

    // Every row shows its match from the service; the kept-back match cannot be picked.
    for (int p = 0; p < MatchGrdList.Count(); ++p) {
        for (TDetailRowGrd* row : area.Panel(p)->lstRow) {
            const TDcItem& it = *row->FDataItm;
            EXPECT_EQ(row->lblhost->text(), QString::fromStdString(it.Js()["hm3"].get<std::string>()));
            EXPECT_TRUE(row->xiurl.startsWith(BaseUrl + "/web/fenxi/")) << row->xiurl.toStdString();
            // A rank that doesn't start with a digit is expected to be left blank. at(0) requires
            // a non-empty "hm" in each served match.
            const bool chineseRank = !JsonMemberText(it.Js(), "hm").at(0).isDigit();
            EXPECT_EQ(row->lblhrank->text().isEmpty(), chineseRank);
            if (it.DisableSelection) {
                EXPECT_FALSE(row->rbsp3->isEnabled());
            }
            // The hour's margin keeps matches close to their deadline out of this check, so it
            // doesn't depend on how long the test takes.
            if (it.KjRes().isEmpty() && it.MatchTime > service->now().addSecs(3600) && !it.DisableSelection) {
                EXPECT_TRUE(row->rbsp3->isEnabled()) << it.Index;
            }
        }
    }
    EXPECT_EQ(HttpGetText(area.Panel(0)->lstRow.first()->xiurl, 10).contains("比赛分析"), true);

    // Folding the second panel moves the third up below its header.
    TMatchStapGrd* second = area.Panel(1);
    TMatchStapGrd* third = area.Panel(2);
    QSignalSpy hides(second, &TMatchStapGrd::OnHideClick);
    // The fold controls react to the release alone, so no press is sent. sendEvent() delivers at
    // once, and the results can be read on the next line.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(second->matchgrp->btnhide, &release);
    ASSERT_EQ(hides.count(), 1);
    EXPECT_EQ(second->height(), 29);
    EXPECT_EQ(second->matchgrp->lblhide->text(), "显示");
    EXPECT_TRUE(second->lstRow.first()->isHidden());
    EXPECT_EQ(third->y(), second->y() + 29);
    TMatchStapGrd* last = area.Panel(MatchGrdList.Count() - 1);
    // The second argument is the bottom of the last panel after the move, which is where the
    // page's filler goes. The sender is the header, not the panel.
    EXPECT_EQ(hides.at(0).at(1).toInt(), last->y() + last->height());
    EXPECT_EQ(hides.at(0).at(0).value<QObject*>(), second->matchgrp);
    Shot(&area.scroll, "spf-folded");
    QCoreApplication::sendEvent(second->matchgrp->lblhide, &release);
    EXPECT_EQ(third->y(), second->y() + 29 * (second->lstRow.size() + 1));
    EXPECT_FALSE(second->lstRow.first()->isHidden());

    // Column switches reach every row of a panel.
    TMatchStapGrd* first = area.Panel(0);
    TDetailRowGrd* row = first->lstRow.first();
    const TDcItem& it = *row->FDataItm;
    // A finished match shows its settled SP or nothing in these boxes, so the price switch is only
    // checked on an open one. With showsp on, the box shows PL; off, it shows SP. Both are indexed
    // by the outcome digit.
    if (it.KjRes().isEmpty()) {
        EXPECT_EQ(row->rbsp3->text(), SpText(it.PL[3]));
        first->Setshowsp(false);
        EXPECT_EQ(row->rbsp3->text(), SpText(it.SP[3]));
    }
    first->Setshowtimetype(stMakeTime);
    // The served deadline lies 15 minutes before the match: a 20:00 match shows 19:45.
    EXPECT_EQ(row->lbldate->text(), it.MatchTime.addSecs(-15 * 60).toString("MM-dd HH:mm"));
    first->SetShowResType(sDan);
    for (TDetailRowGrd* r : first->lstRow) {
        EXPECT_FALSE(static_cast<TDcDetailRowGrd*>(r)->rbdan()->isHidden());
        EXPECT_TRUE(r->lblres->isHidden());
    }
    first->SetShowScoreType(sScore);
    EXPECT_FALSE(row->lblscore->isHidden());
    EXPECT_TRUE(row->lblyxz->isHidden());
}

TEST_F(MatchPanelsTest, FinishedIssueShowsResultsVoidsAndReplay)
{
    TDcList list;
    LoadCurrent(list, "spf");
    // Index 2 needs at least three issues, and this one must have its results in, since every
    // match below is expected to be void or marked.
    list.SetIssue(list.Issues().at(2));
    ASSERT_GT(list.AllItems().Count(), 0);
    MatchArea area;
    area.Build(list.AllItems(), false, true);
    area.scroll.show();
    int voids = 0, marked = 0;
    for (int p = 0; p < MatchGrdList.Count(); ++p) {
        TMatchStapGrd* panel = area.Panel(p);
        EXPECT_EQ(panel->ShowScoreType(), sScore);   // replay shows the scores
        for (TDetailRowGrd* row : panel->lstRow) {
            const TDcItem& it = *row->FDataItm;
            if (it.state == 2 || it.KjRes() == "*") {
                ++voids;
                EXPECT_EQ(row->imlres->imageIndex(), 4);
                EXPECT_EQ(row->rbsp1->text(), "1.00");
                // A match void by its state but carrying a real result can still be picked in
                // replay; only the "*" result blocks it.
                EXPECT_EQ(row->rbsp3->isEnabled(), it.KjRes() != "*");
            } else {
                ++marked;
                EXPECT_GE(row->imlres->imageIndex(), 1);
                EXPECT_LE(row->imlres->imageIndex(), 3);
                // The drawn box shows KjSp, the settled price, in place of its former one. BoxOf()
                // takes the outcome digit, so the result must read as 3, 1 or 0.
                EXPECT_EQ(row->BoxOf(it.KjRes().toInt())->text(), SpText(it.KjSp));
                EXPECT_EQ(row->rbsp3->isEnabled(), !it.DisableSelection);   // replay picks finished matches
            }
            EXPECT_FALSE(row->lblscore->isHidden());
        }
    }
    EXPECT_GE(voids, 2);
    EXPECT_GT(marked, 0);
    Shot(&area.scroll, "spf-finished");
}

TEST_F(MatchPanelsTest, WinLoseOtherSportsCannotBePicked)
{
    TDcSfList list;
    LoadCurrent(list, "dcsf");
    ASSERT_GT(list.AllItems().Count(), 0);
    MatchArea area;
    area.Build(list.AllItems(), true);
    area.scroll.show();
    int others = 0, football = 0;
    for (int p = 0; p < MatchGrdList.Count(); ++p) {
        for (TDetailRowGrd* r : area.Panel(p)->lstRow) {
            auto* row = qobject_cast<TDcSfDetailRowGrd*>(r);
            ASSERT_TRUE(row);
            const QString sport = JsonMemberText(row->SfItem()->Js(), "tname");
            EXPECT_EQ(row->lblTm->text(), sport);
            EXPECT_EQ(row->lblrq->text(), JsonMemberText(row->SfItem()->Js(), "let"));
            EXPECT_TRUE(row->rbsp1->isHidden());
            if (sport != "足球") {
                ++others;
                EXPECT_FALSE(row->rbsp3->isEnabled() || row->rbsp0->isEnabled() || row->rball->isEnabled());
                EXPECT_EQ(row->lblscore->text(), "");
            } else if (row->SfItem()->KjRes().isEmpty() && !row->SfItem()->DisableSelection
                       && row->SfItem()->MatchTime > service->now().addSecs(3600)) {
                ++football;
                // Picks are kept in the order they were clicked, hence "03" and not "30".
                row->rbsp0->click();
                row->rbsp3->click();
                EXPECT_EQ(row->sort310value(), "03");
            }
        }
    }
    // Both counts guard against a loop that passes because the service sent no match of that kind.
    EXPECT_GT(others, 0);
    EXPECT_GT(football, 0);
    Shot(&area.scroll, "dcsf");
}
