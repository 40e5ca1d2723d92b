// The choose-9 plan windows under a real X server: the record window scrolled a page by the real
// wheel over its grid, and the distribution's "图形显示" clicked with the real pointer turning the
// bars into texts and back.
#include "RecordsFixture.h"
#include "RealPointer.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmGGDistribution.h"
#include "records/frmProjInfoR9.h"
#include "ui/codes/uDisGrid.h"

#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

// Looks up one stored plan before each test; its issue and hash are what the windows are given to
// load.
class R9RecordsE2E : public RecordsFixture {
protected:
    QString hash;
    QString issue;
    void SetUp() override
    {
        RecordsFixture::SetUp();
        const Json row = service->db().queryOne("SELECT issue, hash FROM plans WHERE plan_key = ?",
                                                {std::string("demo-betlog:r9rec-nine")});
        issue = JsonRead::Text(row, "issue");
        hash = JsonRead::Text(row, "hash");
        // A fatal failure here makes the framework skip the test body, so a missing plan shows at
        // once and not as a 20 second wait running out.
        ASSERT_FALSE(hash.isEmpty());
    }
    // Parent of the windows the tests make with new: it deletes them with the fixture, also when
    // an ASSERT has left the test early.
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_F(R9RecordsE2E, RecordWindowScrolledOnePageByTheWheel)
{
    E2E_NEEDS_DISPLAY();
    auto* w = new Tfmprojinfor9(owner.get());
    w->issue = issue;
    w->hash = hash;
    w->flag = 0;
    w->rowcount = 22;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Loaded(); }, 20000));
    QTableWidget* g = w->AdvStringGrid1;
    QScrollBar* bar = g->verticalScrollBar();
    // The maximum stays 0 while the rows fit the viewport, and the wheel would then have nothing
    // to move.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 5000));
    Shot(w, "r9records-top");
    const int page = bar->pageStep();
    ASSERT_GT(page, 1);
    const QPoint middle = g->viewport()->rect().center();
    WheelAt(g->viewport(), middle, true);
    // A list with less than a page left stops at its end: with a page of 15 and a maximum of 7 the
    // bar rests at 7.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == std::min(page, bar->maximum()); }, 5000)) << bar->value();
    Shot(w, "r9records-page");
    WheelAt(g->viewport(), middle, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 0; }, 5000)) << bar->value();
}

TEST_F(R9RecordsE2E, DistributionBarsTurnIntoTextsAndBack)
{
    E2E_NEEDS_DISPLAY();
    auto* w = new TfmGGDistribution(owner.get());
    w->mid = issue;
    w->hash = hash;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Analysed(); }, 20000));
    QTableWidget* g = w->AdvStringGrid1;
    int row = 2;
    // Finds a row with a value to sample; reaching rowCount means there is none.
    while (row < g->rowCount() && DisCell(g, TfmGGDistribution::ColAll, row).isEmpty())
        ++row;
    ASSERT_LT(row, g->rowCount());
    // The first pixels of the bar area on screen: blue with the bars, white under the texts.
    const QPoint at(g->columnViewportPosition(TfmGGDistribution::ColAll) + 3, g->rowViewportPosition(row) + 12);
    // Reads the pixel from the screen and not from the widget, so it sees what was really shown;
    // the position is mapped anew on each call.
    auto screenColour = [&] {
        const QPoint p = g->viewport()->mapToGlobal(at);
        return w->screen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenColour() == QColor(0, 0, 255); }, 5000));
    Shot(w, "r9distribution-bars");
    ClickOn(w->btnShowMap);
    // The flag is checked straight after the click, while the new colour needs a repaint and is
    // waited for.
    EXPECT_FALSE(w->ShowMap());
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenColour() == QColor(Qt::white); }, 5000));
    Shot(w, "r9distribution-texts");
    ClickOn(w->btnShowMap);
    EXPECT_TRUE(w->ShowMap());
    EXPECT_TRUE(QTest::qWaitFor([&] { return screenColour() == QColor(0, 0, 255); }, 5000));
}

}   // namespace
