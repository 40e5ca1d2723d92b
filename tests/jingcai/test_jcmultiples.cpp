// The jingcai page's multiple optimisation in the real main window against the local service:
// the title's two "设置" dialogs, the planned amount spread by the filter frame's choices, and
// the system recommendation for the amount with the backup it keeps of the codes before it.
#include "JcCodeList.h"

#include "jingcai/frmJcMultiSet.h"
#include "lottery/uJcMultiples.h"
#include "ui/kit/frmMessageBox.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

using namespace JcCodeList;

class JcMultiplesTest : public JcCodeListTest {
protected:
    std::vector<int32_t> multiples() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < p->CurCode.Count(); ++i)
            out.push_back(p->CurCode.MultipleAt(i));
        return out;
    }
    std::vector<double> prizes() const
    {
        std::vector<double> out;
        for (int32_t i = 0; i < p->CurCode.Count(); ++i)
            out.push_back(p->CurCode.Bonus(i));
        return out;
    }
    // The planned amount written without running the choices.
    void setAmount(int value)
    {
        const QSignalBlocker quiet(f->spnedt1);
        f->spnedt1->setValue(value);
    }
    // Answers the next "设置" dialog: checks its preset, enters value, "确定".
    void answerSet(bool prize, int preset, int value)
    {
        ui->answerDialog([=](QDialog* d) {
            auto* dlg = dynamic_cast<TfmJcMultiSet*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            EXPECT_EQ(dynamic_cast<TfmJcBonusSet*>(d) != nullptr, prize);
            EXPECT_EQ(dlg->Value(), preset);
            dlg->SetValue(value);
            dlg->btnok->click();
            return dlg->result();
        });
    }
};

TEST_F(JcMultiplesTest, TitleButtonsSetEveryMultipleOrALeastPrize)
{
    // Without codes nothing is asked.
    p->GrdCodeTitle->btnmultset->click();
    p->GrdCodeTitle->btnbonusset->click();
    EXPECT_TRUE(ui->asked().empty());

    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 3));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, CodeText(3, 12)));
    f->ck2->setChecked(true);
    answerSet(false, 1, 5);
    p->GrdCodeTitle->btnmultset->click();
    EXPECT_EQ(multiples(), std::vector<int32_t>(12, 5));
    EXPECT_EQ(p->FMultivaluem, 0);
    EXPECT_EQ(p->FMultivalueo, 5);
    EXPECT_EQ(f->grpmulti->checkedButton(), nullptr);
    EXPECT_EQ(p->lstCodeRow[0]->edmulti->text(), QStringLiteral("5"));

    answerSet(true, 400, 400);
    p->GrdCodeTitle->btnbonusset->click();
    const std::vector<double> b = prizes();
    for (size_t i = 0; i < b.size(); ++i) {
        ASSERT_GT(b[i], 0);
        // The least multiple that pays 400.
        const int32_t m = p->CurCode.MultipleAt(int32_t(i));
        EXPECT_GE(m * b[i], 400 - 1e-6) << b[i];
        EXPECT_TRUE(m == 1 || (m - 1) * b[i] < 400) << b[i];
    }
    EXPECT_EQ(p->FMultivaluem, 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcMultiplesTest, ChoicesSpreadThePlannedAmount)
{
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 3));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, CodeText(3, 5)));
    // A click into the amount with no choice ticks "平均设置倍数": 401 is used as 400.
    setAmount(401);
    QTest::mouseClick(f->spnedt1->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_TRUE(f->ck1->isChecked());
    EXPECT_EQ(multiples(), std::vector<int32_t>(5, 40));
    EXPECT_EQ(p->FMultivaluem, 3);
    EXPECT_EQ(p->FMultivalueo, 400);

    // Changing the amount spreads it again: 26 yuan over 5 codes.
    f->spnedt1->setValue(26);
    EXPECT_EQ(multiples(), (std::vector<int32_t>{3, 3, 3, 2, 2}));
    EXPECT_TRUE(f->lblamount->text().contains(QStringLiteral("<B>26</B>")));

    // By prize: the amount met as the shared rule meets it; 9 yuan for 5 codes changes nothing.
    setAmount(100);
    f->ck2->click();
    std::vector<int32_t> expected(5, 1);
    const std::vector<double> b = prizes();
    JcMultiples::SpreadByPrize(expected, b, 100);
    EXPECT_EQ(multiples(), expected);
    setAmount(9);
    f->ck2->click();
    EXPECT_EQ(multiples(), expected);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcMultiplesTest, RecommendationKeepsTheCodesBeforeIt)
{
    // Mixed play: the matches of a one-goal handicap, which the demo odds recommend.
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 3, 0, false, true));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, CodeText(3, 5, QStringLiteral("310"), [](int k) { return k + 1; })));
    const QString before = p->CurCode.Text();
    const std::vector<double> beforePrizes = prizes();

    // "按收益设置倍数": the recommended tickets for 40 yuan take the place of the codes.
    setAmount(40);
    f->ck3->click();
    ASSERT_TRUE(p->HasBackUp);
    ASSERT_NE(p->CurCode.Text(), before);
    ASSERT_GT(p->CurCode.Count(), 0);
    for (const QString& code : Lines(p->CurCode))
        EXPECT_EQ(code.count(u'#'), 1) << code.toStdString();   // two of three matches
    EXPECT_EQ(p->FMultivaluem, 4);
    // "处理后" no more than the bets of the selection.
    EXPECT_EQ(f->edtafter2->text(), QString::number(std::min(p->CurCode.Count(), f->edtbefore2->text().toInt())));

    // "平均设置倍数" brings the codes and prizes back, then spreads the amount over them.
    f->ck1->click();
    EXPECT_FALSE(p->HasBackUp);
    EXPECT_EQ(Lines(p->CurCode), QStringList({"333", "331", "330", "313", "311"}));
    EXPECT_EQ(prizes(), beforePrizes);
    EXPECT_EQ(multiples(), std::vector<int32_t>(5, 4));

    // Two recommendation runs: the backup holds the first one.
    p->CurCode.Clear();
    ASSERT_TRUE(p->CurCode.SetText(before));
    p->calcutecodebonus();
    f->ck3->click();
    const QString first = p->CurCode.Text();
    f->spnedt1->setValue(80);   // with "按收益设置倍数" ticked: recommended again
    EXPECT_NE(p->CurCode.Text(), first);
    p->RestoreBackupCodes();
    EXPECT_EQ(p->CurCode.Text(), first);
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
