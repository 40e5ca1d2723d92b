// Every window a user opens ends with the pointer: each window of the table shows its caption
// bar's close box once it is on screen, and pressing the box ends it as the close command does
// (mrCancel; the hit-count editor mrOk), nothing else asked. The message boxes, whose own button ends them, show none.
#include "CloseBoxWindows.h"
#include "RecordsFixture.h"

#include "ui/kit/frmMessageBox.h"

#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CloseBoxTest : public RecordsSuiteFixture {
protected:
    static void SetUpTestSuite()
    {
        RecordsSuiteFixture::SetUpTestSuite();
        ApplySkin(*qApp);
    }
};

TEST_F(CloseBoxTest, EveryWindowEndsThroughItsCloseBox)
{
    for (const TCloseBoxWindow& entry : CloseBoxWindows(*service)) {
        SCOPED_TRACE(entry.name);
        TfrmBase* w = entry.make();
        // The window manager may close it too.
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(ShowAndCloseByCaption(w, *ui, [](QToolButton* box) { box->click(); }), entry.ends);
        EXPECT_EQ(ui->unexpected(), 0);
    }
}

TEST_F(CloseBoxTest, MessageBoxesShowNone)
{
    const auto noBox = [](QDialog* d) {
        auto* box = qobject_cast<TfrmBase*>(d);
        EXPECT_NE(box, nullptr);
        if (box)
            EXPECT_FALSE(box->captionBar()->closeButton()->isVisible());
        return int(mrOk);
    };
    ui->answerDialog(noBox);
    ShowErrorBox(nullptr, QStringLiteral("请输入有效的注数！"));
    ui->answerDialog(noBox);
    ShowConfirmBox(nullptr, QStringLiteral("确认要保存吗？"));
    ui->answerDialog(noBox);
    ShowSuccessBox(nullptr, QStringLiteral("保存成功！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
