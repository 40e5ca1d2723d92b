// The jingcai betting panel inside the real jingcai page (direct-betting layout, real main
// window, local service): the pass types a selection allows, the bet expression, count, amount
// and multiple, the prize line and its details, the banker range combos, the bet rows and what
// their clicks do to the page's selection.
#include "JcSpfPageFixture.h"
#include "TestSupport.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcBetting.h"
#include "jingcai/fraJcSpf.h"
#include "lottery/uJcList.h"
#include "lottery/uLotVocab.h"
#include "shell/frmMain.h"
#include "ui/codes/frmJcYZBonus.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uJcMatchRows.h"
#include "ui/rows/uMatchPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <limits>
#include <memory>

namespace {

// Returns the combo's texts in list order, so a comparison with a literal list checks the order of
// the entries as well as their presence.
QStringList Entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The selection text of single picks: one item per entry of picks, banker where marked "T".
QString Selection(const QStringList& picks)
{
    // The key of an item is its position in picks, not a match number: {"3/T", "1/F"} becomes
    // "0=3/T,1=1/F". These positions index the match list that is handed to the panel with the
    // text.
    QStringList items;
    for (int k = 0; k < picks.size(); ++k)
        items << QStringLiteral("%1=%2").arg(k).arg(picks[k]);
    return items.join(QLatin1Char(','));
}

// Drives the panel of a freshly opened page. The helpers feed it a selection, tick pass types by
// caption and read back which types are enabled or ticked. The tests look into the panel's own
// members, so renaming one breaks them.
class JcBettingTest : public JcSpfPageFixture {
protected:
    void SetUp() override
    {
        SetUpOpen(p, [this] { return openDirectBetting(); });
        // A fatal assertion in a called function ends only that function, so without this check
        // the lines below would go on with a page that may be null.
        if (HasFatalFailure())
            return;
        b = p->fJcBetting;
        ASSERT_NE(p->curitms, nullptr);
        // Nine is the longest selection that feed() loads from the page's matches. With fewer on
        // offer it would ask the list for an item past its end.
        ASSERT_GE(p->curitms->Count(), 9);
    }

    // The panel gets the first n matches of the page as copies that are freed when the call
    // returns, as the page's own lists may be.
    void feed(const QString& selection, int n = -1)
    {
        // Without n, the number of matches follows from the text: one comma in "0=3/1/F,1=0/F"
        // makes two. The empty text is handled apart, because no commas would otherwise count as
        // one match.
        if (n < 0)
            n = selection.isEmpty() ? 0 : int(selection.count(QLatin1Char(','))) + 1;
        TJcItems items;
        for (int k = 0; k < n; ++k)
            items.AddItem()->Load(p->curitms->Items(k));
        b->ChangeMatch(&items, selection);
    }
    // Brings the named boxes to the wanted state through real clicks, so the panel's own click
    // handling runs. A click toggles, hence a box already in that state is left alone. The
    // assertions leave tick() only: the calling test goes on after a failure here.
    void tick(const QStringList& captions, bool on = true)
    {
        for (const QString& c : captions) {
            SkinCheckBox* box = b->PassBox(c);
            ASSERT_NE(box, nullptr) << c.toStdString();
            ASSERT_TRUE(box->isEnabled()) << c.toStdString();
            if (box->isChecked() != on)
                box->click();
        }
    }
    // Collects captions in the order of passBoxes. The state getter comes in as a member pointer,
    // which lets the enabled list and the ticked list share one loop.
    QStringList boxes(bool (QAbstractButton::*state)() const) const
    {
        QStringList out;
        for (SkinCheckBox* box : b->passBoxes)
            if ((box->*state)())
                out << box->text();
        return out;
    }
    QStringList enabledBoxes() const { return boxes(&QWidget::isEnabled); }
    QStringList checkedBoxes() const { return boxes(&QAbstractButton::isChecked); }
    // Every box of these match counts (tags).
    QStringList boxesOfTags(int from, int to) const
    {
        QStringList out;
        for (SkinCheckBox* box : b->passBoxes) {
            // The Tag property holds the number of matches a pass type combines, and both ends of
            // the range count: 3 to 5 takes in the types of three, four and five matches.
            const int tag = box->property("Tag").toInt();
            if (tag >= from && tag <= to)
                out << box->text();
        }
        return out;
    }
    // Checks the four places where an empty bet has to show together: the amount, the prize line,
    // the bet expression and the count. The argument what names the step in the failure output,
    // since one test calls this several times.
    void expectNothingToBuy(const char* what)
    {
        EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("0元")) << what;
        EXPECT_TRUE(b->splbl2->text().contains(QStringLiteral(">0元  <"))) << what;
        EXPECT_TRUE(b->GetCode().isEmpty()) << what;
        EXPECT_EQ(b->Count(), 0) << what;
    }
    void typeMultiple(const QString& text)
    {
        // Types into the spin box's inner line edit, so the text passes the input handling a user
        // would meet. Selecting the old text first makes the keys replace it; otherwise "25" would
        // be added to the digits already there.
        QLineEdit* edit = b->spsknspndtmultiple->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    TfaJcSpf* p = nullptr;
    // Taken from the page in SetUp, so it is usable only once the page has opened.
    TfaJcBetting* b = nullptr;
};

} // namespace

