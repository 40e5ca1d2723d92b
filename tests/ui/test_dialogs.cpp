/*
 * Opens the program's modal windows with nobody at the screen and checks their layout, their text
 * and what they hand back. A test queues a lambda with answerDialog, then opens the window through
 * Execute or execDialog. The lambda runs while the window is open, works its widgets and returns
 * the result that the opening call passes on. Queued answers are used up in order, so a test with
 * two windows must open them in the order it queued their answers. Afterwards asked() holds the
 * captions and texts of the windows shown.
 */
#include "ui/codes/frmEntryMatch.h"
#include "ui/codes/frmRegain.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Swaps in scripted UI services for the length of one test and puts the former ones back
// afterwards.
class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    void SetUp() override
    {
        // The raw pointer is taken before the move, because install() takes over ownership and s
        // is null afterwards.
        auto s = std::make_unique<ScriptedUiServices>();
        ui = s.get();
        previous = UiServices::install(std::move(s));
    }
    void TearDown() override
    {
        // Must come before install(): that call hands back the scripted services, the unused
        // return value destroys them, and ui then points at nothing.
        EXPECT_EQ(ui->unexpected(), 0);
        UiServices::install(std::move(previous));
    }

    ScriptedUiServices* ui = nullptr;
    std::unique_ptr<UiServices> previous;
};

// Distance from a widget's right edge to the window's right edge. x() counts from the widget's
// parent, so the result is right only for a direct child of the window. In a window 449 wide, a
// button at x 340 that is 80 wide gives 29.
int RightGap(TfrmBase* d, QWidget* w) { return d->clientSize().width() - (w->x() + w->width()); }

} // namespace

TEST_F(DialogsTest, ReminderKeepsTheBoxStateWhateverClosedIt)
{
    auto dlg = std::make_unique<TRepeatDialog>();
    // Starts as true, so the check for false passes only if the lambda ran and found the box
    // unticked.
    bool tickedAtOpening = true;
    ui->answerDialog([&](QDialog*) {
        tickedAtOpening = dlg->chkvertext->isChecked();
        // Ticking and then cancelling shows that VerifyResult() follows the box and not the
        // button: the result is mrCancel, yet the tick counts.
        dlg->chkvertext->click();
        dlg->btncancel->click();
        return dlg->result();
    });
    EXPECT_EQ(dlg->Execute(), mrCancel);
    EXPECT_FALSE(tickedAtOpening);
    EXPECT_TRUE(dlg->VerifyResult());

    // Opened again, the box starts unticked; OK without ticking gives false.
    ui->answerDialog([&](QDialog*) {
        tickedAtOpening = dlg->chkvertext->isChecked();
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_EQ(dlg->Execute(), mrOk);
    EXPECT_FALSE(tickedAtOpening);
    EXPECT_FALSE(dlg->VerifyResult());
    // ASSERT rather than EXPECT, since the lines below index the list and must not run on a
    // shorter one.
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("该方案您已经做过，确认要重新做单吗？")));
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("以后我都重新做单，不再提示")));
}

TEST_F(DialogsTest, WideIntervalReminderKeepsItsLayoutWhenTheTextIsReplaced)
{
    // An unchanged reminder serves as the yardstick for the button distances of the wide one.
    auto plain = std::make_unique<TIssueChangeDialog>();
    auto dlg = std::make_unique<TBanIntervalDialog>();
    dlg->SetContent(QStringLiteral("越晚做单，获得的过滤参数将越多越精准，建议在第一场比赛开赛前2小时再开始做单！"));
    struct Seen { int width = 0, okGap = 0, cancelGap = 0, boxTop = 0, msgBottom = 0; QString box; };
    // Builds the answer for one window. d is captured by value because this parameter is gone once
    // look returns; s stays a reference so that the caller's struct is filled while the window is
    // open.
    auto look = [](Tfmrepeatdialog* d, Seen& s) {
        return [d, &s](QDialog*) {
            s = {d->clientSize().width(), RightGap(d, d->btnok), RightGap(d, d->btncancel), d->chkvertext->y(),
                 d->msg->geometry().bottom(), d->chkvertext->text()};
            // Everything stays inside the window.
            EXPECT_LE(d->msg->geometry().right(), d->clientSize().width());
            EXPECT_LE(d->chkvertext->geometry().bottom(), d->clientSize().height());
            d->btnok->click();
            return d->result();
        };
    };
    Seen wide, base;
    // The wide window's answer is queued first, so dlg has to be executed before plain.
    ui->answerDialog(look(dlg.get(), wide));
    ui->answerDialog(look(plain.get(), base));
    dlg->Execute();
    plain->Execute();

    EXPECT_EQ(wide.width, 540);
    EXPECT_EQ(base.width, 449);
    EXPECT_EQ(wide.box, QStringLiteral("不再提示"));
    // Equal gaps in windows 540 and 449 wide mean that the buttons keep to the right edge: theirs
    // ends 91 pixels further right in the wide one.
    EXPECT_EQ(wide.okGap, base.okGap);
    EXPECT_EQ(wide.cancelGap, base.cancelGap);
    EXPECT_GT(wide.boxTop, wide.msgBottom);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("越晚做单")));
    EXPECT_FALSE(ui->asked()[0].text.contains(QStringLiteral("赛事开赛时间")));
}

