// The score plan windows under a real X server: in the content window the real pointer resting on
// a pick cell of the match with twelve picked scores brings all twelve as the hint, resting on a
// header row or outside the pick columns none; in the code list the toggle clicked with the real
// pointer turns from the all-right codes to all codes.
#include "ContentDemoPlans.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/uCodeListPager.h"
#include "ui/kit/SkinKit.h"

#include <QHelpEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

using W = TfmProjInfoDcBf;

// Notes where the grid's hint requests arrive, before the window answers them.
class HintRequests : public QObject {
public:
    int count = 0;
    QPoint last;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            ++count;
            last = static_cast<QHelpEvent*>(e)->pos();
        }
        return false;
    }
};

class ProjInfoDcBfE2E : public RecordsFixture {};

TEST_F(ProjInfoDcBfE2E, HintOfAllPicksOnlyOverThePickCells)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "bf");
    ASSERT_FALSE(p.hash.isEmpty());
    W w;
    w.issue = p.issue;
    w.mid = p.mid;
    w.hash = p.hash + u'o';
    w.load();
    const QString all = w.CellText(2, W::ColAllPicks);
    ASSERT_EQ(all.split(u' ').size(), 12);

    showThenCloseByCaption(w, [&] {
        QWidget* viewport = w.sg->viewport();
        HintRequests requests;
        viewport->installEventFilter(&requests);
        const auto centre = [&](int row, int col) { return w.sg->visualItemRect(w.sg->item(row, col)).center(); };

        // On a pick cell of the twelve-pick match: all twelve.
        PointAt(viewport, centre(2, W::ColPick + 4));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == all; }, 5000));
        Shot(&w, "projinfodcbf-hint");

        // A header row, the result column, the team column: the request answered with no hint.
        for (const QPoint at : {centre(0, W::ColPick), centre(2, W::ColResult), centre(2, W::ColHome)}) {
            const int before = requests.count;
            PointAt(viewport, at);
            // Asked there, and the hint of the cell before gone.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return requests.count > before && w.sg->indexAt(requests.last) == w.sg->indexAt(at) &&
                           !QToolTip::isVisible();
                },
                5000))
                << at.x() << "," << at.y();
        }
        viewport->removeEventFilter(&requests);
    });
}

TEST_F(ProjInfoDcBfE2E, CodeListToggledWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "codes:bf");
    ASSERT_FALSE(p.hash.isEmpty());
    TfmProjInfoCodeDcBf w;
    w.issue = p.issue;
    w.setMid(p.mid);
    w.hash = p.hash;
    w.sft = 2;
    w.load();
    ASSERT_EQ(w.DcBfAllRCodes.size(), 2);

    showThenCloseByCaption(w, [&] {
        // The toggle lies whole inside the window.
        SkinButton* toggle = w.pnl1->btnView;
        EXPECT_LE(toggle->mapTo(&w, QPoint(toggle->width(), toggle->height())).x(), w.width());
        Shot(&w, "projinfocodedcbf-allright");
        ClickOn(toggle);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.CellText(7, 0) == QLatin1String("4"); }, 3000));
        EXPECT_EQ(toggle->text(), TCodeListPager::OnlyAllRightText);
        Shot(&w, "projinfocodedcbf-all");
    });
}
}
