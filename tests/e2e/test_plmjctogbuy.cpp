// The syndicate purchase window of a single-match plan under a real X server: the subscription
// typed and left by a click into the title (its rule runs on the focus leaving), the guarantee
// ticked, "发起合买" pressed, and "查看详细信息" of the success box opening the project's page.
#include "PagePointer.h"
#include "RealPointer.h"
#include "Shot.h"
#include "SyndicatePlans.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "api/Partner.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frmPlmJcTogBuy.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlmJcTogBuyE2e : public SyndicateFixture {};

TEST_F(PlmJcTogBuyE2e, SubscriptionGuaranteeAndTheProjectPageUnderThePointer)
{
    E2E_NEEDS_DISPLAY();
    SyndicatePlan plan(LotKind::DcSpf, service->now().date());
    TfmPlmJcTogBuy w;
    plan.Fill(w);
    ASSERT_EQ(w.Bets(), 6);
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Nothing more than the shares: leaving the edit sets the subscription to all 6.
        TypeInto(w.edtsub, QStringLiteral("40"));
        EXPECT_EQ(w.lblsubpercent->text(), QStringLiteral("50.00%"));   // not applied while typing
        ClickOn(w.edttitle);
        EXPECT_EQ(w.edtsub->text(), QStringLiteral("6"));
        EXPECT_EQ(w.lblsubpercent->text(), QStringLiteral("100.00%"));
        TypeInto(w.edtsub, QStringLiteral("2"));
        ClickOn(w.edttitle);
        EXPECT_EQ(w.lblsubmoney->text(), QStringLiteral("4"));
        ClickOn(w.chkbaodi);
        EXPECT_TRUE(w.chkbaodi->isChecked());
        EXPECT_EQ(w.edtbaodi->text(), QStringLiteral("4"));
        EXPECT_EQ(w.lblbaodimoney->text(), QStringLiteral("8.00"));
        Shot(&w, "plmjctogbuy");
        ClickOn(w.btnok);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 30000));
        return w.result();
    });
    ui->answerDialog([](QDialog* d) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        Shot(d, "plmjctogbuy_done");
        auto* detail = d->findChild<QWidget*>(QStringLiteral("btndetail"));
        EXPECT_NE(detail, nullptr);
        if (detail)
            ClickOn(detail);
        EXPECT_TRUE(QTest::qWaitFor([d] { return !d->isVisible(); }, 10000));
        return d->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(&w), mrOk);
    ASSERT_EQ(w.xDid.size(), 10);
    ASSERT_FALSE(ui->openedUrls().isEmpty());
    EXPECT_EQ(ui->openedUrls().last(), Partner::ProjectPageAddress(LotKind::DcSpf, w.xDid));
    EXPECT_EQ(FilterPlanId, 0);
    const Json kept = service->db().queryOne("SELECT req_str FROM partner_purchases WHERE project_id = ?", {w.xDid.toStdString()});
    const QString xml = JsonRead::Text(kept, "req_str");
    EXPECT_TRUE(xml.contains(QStringLiteral(" buynum=\"2\"")) && xml.contains(QStringLiteral(" baodinum=\"4\"")))
        << xml.toStdString();
    EXPECT_EQ(ui->unexpected(), 0);
}
}
