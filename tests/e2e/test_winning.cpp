// The winning query under a real X server: "中奖查询" clicked on the main window without a
// sign-in, a page turned, a filter over a header chosen from its list with the real pointer
// (the list restarts at page 1), then ">>" pages the filtered list.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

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
}
