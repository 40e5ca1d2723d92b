// The mixed jingcai content windows under a real X server: each shown as its opener shows it,
// its last row and word panel inside the window, the pointer over the grid, and the window closed
// through its caption bar with the real pointer.
#include "ContentDemoPlans.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfohh.h"
#include "ui/kit/DrawnRowKit.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class ProjInfoMixedE2E : public RecordsFixture {
protected:
    // Shows w modally, checks that its last row and lastWidget lie inside it, points at the
    // first match's home team and closes it through the caption bar.
    template <typename W>
    void showAndClose(W& w, QWidget* lastWidget, const char* shot)
    {
        showThenCloseByCaption(w, [&] {
            const int last = w.sg->rowCount() - 1;
            const QRect lastRow = w.sg->visualRect(w.sg->model()->index(last, 0));
            EXPECT_LE(w.sg->viewport()->mapTo(&w, lastRow.bottomLeft()).y(), w.height());
            if (lastWidget) {
                EXPECT_LE(lastWidget->mapTo(&w, QPoint(0, lastWidget->height())).y(), w.height());
            }
            PointAt(w.sg->viewport(), w.sg->visualItemRect(w.sg->item(2, W::ColHome)).center());
            Shot(&w, shot);
        });
    }
};

TEST_F(ProjInfoMixedE2E, TwoRowWindowShownAndClosedThroughTheCaptionBar)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "hh-dg");
    ASSERT_FALSE(p.hash.isEmpty());
    TfmProjInfoJcHH w;
    w.hash = p.hash + u'o';
    w.mid = p.mid;
    w.Sp = p.sp;
    w.clot = 10;
    w.blotDaiGo = true;
    w.load();
    ASSERT_NE(w.sg->cellWidget(2, TfmProjInfoJcHH::ColBanker), nullptr);
    showAndClose(w, nullptr, "projinfojchh");
}

TEST_F(ProjInfoMixedE2E, HomeSideWindowShownAndClosedThroughTheCaptionBar)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "hh");
    ASSERT_FALSE(p.hash.isEmpty());
    TfmProjInfohh w;
    w.hash = p.hash + u'o';
    w.mid = p.mid;
    w.Sp = p.sp;
    w.load();
    EXPECT_EQ(w.CellText(w.sg->rowCount() - 1, 0), QStringLiteral("过关方式:2串1,3串1"));
    showAndClose(w, w.lblWords[3]->parentWidget(), "projinfohh");
}
}
