#pragma once
// The suite's local service, the skin and scripted boxes, and the play state a proxy-purchase
// confirmation reads (no bet-detail type, no vouchers, full preferential rates): what the
// confirmation's widget and real-window tests share.
#include "HtmlFramePage.h"
#include "RealPointer.h"
#include "SuiteService.h"

#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmBase.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QTest>
#include <functional>

class DgConfirmFixture : public SuiteService {
protected:
    static void SetUpTestSuite()
    {
        SuiteService::SetUpTestSuite();
        ApplySkin(*qApp);
    }
    void SetUp() override
    {
        UseService();
        SetAppTerminating(false);
        LotDetType = dtNone;
        CurUser.CJB = 0;
        PreferentialRates = {1.0, 1.0, 1.0};
    }
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Shown modally with the agreement box unticked, "确认代购" is refused with the error box and
    // the dialog stays; ticked again, it ends with mrOk. onShow (when given) runs first in the
    // dialog on show.
    void ExpectUntickedAgreementRefused(TfrmBase& d, QAbstractButton* agreement,
                                        const std::function<void()>& onShow = {})
    {
        ui->answerDialog([&](QDialog*) {
            if (onShow)
                onShow();
            agreement->click();
            EXPECT_FALSE(agreement->isChecked());
            d.btnok->click();
            EXPECT_TRUE(d.isVisible());
            agreement->click();
            d.btnok->click();
            return d.result();
        });
        ui->answerDialog(mrOk);   // the error box
        EXPECT_EQ(UiServices::instance().execDialog(&d), mrOk);
        ASSERT_EQ(ui->asked().size(), 2u);
        EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请您勾选同意Vornex软件委托代购协议！")));
        EXPECT_EQ(ui->unexpected(), 0);
    }

    // Under a real X server, in the dialog on show: with the agreement unticked by the pointer the
    // ok button is refused and the dialog stays; the agreement ticked again, ok is clicked again.
    static void ClickUntickedAgreementRefused(TfrmBase& d, QWidget* agreement)
    {
        ClickOn(agreement);
        ClickOn(d.btnok);
        EXPECT_TRUE(d.isVisible());
        ClickOn(agreement);
        ClickOn(d.btnok);
    }

    ScopedScriptedUi ui;
};
