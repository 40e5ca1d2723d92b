// Every window a user opens ends with the real pointer under a real X server: each window of the
// table, shown as its opener shows it, is closed by a click of the pointer on its caption bar's
// close box (the screen has no window manager: the close box is the skin's own), and ends as the
// close command ends it. A picture of each window with its caption is saved for looking at.
#include "CloseBoxWindows.h"
#include "RealPointer.h"
#include "RecordsFixture.h"
#include "Shot.h"
#include "XvfbDisplay.h"

#include <QStyleHints>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CloseBoxE2E : public RecordsSuiteFixture {
protected:
    static void SetUpTestSuite()
    {
        RecordsSuiteFixture::SetUpTestSuite();
        ApplySkin(*qApp);   // the look the program gives its windows
    }
    // The windows come and go quicker than a user goes: two of one size open at one place, and
    // the press on the second's close box would count as a double click of the first's.
    void SetUp() override
    {
        RecordsSuiteFixture::SetUp();
        doubleClick = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1);
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(doubleClick);
        RecordsSuiteFixture::TearDown();
    }
    int doubleClick = 0;
};

TEST_F(CloseBoxE2E, EveryWindowEndsByAClickOnItsCloseBox)
{
    E2E_NEEDS_DISPLAY();
    int n = 0;
    for (const TCloseBoxWindow& entry : CloseBoxWindows(*service)) {
        SCOPED_TRACE(entry.name);
        const QByteArray shot = QByteArray("closebox_") + QByteArray::number(++n);
        const int ended = ShowAndCloseByCaption(entry.make(), *ui, [&shot](QToolButton* box) {
            Shot(box->window(), shot.constData());
            PressWithThePointer(box);
        });
        EXPECT_EQ(ended, entry.ends);
        EXPECT_EQ(ui->unexpected(), 0);
    }
}

} // namespace
