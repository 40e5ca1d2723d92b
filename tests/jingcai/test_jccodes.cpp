// The jingcai page's code list in the real main window against the local service: paging, the
// row edits of outcomes, multiples and prizes, keeping the codes of a column, removing ticked
// rows, the prize-range extraction, the local follow-up filter through the page and the replay
// check. The matches come from the service; the codes are put in as a smart filter would leave
// them.
#include "JcCodeList.h"
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "base/state/Money.h"
#include "base/state/uLotVar.h"
#include "jingcai/fraJcSpf.h"
#include "ui/codes/frmrepeatdialog.h"
#include "shell/frmMain.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmPickCode.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uJcMatchRows.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTest>
#include <memory>

namespace {

using namespace JcCodeList;

// The user leaves an edit by clicking elsewhere.
void Leave(QWidget* edit)
{
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

class JcCodesTest : public JcCodeListTest {
protected:
    void selectMatches(int n, int skip = 0) { SelectMatches(p, n, skip, replay); }
    void putCodes(const QString& text) { PutCodes(p, text); }
    QStringList pageBox() const
    {
        QStringList out;
        for (int i = 0; i < f->spcmbpage->count(); ++i)
            out << f->spcmbpage->itemText(i);
        return out;
    }
    QStringList rowIds() const
    {
        QStringList out;
        for (TJcCodeRowGrd* row : p->lstCodeRow)
            out << row->lblid->text();
        return out;
    }
    QString amountLine(int64_t amount) const
    {
        return QStringLiteral("<B>%1</B>").arg(amount);
    }

    bool replay = false;
};

TEST_F(JcCodesTest, PagesPagerAndLines)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 25, QStringLiteral("310"), [](int k) { return k + 1; })));
    EXPECT_EQ(p->CurCode.PageCount(), 3);
    EXPECT_EQ(pageBox(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(f->spcmbpage->currentIndex(), 0);
    EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(25, 3));
    EXPECT_TRUE(f->lblamount->text().contains(amountLine(2 * 25 * 26 / 2)));
    EXPECT_EQ(p->GetTotalMultiple(), 25 * 26 / 2);

    // The pager's buttons and the page box.
    struct Step {
        QPushButton* button;
        int page;
    } steps[] = {{f->btnlast, 3}, {f->btnnext, 3}, {f->btnprior, 2}, {f->btnfirst, 1}, {f->btnprior, 1}, {f->btnnext, 2}};
    for (const Step& s : steps) {
        s.button->click();
        EXPECT_EQ(p->CurCode.CurCodePage(), s.page) << s.button->objectName().toStdString();
        EXPECT_EQ(f->spcmbpage->currentIndex(), s.page - 1);
    }
    f->spcmbpage->setCurrentIndex(2);
    EXPECT_EQ(p->CurCode.CurCodePage(), 3);
    // Page 3: rows 1 to 5 show codes 21 to 25 with their multiples, the others are empty.
    EXPECT_EQ(rowIds(), QStringList({"21", "22", "23", "24", "25", "", "", "", "", ""}));
    for (int r = 0; r < 5; ++r) {
        TJcCodeRowGrd* row = p->lstCodeRow[r];
        EXPECT_EQ(row->strcode(), p->CurCode.GetStringCode(20 + r));
        EXPECT_EQ(row->edmulti->text(), QString::number(21 + r));
        EXPECT_EQ(row->edbonus->text(), JcPrizeText((21 + r) * p->CurCode.Bonus(20 + r)));
    }
    EXPECT_TRUE(p->lstCodeRow[5]->edmulti->isHidden());
    EXPECT_EQ(pageBox(), QStringList({"1", "2", "3"}));

    // Fewer pages after a removal on the last page: the box follows, the last page shows.
    for (TJcCodeRowGrd* row : p->lstCodeRow.mid(0, 5))
        row->Setselected(true);
    p->actDeleteCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 20);
    EXPECT_EQ(pageBox(), QStringList({"1", "2"}));
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(f->spcmbpage->currentIndex(), 1);
    EXPECT_EQ(rowIds().first(), QStringLiteral("11"));

    // "清空号码": one page, nothing counted, nothing removed by hand.
    p->actClearCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_EQ(pageBox(), QStringList({"1"}));
    EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(0, 0));
    EXPECT_TRUE(f->lblamount->text().contains(amountLine(0)));
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);
    EXPECT_EQ(rowIds(), QStringList(10, QString()));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodesTest, MultipleEditsStoreWhatTheRowMayTake)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 3)));
    TJcCodeRowGrd* row = p->lstCodeRow[1];
    struct Case {
        const char* text;
        bool typed;   // by keys, else written as the program's own text
        int stored;
    } cases[] = {{"12", true, 12}, {"0", true, 1}, {"a", false, 1}, {"1000000", false, 999999}, {"999999", true, 999999}};
    for (const Case& c : cases) {
        if (c.typed)
            Type(row->edmulti, QString::fromLatin1(c.text));
        else
            row->edmulti->setProgramText(QString::fromLatin1(c.text));
        EXPECT_EQ(p->CurCode.MultipleAt(1), c.stored) << c.text;
        EXPECT_EQ(p->GetTotalAmount(), 2 * (2 + int64_t(c.stored))) << c.text;
        EXPECT_TRUE(f->lblamount->text().contains(amountLine(2 * (2 + int64_t(c.stored))))) << c.text;
    }
    // A typed multiple past the largest becomes the largest, in the edit too, which shows all of
    // it; typing stops at seven digits.
    for (const char* typed : {"1000000", "12345678"}) {
        Type(row->edmulti, QString::fromLatin1(typed));
        EXPECT_EQ(row->edmulti->text(), QStringLiteral("999999")) << typed;
        EXPECT_EQ(p->CurCode.MultipleAt(1), 999999) << typed;
    }
    QStyleOptionFrame frame;
    frame.initFrom(row->edmulti);
    frame.lineWidth = row->edmulti->style()->pixelMetric(QStyle::PixelMetric::PM_DefaultFrameWidth, &frame, row->edmulti);
    const QRect contents = row->edmulti->style()->subElementRect(QStyle::SE_LineEditContents, &frame, row->edmulti);
    // Less the line edit's own margin of 2 pixels each side.
    EXPECT_LE(row->edmulti->fontMetrics().horizontalAdvance(QStringLiteral("999999")), contents.width() - 4)
        << contents.width();
    Type(row->edmulti, QStringLiteral("123456"));
    EXPECT_EQ(p->CurCode.MultipleAt(1), 123456);
    // The other codes kept theirs; an empty edit left shows the 1 it stands for.
    EXPECT_EQ(p->CurCode.MultipleAt(0), 1);
    row->edmulti->selectAll();
    QTest::keyClick(row->edmulti, Qt::Key_Backspace);
    EXPECT_EQ(p->CurCode.MultipleAt(1), 1);
    Leave(row->edmulti);
    EXPECT_EQ(row->edmulti->text(), QStringLiteral("1"));
}

