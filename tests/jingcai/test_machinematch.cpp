/*
 * These tests drive the dialogs that let a user have matches picked by machine, and check the
 * comma-separated answer each one returns. Most tests first queue a handler on the scripted ui and
 * then call one of the ShowMachineMatch functions. The handler runs while that call is still open:
 * it reads the controls, may change them and presses a button. The queueing therefore has to come
 * before the call. Other tests build a dialog directly, or check the key filter and the range test
 * without opening one.
 */
#include "base/state/uAppVar.h"
#include "single/frmMachineMatch.h"
#include "single/frmMachineMatchDcbf.h"
#include "jingcai/frmMachineMatchJc.h"
#include "jingcai/frmMachineMatchdz.h"
#include "ui/codes/uPriorityEdit.h"
#include "ui/kit/UiServices.h"
#include "ui/rows/uMatchPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kDays = QStringLiteral("2026-05-06,2026-05-07,2026-05-08");

// The failed cast is reported with EXPECT, which does not stop the handler, so the null pointer
// still reaches the caller and has to be checked there.
template <class Dialog>
Dialog* Shown(QDialog* d)
{
    auto* dlg = qobject_cast<Dialog*>(d);
    EXPECT_NE(dlg, nullptr);
    return dlg;
}

// What the dialog showed when it opened, then "确定".
struct Seen {
    // The -1 marks a field no handler has filled. The rq field is written only for
    // TfmMachineMatch, and from and to only for dialogs derived from TfmMachineMatchPriority.
    int day = -1, count = -1, rq = -1, min = -1, max = -1;
    QString from, to;
};

// Builds a handler that records the opening state, then runs act, then confirms. So seen holds
// what the dialog restored, while the returned answer also reflects act. The handler keeps a
// reference to seen, which must outlive the Show call; act is copied.
template <class Dialog>
std::function<int(QDialog*)> LookAndOk(Seen& seen, std::function<void(Dialog*)> act = {})
{
    return [&seen, act](QDialog* d) {
        auto* dlg = Shown<Dialog>(d);
        if (!dlg)
            return int(mrCancel);
        seen.day = dlg->DayIndex();
        seen.count = dlg->value();
        seen.min = dlg->edtMinche->minimum();
        seen.max = dlg->edtMinche->maximum();
        // Decided at compile time, because the range edits are reached through the concrete dialog
        // type and a type without them must still compile.
        if constexpr (std::is_base_of_v<TfmMachineMatchPriority, Dialog>) {
            seen.from = dlg->edtbegin->text();
            seen.to = dlg->edtend->text();
        }
        if constexpr (std::is_same_v<Dialog, TfmMachineMatch>)
            seen.rq = dlg->cmbrq->currentIndex();
        if (act)
            act(dlg);
        dlg->btnok->click();
        return dlg->result();
    };
}

class MachineMatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // Runs before each test, as CountsKeepTheKindsBounds writes the global LotDetType and does not
    // put it back.
    void SetUp() override { ResetAppVars(); }
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    ScopedScriptedUi ui;
};

} // namespace

TEST_F(MachineMatchTest, CancelAnswersNothing)
{
    // One cancel for each of the three calls below.
    for (int i = 0; i < 3; ++i)
        ui->answerClick(QStringLiteral("btncancel"));
    EXPECT_EQ(ShowMachineMatch(1, kDays, QString(), QStringLiteral("1"), QStringLiteral("2")), QString());
    EXPECT_EQ(ShowMachineMatchJc(10, kDays, QString(), QString(), QString()), QString());
    // A previous answer is passed in here, yet cancelling gives an empty string and not that
    // answer.
    EXPECT_EQ(ShowMachineMatchDz(10, kDays, QStringLiteral("2026-05-07,3,1")), QString());
    // ASSERT, because the next lines index the first entry.
    ASSERT_EQ(ui->asked().size(), 3u);
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral(" 机选场次"));
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("请输入要选择的场次数：")));
}

TEST_F(MachineMatchTest, EmptyRangeAnswersTheDefaultsAndComesBackAsShown)
{
    Seen first, again;
    ui->answerDialog(LookAndOk<TfmMachineMatchJc>(first, [](TfmMachineMatchJc* d) {
        d->SelectDayIndex(1);
        d->setvalue(5);
    }));
    // The fields are day, count, from, to and day index. Index 1 selects 2026-05-07, and the two
    // empty range edits become 0 and 99.99.
    const QString answer = ShowMachineMatchJc(10, kDays, QString(), QString(), QString());
    EXPECT_EQ(answer, QStringLiteral("2026-05-07,5,0,99.99,1"));
    EXPECT_EQ(first.from, QString());
    EXPECT_EQ(first.count, 2);

    ui->answerDialog(LookAndOk<TfmMachineMatchJc>(again));
    // The earlier answer wins over the page texts 7 and 8. Its ends come back differently: 0 is
    // shown as 0.00, while 99.99 is shown as an empty edit.
    EXPECT_EQ(ShowMachineMatchJc(10, kDays, answer, QStringLiteral("7"), QStringLiteral("8")), answer);
    EXPECT_EQ(again.from, QStringLiteral("0.00"));
    EXPECT_EQ(again.to, QString());
    EXPECT_EQ(again.day, 1);
    EXPECT_EQ(again.count, 5);
}

