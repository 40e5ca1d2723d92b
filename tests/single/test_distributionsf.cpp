// The win/lose pick distribution windows: two outcome columns in numbers and bars, and the
// history index they share with the win/draw/lose windows.
#include "TestSupport.h"

#include "lottery/uCodeDis.h"
#include "single/frmDistributionSf.h"
#include "single/frmHisDistributionsf.h"
#include "ui/codes/frmHisDistribution.h"
#include "ui/kit/UiServices.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// 200 codes: match 1 carries 3 in 150 and 0 in 50; match 2 carries 3 in 75, 0 in 75 and is left
// out of 50.
std::vector<TCode> TwoHundred()
{
    std::vector<TCode> codes;
    for (int i = 0; i < 200; ++i)
        codes.push_back(TestSupport::CodeOf(i < 150 ? (i % 2 ? "33" : "30") : "0#"));
    return codes;
}

// Where the bars of a row lie in a grab of the grid's viewport.
struct BarRow {
    QImage img;
    int left, width, y;
    QColor at(double share) const { return img.pixelColor(left + int(width * share), y); }
};

BarRow GrabBars(QTableWidget* g, int row)
{
    const int last = g->columnCount() - 1;
    const int left = g->columnViewportPosition(2) + 1;
    return {g->viewport()->grab().toImage(), left, g->columnViewportPosition(last) + g->columnWidth(last) - 1 - left,
            g->rowViewportPosition(row) + 12};
}

class DistributionSf : public ::testing::Test {
protected:
    void SetUp() override { ClearDisIndex(QStringLiteral("d")); }
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    // Saves the window's distribution under a name through the name dialog; the file's path.
    QString Save(TfmDistribution& dlg, const QString& name)
    {
        ui->answerDialog([name](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("adved1"))->setText(name);
            d->findChild<QAbstractButton*>(QStringLiteral("btnok"))->click();
            return d->result();
        });
        return dlg.btnsaveClick();
    }

    ScopedScriptedUi ui;
};

