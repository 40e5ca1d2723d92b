// The expert recommendations window against the local service over HTTP: today's picks and the
// 17:30 rule, the record grids, paging, and stepping back and forth between the views.
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "ServiceDb.h"
#include "base/state/uAppVar.h"
#include "jingcai/frmExpertsRecommend.h"
#include "platform/DeploySettings.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Each test signs in to the local service and opens the real window on it. The window loads on
// worker threads, so a test has to wait for LoadJob or MatchJob before it reads a grid.
class ExpertsWindow : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        Deploy::setValue(QStringLiteral("ServicePhone"), QStringLiteral("400-000-0000"));
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
        today = service->now().date();
        // The date comes from the service, so that it agrees with the rows stored there, and the
        // time from the test. The lambda holds this and Clock is static, which is why TearDown
        // must replace it before the fixture is gone.
        TfmExpertsRecommend::Clock = [this] { return QDateTime(today, clockTime); };
    }
    void TearDown() override
    {
        TfmExpertsRecommend::Clock = [] { return QDateTime::currentDateTime(); };
        MenuWindowsFixture::TearDown();
    }

    // A null job counts as finished, which covers a window that had nothing to fetch. The QPointer
    // turns null if the thread object is deleted while waiting, and the final processEvents
    // delivers results still queued for the window.
    static void WaitFor(QThread* job)
    {
        QPointer<QThread> guard(job);
        ASSERT_EVENTUALLY(guard.isNull() || guard->isFinished(), 10000);
        QCoreApplication::processEvents();
    }
    // A new window with its first load and match data done.
    std::unique_ptr<TfmExpertsRecommend> Open()
    {
        auto w = std::make_unique<TfmExpertsRecommend>();
        WaitFor(w->LoadJob());
        WaitFor(w->MatchJob());
        return w;
    }
    static QString Text(QTableWidget* grid, int row, int col)
    {
        return grid->item(row, col) ? grid->item(row, col)->text() : QString();
    }
    // Replaces today's row. An rc below 0 only deletes, which leaves the day without picks.
    void SetToday(const std::string& mc, const std::string& co, int rc)
    {
        service->db().exec("DELETE FROM expert_picks WHERE day = ?", {today.toString(Qt::ISODate).toStdString()});
        if (rc >= 0)
            service->db().exec("INSERT INTO expert_picks(day, pdt, rc, ht, ac, mc, co) VALUES(?,?,?,0,20,?,?)",
                               {today.toString(Qt::ISODate).toStdString(), "2026-01-01 17:58:00", rc, mc, co});
    }

    QDate today;
    // Before 17:30 by default. The clock lambda reads it on each call, so a test can change it
    // between two windows.
    QTime clockTime{16, 0};
};
}

TEST_F(ExpertsWindow, TodaysPicksTickTheirOutcomes)
{
    auto w = Open();
    // Keeps the loop below from passing on an empty list.
    ASSERT_GT(w->JcCpc, 1);
    EXPECT_EQ(w->grdMatch->rowCount(), w->JcCpc);
    EXPECT_EQ(w->lblMsg->text(), QStringLiteral("本推荐为临时推荐，最终推荐以18点左右公布的为准！"));
    // One comma-separated entry per match, in grid order. An entry of 31 must tick the first two
    // outcome columns and leave the third, as the columns from ColWin on stand for 3, 1 and 0.
    const QStringList picks = w->R_CodeStr.split(',');
    for (int k = 0; k < w->JcCpc; ++k) {
        EXPECT_FALSE(Text(w->grdMatch, k, TfmExpertsRecommend::ColHome).isEmpty());
        EXPECT_TRUE(Text(w->grdMatch, k, TfmExpertsRecommend::ColCode).startsWith(QStringLiteral("周")));
        const char* outcomes = "310";
        for (int o = 0; o < 3; ++o)
            EXPECT_EQ(w->grdMatch->item(k, TfmExpertsRecommend::ColWin + o)->checkState() == Qt::Checked,
                      picks[k].contains(QChar(outcomes[o])));
    }
    // The filter button closes the window with mrOk and leaves gl in Rtype, from which the caller
    // can tell why it closed.
    w->btnFilter->click();
    EXPECT_EQ(w->result(), int(mrOk));
    EXPECT_EQ(w->Rtype, "gl");
}

// A day without picks gives one of two messages, depending on whether 17:30 has passed. Lists of
// different length are treated as no picks at all.
TEST_F(ExpertsWindow, NoPicksAndMismatchedLists)
{
    SetToday("", "", -1);
    auto none = Open();
    EXPECT_EQ(none->grdMatch->rowCount(), 0);
    EXPECT_EQ(none->lblMsg->text(), QStringLiteral("今日推荐预计在18点左右推出！"));
    // One minute past the limit, so the message changes from picks still to come to none today,
    // with the phone number set in SetUp.
    clockTime = QTime(17, 31);
    auto late = Open();
    EXPECT_EQ(late->lblMsg->text(), QStringLiteral("今日场次偏少，无专家推荐，如有疑问，请联系客服：400-000-0000！"));

    // Three matches against two outcomes cannot be paired up, so the grid stays empty and no match
    // data is requested.
    SetToday("1001,1002,1003", "3,1", 3);
    auto mismatched = Open();
    EXPECT_EQ(mismatched->grdMatch->rowCount(), 0);
    EXPECT_EQ(mismatched->MatchJob(), nullptr);   // nothing fetched
}

