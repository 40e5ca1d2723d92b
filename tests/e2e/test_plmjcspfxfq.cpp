// The codes-later syndicate of a jingcai plan under a real X server, from the start dialog:
// "Vornex代上传" chosen, "发起合买" pressed, the guarantee ticked and left by a click into the
// title (its rule runs on the focus leaving), "发起合买" pressed in the window; the success box
// shows once the project, the entrusted plan and their link are at the service.
#include "PagePointer.h"
#include "RealPointer.h"
#include "Shot.h"
#include "SyndicatePlans.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"

#include "ServiceDb.h"

#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmBase.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmPlmJcSpfXfq.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class PlmJcSpfXfqE2e : public SyndicateFixture {};

TEST_F(PlmJcSpfXfqE2e, CodesLaterFromTheStartDialogUnderThePointer)
{
    E2E_NEEDS_DISPLAY();
    // The smart-filter plan the entrusted plan is made from.
    service->db().exec("INSERT OR IGNORE INTO plans(id, account_id, ltid, type, hash, plan_key, created)"
                       " SELECT ?, id, 10, 0, '', 'filter', '' FROM accounts WHERE name = 'demo'",
                       {PlanNumber});
    SyndicatePlan plan(LotKind::Jc, service->now().date());
    TfmHeMaiLogin d;
    plan.FillStart(d);

    bool linkedWhenShown = false;
    bool closed = false;
    ui->answerDialog([&](QDialog*) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        ClickOn(d.rbuplater);
        EXPECT_TRUE(d.rbuplater->isChecked());
        Shot(&d, "plmjcspfxfq_start");
        ClickOn(d.btnok);
        closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 30000);
        return int(mrCancel);
    });
    ui->answerDialog([&](QDialog* dlg) {
        auto* w = qobject_cast<TfmPlmJcSpfXfq*>(dlg);
        EXPECT_NE(w, nullptr);
        if (!w)
            return int(mrCancel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(w->edtfiltnum->text(), QString::number(plan.jc.Count()));
        // The guarantee proposes the shares the subscription leaves (3 - 1); leaving it keeps them.
        ClickOn(w->chkbaodi);
        EXPECT_TRUE(w->chkbaodi->isChecked());
        ClickOn(w->edtbaodi);
        ClickOn(w->edttitle);
        EXPECT_EQ(w->edtbaodi->text(), QStringLiteral("2"));
        EXPECT_EQ(w->lblbaodimoney->text(), QStringLiteral("4.00"));
        Shot(w, "plmjcspfxfq");
        ClickOn(w->btnok);
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 30000));
        return w->result();
    });
    ui->answerDialog([&](QDialog* box) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        linkedWhenShown = !service->db().queryOne("SELECT plan_id FROM partner_links").is_null();
        Shot(box, "plmjcspfxfq_done");
        auto* b = qobject_cast<TfrmBase*>(box);
        EXPECT_NE(b, nullptr);
        if (b)
            ClickOn(b->btnok);
        EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }, 10000));
        return box->result();
    });
    UiServices::instance().execDialog(&d);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(linkedWhenShown);
    EXPECT_EQ(FilterPlanId, 0);
    const Json kept = service->db().queryOne("SELECT optype FROM partner_purchases");
    EXPECT_EQ(JsonRead::Whole(kept, "optype"), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}
}