// The steps build on each other: the tick made for two matches has to be lost when the selection
// shrinks to one, and must not come back when the second match returns.
TEST_F(JcBettingTest, OneMatchOrNoPassTypeLeavesNothingToBuy)
{
    expectNothingToBuy("no match");
    EXPECT_TRUE(enabledBoxes().isEmpty());

    feed(QStringLiteral("0=3/1/F,1=0/F"));
    expectNothingToBuy("two matches, no pass type");
    EXPECT_EQ(enabledBoxes(), QStringList{QStringLiteral("2串1")});
    tick({QStringLiteral("2串1")});
    // The trailing pick marks F are not part of the expression. Its fields are the play, the
    // picks, the pass types and the banker range, which is 0 without bankers. Two picks times one
    // give the 2 bets checked next.
    EXPECT_EQ(b->GetCode(), QStringLiteral("SPF|0=3/1,1=0|2*1|0"));
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("40元"));   // 2 bets x 10 x 2

    feed(QStringLiteral("0=3/1/F"));
    expectNothingToBuy("one match");
    EXPECT_TRUE(enabledBoxes().isEmpty());
    EXPECT_TRUE(checkedBoxes().isEmpty()) << "a box that goes disabled is unticked";

    feed(QStringLiteral("0=3/1/F,1=0/F"));
    expectNothingToBuy("the unticked box stays unticked");

    feed(QString());
    expectNothingToBuy("emptied");
    // A null list is valid input and has to clear the panel just as an empty selection does.
    b->ChangeMatch(nullptr, QString());
    expectNothingToBuy("no list at all");
    EXPECT_TRUE(b->Rows().isEmpty());
}

