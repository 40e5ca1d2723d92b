// The main window's lottery picture bar under a real X server: the pointer really moves over the
// bar, so the window system sends the enter and leave events the offscreen platform never does.
#include "PageFixture.h"
#include "PictureBarHeight.h"
#include "RealPointer.h"
#include "Shot.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcSpf.h"
#include "shell/frmMain.h"
#include "shell/frmMainPictures.h"
#include "single/fraDcSf.h"
#include "single/fraDcSpf.h"
#include "r9/fraR9.h"
#include "ui/pages/fraLottery.h"

#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Every play page's guide counts as seen (PageFixture): a guide would cover the bar.
class PictureBarTest : public PageFixture<TfaDcSpf> {
protected:
    PictureBarTest() : PageFixture(LotKind::DcSpf) {}

    // The kind whose picture the bar shows: 1 single-match, 2 win/lose, 3 jingcai, 4 choose 9,
    // 5 jingcai single-match proxy buying.
    static int kindShown()
    {
        if (CurLotType == LotKind::DcSf)
            return 2;
        if (CurLotType == LotKind::Jc && !JcDgMode)
            return 3;
        if ((CurLotType == LotKind::Jc && JcDgMode) || CurLotType == LotKind::JcDg)
            return 5;
        if (CurLotType == LotKind::R9)
            return 4;
        return 1;
    }
    // The kind of the page on show, by its class (numbered as kindShown).
    static int kindOfPage()
    {
        if (dynamic_cast<TfaDcSpf*>(CurLottery))
            return 1;
        if (dynamic_cast<TfaDcSf*>(CurLottery))
            return 2;
        if (dynamic_cast<TfaJcSpf*>(CurLottery))
            return CurLottery->DotType() == dtDaiGo ? 5 : 3;
        if (dynamic_cast<TfaR9*>(CurLottery))
            return 4;
        return 0;
    }
    // True when the bar on screen is the picture of kind, not lit: as drawn, not only as named.
    bool barDraws(int kind) const
    {
        const QImage drawn = win->imgbar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected =
            MainPictures::LotteryBar(kind, 0).toImage().convertToFormat(QImage::Format_RGB32).scaled(drawn.size());
        return win->shownBarPicture() == QStringLiteral("img%1").arg(kind) && drawn == expected;
    }
    static int heightOf(int item) { return PictureBarHeightOf(item); }
};

TEST_F(PictureBarTest, PointerOverAndClicksOnEveryItemInBothOrders)
{
    E2E_NEEDS_DISPLAY();
    ASSERT_NE(open(true), nullptr);
    EXPECT_EQ(win->imgbar->mapTo(win.get(), QPoint(0, 0)), TfrmMain::BarTopLeft());
    QPointer<TfrmMain> alive(win.get());

    const std::vector<int> forward{1, 2, 3, 4, 5};
    const std::vector<int> backward{5, 4, 3, 2, 1};
    for (const auto* order : {&forward, &backward}) {
        for (int round = 0; round < 2; ++round) {
            for (int item : *order) {
                const int y = heightOf(item);
                if (y < 0)
                    continue;   // the kind on show has no item of its own on the bar
                // In from outside the bar, over the item: its picture lights up.
                PointAt(win.get(), QPoint(win->width() / 2, win->height() / 2));
                PointAt(win->imgbar, QPoint(20, y));
                ASSERT_TRUE(alive) << "the window died over item " << item;
                ASSERT_EVENTUALLY(win->xflag == item, 3000);
                const QString hover = QStringLiteral("img%1%2").arg(kindShown()).arg(item);
                const QString plain = QStringLiteral("img%1").arg(kindShown());
                EXPECT_EQ(win->shownBarPicture(), item == kindShown() ? plain : hover);

                QTest::mouseClick(win->imgbar, Qt::LeftButton, {}, QPoint(20, y));
                QTest::qWait(30);
                ASSERT_TRUE(alive) << "the window died on a click of item " << item;
                EXPECT_EQ(kindShown(), item);
                EXPECT_EQ(kindOfPage(), item);
                // The pointer has not moved: the bar already shows the page on show as the
                // taller item.
                EXPECT_TRUE(barDraws(kindOfPage()))
                    << "item " << item << ", bar " << win->shownBarPicture().toStdString();
                // Out and back in: leave events come from the window system, never in a loop.
                PointAt(win.get(), QPoint(win->width() / 2, win->height() / 2));
                ASSERT_TRUE(alive);
                ASSERT_EVENTUALLY(win->xflag == 0, 3000);
                EXPECT_TRUE(barDraws(item)) << "item " << item;
                if (order == &forward && round == 0)
                    Shot(win->spSkinPanel1, QStringLiteral("picturebar%1").arg(item).toLatin1().constData());
            }
        }
    }
}

} // namespace
