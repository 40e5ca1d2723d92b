// The single-match page's code list in the real main window: pages of ten codes with the pager,
// the prize cap of the rows, deleting ticked codes, clearing and the prize-range pick.
#include "DcPageFixture.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "single/frmMachineMatch.h"
#include "ui/codes/frmPickCode.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/codes/frmSaveCode.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/pages/uTimeColumn.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DcCodesTest : public DcPageFixture {
protected:
    // Code n (0-based) of four matches: the outcomes of n's base-3 digits.
    static QString CodeOf(int n) { return FourMatchCode(n); }
    // count codes with the prizes given (missing ones n + 1) on show from page 1.
    void putCodes(TfaDcSpf* p, int count, QList<double> prizes = {})
    {
        QStringList codes, bonus;
        for (int n = 0; n < count; ++n) {
            codes << CodeOf(n);
            bonus << QString::number(n < prizes.size() ? prizes[n] : n + 1, 'f', 2);
        }
        ASSERT_TRUE(p->CurCode.Fill(codes.join(u','), bonus.join(u',')));
        p->ShowCode(1);
    }
    static QString rowCode(const TCodeRowGrd* row)
    {
        QString out;
        for (const QLabel* cell : row->lstcodelabel)
            out += cell->text();
        return out;
    }
    static QStringList prizesLeft(const TfaDcSpf* p)
    {
        QStringList out;
        for (int32_t i = 0; i < p->CurCode.Count(); ++i)
            out << QString::number(p->CurCode.Bonus(i));
        return out;
    }
};

