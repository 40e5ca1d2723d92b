// The skinned numeric track edit offscreen: what typing leaves in the edit and in Value, the key
// filter, the steps of the arrows and the wheel, and the pop-up bar (place, drag, fade, closing).
#include "TestSupport.h"

#include "ui/kit/SkinKit.h"
#include "ui/kit/uTspSkinTrackEditVirtual.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <climits>

namespace {

// The batch frame's filter rate edit: range 1 to 100, starting at 10, in a window of its own.
struct TrackEditFixture : ::testing::Test {
    // Declared before the edit, because the edit's initializer hands this window over as parent.
    // As a child the edit is deleted with the window, so the fixture needs no delete.
    QWidget window;
    TspSkinTrackEditVirtual* edit = new TspSkinTrackEditVirtual(&window);

    TrackEditFixture()
    {
        window.resize(300, 200);
        // The bar tests count from these numbers: the edit's right end is at x 20 + 57 = 77, its
        // top at y 80 and its middle at y 80 + 23 / 2 = 91, all in window coordinates.
        edit->setGeometry(20, 80, 57, 23);
        edit->SetTrackBarWidth(25);
        edit->SetTrackBarSkinDataName(QStringLiteral("vtrackbar"));
        edit->SetMinValue(1);
        edit->SetMaxValue(100);
        edit->SetValue(10);
        window.show();
    }
    // Sends one wheel event straight to the edit, with dy as the angle delta; 120 is one notch.
    // sendEvent returns after the edit has handled it, so the number can be checked on the next
    // line.
    void wheel(int dy)
    {
        const QPointF at(10, 10);
        QWheelEvent e(at, edit->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(edit, &e);
    }
};

} // namespace

TEST(TrackEdit, StartValues)
{
    TspSkinTrackEditVirtual e;
    EXPECT_EQ(e.text(), QStringLiteral("0"));
    EXPECT_EQ(e.size(), QSize(120, 20));
    EXPECT_EQ(e.property("skin").toString(), QStringLiteral("buttonedit"));
    EXPECT_EQ(e.MinValue(), 0);
    EXPECT_EQ(e.MaxValue(), 100);
    EXPECT_EQ(e.Value(), 0);
    EXPECT_EQ(e.Increment(), 1);
    EXPECT_TRUE(e.SupportUpDownKeys());
    EXPECT_EQ(e.PopupKind(), TspSkinTrackEditVirtual::tbpRight);
    EXPECT_EQ(e.TrackBarWidth(), 0);
    EXPECT_EQ(e.TrackBarSkinDataName(), QStringLiteral("htrackbar"));
    EXPECT_FALSE(e.TrackBarAlphaBlend());
    EXPECT_FALSE(e.TrackBarAlphaBlendAnimation());
    EXPECT_EQ(e.TrackBarAlphaBlendValue(), 0);
    // Asks isHidden, not isVisible: the edit is never shown here, and a child of an unshown widget
    // counts as not visible.
    EXPECT_FALSE(e.Button()->isHidden());
    EXPECT_FALSE(e.TrackBarOpen());
}

// Text and Value are checked apart because they may differ. Typing 0 under a minimum of 1 leaves
// "0" standing, as the start of a number may, while Value is already held at 1.
TEST(TrackEdit, TypingKeepsValueInRangeAndLetsUnfinishedNumbersStand)
{
    struct Case {
        const char* name;
        int min, max;
        const char* typed;
        const char* shown;
        int value;
        bool pasted = false;   // one change with the whole text
    };
    // Typed rows go in key by key, so a rule acts on each stage: "250" passes through 2 and 25 and
    // is rewritten to 100 only at the third digit. In the "-99999999999" row the tenth digit
    // already leaves the integer range, and the eleventh, typed after that, must not change the
    // result.
    const Case cases[] = {
        {"below a positive minimum stays as typed", 1, 100, "0", "0", 1},
        {"above the maximum is rewritten at once", 1, 100, "250", "100", 100},
        {"a negative number under a positive minimum is rewritten", 1, 100, "-5", "1", 1},
        {"a second minus is refused", 1, 100, "--", "-", 10},
        {"letters are refused", 1, 100, "4x2", "42", 42},
        {"equal bounds take any number", 5, 5, "-12345", "-12345", -12345},
        {"equal bounds hold a number beyond the integers to their range", 5, 5, "-99999999999", "-2147483648",
         INT_MIN},
        {"a negative number above a negative maximum stays", -100, -10, "-5", "-5", -10},
        {"a negative number below a negative minimum is rewritten", -100, -10, "-500", "-100", -100},
        {"a positive number over a negative minimum is rewritten", -10, 10, "15", "10", 10},
        // Numbers too long for an integer are clamped, never wrapped.
        {"too long, above", 1, 100, "99999999999999999999999", "100", 100, true},
        {"too long, below", -100, 100, "-99999999999999999999999", "-100", -100, true},
        {"2^64 + 5 is not 5", 1, 100, "18446744073709551621", "100", 100, true},
        {"2^32 + 5 with no range is the integer's bound", 0, 0, "4294967301", "2147483647", INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TspSkinTrackEditVirtual e;
        e.SetMinValue(c.min);
        e.SetMaxValue(c.max);
        e.SetValue(10);
        // Empties the text but not the number: the row with the second minus still expects 10, so
        // neither an empty edit nor a lone minus may touch Value.
        e.clear();
        if (c.pasted) {
            // Typed digit by digit, a long number would be cut to 100 at its third digit and never
            // reach the parser whole. Pasting brings all of it in one change.
            QApplication::clipboard()->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&e, QString::fromLatin1(c.typed));
        }
        EXPECT_EQ(e.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(e.Value(), c.value);
    }
}

TEST(TrackEdit, KeyFilterRefusesEnterAndReadOnlyTyping)
{
    TspSkinTrackEditVirtual e;
    e.SetValue(12);
    QSignalSpy enter(&e, &QLineEdit::returnPressed);
    QTest::keyClick(&e, Qt::Key_Return);
    // No returnPressed means the key was taken before QLineEdit acted on it.
    EXPECT_EQ(enter.count(), 0);
    QTest::keyClick(&e, Qt::Key_Backspace);
    EXPECT_EQ(e.text(), QStringLiteral("1"));

    e.setReadOnly(true);
    QTest::keyClicks(&e, QStringLiteral("7"));
    EXPECT_EQ(e.text(), QStringLiteral("1"));
    // The 1 comes from the Backspace, which turned 12 into 1 and was read back into Value; the
    // refused 7 would have made it 17.
    EXPECT_EQ(e.Value(), 1);
}

TEST_F(TrackEditFixture, ArrowsAndWheelStepByIncrement)
{
    edit->SetIncrement(5);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Value(), 15);
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->Value(), 5);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    // A step of 5 down from 5 would give 0, which the minimum raises to 1.
    wheel(120);   // away from the user: down
    EXPECT_EQ(edit->Value(), 1);
    // The next step counts from the held 1, hence 6 and not 5.
    wheel(-120);
    EXPECT_EQ(edit->Value(), 6);

