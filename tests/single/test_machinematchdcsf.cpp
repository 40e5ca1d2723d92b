// The win/lose machine selection dialog: its answer, and a previous answer coming back.
#include "base/state/uAppVar.h"
#include "single/frmMachineMatchdcsf.h"
#include "ui/kit/UiServices.h"

#include "DialogLayoutCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// The day indexes in the tests below count into this list from 0, so its order matters: 2026-05-08
// is index 2.
const QString kDays = QStringLiteral("2026-05-06,2026-05-07,2026-05-08");

class MachineMatchDcSf : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // LotDetType is a global that the table test writes, so each test starts from reset variables.
    void SetUp() override { ResetAppVars(); }
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    ScopedScriptedUi ui;
};

TEST_F(MachineMatchDcSf, CancelAnswersNothing)
{
    // The reply is queued first, because the call below returns only once the dialog has been
    // answered.
    ui->answerClick(QStringLiteral("btncancel"));
    // A valid previous answer is passed in, so the empty result shows that cancelling does not
    // hand it back.
    EXPECT_EQ(ShowMachineMatchDcSf(2, kDays, QStringLiteral("2026-05-07,6,1,1")), QString());
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("优先选择优先级高的比赛")));
}

TEST_F(MachineMatchDcSf, PreviousAnswerComesBackWithinTheBounds)
{
    struct Case {
        const char* name;
        TBetLotDetType mode;
        QString previous;
        int day, count, max;
        bool ticked;
        // Four fields: the day, the count, 0 for a ticked box or 1 for an unticked one, and the
        // day's index in kDays.
        QString answer;   // after "确定" without a change
    };
    // The last field of a previous answer does not choose the day: "2026-05-06,5,x,9" opens on
    // index 0 and answers 0 there. Flag 2 unticks like 1 and is answered as 1.
    const Case cases[] = {
        {"first use", dtNone, QString(), 0, 4, 12, true, QStringLiteral("2026-05-06,4,0,0")},
        {"flag 1 unticks, 3 comes back as 4", dtNone, QStringLiteral("2026-05-08,3,1,2"), 2, 4, 12, false,
         QStringLiteral("2026-05-08,4,1,2")},
        {"flag 0 ticks", dtNone, QStringLiteral("2026-05-07,7,0,1"), 1, 7, 12, true, QStringLiteral("2026-05-07,7,0,1")},
        {"a count above the bound", dtNone, QStringLiteral("2026-05-07,40,0,1"), 1, 12, 12, true,
         QStringLiteral("2026-05-07,12,0,1")},
        {"batch betting allows 99", dtBatch, QStringLiteral("2026-05-07,99,2,1"), 1, 99, 99, false,
         QStringLiteral("2026-05-07,99,1,1")},
        {"a flag that is no number keeps the box", dtNone, QStringLiteral("2026-05-06,5,x,9"), 0, 5, 12, true,
         QStringLiteral("2026-05-06,5,0,0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, since the upper bound depends on it: 99 for dtBatch, 12 for
        // dtNone.
        LotDetType = c.mode;
        // Values no case expects, so a dialog that never opened fails the checks below.
        int day = -1, count = -1, min = -1, max = -1;
        bool ticked = false;
        ui->answerDialog([&](QDialog* d) {
            auto* dlg = qobject_cast<TfmMachineMatchdcsf*>(d);
            if (!dlg)
                return int(mrCancel);
            day = dlg->DayIndex();
            count = dlg->value();
            min = dlg->edtMinche->minimum();
            max = dlg->edtMinche->maximum();
            ticked = dlg->ckop->isChecked();
            dlg->btnok->click();
            return dlg->result();
        });
        EXPECT_EQ(ShowMachineMatchDcSf(2, kDays, c.previous), c.answer);
        EXPECT_EQ(day, c.day);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(min, 4);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(ticked, c.ticked);
    }
}

TEST_F(MachineMatchDcSf, UntickingTheBoxAnswersOne)
{
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmMachineMatchdcsf*>(d);
        dlg->SelectDayIndex(1);
        // A fraction is rounded up: 8.2 is answered as 9.
        dlg->setvalue(8.2);
        // With no previous answer the box starts ticked, so one click unticks it.
        dlg->ckop->click();
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_EQ(ShowMachineMatchDcSf(2, kDays, QString()), QStringLiteral("2026-05-07,9,1,1"));
}

TEST_F(MachineMatchDcSf, BoxSitsOnItsOwnRow)
{
    TfmMachineMatchdcsf dlg;
    dlg.SetDays(kDays);
    ExpectCleanLayout(&dlg, &dlg, QStringLiteral("machinematchdcsf"));
    EXPECT_GE(dlg.ckop->width(), dlg.ckop->sizeHint().width());
    // Strictly below the spin box's bottom edge, so the two cannot share a row.
    EXPECT_GT(dlg.ckop->y(), dlg.edtMinche->geometry().bottom());
}

} // namespace