// The memo holds at most 255 UTF-16 units, whichever way the text comes in. Input that is too long
// is cut to the room left, not refused as a whole.
TEST_F(DialogsTest, RemarkMemoRefusesText255)
{
    const QString placeholder = QStringLiteral("请输入备注内容...");
    // One unit short of the limit, so that the next insertion has room for exactly one more.
    const QString full254 = QString(254, QChar(u'字'));
    struct Case {
        const char* name;
        std::function<void(TRemarkMemo*)> act;
        QString expected;
    };
    const Case cases[] = {
        {"typing stops at 255", [&](TRemarkMemo* m) { QTest::keyClicks(m, QString(260, QChar(u'a'))); },
         QString(255, QChar(u'a'))},
        {"paste keeps what fits", [&](TRemarkMemo* m) {
             m->setPlainText(full254);
             // setPlainText leaves the cursor at the start; without this move the paste would land
             // in front of the text.
             m->moveCursor(QTextCursor::End);
             QApplication::clipboard()->setText(QStringLiteral("xyz"));
             m->paste();
         }, full254 + QStringLiteral("x")},
        {"paste into the middle", [&](TRemarkMemo* m) {
             m->setPlainText(full254);
             QTextCursor c = m->textCursor();
             // With the cursor after the first character only x fits: 1 + 1 + 253 = 255.
             c.setPosition(1);
             m->setTextCursor(c);
             m->insertPlainText(QStringLiteral("xyz"));
         }, QStringLiteral("字x") + QString(253, QChar(u'字'))},
        {"a character pair is never split", [&](TRemarkMemo* m) {
             m->setPlainText(full254);
             m->moveCursor(QTextCursor::End);
             // The emoji takes two UTF-16 units. 254 + 2 is over 255, and half a pair would be a
             // broken character, so nothing is inserted.
             m->insertPlainText(QString::fromUtf8("😀"));
         }, full254},
        {"an input method's commit stops at 255", [&](TRemarkMemo* m) {
             m->setPlainText(full254);
             m->moveCursor(QTextCursor::End);
             // Committed text arrives in an event of its own and not as key presses, so the limit
             // has to hold on this path too.
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("备注"));
             QApplication::sendEvent(m, &commit);
         }, full254 + QStringLiteral("备")},
        {"a replaced selection frees room", [&](TRemarkMemo* m) {
             m->setPlainText(QString(255, QChar(u'a')));
             m->selectAll();
             // The room is counted after the selection is gone. Counted before, a full memo would
             // take nothing.
             m->insertPlainText(QStringLiteral("bc"));
         }, QStringLiteral("bc")},
    };
    for (const Case& c : cases) {
        auto dlg = std::make_unique<Tfrmmi>();
        QString text;
        ui->answerDialog([&](QDialog*) {
            EXPECT_EQ(dlg->memo_mesaje->toPlainText(), placeholder) << c.name;
            c.act(dlg->memo_mesaje);
            // Read before the save button closes the window.
            text = dlg->memo_mesaje->toPlainText();
            dlg->btnsave->click();
            return dlg->result();
        });
        EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), mrOk) << c.name;
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST_F(DialogsTest, RemarkPlaceholderGivesWayToTheUser)
{
    const QString placeholder = QStringLiteral("请输入备注内容...");
    struct Case {
        const char* name;
        std::function<void(Tfrmmi*)> act;
        int result;
        QString text;
        bool grey;
    };
    // The click goes to the viewport, the child widget that receives mouse events in a scrolling
    // text control.
    auto click = [](Tfrmmi* d) { QTest::mouseClick(d->memo_mesaje->viewport(), Qt::LeftButton); };
    const Case cases[] = {
        {"untouched, OK", [](Tfrmmi*) {}, mrOk, placeholder, true},
        {"untouched, closed", [](Tfrmmi* d) { d->captionBar()->closeButton()->click(); }, mrCancel, placeholder, true},
        {"a click empties it", click, mrOk, QString(), false},
        {"typing replaces it", [](Tfrmmi* d) { QTest::keyClicks(d->memo_mesaje, QStringLiteral("ok")); }, mrOk,
         QStringLiteral("ok"), false},
        {"a click after typing keeps the text", [&](Tfrmmi* d) {
             QTest::keyClicks(d->memo_mesaje, QStringLiteral("abc"));
             click(d);
         }, mrOk, QStringLiteral("abc"), false},
        {"a key that writes nothing is no typing", [&](Tfrmmi* d) {
             // Shift writes no text, so the click after it still finds an untouched placeholder
             // and empties the memo.
             QTest::keyClick(d->memo_mesaje, Qt::Key_Shift);
             click(d);
         }, mrOk, QString(), false},
        {"text composed by an input method counts as typing", [&](Tfrmmi* d) {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("备注"));
             QApplication::sendEvent(d->memo_mesaje, &commit);
             click(d);
         }, mrOk, QStringLiteral("备注"), false},
    };
    for (const Case& c : cases) {
        auto dlg = std::make_unique<Tfrmmi>();
        bool grey = false;
        bool selectedAtOpening = false;
        ui->answerDialog([&](QDialog*) {
            EXPECT_TRUE(dlg->IsPlaceholderColour()) << c.name;
            // The placeholder is selected when the window opens, so the first typed character
            // replaces the whole of it.
            selectedAtOpening = dlg->memo_mesaje->textCursor().selectedText() == placeholder;
            c.act(dlg.get());
            grey = dlg->IsPlaceholderColour();
            // The case that closes the window itself has already hidden it. Pressing save there as
            // well could replace its mrCancel.
            if (dlg->isVisible())
                dlg->btnsave->click();
            return dlg->result();
        });
        EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), c.result) << c.name;
        EXPECT_TRUE(selectedAtOpening) << c.name;
        EXPECT_EQ(dlg->memo_mesaje->toPlainText(), c.text) << c.name;
        EXPECT_EQ(grey, c.grey) << c.name;
        // Fmemo() is filled only while the placeholder stands. It is empty once the user has taken
        // over, even when "ok" has been typed, so it is not the remark's text.
        EXPECT_EQ(dlg->Fmemo().isEmpty(), !c.grey) << c.name;
        // Checks the colour really painted: lightness runs from 0 to 255, and above 100 counts as
        // grey.
        EXPECT_EQ(dlg->memo_mesaje->palette().color(QPalette::Text).lightness() > 100, c.grey) << c.name;
    }
}