TEST_F(JcCodesTest, PrizeEditSetsTheMultipleOnLeaving)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 4)));
    struct Case {
        double single;
        const char* typed;   // nullptr: left as shown
        int multiple;
    } cases[] = {{12.5, "250", 20}, {12.5, "251", 21}, {12.5, "0", 1}, {0, "250", 1}, {3.3, "10", 4},
                 // 5 x 7.955 shows as 39.78: leaving that as it stands keeps multiple 5.
                 {7.955, nullptr, 5}};
    for (const Case& c : cases) {
        p->CurCode.FoBonus[2] = c.single;
        p->CurCode.FoAmultiple[2] = 5;
        p->ShowCodePage(1);
        TJcCodeRowGrd* row = p->lstCodeRow[2];
        if (c.typed)
            Type(row->edbonus, QString::fromLatin1(c.typed));
        EXPECT_EQ(p->CurCode.MultipleAt(2), 5) << "taken only on leaving";
        Leave(row->edbonus);
        EXPECT_EQ(p->CurCode.MultipleAt(2), c.multiple) << c.single << " " << (c.typed ? c.typed : "-");
        EXPECT_EQ(row->edmulti->text(), QString::number(c.multiple));
        EXPECT_EQ(row->edbonus->text(), JcPrizeText(c.multiple * c.single));
        EXPECT_EQ(p->CurCode.Bonus(2), c.single);
    }
}