TEST_F(DcCodesTest, PagesOfTenWithThePagerAndThePrizeCap)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    QList<double> prizes(25, 12.0);
    prizes[21] = 7250000.00;
    ASSERT_NO_FATAL_FAILURE(putCodes(p, 25, prizes));
    ASSERT_EQ(f->spcmbpage->count(), 3);
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">25<")));
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">3<")));
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    EXPECT_EQ(rowCode(p->lstCodeRow[0]), CodeOf(0));

    // ">>" up to page 3, where it stays: codes 21 to 25 in rows 0 to 4, rows 5 to 9 empty.
    for (int k = 0; k < 3; ++k)
        f->btnnext->click();
    EXPECT_EQ(p->CurCode.CurCodePage(), 3);
    EXPECT_EQ(f->spcmbpage->currentIndex(), 2);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(p->lstCodeRow[r]->id(), r < 5 ? 21 + r : 0) << r;
    EXPECT_EQ(rowCode(p->lstCodeRow[4]), CodeOf(24));
    // The shown prize stops at 5,000,000; the stored one stays.
    EXPECT_EQ(p->lstCodeRow[1]->lblbonus->text(), CodeRowPrizeText(5000000));
    EXPECT_EQ(p->lstCodeRow[0]->lblbonus->text(), CodeRowPrizeText(12));
    EXPECT_EQ(p->CurCode.Bonus(21), 7250000.00);

    // "<<", "首页", "末页" and the page box.
    f->btnprior->click();
    EXPECT_EQ(p->lstCodeRow[0]->id(), 11);
    f->btnfirst->click();
    EXPECT_EQ(p->lstCodeRow[0]->id(), 1);
    f->btnlast->click();
    EXPECT_EQ(p->lstCodeRow[0]->id(), 21);
    f->spcmbpage->setCurrentIndex(1);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 11);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcCodesTest, DeletingTickedRowsAndClearing)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    // Without codes the command is refused.
    ui->answerDialog(mrOk);
    p->actDeleteCode->trigger();
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("没有投注号码，请先智能过滤！"));

    p->fdcspfltr1->edtafter->setText(QStringLiteral("150"));
    ASSERT_NO_FATAL_FAILURE(putCodes(p, 25));
    f->spcmbpage->setCurrentIndex(1);
    // Nothing ticked: nothing goes.
    p->actDeleteCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 25);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);

    p->lstCodeRow[2]->Setselected(true);
    p->lstCodeRow[6]->Setselected(true);
    EXPECT_EQ(p->CountCheckedCodeRows(), 2);
    f->btnDeleteCode->click();
    EXPECT_EQ(p->CurCode.Count(), 23);
    EXPECT_EQ(p->CurCode.CurCodePage(), 2);
    EXPECT_EQ(f->spcmbpage->currentIndex(), 1);
    EXPECT_EQ(rowCode(p->lstCodeRow[2]), CodeOf(13));
    EXPECT_EQ(rowCode(p->lstCodeRow[6]), CodeOf(18));
    EXPECT_EQ(p->CountCheckedCodeRows(), 0);
    EXPECT_EQ(p->Codes.BeforeDelCount(), 150);
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">23<")));

    p->Codes.SetBought(true);
    p->actClearCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_FALSE(p->Codes.Bought());
    EXPECT_EQ(p->Codes.BeforeDelCount(), 0);
    EXPECT_EQ(p->lstCodeRow[0]->id(), 0);
    EXPECT_EQ(f->spcmbpage->count(), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The pick dialog's ranges: a code stays when its prize lies in any range, bounds included.
TEST_F(DcCodesTest, PickByPrizeRanges)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    const QList<double> prizes{0, 99.99, 100, 300, 500, 500.01, 2000, 2500, 3000.5};
    struct Case {
        QString ranges;
        QStringList kept;
    } cases[] = {
        {QStringLiteral("100=500"), {"100", "300", "500"}},
        {QStringLiteral("0="), {"0"}},
        {QStringLiteral("100=500,2000=2500"), {"100", "300", "500", "2000", "2500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranges.toStdString());
        // A typed wanted count drops the codes: typed first.
        p->fdcspfltr1->edtafter->setText(QStringLiteral("40"));
        ASSERT_NO_FATAL_FAILURE(putCodes(p, prizes.size(), prizes));
        p->Codes.SetBeforeDelCount(0);
        QString flag;
        ui->answerDialog([&flag, &c](QDialog* d) {
            auto* dlg = qobject_cast<TfmPickCode*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            flag = dlg->flag();
            dlg->codepick = c.ranges;
            return int(mrOk);
        });
        p->actpickcode->trigger();
        EXPECT_EQ(flag, QStringLiteral("dcpk"));
        EXPECT_EQ(prizesLeft(p), c.kept);
        EXPECT_EQ(p->Codes.BeforeDelCount(), 40);
        EXPECT_EQ(p->CurCode.CurCodePage(), 1);
    }
    // Cancelled: the codes stay.
    ui->answerDialog(mrCancel);
    p->actpickcode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 5);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The codes of a saved plan, 500 a file: three parts in the chosen file's folder, each named
// with the whole count.
TEST_F(DcCodesTest, SavingCodesInPartsOfFiveHundred)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(putCodes(p, 1001));
    p->Codes.TakeHash(QStringLiteral("saved-plan"));
    p->Codes.SetBought(true);
    QTemporaryDir dir;
    const QString base = SaveCodeBaseName(QStringLiteral("北单"), p->cbbissue->currentText(), CurUser.UserName, 1001);
    EXPECT_TRUE(base.endsWith(QStringLiteral("_1001注")));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = dynamic_cast<Tfmsavecode*>(d);
        EXPECT_NE(dlg, nullptr);
        if (dlg) {
            dlg->tabsave->setCurrentIndex(1);
            dlg->spnpagenum->setValue(500);
        }
        d->findChild<QAbstractButton*>("btnok")->click();
        return d->result();
    });
    ui->answerFile(dir.filePath(base + "_1.txt"));
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    p->actSaveCode->trigger();
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({base + "_1.txt", base + "_2.txt", base + "_3.txt"}));
    EXPECT_EQ(boxTexts().value(boxTexts().size() - 1), QStringLiteral("号码保存完毕！"));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A replay check on a past issue: the hit lines, then page 1.
