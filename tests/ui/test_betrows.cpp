// The jingcai bet row's tiles, the choose-9 match row's banker box, the 14-column choose-9 code
// rows and the choose-9 parameter row (counts, edits, its JSON object).
#include "ui/rows/uBetRows.h"
#include "Shot.h"

#include "ui/kit/SkinKit.h"
#include "base/wire/WireJson.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {


// Each test gets a fresh host widget and reset application variables, while the skin is applied
// once for the whole suite. Rows created with host as their parent are deleted with it, so the
// tests do not delete them.
class BetRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }
    void SetUp() override
    {
        ResetAppVars();
        host = new QWidget;
        host->resize(560, 120);
    }
    void TearDown() override
    {
        delete host;
        // The match list is global and outlives the host, so it is emptied here to keep one test's
        // rows out of the next.
        MatchGrdList.Clear();
        ResetAppVars();
    }
    QWidget* host = nullptr;
};

} // namespace

// Clicks each tile and compares the sender and index in the signal with a table, checking too that
// the picture stays as it was. What a click means is therefore left to whoever receives the
// signal.
TEST_F(BetRowsTest, BetRowTilesReportTheirIndexAndChangeNothing)
{
    auto* row = new TJcBetRowGrd(host);
    row->resize(416, 46);
    row->lblxuhao->setText("周三001");
    row->lblhost->setText("青山竞技");
    row->lblaway->setText("白河联队");
    row->lblrq->setText("-1");
    row->imsp3->setImageIndex(3);
    row->imrqsp0->setImageIndex(0);
    for (QWidget* w : {static_cast<QWidget*>(row->lblxuhao), static_cast<QWidget*>(row->lblhost),
                       static_cast<QWidget*>(row->lblaway), static_cast<QWidget*>(row->imsp3),
                       static_cast<QWidget*>(row->imsp1), static_cast<QWidget*>(row->imsp0),
                       static_cast<QWidget*>(row->imdan), static_cast<QWidget*>(row->imdel)})
        w->move(w->x(), 14);
    QSignalSpy clicks(row, &TJcBetRowGrd::onspclick);
    // The second group of outcomes reports its digit plus 4: 3, 1 and 0 become 7, 5 and 4.
    const std::pair<TPngView*, int> tiles[] = {{row->imsp3, 3},   {row->imsp1, 1},   {row->imsp0, 0},
                                               {row->imrqsp3, 7}, {row->imrqsp1, 5}, {row->imrqsp0, 4},
                                               {row->imdan, 8},   {row->imdel, 2}};
    for (const auto& [tile, index] : tiles) {
        const int image = tile->imageIndex();
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_FALSE(clicks.isEmpty());
        // Takes only the newest signal. If a tile reported twice, the earlier one would stay in
        // the spy and fail the isEmpty check at the end.
        const QList<QVariant> last = clicks.takeLast();
        EXPECT_EQ(last[0].value<QObject*>(), tile);
        EXPECT_EQ(last[1].toInt(), index) << tile->objectName().toStdString();
        EXPECT_EQ(tile->imageIndex(), image) << "the row changes no picture itself";
    }
    EXPECT_EQ(row->imdan->imageIndex(), 2);
    row->imrqsp1->setEnabled(false);
    QTest::mouseClick(row->imrqsp1, Qt::LeftButton);
    QTest::mouseClick(row->lblhost, Qt::LeftButton);
    EXPECT_TRUE(clicks.isEmpty()) << "disabled tiles and labels report nothing";
    host->show();
    Shot(host, "jcbetrow");
}