TEST_F(MachineMatchTest, SingleMatchRestoresEveryFieldOfItsAnswer)
{
    Seen seen;
    ui->answerDialog(LookAndOk<TfmMachineMatch>(seen));
    // This dialog's answer has a sixth field: the cmbrq index stands third, before the range. The
    // edits show 1.50 and 3.00, but the answer drops the trailing zeros again, so it equals the
    // input.
    EXPECT_EQ(ShowMachineMatch(1, kDays, QStringLiteral("2026-05-08,6,2,1.5,3,2"), QString(), QString()),
              QStringLiteral("2026-05-08,6,2,1.5,3,2"));
    EXPECT_EQ(seen.day, 2);
    EXPECT_EQ(seen.rq, 2);
    EXPECT_EQ(seen.from, QStringLiteral("1.50"));
    EXPECT_EQ(seen.to, QStringLiteral("3.00"));

    // Without an answer the page's texts are shown; a text that is no number counts as empty.
    ui->answerDialog(LookAndOk<TfmMachineMatch>(seen));
    EXPECT_EQ(ShowMachineMatch(1, kDays, QString(), QStringLiteral("2"), QStringLiteral(".")),
              QStringLiteral("2026-05-06,4,0,2,99.99,0"));
    EXPECT_EQ(seen.from, QStringLiteral("2.00"));
    EXPECT_EQ(seen.to, QString());

    // "." left in an edit at closing counts as empty too.
    ui->answerDialog(LookAndOk<TfmMachineMatch>(seen, [](TfmMachineMatch* d) {
        d->edtbegin->setText(QStringLiteral("."));
    }));
    EXPECT_EQ(ShowMachineMatch(1, kDays, QString(), QString(), QStringLiteral("5")),
              QStringLiteral("2026-05-06,4,0,0,5,0"));
}

TEST_F(MachineMatchTest, CountsKeepTheKindsBounds)
{
    struct Case {
        const char* name;
        TBetLotDetType mode;
        // Kept as a callable so that the dialog opens only after the loop has set the mode.
        std::function<QString()> show;
        int shownCount, min, max;
    };
    const Case cases[] = {
        {"single match: 3 comes back as 4", dtNone,
         [] { return ShowMachineMatch(1, kDays, QStringLiteral("2026-05-06,3,0,0,99.99,0"), {}, {}); }, 4, 4, 12},
        {"single match in batch betting", dtBatch,
         [] { return ShowMachineMatch(1, kDays, QStringLiteral("2026-05-06,50,0,0,99.99,0"), {}, {}); }, 50, 4, 99},
        {"jingcai: 1 comes back as 2", dtNone,
         [] { return ShowMachineMatchJc(10, kDays, QStringLiteral("2026-05-06,1,0,99.99,0"), {}, {}); }, 2, 2, 12},
        {"proxy buying: 1 comes back as 2", dtDaiGo,
         [] { return ShowMachineMatchDz(10, kDays, QStringLiteral("2026-05-06,1,0")); }, 2, 2, 12},
        {"a count above the bound", dtNone,
         [] { return ShowMachineMatchDz(10, kDays, QStringLiteral("2026-05-06,40,9")); }, 12, 2, 12},
    };
    for (const Case& c : cases) {
        // Must precede c.show(): the same single match call allows 4 to 12 under dtNone but 4 to
        // 99 under dtBatch.
        LotDetType = c.mode;
        Seen seen;
        ui->answerDialog([&seen](QDialog* d) {
            // The table mixes dialog types, so the handler works through their common base.
            auto* dlg = qobject_cast<TfmMachineMatchBase*>(d);
            seen.count = dlg->value();
            seen.min = dlg->edtMinche->minimum();
            seen.max = dlg->edtMinche->maximum();
            seen.day = dlg->DayIndex();
            // Asks for more than most rows allow; the answer's second field must then be the row's
            // maximum, 12 or, in batch betting, 99.
            dlg->setvalue(99);
            dlg->btnok->click();
            return dlg->result();
        });
        const QStringList answer = c.show().split(u',');
        EXPECT_EQ(seen.count, c.shownCount) << c.name;
        EXPECT_EQ(seen.min, c.min) << c.name;
        EXPECT_EQ(seen.max, c.max) << c.name;
        EXPECT_EQ(seen.day, 0) << c.name;   // an index outside the days keeps the first
        EXPECT_EQ(answer.value(1), QString::number(c.max)) << c.name;
    }
}