TEST_F(JcCodesTest, OutcomeEditsChangeTheCodeAndItsPrize)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    // A handicap pick first (7: handicap win), then a plain code.
    ASSERT_NO_FATAL_FAILURE(putCodes(QStringLiteral("731:1\r\n310:2\r\n")));
    TJcCodeRowGrd* row = p->lstCodeRow[0];
    ASSERT_EQ(row->lstcodelabel[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(row->lstcodelabel[0]->property("skin").toString(), QStringLiteral("editjccoderq"));

    struct Case {
        int row, cell;
        const char* typed;
        const char* code;
    } cases[] = {{0, 0, "1", "531"}, {0, 2, "0", "530"}, {1, 1, "3", "330"}};
    for (const Case& c : cases) {
        TJcCodeCell* cell = p->lstCodeRow[c.row]->lstcodelabel[c.cell];
        Type(cell, QString::fromLatin1(c.typed));
        EXPECT_EQ(p->CurCode.GetStringCode(c.row), QString::fromLatin1(c.code)) << c.code;
        EXPECT_EQ(cell->hint(), QString(QLatin1Char(c.code[c.cell])));
        const double prize = RoundMoney(p->Selection.items.DcBonus(*p->CurCode.GetCodes(c.row)));
        if (!QString::fromLatin1(c.code).contains(u'5')) {
            EXPECT_GT(prize, 0) << c.code;
        }
        EXPECT_EQ(p->CurCode.Bonus(c.row), prize) << c.code;
        EXPECT_EQ(p->lstCodeRow[c.row]->edbonus->text(), JcPrizeText(p->CurCode.MultipleAt(c.row) * prize));
    }
    EXPECT_EQ(p->CurCode.MultipleAt(1), 2);
}

TEST_F(JcCodesTest, MixedPlayCodeCellsCannotBeEdited)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(2));
    ASSERT_NO_FATAL_FAILURE(putCodes(QStringLiteral("3#:1\r\n#0:1\r\n")));
    // In win/draw/lose play a match outside the code cannot be edited, a pick can.
    EXPECT_TRUE(p->lstCodeRow[0]->lstcodelabel[1]->isReadOnly());
    EXPECT_FALSE(p->lstCodeRow[0]->lstcodelabel[0]->isReadOnly());

    // Mixed play: no cell of any row takes a key.
    p->pgJcRqSpf->setCurrentIndex(0);
    ASSERT_EQ(JcFiltType, jtHH);
    ASSERT_NO_FATAL_FAILURE(putCodes(QStringLiteral("30:1\r\n74:1\r\n")));
    for (TJcCodeRowGrd* row : p->lstCodeRow.mid(0, 2))
        for (TJcCodeCell* cell : row->lstcodelabel.mid(0, 2)) {
            EXPECT_TRUE(cell->isReadOnly());
            Type(cell, QStringLiteral("1"));
        }
    EXPECT_EQ(Lines(p->CurCode), QStringList({"30", "74"}));
}

TEST_F(JcCodesTest, ColumnTitleKeepsTheCodesOfItsMatch)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    f->edtafter->setText(QStringLiteral("300"));
    ASSERT_NO_FATAL_FAILURE(putCodes(QStringLiteral("3#0:1\r\n31#:2\r\n#10:3\r\n01#:4\r\n3#3:5\r\n")));
    const QList<TCodeLabel*>& heads = p->GrdCodeTitle->lstcodelabel;

    // A title showing "主 队" (past the codes' length) changes nothing.
    QTest::mouseClick(heads[3]->lbl1, Qt::LeftButton);
    EXPECT_EQ(p->CurCode.Count(), 5);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);

    QTest::mouseClick(heads[1]->lbl1, Qt::LeftButton);
    EXPECT_EQ(Lines(p->CurCode), QStringList({"31#", "#10", "01#"}));
    EXPECT_EQ(p->CurCode.MultipleAt(1), 3) << "the multiples follow their codes";
    EXPECT_EQ(p->Codes.BeforeDelCount(), 300);
    EXPECT_EQ(p->CurCode.CurCodePage(), 1);
    EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(3, 1));

    // Later removals leave the first count alone.
    p->Codes.SetBeforeDelCount(7);
    QTest::mouseClick(heads[0]->lbl1, Qt::LeftButton);
    EXPECT_EQ(Lines(p->CurCode), QStringList({"31#", "01#"}));
    EXPECT_EQ(p->Codes.BeforeDelCount(), 7);
}