TEST_F(DistributionSf, TwoOutcomesAsNumbersAndAsBars)
{
    TfmDistributionSf dlg;
    dlg.loadMatchName2({QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("甲 VS 乙"), QStringLiteral("丙 VS 丁")});
    const std::vector<TCode> codes = TwoHundred();
    dlg.Load(codes, 2);
    QTableWidget* g = dlg.AdvStringGrid1;
    ASSERT_EQ(g->columnCount(), 4);
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(DisCell(g, 2, 1), QStringLiteral("3"));
    EXPECT_EQ(DisCell(g, 3, 1), QStringLiteral("0"));
    EXPECT_EQ(DisCell(g, 2, 2), QStringLiteral("150[75.00%]"));
    EXPECT_EQ(DisCell(g, 3, 2), QStringLiteral("50[25.00%]"));
    EXPECT_EQ(DisCell(g, 2, 3), QStringLiteral("75[37.50%]"));
    EXPECT_EQ(DisCell(g, 3, 3), QStringLiteral("75[37.50%]"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("号码分布"));

    // Rows and 72 pixels high; the legends 30 above the bottom, "0:" 100 right of "3:".
    EXPECT_EQ(dlg.height(), 4 * 24 + 72);
    ASSERT_NE(dlg.lbl3, nullptr);
    ASSERT_NE(dlg.lbl0, nullptr);
    EXPECT_EQ(dlg.lbl1, nullptr);
    EXPECT_EQ(dlg.lbl0->x() - dlg.lbl3->x(), 100);
    EXPECT_EQ(dlg.lbl3->y(), dlg.clientSize().height() - 30);

    // Bars first: blue over three quarters of the area, then red; the legend shown.
    dlg.show();
    EXPECT_TRUE(dlg.ShowMap());
    EXPECT_TRUE(dlg.img01->isVisible());
    EXPECT_TRUE(dlg.img03->isVisible());
    EXPECT_FALSE(dlg.lbltext->isVisible());
    const BarRow bars = GrabBars(g, 2);
    EXPECT_EQ(bars.width, 298);
    EXPECT_EQ(bars.at(0.02), kBlue);
    EXPECT_EQ(bars.at(0.74), kBlue);
    EXPECT_EQ(bars.at(0.76), kRed);
    EXPECT_EQ(bars.at(0.98), kRed);
    // 298 x 0.25 = 74.5 pixels of red: rounded to even, the bars fill the area and the frame
    // closes on its last pixel.
    EXPECT_EQ(bars.img.pixelColor(bars.left + 223, bars.y), kBlue);
    EXPECT_EQ(bars.img.pixelColor(bars.left + 224, bars.y), kRed);
    EXPECT_EQ(bars.img.pixelColor(bars.left + 297, bars.y), QColor(Qt::black));
    const BarRow second = GrabBars(g, 3);
    EXPECT_EQ(second.at(0.30), kBlue);
    EXPECT_EQ(second.at(0.45), kRed);
    EXPECT_EQ(second.at(0.90), QColor(Qt::white));   // the codes without match 2

    dlg.btn1->click();
    EXPECT_FALSE(dlg.ShowMap());
    EXPECT_EQ(dlg.btn1->text(), QStringLiteral("图形显示"));
    EXPECT_TRUE(dlg.lbltext->isVisible());
    EXPECT_EQ(dlg.lbltext->text(), QStringLiteral("选择场次30的分布数及比例"));
    EXPECT_FALSE(dlg.lbl3->isVisible());
    dlg.btn1->click();
    EXPECT_EQ(dlg.btn1->text(), QStringLiteral("数字显示"));

    // An empty list changes nothing.
    dlg.Load({}, 2);
    EXPECT_EQ(DisCell(g, 2, 2), QStringLiteral("150[75.00%]"));
}

// Both forms write to the index "d_disbtn": each history window lists and draws the files of
// the other with the outcome columns they were saved with.
TEST_F(DistributionSf, SharedIndexShowsEachFileWithItsOwnColumns)
{
    const std::vector<TCode> codes = TwoHundred();
    TfmDistributionSf sf;
    sf.Setflag(QStringLiteral("d"));
    sf.loadMatchName2({QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("甲 VS 乙"), QStringLiteral("丙 VS 丁")});
    sf.Load(codes, 2);
    const QString sfFile = Save(sf, QStringLiteral("1"));
    ASSERT_FALSE(sfFile.isEmpty());

    // Match 1: 3 in half the codes, 1 in a quarter, 0 in a quarter.
    const std::vector<TCode> three = TestSupport::CodesOf({"3", "3", "1", "0"});
    TfmDistribution spf;
    spf.Setflag(QStringLiteral("d"));
    spf.loadMatchName2({QStringLiteral("5")}, {QStringLiteral("戊 VS 己")});
    spf.Load(three, 1);
    const QString spfFile = Save(spf, QStringLiteral("2"));
    ASSERT_FALSE(spfFile.isEmpty());

    struct Check {
        const char* name;
        std::function<TfmHisDistribution*()> make;
    };
    const Check windows[] = {
        {"win/draw/lose history", [] { return new TfmHisDistribution; }},
        {"win/lose history", [] { return new TfmHisDistributionsf; }},
    };
    for (const Check& w : windows) {
        SCOPED_TRACE(w.name);
        std::unique_ptr<TfmHisDistribution> his(w.make());
        his->Setflag(QStringLiteral("d"));
        his->show();
        ASSERT_EQ(his->advstrngrd1->rowCount(), 2);
        QTableWidget* g = his->advstrngrd2;

        // The first row (the win/lose file) is opened on show.
        ASSERT_EQ(g->columnCount(), 4);
        EXPECT_EQ(DisCell(g, 3, 1), QStringLiteral("0"));
        EXPECT_EQ(DisCell(g, 3, 2), QStringLiteral("50[25.00%]"));
        EXPECT_EQ(DisCell(g, 1, 0), QStringLiteral("\n场次"));
        EXPECT_EQ(his->FDelegate->Columns().digits(), QStringLiteral("30"));
        EXPECT_EQ(his->spSkinButton1->text(), QStringLiteral("数字显示"));
        BarRow bars = GrabBars(g, 2);
        EXPECT_EQ(bars.at(0.5), kBlue);
        EXPECT_EQ(bars.at(0.9), kRed);   // a "0" share, never drawn as a draw

        his->advstrngrd1->setCurrentCell(1, 0);
        emit his->advstrngrd1->cellClicked(1, 0);
        ASSERT_EQ(g->columnCount(), 5);
        EXPECT_EQ(DisCell(g, 3, 1), QStringLiteral("1"));
        EXPECT_EQ(DisCell(g, 2, 2), QStringLiteral("2[50.00%]"));
        EXPECT_EQ(his->FDelegate->Columns().digits(), QStringLiteral("310"));
        bars = GrabBars(g, 2);
        EXPECT_EQ(bars.at(0.3), kBlue);
        EXPECT_EQ(bars.at(0.6), kYellow);
        EXPECT_EQ(bars.at(0.9), kRed);
    }
    QFile::remove(sfFile);
    QFile::remove(spfFile);
}

TEST_F(DistributionSf, HistoryOfTheWindowAndClearing)
{
    TfmDistributionSf dlg;
    dlg.Setflag(QStringLiteral("d"));
    dlg.loadMatchName2({QStringLiteral("1")}, {QStringLiteral("甲 VS 乙")});
    const std::vector<TCode> codes = TwoHundred();
    dlg.Load(codes, 1);
    const QString file = Save(dlg, QStringLiteral("3"));
    ASSERT_FALSE(file.isEmpty());

    // "查看历史" opens the win/lose history of the same tag; "清空" there drops the index.
    ui->answerDialog([](QDialog* d) {
        auto* his = qobject_cast<TfmHisDistributionsf*>(d);
        EXPECT_NE(his, nullptr);
        if (!his)
            return int(mrCancel);
        EXPECT_EQ(his->windowTitle(), QStringLiteral("查看历史号码分布"));
        EXPECT_EQ(his->flag(), QStringLiteral("d"));
        EXPECT_EQ(his->advstrngrd1->rowCount(), 1);
        EXPECT_EQ(his->advstrngrd1->item(0, 1)->text(), QStringLiteral("3"));
        his->findChild<QAction*>(QStringLiteral("actclear"))->trigger();
        EXPECT_EQ(his->advstrngrd1->rowCount(), 0);
        return int(mrCancel);
    });
    dlg.btnloadhisClick();

    int listed = -1;
    ui->answerDialog([&listed](QDialog* d) {
        listed = qobject_cast<TfmHisDistribution*>(d)->advstrngrd1->rowCount();
        return int(mrCancel);
    });
    dlg.btnloadhisClick();
    EXPECT_EQ(listed, 0);
    EXPECT_TRUE(QFile::exists(file));
    QFile::remove(file);
}

} // namespace
