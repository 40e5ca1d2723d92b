#pragma once
// The suite's local service, the skin and scripted boxes, and the play state a proxy-purchase
// confirmation reads (no bet-detail type, no vouchers, full preferential rates): what the
// confirmation's widget and real-window tests share.
#include "SuiteService.h"

#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "platform/AnsiCodec.h"
#include "ui/kit/fraHtml.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmBase.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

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
    // the dialog stays; ticked again, it ends with mrOk.
    void ExpectUntickedAgreementRefused(TfrmBase& d, QAbstractButton* agreement)
    {
        ui->answerDialog([&](QDialog*) {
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

    // Moves the real pointer onto the middle of w and clicks there (under a real X server).
    static void ClickOn(QWidget* w)
    {
        const QPoint middle(w->width() / 2, w->height() / 2);
        QCursor::setPos(w->mapToGlobal(middle));
        QTest::qWait(60);
        QTest::mouseClick(w, Qt::LeftButton, {}, middle);
        QTest::qWait(60);
    }

    // The page the frame was last given, as written.
    static QString LastPage(const TfaHtml* frame)
    {
        if (frame->TempFile().isEmpty())
            return {};
        QFile f(frame->TempFile().last());
        return f.open(QIODevice::ReadOnly) ? FromAnsi(f.readAll()) : QString();
    }

    ScopedScriptedUi ui;
};
