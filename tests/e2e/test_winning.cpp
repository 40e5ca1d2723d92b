// The winning query under a real X server: "中奖查询" clicked on the main window without a
// sign-in, a page turned, a filter over a header chosen from its list with the real pointer
// (the list restarts at page 1), then ">>" pages the filtered list. On the choose-9 list a click
// on a "全对" count opens the plan's records without blocking, and the query still answers the
// pointer: a double click on a user name fills the user box.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "base/wire/JsonRead.h"
#include "records/frmProjInfoR9.h"
#include "records/frmWinningQuery.h"
#include "shell/frmMain.h"
#include "ui/kit/uPageNav.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class WinningE2E : public RecordsFixture {
protected:
    // Nobody signed in: the query needs no account.
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        FreshPlayState(LotKind::DcSpf);
        PlayGuidesSeen();
    }
};

TEST_F(WinningE2E, OpenedWithoutSignInFilteredFromAHeaderAndPaged)
{
    E2E_NEEDS_DISPLAY();
    win = std::make_unique<TfrmMain>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    ASSERT_FALSE(CurUser.IsLogin);
    QPushButton* menu = nullptr;
    for (QPushButton* b : win->btnmenu)
        if (b->property("action").toString() == QLatin1String("actWinningQuery"))
            menu = b;
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isEnabled());

    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* w = qobject_cast<TfmWinningQuery*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        seen = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        waitJob(w->LoadJob());
        const QString issue = w->cbbissue->currentText();
        EXPECT_FALSE(issue.isEmpty());
        EXPECT_GT(w->RecordCount(), 0);
        ClickOn(w->nav->AdvToolButton4);
        waitJob(w->LoadJob());
        EXPECT_EQ(w->CurPage1(), 2);

        // "胜平负" from the filter-kind list over its header: page 1 of the filtered list.
        EXPECT_TRUE(w->spcmb2->isVisible());
        ClickOn(w->spcmb2);
        QAbstractItemView* list = w->spcmb2->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000));
        ClickAt(list->viewport(), list->visualRect(list->model()->index(2, 0)).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->LastAddress().endsWith(QStringLiteral("/0/1/&.0")); }, 3000));
        waitJob(w->LoadJob());
        EXPECT_EQ(w->CurPage1(), 1);
        EXPECT_TRUE(w->LastAddress().endsWith(QStringLiteral("/spf/s-%1-1/0/1/&.0").arg(issue)));
        EXPECT_TRUE(w->nav->l1->text().contains(QStringLiteral("页次:1/")));
        EXPECT_GT(w->nav->cb1->count(), 1);

        // ">>": page 2 of the same filter.
        ClickOn(w->nav->AdvToolButton4);
        waitJob(w->LoadJob());
        EXPECT_EQ(w->CurPage1(), 2);
        EXPECT_TRUE(w->LastAddress().endsWith(QStringLiteral("/spf/s-%1-2/0/1/&.0").arg(issue)));
        EXPECT_GT(w->RecordCount(), 0);
        Shot(w, "winningquery");
        return 0;
    });
    ClickOn(menu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 20000));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(WinningE2E, ChooseNineRecordsOpenWithoutBlockingTheQuery)
{
    E2E_NEEDS_DISPLAY();
    const Json plan = service->db().queryOne(
        "SELECT p.issue, p.hash FROM plans p JOIN accounts a ON a.id = p.account_id WHERE a.name = ? AND p.plan_key = ?",
        {"红单达人", "demo-betlog:r9rec-nine"});
    ASSERT_FALSE(plan.is_null());
    const QString hash = JsonRead::Text(plan, "hash");

    CurLotType = LotKind::R9;
    TfmWinningQuery w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    waitJob(w.LoadJob());
    const int issue = w.cbbissue->findText(JsonRead::Text(plan, "issue"));
    ASSERT_GE(issue, 0);
    w.cbbissue->setCurrentIndex(issue);
    w.adveduser->setText(QStringLiteral("红单达人"));
    ClickOn(w.btn1);
    waitJob(w.LoadJob());
    int row = -1;
    for (int r = 0; r < w.RecordCount(); ++r)
        if (w.gl1->item(r, TfmWinningQuery::ColHash)->text() == hash)
            row = r;
    ASSERT_GE(row, 0);

    // "全对": the records open beside the query, which stays usable.
    QWidget* grid = w.gl1->viewport();
    ClickAt(grid, w.gl1->visualItemRect(w.gl1->item(row, TfmWinningQuery::ColAllRight)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.OpenWindows().size() == 1; }, 5000));
    auto* records = qobject_cast<Tfmprojinfor9*>(w.OpenWindows().first());
    ASSERT_NE(records, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(records));
    EXPECT_FALSE(records->isModal());
    EXPECT_TRUE(QTest::qWaitFor([&] { return records->Loaded(); }, 20000));
    EXPECT_EQ(records->RecordCount(), w.gl1->item(row, TfmWinningQuery::ColAllRight)->text().toInt());

    w.adveduser->clear();
    const QString address = w.LastAddress();
    const QPoint name =
        grid->mapTo(&w, w.gl1->visualItemRect(w.gl1->item(row, TfmWinningQuery::ColUser)).center());
    PointAt(&w, name);
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, name);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.adveduser->text() == QStringLiteral("红单达人"); }, 5000));
    EXPECT_EQ(w.LoadJob(), nullptr);
    EXPECT_EQ(w.LastAddress(), address);
    EXPECT_TRUE(records->isVisible());
    Shot(&w, "winningquery-r9");
    Shot(records, "winningquery-r9-records");
    EXPECT_EQ(ui->unexpected(), 0);
}
}
