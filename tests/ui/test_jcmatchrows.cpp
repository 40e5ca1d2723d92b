// Jingcai day panels built from the lists the local service serves over HTTP, in each of the
// three layouts: real clicks on the rows, the pick order with its pictures, the linked picks,
// the all boxes, results and void matches, folding. Every click states how many OnCheckClick
// it raises: the pages count on it.
#include "Shot.h"
#include "SuiteService.h"

#include "base/wire/JsonRead.h"
#include "ui/kit/SkinKit.h"
#include "base/state/uAppVar.h"
#include "lottery/uJcList.h"
#include "ui/rows/uJcMatchRows.h"

#include <QApplication>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A jingcai page's match area: one panel per sale day, stacked in a scroll box.
struct JcArea {
    QScrollArea scroll;
    QWidget* box = new QWidget;
    QList<int> hideTops;

    JcArea()
    {
        scroll.setWidget(box);
        scroll.resize(600, 700);
        MatchGrdList.FreeAll();
        RowNameCounter = GroupNameCounter = 0;
    }
    ~JcArea() { MatchGrdList.FreeAll(); }

    int Bottom() const
    {
        int bottom = 0;
        for (int k = 0; k < MatchGrdList.Count(); ++k)
            bottom = std::max(bottom, MatchGrdList.Objects(k)->geometry().bottom() + 1);
        return bottom;
    }

    // One panel of the given layout with the items of one day (every item when day is null), as
    // the page builds it.
    TJcMatchStapGrd* AddDay(const TJcItems& items, const QDate& day, TJcFiltType kind, bool dg, bool regain = false)
    {
        auto* panel = new TJcMatchStapGrd(box);
        panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
        panel->move(0, Bottom());
        panel->allowregain = regain;
        panel->Setshowtimetype(stEndTime);
        panel->Setshowsp(false);
        panel->isdg = dg;
        panel->isEnd = false;
        panel->jftypt = kind;
        panel->AddGroup(day.toString("yyyy-MM-dd"));
        panel->GroupDate = day.toString("yyyy-MM-dd");
        QObject::connect(panel, &TMatchStapGrd::OnHideClick, box, [this](QObject*, int xTop) { hideTops << xTop; });
        MatchGrdList.AddObject(panel->objectName(), panel);
        for (int k = 0; k < items.Count(); ++k)
            if (day.isNull() || items.Items(k)->MatchTime.date() == day)
                panel->AddDetailRow(std::static_pointer_cast<TJcItem>(items.ItemPtr(k)), k + 1);
        box->resize(600, Bottom());
        panel->show();
        return panel;
    }
};

// The row of the match with the given number on its day.
TJcDetailRowGrd* RowOf(TJcMatchStapGrd* panel, int no)
{
    for (TDetailRowGrd* r : panel->lstRow) {
        auto* row = static_cast<TJcDetailRowGrd*>(r);
        if (row->FDataItm && row->FDataItm->Index % 1000 == no)
            return row;
    }
    return nullptr;
}

std::array<int, 6> Backs(TJcDetailRowGrd* r)
{
    return {r->imsp3->imageIndex(), r->imsp1->imageIndex(), r->imsp0->imageIndex(),
            r->imrqsp3->imageIndex(), r->imrqsp1->imageIndex(), r->imrqsp0->imageIndex()};
}

bool Shown(const QWidget* w)
{
    return w->isVisibleTo(w->parentWidget());
}

bool Shown(const TRowPart* p)
{
    return !p->isHidden();
}

bool Red(const QWidget* box)
{
    return box->property("kjmark").toBool();
}

// Clicks a box as the user does and answers how many OnCheckClick the row raised.
int Click(TJcDetailRowGrd* row, QWidget* box)
{
    QSignalSpy spy(row, &TDetailRowGrd::OnCheckClick);
    QTest::mouseClick(box, Qt::LeftButton);
    return int(spy.count());
}

class JcMatchRowsTest : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        StartService();
        ApplySkin(*qApp);   // the program's sheet, the rows' rules included
    }
    static void TearDownTestSuite()
    {
        qApp->setStyleSheet(QString());
        StopService();
    }
    void SetUp() override
    {
        UseService();
        today = service->now().date();
    }
    void TearDown() override { ResetAppVars(); }

    // The jingcai list of an issue (empty: the current one), handicap matches included.
    void Load(TJcList& list, const QString& issue = {})
    {
        list.SetServerURl(MatchDataUrl + "jc/spf");
        list.SetAllowBall(true);
        list.SetIssue(issue);
        ASSERT_GT(list.AllItems().Count(), 0);
    }

    QDate today;
};
}

