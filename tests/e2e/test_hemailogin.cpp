// The syndicate start dialog under a real X server: the pointer opens and closes the notes,
// picks the upload mode and presses "发起合买" with the notes unticked and ticked.
#include "DgConfirmFixture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "base/state/uAppVar.h"
#include "lottery/uJcCode.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/fraHtml.h"
#include "ui/purchase/frmHeMaiLogin.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class HeMaiLoginE2e : public DgConfirmFixture {};

TEST_F(HeMaiLoginE2e, NotesModeAndStartUnderThePointer)
{
    E2E_NEEDS_DISPLAY();
    FilterPlanId = 12;
    BoundSiteUsers = {QStringLiteral("pelmorauser"), QString(), QString()};
    TJcCode codes;
    codes.SetText(QStringLiteral("31#:2\r\n"));
    TfmHeMaiLogin d;
    bool closed = false;
    d.xcLot = 10;
    d.xissue = QStringLiteral("261216");
    d.xSelMatchID = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    d.xCurCode = &codes;
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        ClickOn(d.lblview);
        EXPECT_EQ(d.clientSize().height(), TfmHeMaiLogin::OpenHeight);
        EXPECT_TRUE(d.faHtml1->isVisible());
        ClickOn(d.lblview);
        EXPECT_EQ(d.clientSize().height(), TfmHeMaiLogin::ClosedHeight);
        EXPECT_FALSE(d.faHtml1->isVisible());
        ClickOn(d.rbuplater);
        EXPECT_TRUE(d.rbuplater->isChecked());
        EXPECT_FALSE(d.rbupnow->isChecked());
        ClickUntickedAgreementRefused(d, d.chkagree);   // the notes unticked: refused, still open
        closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 10000);   // after the codes-later window
        return int(mrCancel);
    });
    ui->answerDialog(mrOk);
    ui->answerDialog(mrCancel);   // the codes-later window, closed without buying
    UiServices::instance().execDialog(&d);
    EXPECT_TRUE(closed);
    ASSERT_EQ(ui->asked().size(), 3u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请先阅读并接收协议！")));
    EXPECT_EQ(ui->asked()[2].caption, QStringLiteral("Vornex代上传"));
    FilterPlanId = 0;
    BoundSiteUsers = {};
}
}