TEST_F(JcBettingTest, StrictBankersDecideThePassTypes)
{
    // Eight matches with the large types ticked; then three bankers among five.
    feed(Selection({"3/F", "3/F", "3/F", "3/F", "3/F", "3/F", "3/F", "3/F"}));
    // Each of these types is impossible for the next selection: 2串1 cannot hold three bankers, and
    // the other three need more than five matches. That is why no tick may be left afterwards.
    tick({QStringLiteral("2串1"), QStringLiteral("6串1"), QStringLiteral("7串1"), QStringLiteral("8串247")});
    feed(Selection({"3/T", "1/T", "0/T", "3/F", "3/F"}));

    EXPECT_EQ(enabledBoxes(), boxesOfTags(3, 5));
    EXPECT_TRUE(checkedBoxes().isEmpty());
    // With three bankers both combos offer 1 to 3 and start at 3, meaning that all three must be
    // in a ticket. FBdd stays false in this strict state and turns true once fewer are allowed.
    EXPECT_EQ(Entries(b->advcbb1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Entries(b->advcbb2), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b->advcbb1->currentText(), QStringLiteral("3"));
    EXPECT_EQ(b->advcbb2->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(b->advcbb1->isEnabled());
    EXPECT_FALSE(b->FBdd);

    // Every ticket holds the three bankers: 4串1 is them with one of the other two.
    tick({QStringLiteral("4串1")});
    // Bankers stand before the $ and the other matches after it. The last field is the banker
    // range, lowest and highest, here 3-3.
    EXPECT_EQ(b->GetCode(), QStringLiteral("SPF|0=3,1=1,2=0$3=3,4=3|4*1|3-3"));
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->SelSms, QStringLiteral("4*1"));

    // Nine matches: the types stop at eight matches.
    feed(Selection({"3/F", "3/F", "3/F", "3/F", "3/F", "3/F", "3/F", "3/F", "3/F"}));
    EXPECT_EQ(enabledBoxes().size(), 39);
    // The new selection has no bankers, so the range combos have to be emptied and disabled
    // instead of keeping the 3 from before.
    EXPECT_TRUE(b->advcbb1->currentText().isEmpty());
    EXPECT_FALSE(b->advcbb1->isEnabled());
    tick({QStringLiteral("8串1")});
    // The 4串1 tick survives the change of selection because that type is possible for five matches
    // and for nine. It therefore appears beside the newly ticked 8串1. The section call starts at
    // the third field and skips the long list of picks.
    EXPECT_EQ(b->GetCode().section(QLatin1Char('|'), 2), QStringLiteral("4*1,8*1|0"));
    EXPECT_EQ(b->Count(), 126 + 9);   // C(9, 4) + C(9, 8)
}

TEST_F(JcBettingTest, BothPlaysOnOneMatchLeaveOnlyNChuan1)
{
    // Starts with picks of one play only, where 3串4 is still allowed, so that the next feed has a
    // tick to take away.
    feed(Selection({"3/F", "1/F", "0/F", "3/F"}));
    tick({QStringLiteral("3串1"), QStringLiteral("3串4"), QStringLiteral("4串1")});
    EXPECT_EQ(b->SelSms, QStringLiteral("3*1,3*4,4*1"));

    // Pick 7 belongs to the handicap play and 3 to the plain one, so the first match now carries
    // both. This sets BFtFlag and removes the combined types: 3串4 loses its tick while 3串1 and 4串1
    // keep theirs.
    feed(Selection({"3/7/F", "1/F", "0/F", "3/F"}));
    EXPECT_TRUE(b->BFtFlag);
    for (const QString& c : enabledBoxes())
        EXPECT_TRUE(c.endsWith(QStringLiteral("串1"))) << c.toStdString();
    EXPECT_EQ(enabledBoxes(), (QStringList{"2串1", "3串1", "4串1"}));
    EXPECT_EQ(checkedBoxes(), (QStringList{"3串1", "4串1"}));
    EXPECT_EQ(b->SelSms, QStringLiteral("3*1,4*1"));
    // The 7 is made up of three pairs of the other matches times the two picks of the double
    // match, which is 6, plus the one triple without it.
    EXPECT_EQ(b->Count(), 7 + 2);   // 3串1: three triples with the double match, one without; 4串1: 2
}

TEST_F(JcBettingTest, MultipleIsCappedAndTheAmountIs64Bit)
{
    feed(Selection({"3/1/0/F", "3/1/0/F", "3/1/0/F", "3/1/0/F", "3/1/0/F", "3/1/0/F", "3/1/0/F", "3/1/0/F"}));
    tick({QStringLiteral("8串1")});
    ASSERT_EQ(b->Count(), 6561);   // 3^8
    // A row with an empty typed text sets the value from code, the others go through the keyboard.
    // The first row asks for more than the limit and lands on 999999: 6561 x 999999 x 2 =
    // 13121986878, which no longer fits 32 bits.
    const struct {
        const char* what;
        QString typed;   // empty: set by code
        int set;
        int multiple;
        const char* amount;
    } cases[] = {
        {"1,500,000", {}, 1500000, 999999, "13121986878元"},
        {"typed 0", QStringLiteral("0"), 0, 1, "13122元"},
        {"typed 25", QStringLiteral("25"), 0, 25, "328050元"},
    };
    for (const auto& c : cases) {
        if (c.typed.isEmpty())
            b->spsknspndtmultiple->setValue(c.set);
        else
            typeMultiple(c.typed);
        EXPECT_EQ(b->Multiple(), c.multiple) << c.what;
        EXPECT_EQ(b->spSkinEdit1->text(), QString::fromUtf8(c.amount)) << c.what;
        // Widening the first factor makes the whole product 64-bit. In plain int the expected
        // value itself would overflow in the first row.
        EXPECT_EQ(b->Amount(), int64_t(6561) * c.multiple * 2) << c.what;
    }

    // Sixty matches with every pick: the amount saturates instead of wrapping round.
    TJcItems many;
    QStringList all;
    for (int k = 0; k < 60; ++k) {
        // Flag 2 puts both plays on offer, so all six picks of the text below are valid for each
        // match.
        many.AddItem()->Spf_flag = 2;
        all << QStringLiteral("3/1/0/7/5/4/F");
    }
    b->ChangeMatch(&many, Selection(all));
    // Choosing eight of sixty matches with six picks each gives about 4.3e15 bets. Times 999999
    // and 2 yuan that is about 8.6e21, far above the 64-bit maximum of about 9.2e18, so the amount
    // has to stop at the maximum.
    tick({QStringLiteral("8串1")});
    b->spsknspndtmultiple->setValue(999999);
    EXPECT_GT(b->Count(), int64_t(1) << 40);
    EXPECT_EQ(b->Amount(), std::numeric_limits<int64_t>::max());
    EXPECT_FALSE(b->spSkinEdit1->text().startsWith(QLatin1Char('-')));
}

TEST_F(JcBettingTest, PrizeLineAndItsDetails)
{
    const QRegularExpression prize(QStringLiteral(">(\\d+\\.\\d\\d)元  <"));
    // Reads the prize back from the rich text of the line. The result is -1 when no amount with
    // two decimals is found, so a missing prize cannot pass for a small one.
    const auto shownPrize = [&] {
        const QRegularExpressionMatch m = prize.match(b->splbl2->text());
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };

    // Refusals before there is anything to show.
    ui->answerDialog(mrOk);
    // Nothing is selected yet, so the click is refused. The answer is queued beforehand because
    // the message box holds the call until it is closed. The texts of the refusals are compared
    // together at the end of the test.
    b->splbl4Click();
    feed(Selection({"3/F", "1/F", "0/F"}));
    ui->answerDialog(mrOk);
    b->splbl4Click();

    // A small bet: the highest prize follows the multiple.
    tick({QStringLiteral("2串1"), QStringLiteral("3串1")});
    // isVisibleTo asks whether the label would show if the panel did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(b->splbl3->isVisibleTo(b));
    const double at10 = shownPrize();
    ASSERT_GT(at10, 0) << b->splbl2->text().toStdString();
    b->spsknspndtmultiple->setValue(20);
    // The prize is shown rounded to cents, so twice the rounded value may differ from the rounded
    // double by one cent. The tolerance of 0.011 allows exactly that.
    EXPECT_NEAR(shownPrize(), 2 * at10, 0.011);
    int multipleShown = 0;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmJcYZBonus*>(d);
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            multipleShown = dlg->PMulit;
        return int(mrOk);
    });
    b->splbl4Click();
    EXPECT_EQ(multipleShown, 20);

    // 100,001 bets: no prize, the amount all the same.
    b->spsknspndtmultiple->setValue(10);
    // The matches have 1, 2, 3, 3, 4, 5, 5 and 6 picks. That makes 358 bets of two matches, 2450
    // of three, 25781 of five, 39192 of six and 32220 of seven: 100001 together, one above the
    // limit. Changing a pick or a type moves the case off this boundary.
    feed(Selection({"3/F", "3/1/F", "3/1/0/F", "3/1/0/F", "3/1/0/7/F", "3/1/0/7/5/F", "3/1/0/7/5/F", "3/1/0/7/5/4/F"}));
    tick({QStringLiteral("2串1"), QStringLiteral("3串1"), QStringLiteral("5串1"), QStringLiteral("6串1"),
          QStringLiteral("7串1")});
    EXPECT_EQ(b->Count(), 100001);
    // 100001 bets x 10 x 2 yuan: going over the prize limit does not stop the amount from being
    // worked out.
    EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("2000020元"));
    EXPECT_TRUE(b->splbl2->text().contains(QStringLiteral("不能超过10万注！")));
    EXPECT_TRUE(b->splbl2->isVisibleTo(b));
    EXPECT_FALSE(b->splbl3->isVisibleTo(b));
    ui->answerDialog(mrOk);
    b->splbl4Click();

    // The refusals in the order of the three clicks: no match, matches without a pass type, too
    // many bets. The click in between opened the details and adds no text here.
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("请先选择比赛场次！"), QStringLiteral("请选择过关方式！"),
                                       QStringLiteral("单倍注数超过10万注系统不计算预估奖金！")}));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcBettingTest, BankerRangeCombos)
{
    using Combo = QComboBox* TfaJcBetting::*;
    // One choice in one of the combos. The entry is named by its text, because a choice refills
    // the lists and an index could then mean another number.
    struct Step {
        Combo box;
        const char* pick;
    };
    // Pointers to members let the table name a combo without a panel object; the loop applies them
    // to the real one.
    const Combo lo = &TfaJcBetting::advcbb1, hi = &TfaJcBetting::advcbb2;
    // The expected types run from the lowest banker number, but at least 2, up to that number plus
    // the matches that are not bankers. With 4 of 6 and at least 1 this is 2 to 3, so a ticket
    // cannot hold four bankers and the upper combo falls to 3.
    const struct {
        const char* what;
        QStringList selection;
        std::vector<Step> steps;
        QStringList loItems;
        const char* loPick;
        QStringList hiItems;
        const char* hiPick;
        bool fuzzy;
        int fromTag, toTag;   // the pass types on offer
    } cases[] = {
        {"3 of 5, at least 1", {"3/T", "3/T", "3/T", "3/F", "3/F"}, {{lo, "1"}},
         {"1", "2", "3"}, "1", {"1", "2", "3"}, "3", true, 2, 3},
        {"3 of 5, exactly 1", {"3/T", "3/T", "3/T", "3/F", "3/F"}, {{lo, "1"}, {hi, "1"}},
         {"1"}, "1", {"1", "2", "3"}, "1", true, 2, 3},
        {"4 of 6, at least 3", {"3/T", "3/T", "3/T", "3/T", "3/F", "3/F"}, {{lo, "3"}},
         {"1", "2", "3", "4"}, "3", {"3", "4"}, "4", true, 3, 5},
        {"4 of 6, at least 1: the most falls to 3", {"3/T", "3/T", "3/T", "3/T", "3/F", "3/F"}, {{lo, "1"}},
         {"1", "2", "3"}, "1", {"1", "2", "3"}, "3", true, 2, 3},
        {"3 of 5, back to all three", {"3/T", "3/T", "3/T", "3/F", "3/F"}, {{lo, "1"}, {lo, "3"}},
         {"1", "2", "3"}, "3", {"3"}, "3", false, 3, 5},
    };
    for (const auto& c : cases) {
        // Feeding must put the range back to all bankers. The second case repeats the first one's
        // selection and picks "1" again, which the check on the current index would refuse if the
        // earlier choice were still in place.
        feed(Selection(c.selection));
        for (const Step& s : c.steps) {
            QComboBox* box = b->*s.box;
            const int at = box->findText(QString::fromLatin1(s.pick));
            ASSERT_GE(at, 0) << c.what;
            // Setting a combo to the index it already has sends no change signal, so the panel
            // would not react and the step would test nothing.
            ASSERT_NE(at, box->currentIndex()) << c.what;
            box->setCurrentIndex(at);   // as the user's choice
        }
        EXPECT_EQ(Entries(b->advcbb1), c.loItems) << c.what;
        EXPECT_EQ(b->advcbb1->currentText(), QString::fromLatin1(c.loPick)) << c.what;
        EXPECT_EQ(Entries(b->advcbb2), c.hiItems) << c.what;
        EXPECT_EQ(b->advcbb2->currentText(), QString::fromLatin1(c.hiPick)) << c.what;
        EXPECT_EQ(b->FBdd, c.fuzzy) << c.what;
        EXPECT_EQ(enabledBoxes(), boxesOfTags(c.fromTag, c.toTag)) << c.what;
        // The smallest type on offer is enough to get an expression, whose last field must repeat
        // the two combo values, for example 1-3.
        tick({boxesOfTags(c.fromTag, c.fromTag).first()});
        EXPECT_TRUE(b->GetCode().endsWith(QStringLiteral("|%1-%2").arg(c.loPick, c.hiPick))) << c.what;
        EXPECT_GT(b->Count(), 0) << c.what;
    }
}

