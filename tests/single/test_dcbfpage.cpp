// The single-match correct-score page in the real main window against the local service: the
// pass boxes following the number of matches, the score expression and its count, the 13th
// match refused, the page's count limits, the score machine pick, the smart filter's score code
// rows, both purchase texts, the purchase choices forgotten with the page and the replay check
// on score results.
#include "DcPageFixture.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"
#include "single/fraDcBf.h"
#include "single/frmMachineMatchDcbf.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPagePlans.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/rows/uScoreRows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

class DcBfPageTest : public DcBfPageFixture {
protected:
    // The page with at least atLeast rows that take picks (the interval reminder silenced).
    TfaDcBf* openPickable(int atLeast)
    {
        TfaDcBf* p = open();
        if (!p)
            return nullptr;
        p->SetBanIntervalRemind(true);
        for (TScoreDetailRowGrd* row : p->ScoreRows())
            if (row->rball->isEnabled())
                rows << row;
        EXPECT_GE(rows.size(), atLeast);
        return rows.size() >= atLeast ? p : nullptr;
    }
    static SkinCheckBox* scoreBox(TScoreDetailRowGrd* row, const QString& code)
    {
        row->FillScoreBoard();
        const auto& outcomes = ScoreOutcomes();
        for (int k = 0; k < 25; ++k)
            if (outcomes[size_t(k)].code == code)
                return row->ScoreBox(k);
        return nullptr;
    }
    // Whether a row offers every score of codes.
    static bool offers(TScoreDetailRowGrd* row, const QStringList& codes)
    {
        return std::all_of(codes.begin(), codes.end(), [row](const QString& c) {
            SkinCheckBox* b = scoreBox(row, c);
            return b && b->isEnabled();
        });
    }
    // Clicks the boxes of codes in that order.
    static void pick(TScoreDetailRowGrd* row, const QStringList& codes)
    {
        for (const QString& c : codes)
            scoreBox(row, c)->click();
    }
    static QList<int> enabledPasses(const TfaDcBf* p)
    {
        QList<int> out;
        for (QRadioButton* r : p->fdcspfltr1->PassBoxes)
            if (r->isEnabled())
                out << r->property("Tag").toInt();
        return out;
    }
    QString status() const { return win->pnlstatus->text(); }

    QList<TScoreDetailRowGrd*> rows;
};