// Follows the links between the banker box, the all box and the three outcome boxes. The order of
// the signals is part of what is checked, and boxes ticked by the row itself are not all reported:
// ticking the banker on an empty row names the all box and the banker, but not the three outcomes.
TEST_F(BetRowsTest, ChooseNineBankerBox)
{
    auto* row = TDetailRowGrd::Create<TR9DetailRowGrd>(host);
    QSignalSpy checks(row, &TDetailRowGrd::OnCheckClick);
    // Returns the senders since the last call, oldest first, and empties the spy, so each
    // expectation covers just the clicks before it.
    auto senders = [&checks] {
        std::vector<QObject*> out;
        for (const auto& args : checks)
            out.push_back(args[0].value<QObject*>());
        checks.clear();
        return out;
    };

    // Ticking the banker on an empty row picks 3, 1 and 0.
    row->rbdan->click();
    EXPECT_EQ(row->sort310value(), "310");
    EXPECT_TRUE(row->rball->isChecked());
    EXPECT_EQ(senders(), (std::vector<QObject*>{row->rball, row->rbdan}));

    // Unticking the outcomes one by one: the last one takes the banker with it.
    row->rbsp3->click();
    row->rbsp1->click();
    EXPECT_TRUE(row->rbdan->isChecked());
    EXPECT_EQ(senders(), (std::vector<QObject*>{row->rbsp3, row->rbsp1}));
    row->rbsp0->click();
    EXPECT_FALSE(row->rbdan->isChecked());
    EXPECT_EQ(row->sort310value(), "");
    EXPECT_EQ(senders(), (std::vector<QObject*>{row->rbsp0, row->rbdan}));

    // With a pick the banker box only reports; unticking the all box drops the banker.
    row->rbsp1->click();
    row->rbdan->click();
    EXPECT_EQ(row->sort310value(), "1");
    // Called only to drop the signals of the two clicks above, so that the next list starts with
    // the all box.
    senders();
    row->rball->click();   // ticks all
    row->rball->click();   // unticks all
    EXPECT_FALSE(row->rbdan->isChecked());
    EXPECT_EQ(senders(), (std::vector<QObject*>{row->rball, row->rball, row->rbdan}));

    // The rearranged line: the handicap column gone, the score shown.
    EXPECT_TRUE(row->lblrq->isHidden());
    EXPECT_FALSE(row->lblscore->isHidden());
    EXPECT_TRUE(row->lblyxz->isHidden());
    row->lblxuhao->setText("1");
    row->lblhost->setText("青山");
    row->lblaway->setText("白河");
    row->lblscore->setText("2:1");
    for (int d : {3, 1, 0})
        row->BoxOf(d)->setText("2.10");
    row->rbsp3->click();
    host->show();
    Shot(host, "r9detailrow");
}

TEST_F(BetRowsTest, ChooseNineCodeRowsHaveFourteenColumns)
{
    auto* title = new TR9CodeTitleGrd(host);
    auto* row = new TR9CodeRowGrd(host);
    row->move(0, 61);
    // An ASSERT, because the lines after it index column 13 and must not run on a shorter list.
    ASSERT_EQ(title->lstcodelabel.size(), 14);
    EXPECT_EQ(title->lstcodelabel[13]->Col, 0);
    EXPECT_EQ(title->lstcodelabel[13]->objectName(), "codelbl13");
    EXPECT_TRUE(title->lblbonus->isHidden());
    ASSERT_EQ(row->lstcodelabel.size(), 14);
    EXPECT_TRUE(row->lblbonus->isHidden());

    row->Setid(1);
    // Fourteen characters, one for each column: index 12 is "0" and index 13 is "X", which shows
    // that a character other than a digit or "#" is displayed as it stands.
    row->Setstrcode("3103#1#0#31#0X");
    EXPECT_EQ(row->lstcodelabel[12]->text(), "0");
    EXPECT_EQ(row->lstcodelabel[13]->text(), "X");
    QTest::mousePress(row->lstcodelabel[13], Qt::LeftButton);
    EXPECT_TRUE(row->selected());
    host->show();
    Shot(host, "r9coderow");
}

// Checks how the parameter row multiplies its two counts and how it goes to JSON and back. The row
// needs no parent or window here, since values are set through its setters and not typed.
TEST_F(BetRowsTest, ParameterRowCountsAndObject)
{
    TR9ParamRowGrd row(nullptr);
    QSignalSpy changes(&row, &TR9ParamRowGrd::OnChange);
    row.Setzgjj("100-5000");
    row.Setflttype(0);
    row.Setzhu(0);
    row.Setmulti(0);
    // Both counts are 0 but enter the product as 1 each, so the result is 1 and not 0.
    EXPECT_EQ(row.subcount(), 1);
    EXPECT_EQ(row.lblbonusfw->text(), "奖金100-5000");
    EXPECT_EQ(row.lblfiltertype->text(), "中奖优先");
    EXPECT_EQ(changes.count(), 2) << "each edit written raises its change";

    row.Setflttype(2);
    row.Setzhu(20);
    row.Setmulti(3);
    EXPECT_EQ(row.lblfiltertype->text(), "奖金优先");
    EXPECT_EQ(row.subcount(), 60);
    // Compared as text, so the order of the keys is fixed along with their names and values.
    EXPECT_EQ(WriteJson(row.paramcfg()), R"({"bo":"100-5000","ct":2,"nu":20,"mu":3})");

    TR9ParamRowGrd copy(nullptr);
    copy.Setparamcfg(row.paramcfg());
    EXPECT_EQ(copy.paramcfg(), row.paramcfg());
    EXPECT_EQ(copy.subcount(), 60);

    copy.Setparamcfg(Json());   // no object: nothing changes
    copy.Setparamcfg(Json::array());
    EXPECT_EQ(copy.zhu(), 20);
    // An object replaces all four values, unlike the null and the array above: the bonus range and
    // type set earlier are lost, and the missing multiple reads 0 but counts as 1, giving 5.
    copy.Setparamcfg(Json{{"nu", 5}});   // missing keys read as empty or 0
    EXPECT_EQ(copy.zgjj(), "");
    EXPECT_EQ(copy.flttype(), 0);
    EXPECT_EQ(copy.zhu(), 5);
    EXPECT_EQ(copy.multi(), 0);
    EXPECT_EQ(copy.subcount(), 5);

    // Counts far beyond any field are held, never wrapped; the product is 64-bit.
    copy.Setparamcfg(Json{{"nu", 1e15}, {"mu", 3000000000LL}});
    // Both inputs exceed 2,147,483,647. The product of two such limits is about 4.6e18, which
    // still fits in 64 signed bits.
    EXPECT_EQ(copy.zhu(), INT_MAX);
    EXPECT_EQ(copy.multi(), INT_MAX);
    EXPECT_EQ(copy.subcount(), int64_t(INT_MAX) * INT_MAX);
}