TEST_F(JcBettingTest, RowsShowTheMatchesAndAreReusedByName)
{
    TJcItems items;
    // The three ways a match can be offered: flag 2 has both plays, flag 0 with a handicap has the
    // handicap play only, and flag 0 without one has the plain play only.
    const struct {
        int flag;
        double let;
    } plays[] = {{2, -1}, {0, -1}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
        TJcItem* it = items.AddItem();
        // Load comes first because it fills the whole item; the flag and the handicap set after it
        // would otherwise be overwritten.
        it->Load(p->curitms->Items(k));
        it->Spf_flag = plays[k].flag;
        it->lotlose = plays[k].let;
    }
    b->ChangeMatch(&items, QStringLiteral("0=3/5/T,1=4/F,2=1/0/F"));
    const QList<TJcBetRowGrd*> rows = b->Rows();
    ASSERT_EQ(rows.size(), 3);
    // An unpicked tile shows image 2. A picked one shows 3, 1 or 0 for its result, and the
    // handicap codes 5 and 4 use the same images as 1 and 0. The banker mark is 5 when set and 2
    // when not.
    const struct {
        bool plain, handicap;
        int images[6];   // 3, 1, 0, 7, 5, 4
        int banker;
        const char* let;
    } expected[] = {
        {true, true, {3, 2, 2, 2, 1, 2}, 5, "-1"},
        {false, true, {2, 2, 2, 2, 2, 0}, 2, "-1"},
        {true, false, {2, 1, 0, 2, 2, 2}, 2, ""},
    };
    for (int i = 0; i < 3; ++i) {
        TJcBetRowGrd* row = rows[i];
        const auto& e = expected[i];
        EXPECT_EQ(row->objectName(), QStringLiteral("jcrow%1").arg(i));
        // Rows are stacked without gaps, 46 pixels each, so their tops are 0, 46 and 92.
        EXPECT_EQ(row->geometry().top(), i * 46);
        EXPECT_EQ(row->height(), 46);
        EXPECT_EQ(row->lblhost->y(), 14);
        EXPECT_EQ(row->id, items.Items(i)->id);
        EXPECT_EQ(row->lblxuhao->text(), CodeToWeekMatchNo(QString::number(items.Items(i)->Index)));
        EXPECT_FALSE(row->lblhost->text().isEmpty());
        EXPECT_EQ(row->lblrq->text(), QString::fromLatin1(e.let));
        const TPngView* tiles[] = {row->imsp3, row->imsp1, row->imsp0, row->imrqsp3, row->imrqsp1, row->imrqsp0};
        for (int t = 0; t < 6; ++t) {
            EXPECT_EQ(tiles[t]->imageIndex(), e.images[t]) << i << " " << t;
            EXPECT_EQ(tiles[t]->isEnabled(), t < 3 ? e.plain : e.handicap) << i << " " << t;
        }
        EXPECT_EQ(row->imdan->imageIndex(), e.banker);
        EXPECT_EQ(row->imdel->imageIndex(), 4);
    }
    // Only the first match is marked T, which leaves two others. The same match also sets BFtFlag,
    // as its picks 3 and 5 come from different plays.
    EXPECT_EQ(b->FDdCount, 1);
    EXPECT_EQ(b->FTuoCount, 2);
    EXPECT_TRUE(b->BFtFlag);

    // Two matches, the first now plain only: the same rows, set afresh; the third one goes.
    items.Items(0)->Spf_flag = 0;
    items.Items(0)->lotlose = 0;
    b->ChangeMatch(&items, QStringLiteral("0=3/F,1=4/F"));   // the list is longer than the text
    // Emptying the panel in between checks that rows which went away come back under the same
    // names without a second set appearing beside them.
    b->ChangeMatch(nullptr, QString());
    TJcItems two;
    two.Add(items.ItemPtr(0));
    two.Add(items.ItemPtr(1));
    b->ChangeMatch(&two, QStringLiteral("0=3/F,1=4/F"));
    // Rows are removed by deferred deletion, which waits for the event loop. Sending those events
    // now lets the count of child rows below show what is really left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<TJcBetRowGrd*> again = b->Rows();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(b->findChildren<TJcBetRowGrd*>().size(), 2);
    // What the first use of the row left behind must be gone: the handicap tiles, the handicap
    // text and the banker mark.
    EXPECT_FALSE(again[0]->imrqsp3->isEnabled());
    EXPECT_TRUE(again[0]->lblrq->text().isEmpty());
    EXPECT_EQ(again[0]->imdan->imageIndex(), 2);
    EXPECT_FALSE(b->advcbb1->isEnabled());
    EXPECT_FALSE(b->BFtFlag);
}

