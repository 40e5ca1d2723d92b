// Pick distribution windows: the grid's cells and bars, saving under a name with its index line,
// and the history window reading it back.
#include "TestSupport.h"

#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmDistribution.h"
#include "ui/codes/frmHisDistribution.h"
#include "lottery/uCodeDis.h"
#include "ui/codes/DisBarDelegate.h"
#include "ui/codes/uDisGrid.h"
#include "platform/AnsiCodec.h"
#include "ui/kit/UiServices.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Position 0: 3 five times, 1 twice, 0 once; position 1 leaves the match out in three codes.
const std::vector<TCode> kEight = TestSupport::CodesOf({"33", "31", "3#", "3#", "30", "1#", "11", "00"});

// Runs each test with scripted dialogs and without index lines left by an earlier one.
class Distribution : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests below save or list under these two flags. The check that no index file exists
        // after a refused save relies on this clearing.
        for (const char* flag : {"d", "j"})
            ClearDisIndex(QString::fromLatin1(flag));
    }
    ScopedScriptedUi ui;
};

// The share is the percentage in brackets divided by 100. A text without brackets, or with no
// number in them, counts as 0 and is no error.
TEST_F(Distribution, ShareReadBackFromCellTexts)
{
    const struct {
        const char* text;
        double share;
    } cases[] = {{"5[62.50%]", 0.625}, {"0[0.00%]", 0}, {"", 0}, {"12", 0}, {"3[abc%]", 0}, {"1[100.00%]", 1}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CodeDisShare(QString::fromUtf8(c.text)), c.share) << c.text;
}