TEST_F(DcCodesTest, ReplayCheckShowsTheHitLines)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 2);
    ui->answerDialog([](QDialog* d) {   // the history issue reminder
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            dlg->btnok->click();
        return dlg ? dlg->result() : int(mrCancel);
    });
    p->cbbissue->setCurrentIndex(2);
    waitLoad(p);
    ASSERT_TRUE(p->GetAllowregain());
    const QList<TDcRowView> rows = p->RowViews();
    ASSERT_GE(rows.size(), 4);
    ui->answerDialog(mrOk);   // the advice on the time between the matches
    for (int i = 0; i < 4; ++i)
        p->SetRowPicks(rows[i], QStringLiteral("310"), false);
    p->UpdateSelection();
    ASSERT_EQ(p->SelMatchID.size(), 4);
    ASSERT_NO_FATAL_FAILURE(putCodes(p, 81));
    p->fdcspfltr1->btnnext->click();
    ui->answerDialog(mrOk);
    p->actDuiJiang->trigger();
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().last().startsWith(QStringLiteral("命中4场,"))) << boxTexts().last().toStdString();
    EXPECT_EQ(p->CurCode.CurCodePage(), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}


// The machine choice's rows by the match data (the sale day of the kick-off, priority, handicap).
class DcMachineChoiceTest : public DcCodesTest {
protected:
    static QString dayOf(const TDcDetailRowGrd* row)
    {
        return TfaDcPage::SaleDay(row->FDataItm->MatchTime).toString(QStringLiteral("yyyy-MM-dd"));
    }
    static double priorityOf(const TDcDetailRowGrd* row) { return JsonRead::Number(row->FDataItm->Js(), "yxz"); }
    // The rows with a whole-match box to tick.
    static QList<TDcDetailRowGrd*> openRows(const TfaDcSpf* p)
    {
        QList<TDcDetailRowGrd*> out;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (row->rball->isEnabled())
                out << row;
        return out;
    }
    static QList<TDcDetailRowGrd*> tickedRows(const TfaDcSpf* p)
    {
        QList<TDcDetailRowGrd*> out;
        for (TDcDetailRowGrd* row : DcGridRows(p))
            if (!row->sort310value().isEmpty())
                out << row;
        return out;
    }
    // Answers the next machine-choice dialog with a day, a count, a handicap choice and a range.
    void answerChoice(const QString& day, int count, int handicap, const QString& from, const QString& to)
    {
        ui->answerDialog([=](QDialog* d) {
            auto* dlg = qobject_cast<TfmMachineMatch*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            const int index = dlg->cbbtiempo->findText(day);
            EXPECT_GE(index, 0) << day.toStdString();
            dlg->SelectDayIndex(index);
            dlg->setvalue(count);
            dlg->cmbrq->setCurrentIndex(handicap);
            dlg->edtbegin->setText(from);
            dlg->edtend->setText(to);
            dlg->btnok->click();
            return dlg->result();
        });
    }
};