// The tab's own load must finish first; only then are made-up records handed to OnListDone, or the
// service's answer could overwrite them.
TEST_F(ExpertsWindow, RecordRows)
{
    auto w = Open();
    w->advfctbstPage->setCurrentIndex(1);
    WaitFor(w->LoadJob());
    const auto rec = [&](int daysAgo, int rc, int ht) {
        return TExpertRecord{today.addDays(-daysAgo).toString(Qt::ISODate), rc, ht, 20, QString::number(rc),
                             QString::number(ht), "1,2", "3,1", "x"};
    };
    TExpertsResult recent;
    recent.ok = true;
    recent.pages = 1;
    recent.count = 3;
    // The record from 31 days ago is left blank but keeps its row, so the third record is still
    // found in row 2. Hits equal to the match count, 4 of 4, read 全红; 3 of 4 reads 红.
    recent.records = {rec(2, 4, 4), rec(31, 4, 3), rec(5, 4, 3)};
    w->OnListDone(Experts::Recent, 1, recent);
    EXPECT_EQ(Text(w->grdBrct, 0, TfmExpertsRecommend::RecHits), "4 全红！");
    EXPECT_TRUE(Text(w->grdBrct, 1, TfmExpertsRecommend::RecDate).isEmpty());
    EXPECT_EQ(Text(w->grdBrct, 2, TfmExpertsRecommend::RecHits), "3 红");

    w->advfctbstPage->setCurrentIndex(2);
    WaitFor(w->LoadJob());
    TExpertsResult full = recent;
    // Covers the limits of the red marking with 10 matches: 5 hits stay plain, 6 turn red, 10 are
    // all red. The record with 0 matches and 2 hits stays plain.
    full.records = {rec(1, 10, 5), rec(2, 10, 6), rec(3, 10, 10), rec(4, 0, 2)};
    w->OnListDone(Experts::Full, 1, full);
    struct {
        const char* text;
        bool red;
    } want[] = {{"5", false}, {"6 红", true}, {"10 全红！", true}, {"2", false}};
    for (int i = 0; i < 4; ++i) {
        QTableWidgetItem* cell = w->grdHistory->item(i, TfmExpertsRecommend::RecHits);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(), QString::fromUtf8(want[i].text));
        EXPECT_EQ(cell->foreground().color() == QColor(0xCE, 0, 0), want[i].red) << i;
    }
}

// Stepping beyond either end keeps the page number but still loads again.
TEST_F(ExpertsWindow, PagingAtTheEndsReloadsThePage)
{
    auto w = Open();
    w->advfctbstPage->setCurrentIndex(2);
    WaitFor(w->LoadJob());
    ASSERT_GT(w->JcHisP, 1);
    // The job pointer serves as the sign of a request: a different pointer after the click means a
    // new load was started.
    QThread* before = w->LoadJob();
    w->nav->PriorClick();   // on the first page
    EXPECT_NE(w->LoadJob(), before);
    EXPECT_EQ(w->CurPage, 1);
    WaitFor(w->LoadJob());
    w->nav->LastClick();
    WaitFor(w->LoadJob());
    EXPECT_EQ(w->CurPage, w->JcHisP);
    before = w->LoadJob();
    w->nav->NextClick();    // on the last page
    EXPECT_NE(w->LoadJob(), before);
    EXPECT_EQ(w->CurPage, w->JcHisP);
    WaitFor(w->LoadJob());
    EXPECT_FALSE(Text(w->grdHistory, 0, TfmExpertsRecommend::RecDate).isEmpty());
}

// Opens a record's detail from page 2 of the history and steps back and forward. Both views must
// come back as they were without asking the service again.
TEST_F(ExpertsWindow, BackAndForthBetweenRecordsAndDetail)
{
    auto w = Open();
    w->advfctbstPage->setCurrentIndex(2);
    WaitFor(w->LoadJob());
    w->nav->NextClick();
    WaitFor(w->LoadJob());
    // Page 2 is chosen because a return that fell back to the first page would then be noticed.
    ASSERT_EQ(w->cp_History, 2);
    const QString firstDay = Text(w->grdHistory, 0, TfmExpertsRecommend::RecDate);
    w->RecordCellClick(w->grdHistory, 0, 4);   // "详细信息"
    WaitFor(w->MatchJob());
    EXPECT_EQ(w->CurView, TfmExpertsRecommend::_Detail);
    EXPECT_EQ(w->pages->currentIndex(), 0);
    const int detailRows = w->grdMatch->rowCount();
    ASSERT_GT(detailRows, 0);

    QThread* before = w->LoadJob();
    w->BackClick();
    // An unchanged pointer shows that the grid was kept and not loaded again.
    EXPECT_EQ(w->LoadJob(), before);   // no request
    EXPECT_EQ(w->CurView, TfmExpertsRecommend::_History);
    EXPECT_EQ(w->pages->currentIndex(), 1);
    EXPECT_EQ(w->CurPage, 2);
    // The combo box counts from 0, so index 1 is page 2.
    EXPECT_EQ(w->nav->cb1->currentIndex(), 1);
    EXPECT_EQ(Text(w->grdHistory, 0, TfmExpertsRecommend::RecDate), firstDay);
    EXPECT_EQ(w->btnBack->text(), QStringLiteral("前  进"));

    // The same handler now goes forward. The caption names what the next click will do, so it
    // turns back to 后  退 once the detail is shown.
    w->BackClick();
    EXPECT_EQ(w->LoadJob(), before);
    EXPECT_EQ(w->CurView, TfmExpertsRecommend::_Detail);
    EXPECT_EQ(w->pages->currentIndex(), 0);
    EXPECT_EQ(w->grdMatch->rowCount(), detailRows);
    EXPECT_EQ(w->btnBack->text(), QStringLiteral("后  退"));
}