TEST_F(JcMatchRowsTest, OneLineRowsPickInOrderAndLinkWholeMatches)
{
    TJcList list;
    Load(list);
    JcArea area;
    TJcMatchStapGrd* panel = area.AddDay(list.AllItems(), today.addDays(1), jtSpf, false);
    area.scroll.show();
    ASSERT_EQ(panel->lstRow.size(), 10);
    EXPECT_EQ(panel->height(), 29 * 11);
    EXPECT_FALSE(panel->showsp());

    TJcDetailRowGrd* row = RowOf(panel, 1);
    ASSERT_TRUE(row);
    const TJcItem& it = *row->FDataItm;
    EXPECT_EQ(row->height(), 29);
    EXPECT_EQ(row->rbsp3->text(), SpText(it.SP[3]));   // the lottery SP
    EXPECT_TRUE(row->lblrq->text().isEmpty());          // both plays on sale: no handicap shown
    EXPECT_FALSE(Shown(row->rbrqsp3));
    EXPECT_FALSE(row->rbrqsp3->isEnabled());
    EXPECT_EQ(row->lblrqlevel->text(), SpText(JsonRead::Number(it.Js(), "bftj")));
    EXPECT_EQ(row->lblaway->x(), 206);
    EXPECT_EQ(row->lblrq->x(), 286);

    // A plain-play row raises OnCheckClick once per click, when its picks are complete.
    EXPECT_EQ(Click(row, row->rbsp1), 1);
    EXPECT_EQ(Click(row, row->rbsp3), 1);
    EXPECT_EQ(row->sort310value(), "13");
    EXPECT_EQ(Backs(row), (std::array<int, 6>{2, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(row->rball->isChecked());

    // Linked picks: one click picks the whole match, the all box follows.
    JcPickLinked = true;
    TJcDetailRowGrd* other = RowOf(panel, 2);
    EXPECT_EQ(Click(other, other->rbsp1), 1);
    EXPECT_EQ(other->sort310value(), "130");
    EXPECT_TRUE(other->rball->isChecked());
    EXPECT_EQ(Backs(other), (std::array<int, 6>{2, 1, 3, 0, 0, 0}));
    EXPECT_EQ(Click(other, other->rbsp3), 1);
    EXPECT_EQ(other->sort310value(), "");
    EXPECT_FALSE(other->rball->isChecked());
    EXPECT_EQ(Click(other, other->rball), 1);
    EXPECT_EQ(other->sort310value(), "310");
    Shot(&area.scroll, "jc-oneline");

    // Writing the picks raises nothing.
    QSignalSpy spy(panel, &TMatchStapGrd::OnCheckClick);
    row->Setsort310value("310");
    EXPECT_TRUE(row->rball->isChecked());
    EXPECT_EQ(spy.count(), 0);

    // The handicap one-line layout raises OnCheckClick once per click and shows the handicap.
    JcPickLinked = false;
    TJcMatchStapGrd* rq = area.AddDay(list.AllItems(), today.addDays(2), jtRqSpf, false);
    TJcDetailRowGrd* rqRow = RowOf(rq, 1);
    EXPECT_EQ(rqRow->lblrq->text(), "-1");
    EXPECT_EQ(Click(rqRow, rqRow->rbsp0), 1);
    EXPECT_EQ(rqRow->sort310value(), "0");
}

TEST_F(JcMatchRowsTest, TwoLineProxyBuyRowsCountEachLine)
{
    LotDetType = dtDaiGo;
    JcPickLinked = true;   // never links in proxy buying
    TJcList list;
    Load(list);
    JcArea area;
    TJcMatchStapGrd* panel = area.AddDay(list.AllItems(), today.addDays(1), jtHH, true);
    area.scroll.show();
    TJcDetailRowGrd* row = RowOf(panel, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->height(), 57);
    EXPECT_EQ(row->lbldate->y(), 17);
    EXPECT_EQ(row->lblmatch->height(), 56);
    EXPECT_EQ(panel->GroupHeight, 57 * 10);
    EXPECT_EQ(panel->height(), 29 + 57 * 10);
    EXPECT_TRUE(Shown(row->rbrqall));
    EXPECT_EQ(row->rbrqsp3->text(), SpText(JsonRead::Number(row->FDataItm->Js(), "spf_rqsp3")));
    EXPECT_TRUE(Shown(row->lblsp) && Shown(row->lblrqsp));

    EXPECT_EQ(Click(row, row->rbrqsp3), 1);
    EXPECT_EQ(Click(row, row->rbsp0), 1);
    EXPECT_EQ(Click(row, row->rbrqsp1), 1);
    EXPECT_EQ(row->sort310value(), "705");
    EXPECT_EQ(Backs(row), (std::array<int, 6>{0, 0, 1, 1, 2, 0}));
    EXPECT_EQ(Click(row, row->rbrqsp0), 1);
    EXPECT_TRUE(row->rbrqall->isChecked());
    EXPECT_FALSE(row->rball->isChecked());

    // The banker falls back quietly when the row loses its last pick.
    row->Setdan(true);
    EXPECT_EQ(Click(row, row->rbrqall), 1);
    EXPECT_EQ(row->sort310value(), "0");
    EXPECT_TRUE(row->dan());
    EXPECT_EQ(Click(row, row->rbsp0), 1);
    EXPECT_EQ(row->sort310value(), "");
    EXPECT_FALSE(row->dan());

    // Written picks: both lines, no event.
    QSignalSpy checks(panel, &TMatchStapGrd::OnCheckClick);
    row->Setsort310value("73");
    EXPECT_TRUE(row->rbrqsp3->isChecked());
    EXPECT_TRUE(row->rbsp3->isChecked());
    EXPECT_EQ(row->sort310value(), "73");
    EXPECT_EQ(Backs(row), (std::array<int, 6>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(checks.count(), 0);

    // The "查看" labels reach the page after the focus relay.
    QSignalSpy sp(panel, &TJcMatchStapGrd::OnRqspClick);
    QSignalSpy focus(panel, &TMatchStapGrd::OnFocusClick);
    QTest::mouseClick(row->lblrqsp, Qt::LeftButton);
    ASSERT_EQ(sp.count(), 1);
    EXPECT_EQ(sp.at(0).at(0).value<QObject*>(), row->lblrqsp);
    EXPECT_GE(focus.count(), 1);

    // Only one play on sale: handicap play only (one-goal handicap), plain play only.
    TJcDetailRowGrd* rqOnly = RowOf(panel, 3);
    ASSERT_EQ(rqOnly->FDataItm->Spf_flag, 1);
    ASSERT_EQ(rqOnly->FDataItm->lotlose, -1);
    EXPECT_TRUE(Shown(rqOnly->lblwks));
    EXPECT_EQ(rqOnly->lblwks->text(), "未开售");
    EXPECT_EQ(rqOnly->lblwks->y(), 2);
    EXPECT_TRUE(Shown(rqOnly->lblws0));
    EXPECT_FALSE(Shown(rqOnly->rbsp3));
    EXPECT_TRUE(Shown(rqOnly->rbrqsp3));
    EXPECT_FALSE(rqOnly->rball->isEnabled());
    EXPECT_EQ(rqOnly->btnxi->y(), 31);
    TJcDetailRowGrd* plainOnly = RowOf(panel, 5);
    ASSERT_EQ(plainOnly->FDataItm->lotlose, 0);
    EXPECT_TRUE(Shown(plainOnly->rbsp3));
    EXPECT_TRUE(plainOnly->rbsp3->isEnabled());
    EXPECT_FALSE(Shown(plainOnly->rbrqsp3));
    EXPECT_EQ(plainOnly->lblwks->y(), 29);
    EXPECT_TRUE(Shown(plainOnly->lblwks));
    EXPECT_FALSE(plainOnly->rbrqall->isEnabled());
    EXPECT_EQ(plainOnly->btnxi->y(), 4);
    Shot(&area.scroll, "jc-twolines");
}

TEST_F(JcMatchRowsTest, TwoWayRowsOfferTwoWideBoxes)
{
    TJcList list;
    Load(list);
    JcArea area;
    TJcMatchStapGrd* panel = area.AddDay(list.AllItems(), today.addDays(1), jtHH, false);
    area.scroll.show();

    TJcDetailRowGrd* minus = RowOf(panel, 1);
    ASSERT_EQ(minus->FDataItm->lotlose, -1);
    const TJcItem& m = *minus->FDataItm;
    EXPECT_EQ(minus->height(), 57);
    EXPECT_EQ(minus->rbsp3->text(), "主    胜  " + SpText(m.SP[3]));
    EXPECT_EQ(minus->rbrqsp0->text(), "主不胜  " + SpText(JsonRead::Number(m.Js(), "spf_rqsp0")));
    EXPECT_EQ(minus->rbsp3->geometry(), QRect(287, 2, 90, 22));
    EXPECT_EQ(minus->rbrqsp0->geometry(), QRect(377, 2, 90, 22));
    EXPECT_EQ(minus->imsp3->imageList(), TRowImageList::WidePick);
    EXPECT_EQ(minus->imsp3->geometry(), QRect(290, 0, 90, 27));
    for (QWidget* w : {minus->rbsp1, minus->rbsp0, minus->rbrqsp3, minus->rbrqsp1, minus->rbrqall})
        EXPECT_FALSE(Shown(w)) << w->objectName().toStdString();
    EXPECT_EQ(minus->rball->x(), 470);
    EXPECT_EQ(minus->lblrqlevel->text(), SpText(JsonRead::Number(m.Js(), "bfhhtj")));
    EXPECT_EQ(minus->lblrqlevel->y(), 5);

    EXPECT_EQ(Click(minus, minus->rball), 1);
    EXPECT_EQ(minus->sort310value(), "34");
    EXPECT_EQ(minus->imsp3->imageIndex(), 1);    // wide blue
    EXPECT_EQ(minus->imrqsp0->imageIndex(), 2);  // wide salmon
    EXPECT_EQ(Click(minus, minus->rball), 1);
    EXPECT_EQ(minus->sort310value(), "");

    TJcDetailRowGrd* plus = RowOf(panel, 2);
    ASSERT_EQ(plus->FDataItm->lotlose, 1);
    EXPECT_EQ(plus->rbsp0->text().left(7), "主    败 ");
    EXPECT_EQ(plus->rbrqsp3->text().left(3), "主不败");
    EXPECT_EQ(Click(plus, plus->rball), 1);
    EXPECT_EQ(plus->sort310value(), "07");
    EXPECT_TRUE(plus->rball->isChecked());

    // Linked: one wide box brings the other.
    JcPickLinked = true;
    EXPECT_EQ(Click(minus, minus->rbrqsp0), 1);
    EXPECT_EQ(minus->sort310value(), "43");
    EXPECT_TRUE(minus->rball->isChecked());
    EXPECT_EQ(Click(minus, minus->rbsp3), 1);
    EXPECT_EQ(minus->sort310value(), "");
    EXPECT_FALSE(minus->rball->isChecked());
    JcPickLinked = false;

    // A two-goal handicap shows its captions on boxes that cannot be picked.
    TJcDetailRowGrd* two = RowOf(panel, 8);
    ASSERT_EQ(two->FDataItm->lotlose, 2);
    EXPECT_TRUE(two->rbsp0->text().startsWith("主    败  "));
    EXPECT_TRUE(two->rbrqsp3->text().startsWith("主不败  "));
    EXPECT_TRUE(Shown(two->rbsp0) && Shown(two->rbrqsp3));
    EXPECT_FALSE(two->rbsp0->isEnabled());
    EXPECT_FALSE(two->rbrqsp3->isEnabled());
    EXPECT_FALSE(two->rball->isEnabled());

    // Handicap play only: the four boxes go, "未开售" shows.
    TJcDetailRowGrd* rqOnly = RowOf(panel, 3);
    for (QWidget* w : {rqOnly->rbsp3, rqOnly->rbsp0, rqOnly->rbrqsp3, rqOnly->rbrqsp0})
        EXPECT_FALSE(Shown(w));
    EXPECT_TRUE(Shown(rqOnly->lblwks));

    // Level 0 shows "0.00" as recommendation value, where the other rows show theirs: on the
    // first line, without a level picture.
    TJcDetailRowGrd* noLevel = RowOf(panel, 7);
    ASSERT_EQ(noLevel->FDataItm->Priority, 0);
    EXPECT_EQ(noLevel->lblrqlevel->text(), "0.00");
    EXPECT_EQ(noLevel->lblrqlevel->geometry(), minus->lblrqlevel->geometry());
    EXPECT_TRUE(Shown(noLevel->lblrqlevel));
    EXPECT_FALSE(Shown(noLevel->imlevel));
    // The same after the column has shown the scores.
    panel->SetShowScoreType(sScore);
    panel->SetShowScoreType(sPriority);
    EXPECT_EQ(noLevel->lblrqlevel->geometry(), minus->lblrqlevel->geometry());
    EXPECT_TRUE(Shown(noLevel->lblrqlevel));
    EXPECT_FALSE(Shown(noLevel->imlevel));
    Shot(&area.scroll, "jc-twoway");

    // The price switch keeps the wide words.
    panel->Setshowsp(true);
    EXPECT_EQ(minus->rbsp3->text(), "主    胜  " + SpText(m.PL[3]));
    EXPECT_EQ(plus->rbsp0->text(), "主    败  " + SpText(plus->FDataItm->PL[0]));
}

TEST_F(JcMatchRowsTest, FinishedMatchesShowResultsAndVoids)
{
    TJcList list;
    Load(list, today.addDays(-2).toString("yyMMdd"));
    JcArea area;
    TJcMatchStapGrd* line = area.AddDay(list.AllItems(), QDate(), jtSpf, false);
    TJcMatchStapGrd* twoWay = area.AddDay(list.AllItems(), QDate(), jtHH, false);
    TJcMatchStapGrd* regain = area.AddDay(list.AllItems(), QDate(), jtHH, false, true);
    area.scroll.show();
    ASSERT_EQ(line->lstRow.size(), 10);

    // One line: the drawn box carries its lottery SP in red, the others are emptied.
    int checked = 0;
    for (int no : {1, 2, 6, 8, 9}) {
        TJcDetailRowGrd* row = RowOf(line, no);
        const TJcItem& it = *row->FDataItm;
        ASSERT_FALSE(it.KjRes().isEmpty());
        if (TMatchStapGrd::IsVoid(it))
            continue;
        ++checked;
        EXPECT_FALSE(row->rbsp3->isEnabled());
        EXPECT_FALSE(Shown(row->lblscore));
        EXPECT_TRUE(Shown(RowOf(regain, no)->lblscore));
        const int d = it.KjRes().toInt();
        EXPECT_EQ(row->BoxOf(d)->text(), SpText(it.SP[size_t(d)])) << no;
        EXPECT_TRUE(Red(row->BoxOf(d)));
        for (int k : {3, 1, 0}) {
            if (k != d) {
                EXPECT_EQ(row->BoxOf(k)->text(), "");
            }
        }
        EXPECT_EQ(row->imlres->imageIndex(), TDetailRowGrd::ResultMark(it.SP, d));
        EXPECT_EQ(row->imlrqres->imageIndex(), TDetailRowGrd::ResultMark(it.RQSP, it.RqKjRes().toInt()));
        EXPECT_EQ(row->lblrqres->text(), it.RqKjRes());
    }
    EXPECT_GE(checked, 3);

    // A called-off match: no plain result, "1.00" everywhere, grey marks, and no outcome in red.
    TJcDetailRowGrd* off = RowOf(line, 4);
    EXPECT_EQ(off->FDataItm->KjRes(), "*");
    EXPECT_EQ(off->lblres->text(), "");
    EXPECT_EQ(off->rbsp3->text(), "1.00");
    EXPECT_EQ(off->rbrqsp0->text(), "1.00");
    EXPECT_EQ(off->lblrqres->text(), "*");
    EXPECT_EQ(off->imlres->imageIndex(), 4);
    EXPECT_EQ(off->imlrqres->imageIndex(), 4);
    for (int k : {3, 1, 0})
        EXPECT_FALSE(Red(off->BoxOf(k)));
    TJcDetailRowGrd* offWide = RowOf(twoWay, 4);
    if (std::abs(offWide->FDataItm->lotlose) == 1) {
        const QString word = offWide->FDataItm->lotlose == -1 ? "主    胜  1.00" : "主    败  1.00";
        EXPECT_TRUE(offWide->rbsp3->text() == word || offWide->rbsp0->text() == word);
    }

    // Two-way: the winner of the pair turns red, the loser is emptied (kept in replay).
    for (TJcMatchStapGrd* panel : {twoWay, regain}) {
        TJcDetailRowGrd* minus = RowOf(panel, 1);
        if (TMatchStapGrd::IsVoid(*minus->FDataItm) || TMatchStapGrd::IsVoid(*RowOf(panel, 2)->FDataItm))
            continue;
        const bool home = minus->FDataItm->KjRes() == "3";
        SkinCheckBox* winner = home ? minus->rbsp3 : minus->rbrqsp0;
        SkinCheckBox* loser = home ? minus->rbrqsp0 : minus->rbsp3;
        EXPECT_TRUE(Red(winner));
        EXPECT_FALSE(Red(loser));
        EXPECT_EQ(loser->text().isEmpty(), panel == twoWay);
        EXPECT_EQ(minus->rbsp3->isEnabled(), panel == regain);
        TJcDetailRowGrd* plus = RowOf(panel, 2);
        const bool away = plus->FDataItm->KjRes() == "0";
        EXPECT_TRUE(Red(away ? plus->rbsp0 : plus->rbrqsp3));
    }
    Shot(&area.scroll, "jc-finished");

    // The price switch keeps the drawn box red and the void "1.00".
    line->Setshowsp(true);
    TJcDetailRowGrd* first = RowOf(line, 1);
    if (TMatchStapGrd::IsVoid(*first->FDataItm))
        first = RowOf(line, 2);
    const int d = first->FDataItm->KjRes().toInt();
    EXPECT_TRUE(Red(first->BoxOf(d)));
    EXPECT_EQ(first->BoxOf(d)->text(), SpText(first->FDataItm->PL[size_t(d)]));
    EXPECT_EQ(off->rbsp1->text(), "1.00");
}

TEST_F(JcMatchRowsTest, ResultsThatAreNoNumberGiveNoMark)
{
    TJcList list;
    Load(list, today.addDays(-2).toString("yyMMdd"));
    TJcItems odd;
    auto copy = std::make_shared<TJcItem>();
    ASSERT_TRUE(copy->Load(list.AllItems().Items(0)));
    copy->SetKjRes(QStringLiteral("胜"));
    copy->SetRqKjRes(QStringLiteral("x"));
    odd.Add(copy);
    JcArea area;
    TJcMatchStapGrd* panel = area.AddDay(odd, QDate(), jtHH, true);
    auto* row = static_cast<TJcDetailRowGrd*>(panel->lstRow.first());
    EXPECT_EQ(row->imlres->imageIndex(), 0);
    EXPECT_EQ(row->imlrqres->imageIndex(), 0);
    EXPECT_EQ(row->lblres->text(), "胜");
}

TEST_F(JcMatchRowsTest, FoldingStacksPanelsByTheirRealHeights)
{
    LotDetType = dtDaiGo;
    TJcList list;
    Load(list);
    JcArea area;
    for (int d = 0; d < 3; ++d)
        area.AddDay(list.AllItems(), today.addDays(d), jtHH, true);
    area.scroll.show();
    auto* second = static_cast<TJcMatchStapGrd*>(MatchGrdList.Objects(1));
    auto* third = static_cast<TJcMatchStapGrd*>(MatchGrdList.Objects(2));
    const int open = second->height();
    ASSERT_EQ(open, 29 + 57 * int(second->lstRow.size()));
    EXPECT_EQ(third->y(), second->y() + open);

    QTest::mouseClick(second->matchgrp->btnhide, Qt::LeftButton);
    EXPECT_EQ(second->height(), 29);
    EXPECT_EQ(third->y(), second->y() + 29);
    ASSERT_EQ(area.hideTops.size(), 1);
    EXPECT_EQ(area.hideTops.last(), third->y() + third->height());
    Shot(&area.scroll, "jc-folded");

    QTest::mouseClick(second->matchgrp->lblhide, Qt::LeftButton);
    EXPECT_EQ(second->height(), open);
    EXPECT_EQ(third->y(), second->y() + open);
    EXPECT_EQ(area.hideTops.last(), third->y() + third->height());
}
