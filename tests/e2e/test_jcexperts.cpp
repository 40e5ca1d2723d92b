// "专家推荐" on the jingcai page under a real X server with the real pointer: the expert window's
// record tabs, a record's "查看详情" (hand pointer) and the steps back and forth, then "我要过滤"
// ticking the recommended outcomes on the page.
#include "JcExpertPicks.h"
#include "JcSpfPageFixture.h"
#include "RealPointer.h"
#include "XvfbDisplay.h"

#include "jingcai/frmExpertsRecommend.h"

#include <QCursor>
#include <QHeaderView>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class JcExpertsE2ETest : public JcSpfPageFixture {
protected:
    static void waitJob(QThread* job)
    {
        QPointer<QThread> guard(job);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !guard || guard->isFinished(); }, 10000));
        QCoreApplication::processEvents();
    }
    static int linkColumn(QTableWidget* grid)
    {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == QStringLiteral("查看详情"))
                return c;
        return -1;
    }

    // The window as a user goes through it; "我要过滤" at the end.
    int walkThrough(TfmExpertsRecommend* w)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        waitJob(w->LoadJob());
        waitJob(w->MatchJob());
        EXPECT_EQ(w->grdMatch->rowCount(), 3);
        QTabBar* tabs = w->advfctbstPage;
        // The full record, then the recent one.
        for (int tab : {2, 1}) {
            ClickAt(tabs, tabs->tabRect(tab).center());
            waitJob(w->LoadJob());
            EXPECT_EQ(w->pages->currentIndex(), 1);
            EXPECT_FALSE(w->btnFilter->isVisible());
        }
        QTableWidget* grid = w->grdBrct;
        EXPECT_TRUE(grid->isVisible());
        const int link = linkColumn(grid);
        EXPECT_GE(link, 0);
        if (link < 0 || !grid->item(0, link))
            return mrCancel;
        // The link cell shows the hand pointer; the date cell does not.
        PointAt(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
        EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
        const QPoint cell = grid->visualItemRect(grid->item(0, link)).center();
        PointAt(grid->viewport(), cell + QPoint(1, 0));
        PointAt(grid->viewport(), cell);
        EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
        ClickAt(grid->viewport(), cell);
        waitJob(w->MatchJob());
        EXPECT_EQ(w->CurView, TfmExpertsRecommend::_Detail);
        EXPECT_EQ(w->pages->currentIndex(), 0);
        const int detailRows = w->grdMatch->rowCount();
        EXPECT_GT(detailRows, 0);
        // "后  退" to the records, "前  进" to the detail again, nothing loaded meanwhile.
        QThread* load = w->LoadJob();
        EXPECT_EQ(w->btnBack->text(), QStringLiteral("后  退"));
        ClickAt(w->btnBack, w->btnBack->rect().center());
        EXPECT_EQ(w->CurView, TfmExpertsRecommend::_Brct);
        EXPECT_EQ(w->pages->currentIndex(), 1);
        EXPECT_EQ(w->btnBack->text(), QStringLiteral("前  进"));
        ClickAt(w->btnBack, w->btnBack->rect().center());
        EXPECT_EQ(w->CurView, TfmExpertsRecommend::_Detail);
        EXPECT_EQ(w->grdMatch->rowCount(), detailRows);
        EXPECT_EQ(w->LoadJob(), load);
        // Today's picks and "我要过滤".
        ClickAt(tabs, tabs->tabRect(0).center());
        waitJob(w->LoadJob());
        waitJob(w->MatchJob());
        EXPECT_EQ(w->grdMatch->rowCount(), 3);
        EXPECT_TRUE(w->btnFilter->isVisible());
        if (shot)
            shot(w);
        ids = w->R_MatchStr.split(',');
        picks = w->R_CodeStr.split(',');
        ClickAt(w->btnFilter, w->btnFilter->rect().center());
        return w->result();
    }

    QStringList ids, picks;
    std::function<void(QWidget*)> shot;
};

TEST_F(JcExpertsE2ETest, RecordsDetailBackForthAndFilterWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    TfaJcSpf* p = open();
    ASSERT_NE(p, nullptr);
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    // Win/draw/lose play, where the button shows.
    ClickAt(p->pgJcRqSpf, p->pgJcRqSpf->tabRect(1).center());
    ASSERT_TRUE(p->btnexperts->isVisible());

    // Today's recommendation: three matches of the grid.
    const QList<TJcDetailRowGrd*> rows = TickableRows(p);
    ASSERT_GE(rows.size(), 3);
    QStringList mc;
    for (int k = 0; k < 3; ++k)
        mc << QString::number(rows[k]->FDataItm->id);
    SetTodaysExpertPicks(*service, mc, QStringLiteral("3,10,1"));

    if (!qEnvironmentVariableIsEmpty("VORNEX_E2E_SHOT"))
        shot = [](QWidget* w) { w->grab().save(qEnvironmentVariable("VORNEX_E2E_SHOT") + QStringLiteral("-dialog.png")); };
    ui->answerDialog([this](QDialog* d) {
        auto* w = qobject_cast<TfmExpertsRecommend*>(d);
        EXPECT_NE(w, nullptr);
        return w ? walkThrough(w) : int(mrCancel);
    });
    ClickAt(p->btnexperts, p->btnexperts->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui->asked().size() == 1 && !p->WaitThread(); }, 20000));
    ASSERT_EQ(CurLottery, p);
    waitLoad(p);
    if (!qEnvironmentVariableIsEmpty("VORNEX_E2E_SHOT"))
        win->grab().save(qEnvironmentVariable("VORNEX_E2E_SHOT") + QStringLiteral("-page.png"));

    ASSERT_EQ(ids, mc);
    EXPECT_EQ(picks, QString("3,10,1").split(','));
    EXPECT_EQ(p->DotType(), dtNone);
    EXPECT_EQ(win->pgJcFtModel->currentIndex(), 1);
    // The grid was rebuilt by the reload: its rows are looked up by match again.
    QStringList ticked(3);
    int tickedRows = 0;
    for (TJcDetailRowGrd* row : JcGridRows(p)) {
        const QString t = TickedOutcomes(row);
        if (t.isEmpty())
            continue;
        ++tickedRows;
        const int k = row->FDataItm ? int(mc.indexOf(QString::number(row->FDataItm->id))) : -1;
        EXPECT_GE(k, 0) << "a match that was not recommended is ticked";
        if (k >= 0)
            ticked[k] = t;
    }
    EXPECT_EQ(ticked, QString("3,10,1").split(','));
    EXPECT_EQ(tickedRows, 3);
    EXPECT_EQ(p->Selection.Count(), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

}