TEST_F(DialogsTest, RegainHandsBackTheChosenIssue)
{
    auto dlg = std::make_unique<TfmRegain>();
    const QStringList issues = {QStringLiteral("20261216"), QStringLiteral("20261215"), QStringLiteral("20261214")};
    // The second argument is the index chosen at opening, so the box first shows 20261215.
    dlg->SetIssues(issues, 1);
    int shownIndex = -1;
    ui->answerDialog([&](QDialog*) {
        shownIndex = dlg->cbbissue->currentIndex();
        dlg->cbbissue->setCurrentIndex(2);
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), mrOk);
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(dlg->ItemIndex(), 2);
    EXPECT_EQ(ui->asked()[0].caption, QStringLiteral("系统提示（复盘）"));
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("选择历史期号，系统自动进入复盘功能。")));
}

TEST_F(DialogsTest, EntryMatchReadsEveryRunOfDigits)
{
    struct Case { const char* text; std::vector<int> numbers; };
    // Anything but a digit separates numbers, the full-width semicolon included. Order is kept,
    // "07" reads as 7, and a number too large to hold comes out as 1000.
    const Case cases[] = {
        {"1 2 5 6 8 10", {1, 2, 5, 6, 8, 10}},
        {"1,2,5,6,8,10", {1, 2, 5, 6, 8, 10}},
        {"第3场\n12；07", {3, 12, 7}},
        {"", {}},
        {"abc", {}},
        {"4,99999999999", {4, 1000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfmEntryMatch::MatchNumbers(QString::fromUtf8(c.text)), c.numbers) << c.text;

    auto dlg = std::make_unique<TfmEntryMatch>();
    dlg->edmatch->setText(QStringLiteral("1,3"));
    ui->answerDialog([&](QDialog*) {
        // setText leaves the cursor at the end, so the typed part makes "1,3 9".
        QTest::keyClicks(dlg->edmatch, QStringLiteral(" 9"));
        dlg->btnok->click();
        return dlg->result();
    });
    EXPECT_EQ(UiServices::instance().execDialog(dlg.get()), mrOk);
    EXPECT_EQ(dlg->MatchNumbers(), (std::vector<int>{1, 3, 9}));
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("标准格式：\"1 2 5 6 8 10\";\"1,2,5,6,8,10\"")));
}
