// The proxy-purchase confirmation under a real X server: the pointer moves onto "查看" and the
// buttons and clicks them there, as a user would.
#include "DgConfirmFixture.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "base/state/unt_ShareFunc.h"

#include "ConfigDocs.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/fraDgProtocol.h"
#include "ui/purchase/fraDgProtocolBat.h"
#include "ui/purchase/frmDgConfirm.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives the purchase confirmation from inside its own modal run: answers are queued first,
// execDialog then blocks while the handler clicks, and the checks afterwards read what the dialog
// kept and what the service counted.
class DgConfirmE2e : public DgConfirmFixture {};

TEST_F(DgConfirmE2e, LinkOpensAndClosesTheAgreementAndTheButtonsFollow)
{
    E2E_NEEDS_DISPLAY();
    // Read before the dialog exists, so the single request expected at the end covers its whole
    // life, agreement opened and closed included.
    const int64_t before = vsvc::proxyProtocolRequests();
    TfmDgConfirm d;
    d.SetCodeMode(QStringLiteral("6转4"));
    d.SetNumber(15);
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        // The agreement must have arrived while still folded; loading gets up to 20 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.fdgprtcl->fload && !d.fdgprtcl->xhtml.isEmpty(); }, 20000));
        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.clientSize().height(), TfmDgConfirm::OpenHeight);
        EXPECT_TRUE(d.fdgprtcl->isVisible());
        ClickOn(d.spsknlbl1);
        EXPECT_EQ(d.clientSize().height(), TfmDgConfirm::ClosedHeight);
        EXPECT_FALSE(d.fdgprtcl->isVisible());

        ClickOn(d.spsknchckrdbx2);
        EXPECT_EQ(d.SerFreeMode(), 1);
        ClickOn(d.spsknchckrdbx4);
        EXPECT_EQ(d.TransMode(), 1);

        ClickUntickedAgreementRefused(d, d.spsknchckrdbx5);
        return d.result();
    });
    // Answers the second box, the refusal over the unticked agreement, so it must be queued before
    // execDialog blocks.
    ui->answerDialog(mrOk);
    EXPECT_EQ(UiServices::instance().execDialog(&d), mrOk);
    EXPECT_EQ(d.SerFreeMode(), 1);
    EXPECT_EQ(d.TransMode(), 1);
    EXPECT_EQ(vsvc::proxyProtocolRequests(), before + 1);
    // Entry 0 is the confirmation itself, entry 1 the refusal.
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请您勾选同意Vornex软件委托代购协议！")));
}
}
