// The numeric track edit under a real X server, used with the real pointer: the focus moves as a
// user's clicks move it, and the pop-up bar is a window of its own that must not take it.
#include "RealPointer.h"
#include "Shot.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "ui/kit/SkinKit.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The thumb of a slider, in its own coordinates.
QRect ThumbOf(QSlider* bar)
{
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.upsideDown = !bar->invertedAppearance();
    opt.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, bar);
}

// A picture of the screen round a window (the bar is a window of its own, which a picture of
// the window leaves out), saved as Shot saves its pictures.
void ScreenShot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(100);   // the windows' repaints reach the screen
    const QRect r = w->frameGeometry().adjusted(-10, -10, 10, 10);
    w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .save(folder + u'/' + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

TEST(TrackEditE2e, TypeLeaveOpenDragAndCloseWithThePointer)
{
    E2E_NEEDS_DISPLAY();
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.resize(320, 220);
    auto* edit = new TspSkinTrackEditVirtual(&window);
    edit->setObjectName(QStringLiteral("tredtv1"));
    edit->setGeometry(40, 90, 57, 23);
    edit->SetTrackBarWidth(25);
    edit->SetTrackBarSkinDataName(QStringLiteral("vtrackbar"));
    edit->SetMinValue(1);
    edit->SetMaxValue(100);
    edit->SetValue(10);
    auto* other = new QLineEdit(&window);
    other->setObjectName(QStringLiteral("spedtcount"));
    other->setGeometry(200, 90, 60, 23);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Typing 0 leaves it in the edit; leaving the edit shows the minimum.
    ClickOn(edit);
    ASSERT_EVENTUALLY(edit->hasFocus(), 3000);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(edit->Value(), 1);
    EXPECT_EQ(edit->maxLength(), 3);
    ClickOn(other);
    ASSERT_EVENTUALLY(other->hasFocus(), 3000);
    EXPECT_EQ(edit->text(), QStringLiteral("1"));

    // The button opens the bar beside the edit; the edit has the focus and keeps it.
    ClickOn(edit->Button());
    TspSkinPopupTrackBar* bar = edit->TrackBar();
    ASSERT_EVENTUALLY(edit->TrackBarOpen(), 3000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    QTest::qWait(100);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(bar->geometry().left(), edit->mapToGlobal(QPoint(edit->width(), 0)).x());
    ScreenShot(&window, "trackedit_open");

    // Dragging the thumb up moves the number with it.
    const QPoint thumb = ThumbOf(bar).center();
    PointAt(bar, thumb);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    for (int dy = 10; dy <= 50; dy += 10)
        QTest::mouseMove(bar, thumb - QPoint(0, dy), 20);
    ASSERT_EVENTUALLY(edit->Value() > 30, 3000);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb - QPoint(0, 50));
    EXPECT_EQ(edit->text(), QString::number(edit->Value()));
    EXPECT_EQ(bar->value(), edit->Value());
    EXPECT_TRUE(edit->hasFocus());
    ScreenShot(&window, "trackedit_dragged");

    // A click on the window's bare background, which takes no focus, closes the bar.
    ClickAt(&window, QPoint(160, 190));
    ASSERT_EVENTUALLY(!edit->TrackBarOpen(), 3000);
    EXPECT_TRUE(edit->hasFocus());
    Shot(&window, "trackedit_closed_window");
}
