// The bet log under a real X server: opened from the main window's "投注记录", a kind chosen and
// a page turned with the real pointer, and the pointer resting on an action cell.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmBetLog.h"
#include "shell/frmMain.h"
#include "ui/kit/uPageNav.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

namespace {

class BetLogE2E : public RecordsFixture {};

TEST_F(BetLogE2E, OpenedFromTheMainWindowChosenPagedAndPointedAt)
{
    E2E_NEEDS_DISPLAY();
    UserSettings["TfmBetLog"] = {{"showbetlog", 1}};
    win = std::make_unique<TfrmMain>();
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    QPushButton* menu = nullptr;
    for (QPushButton* b : win->btnmenu)
        if (b->property("action").toString() == QLatin1String("actInvestRecord"))
            menu = b;
    ASSERT_NE(menu, nullptr);

    bool seen = false;
    ui->answerDialog([&](QDialog* d) {
        auto* w = qobject_cast<TfmBetLog*>(d);
        EXPECT_NE(w, nullptr);
        if (!w)
            return 0;
        seen = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        waitJob(w->LoadJob());
        // "胜负过关" from the selector's list, two months back, then ">>".
        ClickOn(w->cbblt);
        QAbstractItemView* list = w->cbblt->view();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 3000));
        const QModelIndex item = list->model()->index(1, 0);
        ClickAt(list->viewport(), list->visualRect(item).center());
        waitJob(w->LoadJob());
        EXPECT_EQ(w->cbblt->currentIndex(), 1);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("投注记录 - 胜负过关"));
        w->dtp1->setDate(w->dtp1->minimumDate());
        waitJob(w->LoadJob());
        EXPECT_GT(w->RecordCount(), 0);
        if (w->nav->cb1->count() > 1) {
            ClickOn(w->nav->AdvToolButton4);
            waitJob(w->LoadJob());
            EXPECT_EQ(w->CurPage1(), 2);
        }
        // The pointer on the first row's action cell: hand, hint and the row lit.
        const QRect at = w->gl1->visualItemRect(w->gl1->item(0, TfmBetLog::ColAction));
        PointAt(w->gl1->viewport(), at.center() + QPoint(-2, 0));
        PointAt(w->gl1->viewport(), at.center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->gl1->viewport()->cursor().shape() == Qt::PointingHandCursor; }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 5000));
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("双击")));
        EXPECT_NE(w->gl1->item(0, 0)->background(), w->gl1->item(1, 0) ? w->gl1->item(1, 0)->background() : QBrush());
        Shot(w, "betlog");
        return 0;
    });
    ClickOn(menu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 20000));
    EXPECT_EQ(ui->unexpected(), 0);
}
}