TEST_F(JcCodesTest, TickedRowsOfPageTwoAreRemoved)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    f->edtafter->setText(QStringLiteral("25"));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 25, QStringLiteral("310"), [](int k) { return k + 1; })));
    const QStringList before = Lines(p->CurCode);
    f->btnnext->click();
    // A press on the number ticks a row; a second press unticks it.
    for (int r : {1, 3, 8, 8})
        QTest::mouseClick(p->lstCodeRow[r]->lblid, Qt::LeftButton);
    EXPECT_EQ(p->CountCheckedCodeRows(), 2);
    p->actDeleteCode->trigger();

    QStringList expected = before;
    expected.removeAt(13);
    expected.removeAt(11);
    EXPECT_EQ(Lines(p->CurCode), expected);
    EXPECT_EQ(p->CurCode.MultipleAt(11), 13);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(p->CountCheckedCodeRows(), 0);
    EXPECT_EQ(rowIds(), QStringList({"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(p->Codes.BeforeDelCount(), 25);
    // Nothing ticked: nothing happens.
    p->actDeleteCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 23);
}

TEST_F(JcCodesTest, PickByPrizeKeepsTheCodesInsideEitherRange)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 20)));
    const QStringList before = Lines(p->CurCode);
    for (int i = 0; i < 20; ++i)
        p->CurCode.FoBonus[size_t(i)] = i + 1;
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmPickCode*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        EXPECT_EQ(dlg->flag(), QStringLiteral("dcpk"));
        dlg->codepick = QStringLiteral("3=5,10.5=12");
        return int(mrOk);
    });
    p->actpickcode->trigger();
    QStringList kept;
    for (int32_t i = 0; i < p->CurCode.Count(); ++i)
        kept << QString::number(p->CurCode.Bonus(i));
    EXPECT_EQ(kept, QStringList({"3", "4", "5", "11", "12"}));
    EXPECT_EQ(Lines(p->CurCode), QStringList({before[2], before[3], before[4], before[10], before[11]}));

    // Cancelled: the codes stay.
    ui->answerDialog(mrCancel);
    p->actpickcode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 5);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodesTest, LocalFilterWarnsAboutMissingOddsAndAppliesTheRest)
{
    ASSERT_NO_FATAL_FAILURE(selectMatches(3));
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(3, 27)));
    f->btnlast->click();
    // The second match shows no odds.
    QList<TJcDetailRowGrd*> ticked;
    for (TJcDetailRowGrd* r : JcGridRows(p))
        if (!r->sort310value().isEmpty())
            ticked << r;
    ASSERT_EQ(ticked.size(), 3);
    ticked[1]->rbsp1->setText(QStringLiteral("0.00"));

    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TCodeFilterSetForm*>(d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return int(mrCancel);
        EXPECT_EQ(dlg->I_PlayType, 2);
        // At most one win; the favourite hit exactly 0 times, which every code with a
        // favourite would fail if the odds were complete.
        dlg->Tmschkbx_S->click();
        dlg->cbb_minS->setCurrentIndex(0);
        dlg->cbb_maxS->setCurrentIndex(1);
        dlg->Tmschkbx_sp->click();
        dlg->cbb_msp->setCurrentIndex(0);
        dlg->cbb_xsp->setCurrentIndex(0);
        dlg->btnok->click();
        return dlg->result();
    });
    ui->answerDialog(mrOk);
    p->actfilter->trigger();
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！")));
    // 27 codes less the 7 with two or three wins.
    EXPECT_EQ(p->CurCode.Count(), 20);
    for (const QString& code : Lines(p->CurCode))
        EXPECT_LE(code.count(u'3'), 1) << code.toStdString();
    EXPECT_EQ(p->Codes.BeforeDelCount(), 7);
    EXPECT_EQ(p->CurCode.CurCodePage(), 1);
    EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(20, 2));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodesTest, CommandsWithoutCodesSaySo)
{
    p->pgJcRqSpf->setCurrentIndex(1);
    for (QAction* act : {p->actDeleteCode, p->actfilter, p->actDistribution, p->actpickcode}) {
        ui->answerDialog(mrOk);
        act->trigger();
        ASSERT_FALSE(ui->asked().empty()) << act->objectName().toStdString();
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("没有投注号码，请先智能过滤！")))
            << act->objectName().toStdString();
    }
    EXPECT_EQ(ui->asked().size(), 4u);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodesTest, ReplayCheckReportsAndBoldsTheHitCodes)
{
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        EXPECT_NE(dlg, nullptr);
        return dlg ? (dlg->btnok->click(), dlg->result()) : int(mrCancel);
    });
    p->cbbissue->setCurrentIndex(1);
    waitLoad();
    ASSERT_TRUE(win->allowregain);
    ASSERT_TRUE(p->actDuiJiang->isVisible());
    replay = true;
    // Not the first match: the positions of the selection are positions in the loaded list.
    ASSERT_NO_FATAL_FAILURE(selectMatches(2, 1));
    // The codes over both matches and their results: exactly one hits both.
    QString hit;
    for (int i = 0; i < 2; ++i)
        hit += QString::number(p->Selection.items.Items(i)->Results);
    ASSERT_NO_FATAL_FAILURE(putCodes(CodeText(2, 9, QStringLiteral("310"), [](int k) { return k + 1; })));
    const int hitAt = Lines(p->CurCode).indexOf(hit);
    ASSERT_GE(hitAt, 0) << hit.toStdString();

    ui->answerDialog(mrOk);
    p->actDuiJiang->trigger();
    ASSERT_EQ(ui->asked().size(), 2u);
    const double sum = (hitAt + 1) * p->CurCode.Bonus(hitAt);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("总共中奖1注，总奖金%1元。").arg(QString::number(sum, 'g', 15))))
        << ui->asked()[1].text.toStdString();
    for (int r = 0; r < 9; ++r)
        for (TJcCodeCell* cell : p->lstCodeRow[r]->lstcodelabel.mid(0, 2))
            EXPECT_EQ(cell->property("skin").toString(), r == hitAt ? QStringLiteral("editjccodeb") : QStringLiteral("editjccode"))
                << r;
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
