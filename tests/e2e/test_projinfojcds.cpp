// The mixed jingcai code list under a real X server: on a plan of 35 codes the real pointer
// pages with ">>" to the third page and back with "<<", then shows only the codes that win or
// can still win and all codes again; the rows and the page box follow each click.
#include "ContentDemoPlans.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include "records/frmProjInfoJchhDs.h"
#include "records/uCodeListPager.h"
#include "ui/kit/SkinKit.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

class ProjInfoJcDsE2E : public RecordsFixture {
protected:
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
};

TEST_F(ProjInfoJcDsE2E, TwinPagesAndTogglesWithTheRealPointer)
{
    E2E_NEEDS_DISPLAY();
    const ContentDemoPlan p = FindContentDemoPlan(*service, "codes:jc35");
    ASSERT_FALSE(p.hash.isEmpty());
    auto* w = new TfmProjInfoJchhDs(owner.get());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->hash = p.hash;
    w->setMid(p.mid);
    w->issue = p.issue;
    w->setSP(p.sp);
    w->multi = 1;
    w->sft = 3;
    w->load();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    TCodeListPager* pager = w->pnl1;
    ASSERT_EQ(pager->APageCount, 3);
    const auto number = [&](int slot) { return w->CellText(w->FixedRows() + slot, 0); };
    Shot(w, "projinfojchhds-page1");

    ClickOn(pager->AdvToolButton4);
    ClickOn(pager->AdvToolButton4);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pager->cb1->currentText() == QLatin1String("3"); }, 5000));
    EXPECT_EQ(number(0), QStringLiteral("31"));
    EXPECT_EQ(number(4), QStringLiteral("35"));
    EXPECT_EQ(number(5), QString());
    Shot(w, "projinfojchhds-page3");
    ClickOn(pager->AdvToolButton5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pager->cb1->currentText() == QLatin1String("2"); }, 5000));
    EXPECT_EQ(number(0), QStringLiteral("16"));
    EXPECT_EQ(number(14), QStringLiteral("30"));

    // Only the codes with a prize: numbered in their own list, one page.
    ASSERT_FALSE(w->JcAllCodes.empty());
    const int allRight = int(w->JcAllCodes.size());
    ASSERT_LE(allRight, 15);
    ClickOn(pager->btnView);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pager->btnView->text() == TCodeListPager::ShowAllText; }, 5000));
    EXPECT_EQ(pager->APageCount, 1);
    EXPECT_EQ(pager->cb1->currentText(), QStringLiteral("1"));
    EXPECT_EQ(number(allRight - 1), QString::number(allRight));
    EXPECT_EQ(number(allRight), QString());
    for (int k = 0; k < allRight; ++k)
        EXPECT_NE(w->CellText(w->FixedRows() + k, w->PrizeCol()), QStringLiteral("0")) << k;
    Shot(w, "projinfojchhds-allright");
    ClickOn(pager->btnView);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pager->btnView->text() == TCodeListPager::OnlyAllRightText; }, 5000));
    EXPECT_EQ(pager->APageCount, 3);
    EXPECT_EQ(number(14), QStringLiteral("15"));
    w->close();
}

}   // namespace