TEST_F(MachineMatchTest, ScoreDialogStartsAtTwo)
{
    TfmMachineMatchDcbf dlg;
    dlg.SetDays(kDays);
    EXPECT_EQ(dlg.value(), 2);
    EXPECT_EQ(dlg.edtMinche->minimum(), 2);
    EXPECT_EQ(dlg.edtMinche->maximum(), 12);
    EXPECT_EQ(dlg.Day(), QStringLiteral("2026-05-06"));
    EXPECT_EQ(dlg.Fcursotiempo, kDays);
    // A fraction is rounded up, not to the nearest: 2.2 gives 3.
    dlg.setvalue(2.2);
    EXPECT_EQ(dlg.value(), 3);
}

TEST_F(MachineMatchTest, PriorityKeysKeepOneDotAndTwoDecimals)
{
    // With selLen 0, selFrom is the cursor position; otherwise it is the start of the selection
    // that the first key replaces.
    struct Case { const char* name; QString start; int selFrom, selLen; QString keys, result; };
    const Case cases[] = {
        {"a second dot", QStringLiteral("1.5"), 3, 0, QStringLiteral("."), QStringLiteral("1.5")},
        {"a third decimal", QStringLiteral("1.25"), 4, 0, QStringLiteral("7"), QStringLiteral("1.25")},
        {"other characters", QString(), 0, 0, QStringLiteral("a1-b2 "), QStringLiteral("12")},
        {"digits before the dot", QStringLiteral("1.25"), 0, 0, QStringLiteral("34"), QStringLiteral("341.25")},
        {"a dot replacing the dot", QStringLiteral("1.25"), 1, 1, QStringLiteral("."), QStringLiteral("1.25")},
        {"decimals replacing a selection", QStringLiteral("1.25"), 2, 2, QStringLiteral("987"), QStringLiteral("1.98")},
        {"a dot leaving three decimals", QStringLiteral("1234"), 1, 0, QStringLiteral("."), QStringLiteral("1234")},
        {"backspace", QStringLiteral("1.25"), 4, 0, QStringLiteral("\b\b"), QStringLiteral("1.")},
    };
    TfmMachineMatchJc dlg;
    for (const Case& c : cases) {
        dlg.edtbegin->setText(c.start);
        dlg.edtbegin->setSelection(c.selFrom, c.selLen);
        if (c.selLen == 0)
            dlg.edtbegin->setCursorPosition(c.selFrom);
        // Keys go in one at a time, so each is judged against the text left by the one before.
        // With "25" selected in 1.25, typing 987 gives 1.9, then 1.98, and the 7 is refused.
        for (QChar ch : c.keys) {
            if (ch == u'\b')
                QTest::keyClick(dlg.edtbegin, Qt::Key_Backspace);
            else
                QTest::keyClicks(dlg.edtbegin, QString(ch));
        }
        EXPECT_EQ(dlg.edtbegin->text(), c.result) << c.name;
    }
    // The jingcai page's own priority edits take the same filter.
    QLineEdit page;
    UsePriorityFilter(&page);
    // The second dot and the 6, a third decimal, are dropped; the keys around them still arrive.
    QTest::keyClicks(&page, QStringLiteral("3..456"));
    EXPECT_EQ(page.text(), QStringLiteral("3.45"));
}

// Every page's machine pick holds a row to the priority range by the value the row shows, against
// the bounds as typed (the answer's "from" and "to"), both ends included and nothing more.
TEST_F(MachineMatchTest, PriorityRangeHoldsTheShownValueBetweenTheTypedBounds)
{
    const auto bound = [](const char* typed) { return QString::fromLatin1(typed).toDouble(); };
    // A bound of -1 leaves its end open, and the other end still counts: 5.55 fails against -1 and
    // 5.54. Sums such as 2.1 + 0.1 lie just above 2.2 as doubles, so a raw comparison would reject
    // them, while their shown value 2.20 is within.
    const struct {
        double priority;
        const char *from, *to;
        bool within;
    } cases[] = {
        {1.99, "2", "3", false},
        {2.00, "2", "3", true},
        {3.00, "2", "3", true},
        {3.01, "2", "3", false},
        {2.19, "2.2", "3", false},
        {2.20, "2.2", "3", true},
        {2.1 + 0.1, "0", "2.2", true},   // 2.2000000000000002
        {0.1 * 3, "0.3", "99.99", true},  // 0.30000000000000004
        {1.994, "2", "3", false},         // shown 1.99
        {1.996, "2", "3", true},          // shown 2.00
        {3.004, "2", "3", true},          // shown 3.00
        {3.006, "2", "3", false},         // shown 3.01
        {0.00, "0", "99.99", true},       // a match without a level
        {0.00, "0.01", "99.99", false},
        {99.99, "0", "99.99", true},
        {5.55, "-1", "-1", true},         // no bounds
        {5.55, "-1", "5.54", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownPriorityWithin(c.priority, bound(c.from), bound(c.to)), c.within)
            << SpText(c.priority).toStdString() << " in " << c.from << " - " << c.to;
}