// One match: no pass box, "处理前" 0. Two: "2串1". Three: "3串1" enabled and checked. After the
// user chose "2串1", every change of the number of matches checks "3串1" again.
TEST_F(DcBfPageTest, PassBoxesFollowTheNumberOfMatches)
{
    TfaDcBf* p = openPickable(4);
    ASSERT_NE(p, nullptr);
    TfaDcFilterFrame* f = p->fdcspfltr1;
    ASSERT_EQ(f->PassBoxes.size(), 2);
    EXPECT_EQ(f->PassBox(2)->text(), QStringLiteral("2串1"));
    EXPECT_EQ(f->PassBox(3)->text(), QStringLiteral("3串1"));
    EXPECT_EQ(f->rbwin, nullptr);

    rows[0]->rball->click();
    EXPECT_EQ(p->CurrentSel, 1);
    EXPECT_TRUE(enabledPasses(p).isEmpty());
    EXPECT_EQ(f->edtbefore->text(), QStringLiteral("0"));
    EXPECT_EQ(status(), QStringLiteral("已选1场"));

    rows[1]->rball->click();
    EXPECT_EQ(enabledPasses(p), (QList<int>{2}));
    EXPECT_EQ(p->GetChipMode(), 2);

    rows[2]->rball->click();
    EXPECT_EQ(enabledPasses(p), (QList<int>{2, 3}));
    EXPECT_EQ(p->GetChipMode(), 3);

    f->PassBox(2)->click();
    EXPECT_EQ(p->GetChipMode(), 2);
    rows[3]->rball->click();
    EXPECT_EQ(p->GetChipMode(), 3);
    f->PassBox(2)->click();
    rows[3]->rball->click();   // off again: three
    EXPECT_EQ(p->GetChipMode(), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

// What the page offers: the code rows' menu shows the operations the page has, the commands it
// lacks take no key, the column titles stand over the score rows' columns, and the filter frame
// has no syndicate, distribution or follow-up filter button.
TEST_F(DcBfPageTest, CommandsMenuAndTitlesOfThePage)
{
    TfaDcBf* p = open();
    ASSERT_NE(p, nullptr);
    QStringList menu;
    for (QAction* a : p->sknpmn3->actions())
        if (a->isVisible())
            menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("删除选中号码"), QStringLiteral("号码提取"), QStringLiteral("获取描述"),
                                 QStringLiteral("我要测试"), QStringLiteral("我要保存"), QStringLiteral("我要代购"),
                                 QStringLiteral("号码保存")}));
    for (QAction* a : {p->actClearCode, p->actDistribution, p->actfilter, p->actfilter_old, p->actcopy, p->actpaste,
                       p->actEntryMatch, p->acthemai}) {
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    TfaDcFilterFrame* f = p->fdcspfltr1;
    for (QWidget* w : std::initializer_list<QWidget*>{f->spSkinButton10, f->btnDistribution, f->spSkinButton5,
                                                       p->btnadvanced, p->spskinhelp, p->cksp, p->cmbrq, p->spnedtyx1})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    QMap<int, QString> titles;
    for (QLabel* l : p->pnltitle->findChildren<QLabel*>())
        if (!l->isHidden())
            titles.insert(l->x(), l->text());
    EXPECT_EQ(QStringList(titles.values()),
              (QStringList{QStringLiteral("场次"), QStringLiteral("代购截止▼"), QStringLiteral("比赛"), QStringLiteral("主队"),
                           QStringLiteral("客队"), QStringLiteral("析"), QStringLiteral("主胜"), QStringLiteral("平局"),
                           QStringLiteral("主负"), QStringLiteral("包"), QStringLiteral("选择比分")}));
    // The last title stands over the rows' fold buttons.
    const TScoreDetailRowGrd* row = p->ScoreRows().value(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(p->spsknstdlbl10->x(), row->btnhide->x());
}

// Three and four scores of two matches at 2串1: "CBF|0=10/20/21,1=00/11/22/33|2*1", 12 bets;
// the picks keep their click order.
TEST_F(DcBfPageTest, ScoreExpressionAndItsCount)
{
    TfaDcBf* p = openPickable(2);
    ASSERT_NE(p, nullptr);
    const QStringList first{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21")};
    const QStringList second{QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33")};
    QList<TScoreDetailRowGrd*> both;
    for (TScoreDetailRowGrd* row : rows)
        if (both.size() < 2 && offers(row, both.isEmpty() ? first : second))
            both << row;
    ASSERT_EQ(both.size(), 2);
    pick(both[0], {QStringLiteral("21"), QStringLiteral("10"), QStringLiteral("20")});
    pick(both[1], second);
    EXPECT_EQ(both[0]->sort310value(), QStringLiteral("21/10/20"));
    EXPECT_EQ(p->GetSelectionText(), QStringLiteral("0=21/10/20,1=00/11/22/33"));
    EXPECT_EQ(status(), QStringLiteral("已选2场，共12注"));
    EXPECT_EQ(p->fdcspfltr1->edtbefore->text(), QStringLiteral("12"));
    const std::optional<TDcSelection> selection = p->CurrentSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->expression, QStringLiteral("CBF|0=21/10/20,1=00/11/22/33|2*1"));
    EXPECT_EQ(GetCodeBetCount(QStringLiteral("CBF|0=10/20/21,1=00/11/22/33|2*1")), 12);
}

// A 13th match is refused with the 2~12 message and the clicked row unticked.
TEST_F(DcBfPageTest, ThirteenthMatchIsRefused)
{
    TfaDcBf* p = openPickable(13);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 12; ++k)
        rows[k]->rball->click();
    ASSERT_EQ(p->CurrentSel, 12);
    const int shown = int(boxTexts().size());
    rows[5]->rball->click();   // off: eleven
    rows[12]->rball->click();  // twelve
    rows[5]->rball->click();   // the 13th, in the middle of the grid
    EXPECT_EQ(boxTexts().value(shown), QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
    EXPECT_FALSE(rows[5]->rball->isChecked());
    EXPECT_TRUE(rows[5]->sort310value().isEmpty());
    EXPECT_FALSE(rows[12]->sort310value().isEmpty());
    EXPECT_EQ(p->CurrentSel, 12);
    EXPECT_EQ(p->SelMatchID.size(), 12);
}

// The page's limits: after-count 30,000 and before-count 100,000, each passing at its bound.
TEST_F(DcBfPageTest, CountLimitsAtTheirBounds)
{
    TfaDcBf* p = open();
    ASSERT_NE(p, nullptr);
    const struct {
        QString before, after, refusal;
    } cases[] = {
        {QStringLiteral("100000"), QStringLiteral("30000"), {}},
        {QStringLiteral("100000"), QStringLiteral("30001"), QStringLiteral("处理后注数最多为3万注！")},
        {QStringLiteral("100001"), QStringLiteral("30000"), QStringLiteral("过滤原号码最大注数不能超过10万注，请重新选择场次！")},
        {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("请输入有效的注数！")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after.toStdString() + " of " + c.before.toStdString());
        const int shown = int(boxTexts().size());
        EXPECT_EQ(CheckCodeCounts(p, c.before, c.after, p->Profile().afterLimit, p->Profile().beforeLimit),
                  c.refusal.isEmpty());
        EXPECT_EQ(boxTexts().value(shown), c.refusal);
    }
}

// Requests below two matches, saves below two matches.
TEST_F(DcBfPageTest, TooFewMatchesAreRefused)
{
    TfaDcBf* p = openPickable(1);
    ASSERT_NE(p, nullptr);
    rows[0]->rball->click();
    for (QAction* a : {p->actselect, p->actbuy}) {
        const int shown = int(boxTexts().size());
        a->trigger();
        EXPECT_EQ(boxTexts().value(shown), a == p->actbuy ? QStringLiteral("请先选择比赛场次！")
                                                           : QStringLiteral("本软件仅支持2串1~3串1，请选择2~12场比赛！"));
    }
}

// The machine pick over a day of 3 counted matches and one of 8 (the kick-offs moved between
// the days): 5 asked of 3 tells the shortfall and picks nothing; of 8, five rows with every
// offered score.
TEST_F(DcBfPageTest, MachinePickByDay)
{
    TfaDcBf* p = openPickable(12);
    ASSERT_NE(p, nullptr);
    // Two sale days of six matches each, every one of them on sale.
    QMap<QString, QList<TScoreDetailRowGrd*>> byDay;
    QStringList order;
    for (TScoreDetailRowGrd* row : p->ScoreRows()) {
        const QString day = TfaDcPage::SaleDay(row->FDataItm->MatchTime).toString(QStringLiteral("yyyy-MM-dd"));
        if (!byDay.contains(day))
            order << day;
        byDay[day] << row;
    }
    QString small, big;
    for (int k = 0; k + 1 < order.size() && small.isEmpty(); ++k) {
        const auto onSale = [&](const QString& d) {
            return byDay[d].size() == 6 && std::all_of(byDay[d].begin(), byDay[d].end(), [](TScoreDetailRowGrd* r) {
                       return r->rball->isEnabled() && r->FDataItm->state == 0;
                   });
        };
        if (onSale(order[k]) && onSale(order[k + 1])) {
            small = order[k];
            big = order[k + 1];
        }
    }
    ASSERT_FALSE(small.isEmpty());
    // Three of the small day's matches kick off a day later, one of the big day's two days later.
    for (int k = 3; k < 6; ++k)
        byDay[small][k]->FDataItm->MatchTime = byDay[small][k]->FDataItm->MatchTime.addDays(1);
    TDcItem& last = *byDay[big][5]->FDataItm;
    last.MatchTime = last.MatchTime.addDays(1);
    p->ckEndClick();   // rebuilds the grid

    const auto answer = [this](const QString& day, int count) {
        ui->answerDialog([day, count](QDialog* d) {
            auto* dlg = qobject_cast<TfmMachineMatchDcbf*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            const int index = dlg->cbbtiempo->findText(day);
            EXPECT_GE(index, 0) << day.toStdString();
            dlg->SelectDayIndex(index);
            dlg->setvalue(count);
            dlg->btnok->click();
            return dlg->result();
        });
    };
    int shown = int(boxTexts().size());
    answer(small, 5);
    p->actMachineSel->trigger();
    EXPECT_TRUE(boxTexts().value(shown).startsWith(QStringLiteral("符合您选择条件的比赛只有3场!")))
        << boxTexts().value(shown).toStdString();
    EXPECT_EQ(p->CurrentSel, 0);

    // Big day: 6 of its own, 3 moved in, 1 moved out.
    shown = int(boxTexts().size());
    answer(big, 5);
    p->actMachineSel->trigger();
    EXPECT_EQ(int(boxTexts().size()), shown);
    EXPECT_EQ(p->CurrentSel, 5);
    int ticked = 0;
    for (TScoreDetailRowGrd* row : p->ScoreRows()) {
        if (row->sort310value().isEmpty())
            continue;
        ++ticked;
        EXPECT_EQ(TfaDcPage::SaleDay(row->FDataItm->MatchTime).toString(QStringLiteral("yyyy-MM-dd")), big);
        // Every offered score.
        int offered = 0;
        for (int k = 0; k < 25; ++k)
            offered += row->ScoreBox(k)->isEnabled() ? 1 : 0;
        EXPECT_EQ(row->sort310value().split(QLatin1Char('/')).size(), offered);
    }
    EXPECT_EQ(ticked, 5);
}

class DcBfPlanTest : public DcBfPageTest {
protected:
    // Every score of the first three matches, smart filtered to wanted codes at 2串1.
    void filter(int64_t wanted)
    {
        p = openPickable(3);
        ASSERT_NE(p, nullptr);
        AllowRepeatNotRemind = false;
        for (int k = 0; k < 3; ++k)
            rows[k]->rball->click();
        p->fdcspfltr1->PassBox(2)->click();
        p->fdcspfltr1->edtafter->setText(QString::number(wanted));
        p->actselect->trigger();
        ASSERT_EVENTUALLY(p->actselect->isEnabled() && !ScreenCursorBusy(), 60000);
        QCoreApplication::processEvents();
        ASSERT_EQ(p->CurCode.Count(), wanted);
    }
    TfaDcBf* p = nullptr;
};

// The smart filter's codes in the score code rows: two-character scores and "#" for the match
// outside each 2串1 code; the service kept the plan as a score plan.
TEST_F(DcBfPlanTest, SmartFilterShowsScoreCodeRows)
{
    ASSERT_NO_FATAL_FAILURE(filter(20));
    const Json plan = service->db().queryOne("SELECT ltid, original FROM plans ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(plan, "ltid"), 3);
    EXPECT_TRUE(JsonRead::Text(plan, "original").startsWith(QStringLiteral("CBF|0="))) << JsonRead::Text(plan, "original").toStdString();
    TCodeRowGrd* row = p->lstCodeRow[0];
    ASSERT_TRUE(dynamic_cast<TBfCodeRowGrd*>(row) != nullptr);
    QStringList cells;
    for (int k = 0; k < 3; ++k)
        cells << row->lstcodelabel[k]->text();
    EXPECT_EQ(cells.count(QStringLiteral("#")), 1) << cells.join(u' ').toStdString();
    for (const QString& c : cells)
        EXPECT_TRUE(c == QStringLiteral("#") || ScoreCodes().contains(c)) << c.toStdString();
    EXPECT_EQ(row->lstcodelabel[3]->text(), QString());
    EXPECT_EQ(ui->unexpected(), 0);
}

// Bought now and entrusted: each purchase's own success text; the Type kept.
TEST_F(DcBfPlanTest, PurchaseTextsByType)
{
    ASSERT_NO_FATAL_FAILURE(filter(10));
    service->db().exec("UPDATE accounts SET rmb = 1000, fl = 100000 WHERE name = 'demo'");
    const struct {
        bool entrusted;
        int type;
        QString text;
    } cases[] = {
        {false, int(ptPurchase), QStringLiteral("您的代购请求已提交，请在投注记录中查询！")},
        {true, int(ptEntrust), QStringLiteral("您的委托代购请求已提交，请在投注记录中查询！")},
    };
    AllowRepeatNotRemind = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ui->answerDialog([&c](QDialog* d) {
            auto* dlg = qobject_cast<TfmDgConfirm*>(d);
            if (!dlg)
                return int(mrCancel);
            EXPECT_EQ(dlg->CodeMode(), QStringLiteral("3转2"));
            (c.entrusted ? dlg->spsknchckrdbx4 : dlg->spsknchckrdbx3)->click();
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success box
        p->actShopping->trigger();
        ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000);
        EXPECT_EQ(boxTexts().last(), c.text);
        EXPECT_EQ(p->FDgReqType, c.type);
    }
    const Json row = service->db().queryOne("SELECT ltid FROM proxy_buys ORDER BY plan_id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(row, "ltid"), 3);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The confirmation's fee option and upload mode live as long as the page: away to the
// win/draw/lose page and back, the next confirmation starts from the coin fee and upload now.
TEST_F(DcBfPlanTest, PurchaseChoicesAreForgottenWithThePage)
{
    ASSERT_NO_FATAL_FAILURE(filter(10));
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmDgConfirm*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->spsknchckrdbx2->click();   // profit share
        dlg->spsknchckrdbx4->click();   // entrusted
        return int(mrCancel);
    });
    p->actShopping->trigger();
    EXPECT_EQ(p->DgServiceFreeModal, 0);   // cancelled: nothing taken over
    ui->answerDialog([](QDialog* d) {
        auto* dlg = qobject_cast<TfmDgConfirm*>(d);
        if (!dlg)
            return int(mrCancel);
        dlg->spsknchckrdbx2->click();
        dlg->spsknchckrdbx4->click();
        return int(mrOk);
    });
    service->db().exec("UPDATE accounts SET rmb = 1000 WHERE name = 'demo'");
    ui->answerDialog(mrOk);   // the success box
    p->actShopping->trigger();
    ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000);
    EXPECT_EQ(p->DgServiceFreeModal, 1);
    EXPECT_EQ(p->DgTransModal, 1);

    emit p->pgDcSpfScore->tabBarClicked(0);
    ASSERT_EVENTUALLY(dynamic_cast<TfaDcSpf*>(CurLottery) != nullptr, 5000);
    emit static_cast<TfaDcSpf*>(CurLottery)->pgDcSpfScore->tabBarClicked(1);
    ASSERT_EVENTUALLY(page() != nullptr, 5000);
    p = page();
    waitLoad(p);
    EXPECT_EQ(p->DgServiceFreeModal, 0);
    EXPECT_EQ(p->DgTransModal, 0);
    EXPECT_FALSE(UserSettings.contains("TfaDcBf") && UserSettings["TfaDcBf"].contains("DcDgTransModal"));
}

// A replay check on a past issue counts hits on the score results: the code of two results is
// the one full hit.
TEST_F(DcBfPageTest, ReplayCheckOnScoreResults)
{
    TfaDcBf* p = open();
    ASSERT_NE(p, nullptr);
    p->SetBanIntervalRemind(true);
    ASSERT_GT(p->cbbissue->count(), 2);
    ui->answerDialog([](QDialog* d) {   // the history issue reminder
        auto* dlg = qobject_cast<TIssueChangeDialog*>(d);
        if (dlg)
            dlg->btnok->click();
        return dlg ? dlg->result() : int(mrCancel);
    });
    p->cbbissue->setCurrentIndex(2);
    waitLoad(p);
    ASSERT_TRUE(p->GetAllowregain());
    QList<TScoreDetailRowGrd*> settled;
    for (TScoreDetailRowGrd* row : p->ScoreRows()) {
        const QString r = row->ResultCode();
        if (settled.size() < 2 && row->rball->isEnabled() && ScoreCodes().contains(r) && scoreBox(row, r)->isEnabled())
            settled << row;
    }
    ASSERT_EQ(settled.size(), 2);
    // The result and one other score of each match.
    QStringList results, others;
    for (TScoreDetailRowGrd* row : settled) {
        results << row->ResultCode();
        for (const QString& c : ScoreCodes())
            if (c != row->ResultCode() && scoreBox(row, c)->isEnabled()) {
                others << c;
                break;
            }
        pick(row, {row->ResultCode(), others.last()});
    }
    ASSERT_EQ(p->CurrentSel, 2);
    p->CurCode.Fill(results.join(QString()) + QStringLiteral("\r\n") + others[0] + results[1] + QStringLiteral("\r\n")
                        + others[0] + others[1] + QStringLiteral("\r\n"),
                    QStringLiteral("50.00,40.00,30.00"));
    p->ShowCode(1);
    ui->answerDialog(mrOk);
    p->actDuiJiang->trigger();
    ASSERT_FALSE(boxTexts().isEmpty());
    EXPECT_TRUE(boxTexts().last().startsWith(QStringLiteral("命中2场,共1注,奖金:"))) << boxTexts().last().toStdString();
    EXPECT_TRUE(boxTexts().last().contains(QStringLiteral("命中1场,共1注"))) << boxTexts().last().toStdString();
    EXPECT_TRUE(p->CurCode.IsHit(0));
    EXPECT_FALSE(p->CurCode.IsHit(1));
}

} // namespace