TEST_F(Distribution, BarWidthsRoundHalvesAsTheColumnsSay)
{
    const struct {
        const char* name;
        int area;
        QStringList texts;
        TDisHalf half;
        std::vector<int> widths;
    } cases[] = {
        {"three outcomes", 400, {"5[62.50%]", "2[25.00%]", "1[12.50%]"}, TDisHalf::AwayFromZero, {250, 100, 50}},
        {"halves away from zero", 201, {"1[50.00%]", "0[0.00%]", "1[50.00%]"}, TDisHalf::AwayFromZero, {101, 0, 101}},
        {"halves to even", 201, {"1[50.00%]", "1[50.00%]"}, TDisHalf::ToEven, {100, 100}},
        {"an odd half to even", 298, {"150[75.00%]", "50[25.00%]"}, TDisHalf::ToEven, {224, 74}},
        {"no share", 298, {"", "x"}, TDisHalf::ToEven, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDisBarDelegate::BarWidths(c.area, c.texts, c.half), c.widths) << c.name;
    // The win/draw/lose columns keep rounding halves away from zero.
    EXPECT_EQ(TDisColumns::WinDrawLose().half, TDisHalf::AwayFromZero);
    // Asks the window's own delegate as well, since it could have been given other columns than
    // WinDrawLose().
    EXPECT_EQ(TfmDistribution().FDelegate->Columns().half, TDisHalf::AwayFromZero);
}

TEST_F(Distribution, WindowShowsNumbersAndBars)
{
    TfmDistribution dlg;
    dlg.loadMatchName2({QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("甲 VS 乙"), QStringLiteral("丙 VS 丁")});
    dlg.Load(kEight, 2);
    QTableWidget* g = dlg.AdvStringGrid1;
    // Two header rows and one row for each of the two positions.
    ASSERT_EQ(g->rowCount(), 4);
    // DisCell takes the column first and then the row, the reverse of QTableWidget::item().
    EXPECT_EQ(DisCell(g, 0, 2), QStringLiteral("1"));
    EXPECT_EQ(DisCell(g, 1, 3), QStringLiteral("丙 VS 丁"));
    // Five of the eight codes have 3 at position 0, and 5 / 8 is 62.50%. Columns 2, 3 and 4 stand
    // for the outcomes 3, 1 and 0.
    EXPECT_EQ(DisCell(g, 2, 2), QStringLiteral("5[62.50%]"));
    EXPECT_EQ(DisCell(g, 3, 2), QStringLiteral("2[25.00%]"));
    EXPECT_EQ(DisCell(g, 4, 2), QStringLiteral("1[12.50%]"));
    EXPECT_EQ(DisCell(g, 1, 0), QStringLiteral("\n场次"));

    // Bars first: blue over five eighths of the outcome area.
    dlg.show();
    EXPECT_TRUE(dlg.ShowMap());
    EXPECT_TRUE(dlg.img01->isVisible());
    EXPECT_FALSE(dlg.lbltext->isVisible());
    const QImage img = g->viewport()->grab().toImage();
    // The bars share one area from column 2 to the end of column 4, one pixel in from either side.
    const int left = g->columnViewportPosition(2) + 1;
    const int width = g->columnViewportPosition(4) + g->columnWidth(4) - 1 - left;
    // Row 2 is the first position; 12 pixels down lies inside its bar.
    const int y = g->rowViewportPosition(2) + 12;
    const int blueEnd = left + int(std::lround(width * 0.625));
    EXPECT_EQ(img.pixelColor(left + 5, y), QColor(0, 0, 255));
    // Sampled three pixels either side of the computed edge, so that a pixel of rounding does not
    // decide the test.
    EXPECT_EQ(img.pixelColor(blueEnd - 3, y), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(blueEnd + 3, y), QColor(255, 255, 0));
    EXPECT_EQ(img.pixelColor(left + width - 3, y).red(), 255);
    dlg.grab().save(QDir::temp().filePath("vx_distribution_bars.png"));

    dlg.btn1->click();
    EXPECT_FALSE(dlg.ShowMap());
    // The button names the view that the next click brings, not the one on show.
    EXPECT_EQ(dlg.btn1->text(), QStringLiteral("图形显示"));
    EXPECT_TRUE(dlg.lbltext->isVisible());
    EXPECT_FALSE(dlg.img01->isVisible());
    dlg.grab().save(QDir::temp().filePath("vx_distribution_numbers.png"));
}

TEST_F(Distribution, SaveUnderANameThenReadItBackInTheHistory)
{
    TfmDistribution dlg;
    // The flag picks the index file. The history window below needs the same one to find this
    // entry.
    dlg.Setflag(QStringLiteral("d"));
    dlg.loadMatchName2({QStringLiteral("7"), QStringLiteral("8")}, {QStringLiteral("甲 VS 乙"), QStringLiteral("丙 VS 丁")});
    dlg.Load(kEight, 2);
    ui->answerDialog([](QDialog* d) {
        // The name dialog is built inside btnsaveClick, so its widgets can only be reached by
        // object name.
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("adved1"));
        edit->setText(QStringLiteral("12.5"));
        d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
        return d->result();
    });
    const QString path = dlg.btnsaveClick();
    ASSERT_FALSE(path.isEmpty());

    // UTF-16 with a byte-order mark, header with line breaks as tab and character 8.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark and counts in units of two bytes.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // Columns and rows come first, then one "cw" line per column with its width.
    EXPECT_TRUE(text.startsWith(QStringLiteral("5,4\r\ncw 0,72\r\ncw 1,172\r\n")));
    // Each cell is a line of column, row and text. A real line break inside a text would split its
    // line, hence the replacement characters.
    EXPECT_TRUE(text.contains(QStringLiteral("0,0,\t") + QChar(8) + QStringLiteral("场次号码\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("2,2,5[62.50%]\r\n")));

    const QStringList index = ReadDisIndex(QStringLiteral("d"));
    ASSERT_EQ(index.size(), 1);
    // An index line holds the date, the name and the file's path, separated by commas.
    EXPECT_EQ(index[0], QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(",12.5,") + path);

    TfmHisDistribution his;
    his.Setflag(QStringLiteral("d"));
    his.LoadList();
    ASSERT_EQ(his.advstrngrd1->rowCount(), 1);
    EXPECT_EQ(his.advstrngrd1->item(0, 1)->text(), QStringLiteral("12.5"));
    // LoadList also opens the first entry: the second grid is filled without a row being clicked.
    EXPECT_EQ(DisCell(his.advstrngrd2, 2, 2), QStringLiteral("5[62.50%]"));
    EXPECT_EQ(DisCell(his.advstrngrd2, 1, 3), QStringLiteral("丙 VS 丁"));
    EXPECT_TRUE(his.ShowMap());
    EXPECT_EQ(his.spSkinButton1->text(), QStringLiteral("数字显示"));
    his.show();
    his.grab().save(QDir::temp().filePath("vx_distribution_history.png"));
    QFile::remove(path);
}

TEST_F(Distribution, EmptyNameWarnsAndSavesNothing)
{
    TfmDistribution dlg;
    dlg.Setflag(QStringLiteral("d"));
    dlg.Load(kEight, 2);
    // The answers are used in order, so the one for the name dialog must be queued before the one
    // for the warning.
    ui->answerClick(QStringLiteral("btnok"));   // the name dialog, name left empty
    ui->answerDialog(mrOk);                     // the warning
    EXPECT_TRUE(dlg.btnsaveClick().isEmpty());
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains(QStringLiteral("请输入保存名称！")));
    EXPECT_FALSE(QFile::exists(DisIndexFileName(QStringLiteral("d"))));
}

TEST_F(Distribution, HistoryWithMissingFilesDeletionAndClearing)
{
    // Written in GBK as the program writes it; the lines after an empty one are not listed.
    QFile idx(DisIndexFileName(QStringLiteral("j")));
    ASSERT_TRUE(idx.open(QIODevice::WriteOnly));
    // Lines are split at commas and may be short. "nocomma" fills only the date column, and in the
    // third line the path lands in the name column. The empty line ends the list, so "later" is
    // not shown.
    idx.write(ToAnsi(QStringLiteral("2026-01-01,旧的,/nonexistent/x.txt\r\nnocomma\r\n2026-01-03,/nonexistent/y.txt\r\n\r\nlater\r\n")));
    idx.close();

    TfmHisDistribution his;
    his.Setflag(QStringLiteral("j"));
    his.LoadList();
    ASSERT_EQ(his.advstrngrd1->rowCount(), 3);
    EXPECT_EQ(his.advstrngrd1->item(0, 1)->text(), QStringLiteral("旧的"));
    EXPECT_EQ(his.advstrngrd1->item(1, 0)->text(), QStringLiteral("nocomma"));
    EXPECT_EQ(his.advstrngrd1->item(2, 1)->text(), QStringLiteral("/nonexistent/y.txt"));
    // The first file is gone: an empty grid.
    EXPECT_EQ(his.advstrngrd2->rowCount(), 2);
    EXPECT_TRUE(DisCell(his.advstrngrd2, 2, 1).isEmpty());

    his.advstrngrd1->setCurrentCell(1, 0);
    his.DeleteSelected();
    ASSERT_EQ(his.advstrngrd1->rowCount(), 2);
    EXPECT_EQ(his.advstrngrd1->item(1, 0)->text(), QStringLiteral("2026-01-03"));
    // Reads the index file again: the deletion has to reach the disk and not just the grid.
    EXPECT_EQ(ReadDisIndex(QStringLiteral("j")).size(), 2);

    his.ClearAll();
    EXPECT_EQ(his.advstrngrd1->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(DisIndexFileName(QStringLiteral("j"))));
    his.ClearAll();   // without an index file: nothing happens
    EXPECT_EQ(his.advstrngrd1->rowCount(), 0);
}

}   // namespace