// The panel inside the page, fed by the page's own selection handler.
class JcBettingPageTest : public JcBettingTest {};

TEST_F(JcBettingPageTest, RowClicksChangeThePagesSelection)
{
    QList<TJcDetailRowGrd*> picked;
    // Takes the first three grid rows that offer both home win and draw, since the draw of one of
    // them is clicked on the panel later.
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (picked.size() < 3 && row->Usable(row->BoxOfCode(3)) && row->Usable(row->BoxOfCode(1)))
            picked << row;
    ASSERT_EQ(picked.size(), 3);
    for (TJcDetailRowGrd* row : picked)
        row->BoxOfCode(3)->setCheckedByCode(true);
    ASSERT_EQ(b->Rows().size(), 3);
    EXPECT_EQ(b->Rows()[0]->id, picked[0]->FDataItm->id);

    // A pick, a banker and a pass type on the panel.
    QTest::mouseClick(b->Rows()[0]->imsp1, Qt::LeftButton);
    // The click on the panel has to travel to the page's grid row and come back as a new image on
    // the panel's tile, so both ends are checked.
    EXPECT_EQ(picked[0]->sort310value(), QStringLiteral("31"));
    EXPECT_EQ(b->Rows()[0]->imsp1->imageIndex(), 1);
    QTest::mouseClick(b->Rows()[1]->imdan, Qt::LeftButton);
    EXPECT_TRUE(picked[1]->dan());
    EXPECT_EQ(b->Rows()[1]->imdan->imageIndex(), 5);
    EXPECT_EQ(Entries(b->advcbb1), QStringList{QStringLiteral("1")});
    tick({QStringLiteral("3串1")});
    // The first match has two picks and the other two have one each, so the single triple makes 2
    // bets.
    EXPECT_EQ(b->Count(), 2);
    EXPECT_EQ(b->spSkinEdit1->text(), QStringLiteral("40元"));

    // Unticking the last pick of a row drops its match from the page; so does the delete mark.
    const int dropped = picked[2]->FDataItm->id;
    QTest::mouseClick(b->Rows()[2]->imsp3, Qt::LeftButton);
    // The click replaces the panel's rows, so the old ones have to be really deleted and Rows()
    // asked again before the next checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picked[2]->sort310value().isEmpty());
    EXPECT_FALSE(p->Selection.numbers.contains(QString::number(picked[2]->FDataItm->Index)));
    ASSERT_EQ(b->Rows().size(), 2);
    for (TJcBetRowGrd* row : b->Rows())
        EXPECT_NE(row->id, dropped);
    EXPECT_EQ(b->Count(), 0) << "two matches with the 3-match type gone";

    // This match still has two picks; the delete mark removes both at once, and only the banker
    // match stays.
    QTest::mouseClick(b->Rows()[0]->imdel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picked[0]->sort310value().isEmpty());
    ASSERT_EQ(b->Rows().size(), 1);
    EXPECT_EQ(b->Rows()[0]->id, picked[1]->FDataItm->id);
    EXPECT_EQ(p->Selection.Count(), 1);
}

