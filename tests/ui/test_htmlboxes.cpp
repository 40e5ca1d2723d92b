// The HTML message boxes and the batch-filtering hint.
#include "ui/kit/UiServices.h"
#include "ui/kit/uMessageBoxIn.h"
#include "ui/kit/uMsgBoxHtml.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HtmlBoxTest : public ::testing::Test {
protected:
    // The skin is applied once before the tests, since the widths and positions they compare are
    // measured with it in place.
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // Answers the modal dialogs from queued handlers, in the order they were queued. A handler has
    // to be queued before the call that opens its dialog, because that call returns only once the
    // dialog is closed.
    ScopedScriptedUi ui;
};

// What a handler read from the box while it was open, since the box is gone when the call returns.
// Positions start at -1, so a cancelX still at -1 means the cancel button was hidden.
struct Seen {
    int width = 0, okX = -1, cancelX = -1, msgY = -1, msg1Y = -1;
    bool info = false, question = false;
    QString ok, cancel;
};

// Builds a handler that records the layout, then presses the button with the given object name and
// passes on the dialog's result. It keeps a reference to seen, which must outlive the dialog.
std::function<int(QDialog*)> Look(Seen& seen, const char* click)
{
    return [&seen, click](QDialog* d) {
        auto* box = qobject_cast<TfmMsgboxHtml*>(d);
        seen.width = box->clientSize().width();
        seen.okX = box->btnok->x();
        seen.ok = box->btnok->text();
        if (box->btncancel->isVisibleTo(box)) {
            seen.cancelX = box->btncancel->x();
            seen.cancel = box->btncancel->text();
        }
        seen.msgY = box->msg->y();
        seen.msg1Y = box->msg1->y();
        seen.info = box->img1->isVisibleTo(box);
        seen.question = box->img3->isVisibleTo(box);
        d->findChild<QAbstractButton*>(QLatin1String(click))->click();
        return d->result();
    };
}

TEST_F(HtmlBoxTest, InfoBoxSizesToItsRenderedLines)
{
    Seen seen;
    ui->answerDialog(Look(seen, "btnok"));
    ShowHtmlInfoBox(nullptr, QStringLiteral("激活<b>成功</b>"));
    EXPECT_EQ(seen.width, 350);
    // Centred by the same rule as the wide box below: half the width less 30, so 350 / 2 - 30 =
    // 145.
    EXPECT_EQ(seen.okX, 145);
    EXPECT_EQ(seen.cancelX, -1);
    EXPECT_EQ(seen.msgY, 57);
    EXPECT_EQ(seen.msg1Y, 77);
    EXPECT_TRUE(seen.info);
    EXPECT_FALSE(seen.question);

    // A long second line: the box grows to it, the lines move up.
    const QString wide = QStringLiteral("<font color=red>%1</font>").arg(QStringLiteral("很长的彩金券说明").repeated(6));
    Seen two;
    // These checks need the live box, so they run inside the handler, which then hands over to
    // Look to record and close it.
    ui->answerDialog([&](QDialog* d) {
        auto* box = qobject_cast<TfmMsgboxHtml*>(d);
        // The width follows the longer line plus 120 for the margins, once that exceeds the 350 of
        // the short box.
        EXPECT_EQ(box->clientSize().width(), box->msg1->width() + 120);
        // Rendered, not the markup: narrower than the text with its tags.
        EXPECT_LT(box->msg1->width(), box->fontMetrics().horizontalAdvance(wide));
        return Look(two, "btnok")(d);
    });
    ShowHtmlInfoBox(nullptr, QStringLiteral("激活成功"), wide);
    EXPECT_GT(two.width, 350);
    EXPECT_EQ(two.okX, two.width / 2 - 30);
    // Both lines sit 10 higher than in the one-line box, 57 to 47 and 77 to 67, and stay 20 apart.
    EXPECT_EQ(two.msgY, 47);
    EXPECT_EQ(two.msg1Y, 67);
}

TEST_F(HtmlBoxTest, YesNoBoxAnswers)
{
    struct Case {
        const char* click;
        int result;
    };
    // The buttons keep their names from the information box but close with mrYes and mrNo here,
    // and the labels change to match.
    for (const Case& c : {Case{"btnok", mrYes}, Case{"btncancel", mrNo}}) {
        Seen seen;
        ui->answerDialog(Look(seen, c.click));
        EXPECT_EQ(ShowHtmlYesNoBox(nullptr, QStringLiteral("确认购买<b>10</b>注？"), QStringLiteral("共<b>20</b>元")), c.result);
        EXPECT_EQ(seen.width, 350);
        EXPECT_EQ(seen.ok, QStringLiteral("是"));
        EXPECT_EQ(seen.cancel, QStringLiteral("否"));
        EXPECT_EQ(seen.okX, 75);
        EXPECT_EQ(seen.cancelX, 205);
        EXPECT_TRUE(seen.question);
        EXPECT_FALSE(seen.info);
    }
    EXPECT_EQ(mrNo, 7);
}

// Two dialogs are nested: the hint's handler clicks the link, which opens the explanation and
// returns once the second handler has closed it. The hint must then be visible and opaque again
// and still give its own result.
TEST_F(HtmlBoxTest, BatchHintStaysModalThroughItsExplanation)
{
    for (const char* click : {"btnok", "btncancel"}) {
        TfrmMessageBoxin hint;
        EXPECT_FALSE(hint.FAwardTask);
        ui->answerDialog([&](QDialog* d) {
            QTest::mouseClick(hint.lblwhy, Qt::LeftButton);
            // Set by opening the explanation; it was false when the hint was created.
            EXPECT_TRUE(hint.FAwardTask);
            EXPECT_TRUE(d->isVisible());
            EXPECT_DOUBLE_EQ(d->windowOpacity(), 1.0);
            d->findChild<QAbstractButton*>(QLatin1String(click))->click();
            return d->result();
        });
        ui->answerDialog([&](QDialog* why) {
            // The hint is still up underneath, only transparent.
            EXPECT_TRUE(hint.isVisible());
            EXPECT_EQ(why->windowTitle(), QStringLiteral("   为何使用批量过滤？"));
            EXPECT_TRUE(ui->asked().back().text.contains(TfmWhyBatch::Lines().back()));
            return int(mrOk);
        });
        // The hint's result comes from its own button, so the mrOk that closed the explanation
        // does not leak into the cancel case.
        EXPECT_EQ(UiServices::instance().execDialog(&hint), QString::fromLatin1(click) == "btnok" ? mrOk : mrCancel);
    }
    // No dialog appeared beyond the two queued in each round.
    EXPECT_EQ(ui->unexpected(), 0);
}
}