// Types into the two edits as a user would, so it depends on keyboard focus: values change with
// each key, while the text is tidied only when an edit loses focus.
TEST_F(BetRowsTest, ParameterRowEdits)
{
    auto* row = new TR9ParamRowGrd(host);
    host->show();
    QApplication::setActiveWindow(host);
    // Without an active window the setFocus calls below would not move the focus, and the checks
    // on leaving an edit would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host));
    row->Setzhu(20);
    row->Setmulti(3);
    // Created after the two setters so that their changes are not counted.
    QSignalSpy changes(row, &TR9ParamRowGrd::OnChange);

    // The notes edit: below 2 counts 1; the multiple edit keeps what it reads.
    row->edzhushu->setFocus();
    // With everything selected, the typed "0" replaces "20" instead of being added to it. The
    // notes count then reads 1, and with the multiple of 3 the product is 3.
    row->edzhushu->selectAll();
    QTest::keyClicks(row->edzhushu, "0");
    EXPECT_EQ(row->zhu(), 1);
    EXPECT_EQ(row->subcount(), 3);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QObject*>(), row->edzhushu);
    QTest::keyClicks(row->edzhushu, "7");   // "07"
    EXPECT_EQ(row->zhu(), 7);

    row->edmulti->setFocus();
    EXPECT_EQ(row->edzhushu->text(), "7") << "the notes edit is rewritten when left";
    row->edmulti->selectAll();
    QTest::keyClick(row->edmulti, Qt::Key_Backspace);
    // An empty multiple reads as 1, but a typed "0" reads as 0 and only the product treats it as
    // 1: 7 notes still give 7.
    EXPECT_EQ(row->multi(), 1);
    QTest::keyClicks(row->edmulti, "0");
    EXPECT_EQ(row->multi(), 0);
    EXPECT_EQ(row->subcount(), 7) << "a multiple below 2 counts 1";
    QTest::keyClick(row->edmulti, Qt::Key_Backspace);
    EXPECT_EQ(row->edmulti->text(), "");
    row->edzhushu->setFocus();
    EXPECT_EQ(row->edmulti->text(), "1") << "the emptied multiple shows 1 when left";
    EXPECT_EQ(row->multi(), 1);

    // Letters, whichever way they come, are refused.
    row->edzhushu->selectAll();
    QTest::keyClicks(row->edzhushu, "a9b");
    EXPECT_EQ(row->edzhushu->text(), "9");
    QApplication::clipboard()->setText("12x");
    row->edzhushu->paste();
    // The paste is refused as a whole; its digits "12" are not kept.
    EXPECT_EQ(row->edzhushu->text(), "9");
    // A number too long for the field is held at the largest, not wrapped.
    row->edzhushu->setProgramText("99999999999999999999");
    // The twenty digits exceed even a 64-bit integer, so the limit must hold while the text is
    // being read, not just when the result is narrowed to int.
    EXPECT_EQ(row->zhu(), INT_MAX);

    QSignalSpy dels(row, &TR9ParamRowGrd::OnDelClick);
    QTest::mouseClick(row->imdel, Qt::LeftButton);
    ASSERT_EQ(dels.count(), 1);
    EXPECT_EQ(dels[0][0].value<QObject*>(), row->imdel);
    row->Setzgjj("100-5000");
    row->Setflttype(1);
    Shot(host, "r9paramrow");
}