// The grid's pick captions are the market odds until "竞彩赔率" is ticked; ticked, they are the
// lottery SPs, the ones the prize line and its details compute with.
TEST_F(JcBettingPageTest, PrizeDetailsUseTheSpsThatJingcaiOddsShows)
{
    QList<TJcDetailRowGrd*> picked;
    // The market odds and the lottery SP of the home win must differ, otherwise the caption would
    // look the same before and after the tick and the test would prove nothing.
    for (TJcDetailRowGrd* row : JcGridRows(p))
        if (picked.size() < 3 && row->Usable(row->BoxOfCode(3)) && row->FDataItm->PL[3] != row->FDataItm->SP[3])
            picked << row;
    ASSERT_EQ(picked.size(), 3);
    for (TJcDetailRowGrd* row : picked)
        row->BoxOfCode(3)->setCheckedByCode(true);
    tick({QStringLiteral("3串1")});
    ASSERT_EQ(b->Count(), 1);
    ASSERT_EQ(b->matchjs.size(), 3u);

    ASSERT_FALSE(p->cksp->isChecked());
    for (TJcDetailRowGrd* row : picked)
        EXPECT_TRUE(row->BoxOfCode(3)->text().contains(SpText(row->FDataItm->PL[3]))) << row->BoxOfCode(3)->text().toStdString();
    p->cksp->click();
    for (size_t k = 0; k < 3; ++k) {
        const TJcItem& it = *picked[int(k)]->FDataItm;
        EXPECT_TRUE(picked[int(k)]->BoxOfCode(3)->text().contains(SpText(it.SP[3])))
            << picked[int(k)]->BoxOfCode(3)->text().toStdString();
        // The details read sp3 from this JSON, so the value the grid now shows and the one used
        // for the prize have to be the same number.
        EXPECT_DOUBLE_EQ(JsonRead::Number(b->matchjs[k], "sp3"), it.SP[3]);
    }
}

TEST_F(JcBettingTest, PassClicksForgetThePagesWebCodes)
{
    // Both lists are filled by hand to stand for codes from an earlier web filter. Changing the
    // selection must leave them, while a click on a pass type has to clear both.
    p->FcodeJcdz = QStringList{QStringLiteral("33")};
    p->codecambio = QStringList{QStringLiteral("33")};
    feed(Selection({"3/F", "3/F"}));
    EXPECT_FALSE(p->FcodeJcdz.isEmpty()) << "a new selection alone keeps them";
    tick({QStringLiteral("2串1")});
    EXPECT_TRUE(p->FcodeJcdz.isEmpty());
    EXPECT_TRUE(p->codecambio.isEmpty());
}