// The last sale day: its 10:00 kick-off shows a 09:30 deadline in the date column, the day
// before's, yet it belongs to the day of its kick-off. A range holding four of the day's matches
// ticks those four (fewer than six suit: every suiting row), tells the shortfall, and
// "返回重选" opens the dialog again on the same answer.
TEST_F(DcMachineChoiceTest, FewerThanAskedTicksEverySuitingRowOfTheKickOffDay)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    const QList<TDcDetailRowGrd*> rows = openRows(p);
    ASSERT_FALSE(rows.isEmpty());
    const QString day = dayOf(rows.last());
    QList<TDcDetailRowGrd*> dayRows;
    for (TDcDetailRowGrd* row : rows)
        if (dayOf(row) == day)
            dayRows << row;
    ASSERT_EQ(dayRows.size(), 5);
    TDcDetailRowGrd* early = dayRows.first();
    ASSERT_EQ(early->FDataItm->MatchTime.time(), QTime(10, 0));
    ASSERT_NE(TfaDcPage::SaleDay(TimeTypeDeadline(*early->FDataItm, p->TimeType)).toString("yyyy-MM-dd"), day);
    // The four of the day nearest to the early match's priority, the range just around them.
    QList<double> priorities;
    for (TDcDetailRowGrd* row : dayRows)
        priorities << priorityOf(row);
    std::sort(priorities.begin(), priorities.end());
    const bool lowFour = priorityOf(early) <= priorities[3];
    const double from = lowFour ? priorities[0] : priorities[1], to = lowFour ? priorities[3] : priorities[4];
    ASSERT_GT(lowFour ? priorities[4] - to : from - priorities[0], 0.02);

    const QString fromText = QString::number(from, 'f', 2), toText = QString::number(to, 'f', 2);
    answerChoice(day, 6, 0, fromText, toText);
    ui->answerDialog(mrNo);   // "返回重选"
    struct {
        QString day;
        int count = 0, handicap = -1;
        QString from, to;
    } reopened;
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = qobject_cast<TfmMachineMatch*>(d);
        if (dlg)
            reopened = {dlg->Day(), dlg->value(), dlg->cmbrq->currentIndex(), dlg->edtbegin->text(), dlg->edtend->text()};
        return int(mrCancel);
    });
    p->actMachineSel->trigger();
    EXPECT_TRUE(boxTexts().value(0).startsWith(QStringLiteral("符合您选择条件的比赛只有4场!")));
    EXPECT_EQ(reopened.day, day);
    EXPECT_EQ(reopened.count, 6);
    EXPECT_EQ(reopened.handicap, 0);
    EXPECT_EQ(reopened.from, fromText);
    EXPECT_EQ(reopened.to, toText);
    const QList<TDcDetailRowGrd*> ticked = tickedRows(p);
    ASSERT_EQ(ticked.size(), 4);
    EXPECT_TRUE(ticked.contains(early));
    for (TDcDetailRowGrd* row : ticked) {
        EXPECT_EQ(dayOf(row), day);
        EXPECT_EQ(row->sort310value(), QStringLiteral("310"));
    }
    EXPECT_EQ(p->CurrentSel, 4);
    EXPECT_TRUE(p->Fstr.isEmpty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// A day of six or more matches: the count asked drawn at random among the suiting rows, each
// at most once, every suiting row when more are asked than suit.
TEST_F(DcMachineChoiceTest, DrawsWithoutRepetitionOnABusyDay)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    QMap<QString, QList<TDcDetailRowGrd*>> byDay;
    for (TDcDetailRowGrd* row : openRows(p))
        byDay[dayOf(row)] << row;
    QString day;
    for (auto it = byDay.begin(); it != byDay.end(); ++it)
        if (it.value().size() >= 6 && it.value().size() < 12)
            day = it.key();
    ASSERT_FALSE(day.isEmpty());
    const QList<TDcDetailRowGrd*> dayRows = byDay[day];
    const auto plain = [](const TDcDetailRowGrd* row) { return row->FDataItm->lotlose == 0; };
    const int plainRows = int(std::count_if(dayRows.begin(), dayRows.end(), plain));
    ASSERT_GT(plainRows, 0);
    ASSERT_LT(plainRows, int(dayRows.size()));

    const struct {
        int count, handicap;
        int ticked;   // -1: as many as asked
    } cases[] = {
        {4, 0, -1},
        {12, 0, int(dayRows.size())},
        {12, 2, plainRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " with handicap choice " << c.handicap);
        const int boxes = int(boxTexts().size());
        answerChoice(day, c.count, c.handicap, QString(), QString());
        if (c.ticked >= 0)
            ui->answerDialog(mrYes);   // "确定"
        p->actMachineSel->trigger();
        const QList<TDcDetailRowGrd*> ticked = tickedRows(p);
        const int expected = c.ticked < 0 ? c.count : c.ticked;
        EXPECT_EQ(ticked.size(), expected);
        EXPECT_EQ(p->CurrentSel, expected);
        for (TDcDetailRowGrd* row : ticked) {
            EXPECT_TRUE(dayRows.contains(row));
            if (c.handicap == 2) {
                EXPECT_TRUE(plain(row));
            }
        }
        if (c.ticked >= 0)
            EXPECT_TRUE(boxTexts().value(boxes).startsWith(QStringLiteral("符合您选择条件的比赛只有%1场!").arg(c.ticked)));
        else
            EXPECT_EQ(boxTexts().size(), boxes) << "no shortfall told";
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
