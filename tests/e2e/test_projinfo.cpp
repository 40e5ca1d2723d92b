// The plan content window under a real X server: a proxy-buy plan shown as its opener shows it,
// the pointer over the grid, and the window closed through its caption bar with the real pointer.
#include "ContentDemoPlans.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmProjInfo.h"
#include "ui/kit/DrawnRowKit.h"

#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class ProjInfoE2E : public RecordsFixture {};

TEST_F(ProjInfoE2E, ShownByItsOpenerAndClosedThroughTheCaptionBar)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "jc-dg");
    ASSERT_FALSE(p.hash.isEmpty());
    TfmProjInfo w;
    w.hash = p.hash + u'o';
    w.mid = p.mid;
    w.Sp = p.sp;
    w.clot = 10;
    w.blotDaiGo = true;
    w.load();

    showThenCloseByCaption(w, [&] {
        // Every match row and the pass-type row lie inside the window.
        const int last = w.sg->rowCount() - 1;
        EXPECT_EQ(w.CellText(last, 0), QStringLiteral("过关方式:单关"));
        const QRect lastRow = w.sg->visualItemRect(w.sg->item(last, 0));
        EXPECT_LE(w.sg->viewport()->mapTo(&w, lastRow.bottomLeft()).y(), w.height());
        PointAt(w.sg->viewport(), w.sg->visualItemRect(w.sg->item(2, TfmProjInfo::ColHome)).center());
        Shot(&w, "projinfo");
    });
}
}