    edit->SetValue(100);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->Value(), 100);

    edit->SetSupportUpDownKeys(false);
    // Down is the key to try here: at the maximum, Up would leave 100 even with the keys switched
    // on.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->Value(), 100);

    // With the bar open the steps move the bar, which moves the number.
    edit->SetSupportUpDownKeys(true);
    edit->OpenTrackBar();
    // The bar takes the edit's increment as well: 100 - 5 = 95.
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->TrackBar()->value(), 95);
    EXPECT_EQ(edit->Value(), 95);
    wheel(-120);
    EXPECT_EQ(edit->Value(), 100);
}

TEST_F(TrackEditFixture, BarOpensBesideTheEditAndSetsTheNumber)
{
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    ASSERT_TRUE(edit->TrackBarOpen());
    // This pointer is used again after the bar has been closed and reopened, so the edit has to
    // keep one bar instead of making a new one for each opening.
    TspSkinPopupTrackBar* bar = edit->TrackBar();
    EXPECT_TRUE(bar->isWindow());
    EXPECT_EQ(bar->property("skin").toString(), QStringLiteral("vtrackbar"));
    EXPECT_EQ(bar->width(), 25);
    const QPoint anchor = window.mapToGlobal(QPoint(20 + 57, 80 + 23 / 2));
    EXPECT_EQ(bar->geometry().left(), anchor.x());
    EXPECT_EQ(bar->geometry().top() + bar->height() / 2, anchor.y());
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 10);

    // The link runs both ways: moving the bar rewrites the edit, and setting the edit moves the
    // open bar.
    bar->setValue(42);
    EXPECT_EQ(edit->Value(), 42);
    EXPECT_EQ(edit->text(), QStringLiteral("42"));
    edit->SetValue(7);
    EXPECT_EQ(bar->value(), 7);

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(edit->TrackBarOpen());
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_TRUE(edit->TrackBarOpen());
    // A second click on the button must close the bar, not close and reopen it.
    QTest::mouseClick(edit->Button(), Qt::LeftButton);
    EXPECT_FALSE(edit->TrackBarOpen());

    // A press anywhere else ends it.
    auto* other = new QWidget(&window);
    other->setGeometry(150, 10, 50, 50);
    // A child added to a window already on screen stays hidden until it is shown itself.
    other->show();
    edit->OpenTrackBar();
    QTest::mouseClick(other, Qt::LeftButton);
    EXPECT_FALSE(edit->TrackBarOpen());

    // A bar opening the other way, narrower than the edit, sits over the edit's right end.
    edit->SetPopupKind(TspSkinTrackEditVirtual::tbpLeft);
    edit->OpenTrackBar();
    // The left edge is 20 + 57 - 25 = 52, so the bar ends level with the edit at 77. Its middle
    // lies on the edit's top, y 80, not on y 91 as with the right-hand kind.
    EXPECT_EQ(bar->geometry().left(), window.mapToGlobal(QPoint(20 + 57 - 25, 80)).x());
    EXPECT_EQ(bar->geometry().top() + bar->height() / 2, window.mapToGlobal(QPoint(0, 80)).y());
    edit->CloseTrackBar();
}

