// The single-match page's code list in the real main window: pages of ten codes with the pager,
// the prize cap of the rows, deleting ticked codes, clearing and the prize-range pick.
#include "DcPageFixture.h"

#include "base/state/uAppVar.h"
#include "ui/codes/frmPickCode.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/codes/frmSaveCode.h"
#include "ui/codes/uSaveCodeFiles.h"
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
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DcCodesTest : public DcPageFixture {
protected:
    // Code n (0-based) of four matches: the outcomes of n's base-3 digits.
    static QString CodeOf(int n)
    {
        QString code;
        for (int k = 0; k < 4; ++k, n /= 3)
            code += QStringLiteral("310").at(n % 3);
        return code;
    }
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
    EXPECT_EQ(p->BeforeDelCount, 0);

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
    EXPECT_EQ(p->BeforeDelCount, 150);
    EXPECT_TRUE(f->htmlbl1->text().contains(QStringLiteral(">23<")));

    p->FCurIsBuyCode = true;
    p->actClearCode->trigger();
    EXPECT_EQ(p->CurCode.Count(), 0);
    EXPECT_FALSE(p->FCurIsBuyCode);
    EXPECT_EQ(p->BeforeDelCount, 0);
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
        p->BeforeDelCount = 0;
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
        EXPECT_EQ(p->BeforeDelCount, 40);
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
    CurCodeHash = QStringLiteral("saved-plan");
    p->FCurIsBuyCode = true;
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
    CurCodeHash.clear();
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

} // namespace