TEST_F(TrackEditFixture, BarFadesInToItsOpacityAndDropsItOnClosing)
{
    // Offscreen, the bar's window takes the activation (a real window system does not give it,
    // tests/e2e shows), which would close it through the edit's focus loss while it fades.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->clearFocus();
    edit->SetTrackBarAlphaBlend(true);
    edit->SetTrackBarAlphaBlendValue(200);
    edit->OpenTrackBar();
    EXPECT_DOUBLE_EQ(edit->TrackBar()->windowOpacity(), 200 / 255.0);
    edit->CloseTrackBar();
    // Closing puts full opacity back, so a later opening without blending does not start out
    // translucent.
    EXPECT_DOUBLE_EQ(edit->TrackBar()->windowOpacity(), 1.0);

    edit->SetTrackBarAlphaBlendAnimation(true);
    edit->OpenTrackBar();
    EXPECT_LT(edit->TrackBar()->windowOpacity(), 0.1);
    // The wait ends one alpha step short of the target; the exact comparison after it then shows
    // that the fade lands on 200 and does not run past.
    ASSERT_EVENTUALLY(edit->TrackBar()->windowOpacity() > 199 / 255.0, 5000);
    EXPECT_DOUBLE_EQ(edit->TrackBar()->windowOpacity(), 200 / 255.0);
    edit->CloseTrackBar();
    EXPECT_DOUBLE_EQ(edit->TrackBar()->windowOpacity(), 1.0);
}

TEST_F(TrackEditFixture, JumpWhenClickMovesTheThumbToTheClick)
{
    edit->OpenTrackBar();
    TspSkinPopupTrackBar* bar = edit->TrackBar();
    const QPoint nearTop(bar->width() / 2, 4);
    QTest::mouseClick(bar, Qt::LeftButton, {}, nearTop);
    const int byPage = edit->Value();
    // Without the jump, a click near the top moves the thumb only part of the way up from 10.
    EXPECT_NE(byPage, 100);

    edit->SetJumpWhenClick(true);
    EXPECT_TRUE(edit->JumpWhenClick());
    QTest::mouseClick(bar, Qt::LeftButton, {}, nearTop);
    // Up is the high end. The click lies 4 pixels below the edge, so a value close to 100 is
    // enough.
    EXPECT_GE(edit->Value(), 95);
}
