// The choose-9 page's plans against the local service in the real main window: what a smart
// filter sends of the codes on show, imported codes as the request's code list, the save's coins
// and its file, the proxy purchase with its confirmation, the balances covered coins first and
// the charge taken over, the groups of the second tab, replay, the repeat question, a failed
// request keeping the codes, and the syndicate hand-over.
#include "R9PageFixture.h"
#include "TopUpAnswer.h"

#include "api/Plans.h"
#include "api/Purchase.h"
#include "base/state/uAppVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/codes/frmR9SaveCode.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frmDgConfirmR9.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/rows/uCodeRows.h"
#include "PlanCharge.h"
#include "ServiceDb.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Eight matches of three outcomes and one of one: 6561 bets.
const QString Wide = QStringLiteral("310,310,310,310,310,310,310,310,3,#,#,#,#,#");
// Two matches of two and three of three: 108 bets.
const QString Narrow = QStringLiteral("31,31,310,310,310,3,3,3,3,#,#,#,#,#");

class R9Plans : public R9PageFixture {
protected:
    void SetUp() override
    {
        SetUpOpen(p);
        if (HasFatalFailure())
            return;
        AllowRepeatNotRemind = false;
        p->SetBanIntervalRemind(true);
        // The proxy fee rate the data module reads from the service's configuration.
        PreferentialRates[1] = vsvc::proxyFeeRate(service->db());
        // Every prize the demo odds give lies in the range.
        p->fr9fltr1->spnedtmin->setValue(1);
        p->fr9fltr1->spnedtmax->setValue(999999999);
    }
    // The picks of the first rows, then the wanted count.
    void pick(const QString& picks, int64_t wanted)
    {
        p->SetHaveIDCode(picks);
        ASSERT_GE(p->CurrentSel, 9);
        p->fr9fltr1->edtafter->setText(QString::number(wanted));
    }
    void waitRequest() const
    {
        ASSERT_EVENTUALLY(!p->Requesting() && p->actselect->isEnabled() && !ScreenCursorBusy(), 120000);
        QCoreApplication::processEvents();
    }
    void filter(const QString& picks, int64_t wanted)
    {
        ASSERT_NO_FATAL_FAILURE(pick(picks, wanted));
        p->actselect->trigger();
        ASSERT_NO_FATAL_FAILURE(waitRequest());
        ASSERT_EQ(p->CurCode.Count(), wanted);
    }
    void waitPurchase() const { ASSERT_EVENTUALLY(!p->Buying() && !ScreenCursorBusy(), 30000); }
    // The parameters a plan request of the page would send now.
    Json planParams(int type) const
    {
        const std::optional<TR9Selection> selection = p->CurrentSelection();
        return selection ? Plans::R9Params(p->PlanForm(*selection, type, false)).json() : Json();
    }
    // The parameters a purchase of the codes on show would send now (upload now, multiple 1).
    Json purchaseParams() const
    {
        const std::optional<TPurchaseSnapshot> s = p->PurchaseOnShow();
        return s ? Purchase::R9PurchaseParams(TfaR9::PurchaseForm(*s, TPurchaseChoice{ptPurchase}, false)).json() : Json();
    }
    static QString codeText(const Json& params, const char* key)
    {
        return DecodeCodeText(QString::fromStdString(params[key].get<std::string>()));
    }
    // The confirmation answered (its upload mode as a user ticks it); what it offered noted.
    struct Confirmation {
        int shown = 0;
        bool noFee = false;
        int64_t fee = -1;
        int multiple = 0;
        bool multipleShown = true;
        QString codeMode;
    };
    void answerConfirmation(Confirmation& seen, int result, bool entrusted = false)
    {
        ui->answerDialog([&seen, result, entrusted](QDialog* d) {
            auto* c = qobject_cast<TfmDgConfirmR9*>(d);
            if (!c)
                return int(mrCancel);
            ++seen.shown;
            seen.noFee = c->FL0();
            seen.fee = c->GetFl();
            seen.multiple = c->multiple();
            seen.multipleShown = c->multivisible();
            seen.codeMode = c->CodeMode();
            (entrusted ? c->spsknchckrdbx4 : c->spsknchckrdbx3)->click();
            return result;
        });
    }
    int64_t bought() const { return account().plans(ptPurchase) + account().plans(ptEntrust); }

    TfaR9* p = nullptr;
};

// The first smart filter sends "bcount" 0 and the packed empty text; a second one of the codes it
// made, nothing deleted, sends neither; once codes were deleted by hand both go again.
TEST_F(R9Plans, CodesOnShowGoWithTheRequestOnlyWhenChanged)
{
    ASSERT_NO_FATAL_FAILURE(pick(Wide, 5000));
    ASSERT_EQ(p->fr9fltr1->edtbefore->text(), QStringLiteral("6561"));
    ASSERT_TRUE(p->CurrentSelection());
    const Json first = planParams(ptNode);
    EXPECT_EQ(first["bcount"], 0);
    EXPECT_EQ(first["bcode"], EncodeCodeText(QString()).toStdString());
    EXPECT_EQ(first["fs"], true);
    EXPECT_EQ(codeText(first, "code"), p->CurrentSelection()->expression);
    EXPECT_EQ(first["bo"], "1-999999999");
    EXPECT_EQ(first["number"], 5000);
    EXPECT_EQ(first["issue"], currentIssue().toStdString());
    EXPECT_FALSE(first.contains("multipar") || first.contains("lten"));

    p->actselect->trigger();
    EXPECT_FALSE(p->actselect->isEnabled());
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    ASSERT_EQ(p->CurCode.Count(), 5000);
    EXPECT_EQ(p->Codes.Hash().size(), 32);
    EXPECT_GT(CurPlanId, 0);
    EXPECT_EQ(p->Codeinfo1, QStringLiteral("过滤前6561注"));
    EXPECT_EQ(p->Codeinfo2, QStringLiteral("过滤后5000注"));
    EXPECT_TRUE(win->pnlstatus->text().startsWith(QStringLiteral("计算耗时:")));
    EXPECT_TRUE(p->fr9fltr1->pg1->isEnabled());
    EXPECT_FALSE(planParams(ptNode).contains("bcode") || planParams(ptNode).contains("bcount"));

    const QString deleted = p->CurCode.StringCode(0);
    p->lstCodeRow[0]->Setselected(true);
    p->actDeleteCode->trigger();
    ASSERT_EQ(p->Codes.BeforeDelCount(), 5000);
    const Json after = planParams(ptTest);
    EXPECT_EQ(after["bcount"], 4999);
    EXPECT_EQ(codeText(after, "bcode"), p->CurCode.GetText());

    // The next smart filter keeps within the codes on show: fewer than wanted, and it says so.
    ui->answerDialog(mrOk);
    p->actselect->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    ASSERT_EQ(p->CurCode.Count(), 4999);
    EXPECT_FALSE(p->CurCode.GetText().contains(deleted));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您设定的处理后注数过高,实际满足条件过滤注数低于您的处理后注数."));
    EXPECT_EQ(ui->unexpected(), 0);
}

// Imported codes are the request's "code" with "fs" false, and the smart filter keeps only codes
// of the list; a purchase sends them with "fs" true. A selection change drops them, and the
// requests go back to the expression.
TEST_F(R9Plans, ImportedCodesAreTheRequestsCodeList)
{
    ASSERT_NO_FATAL_FAILURE(pick(Wide, 4));
    QStringList lines;
    for (const char* c : {"333333333#####", "111111113#####", "000000003#####", "310310313#####", "013013013#####"})
        lines << QString::fromLatin1(c);
    const QString path = dir.filePath(QStringLiteral("r9.txt"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    ui->answerFile(path);
    p->actopencode->trigger();
    ASSERT_EQ(p->CurCode.Count(), 5);
    ASSERT_TRUE(p->FcurIsLoad);
    ASSERT_TRUE(p->CurrentSelection());
    const Json sent = planParams(ptNode);
    EXPECT_EQ(sent["fs"], false);
    EXPECT_EQ(codeText(sent, "code"), p->CurCode.GetText());
    const Json bought = purchaseParams();
    EXPECT_EQ(bought["fs"], true);
    EXPECT_EQ(codeText(bought, "code"), p->CurCode.GetText());

    p->actselect->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    ASSERT_EQ(p->CurCode.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(lines.contains(p->CurCode.StringCode(i))) << p->CurCode.StringCode(i).toStdString();
    EXPECT_TRUE(p->FcurIsLoad);

    p->ClearCheck();
    EXPECT_FALSE(p->FcurIsLoad);
    ASSERT_NO_FATAL_FAILURE(pick(Wide, 4));
    ASSERT_TRUE(p->CurrentSelection());
    const Json again = planParams(ptNode);
    EXPECT_EQ(again["fs"], true);
    EXPECT_EQ(codeText(again, "code"), p->CurrentSelection()->expression);
    EXPECT_EQ(ui->unexpected(), 0);
}

// 1,234 codes cost 12,340 coins: with as many the question, one short the coin refusal and the
// coin top-up of 12,340 coins (124 yuan); nothing is sent.
TEST_F(R9Plans, SaveCostsTenCoinsACode)
{
    ASSERT_NO_FATAL_FAILURE(pick(Wide, 1234));
    QStringList codes;
    for (int n = 0; n < 1234; ++n) {
        QString code;
        for (int k = 0, m = n; k < 9; ++k, m /= 3)
            code += QStringLiteral("310").at(m % 3);
        codes << code + QStringLiteral("#####");
    }
    const struct {
        double coins;
        QString box;
        int rechargeYuan;   // -1: no top-up
    } cases[] = {
        {12340, QStringLiteral("您选择的是9转9模式，处理后为1234注，倍数1倍，购买需要12340Fenlo币，请确认！"), -1},
        {12339, QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！\n每注需要10Fenlo币，1元可购买100Fenlo币！"), 124},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        ASSERT_TRUE(p->CurCode.Fill(codes.join(QStringLiteral("\r\n")), QString()));
        CurUser.FL = c.coins;
        TopUpSeen topUp;
        ui->answerDialog(mrCancel);   // the question, or the refusal
        if (c.rechargeYuan >= 0)
            AnswerTopUp(ui, topUp);
        p->actbuy->trigger();
        EXPECT_TRUE(boxTexts().last().startsWith(c.box)) << boxTexts().last().toStdString();
        EXPECT_EQ(topUp.window, c.rechargeYuan >= 0 ? QStringLiteral("TfmRecharge") : QString());
        EXPECT_EQ(topUp.preset.first, c.rechargeYuan);
        EXPECT_FALSE(p->Requesting());
    }
    EXPECT_EQ(account().plans(PtBuy), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// "号码保存" of codes not yet saved saves them as a plan: the coins charged at the service and in
// the client, the file offered; afterwards it writes the saved codes to a file.
TEST_F(R9Plans, CodeSaveSavesThePlanFirstThenTheFile)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 40));
    setBalances(0, 0, 1000);
    const AccountProbe::Mark mark = account().mark();
    ui->answerDialog(mrOk);       // the question
    ui->answerDialog(mrOk);       // the service's message
    int formats = 0;
    ui->answerDialog([&formats](QDialog* d) {   // the export format: none written
        formats += qobject_cast<Tfmr9savecode*>(d) != nullptr;
        return int(mrCancel);
    });
    p->actSaveCode->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    EXPECT_TRUE(boxTexts().first().startsWith(QStringLiteral("您选择的是9转9模式，处理后为40注，倍数1倍，购买需要400Fenlo币，请确认！")));
    EXPECT_EQ(account().plans(PtBuy), 1);
    EXPECT_DOUBLE_EQ(mark.taken().fl, 400);
    mark.expectClientFellByTaken();
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(p->CurCode.Count(), 40);
    EXPECT_EQ(formats, 1);

    ui->answerDialog([&formats](QDialog* d) {
        formats += qobject_cast<Tfmr9savecode*>(d) != nullptr;
        return int(mrCancel);
    });
    p->actSaveCode->trigger();
    EXPECT_EQ(formats, 2);
    EXPECT_EQ(account().plans(PtBuy), 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// 108 codes, nothing filtered away, at the frame's multiple 3: no coin fee, 648 yuan. The command
// stays off until the answer; the client's balances fall by what the service took.
TEST_F(R9Plans, WholeSelectionBoughtAtTheFramesMultiple)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 108));
    p->fr9fltr1->spnedtmulti->setValue(3);
    setBalances(600, 48.5, 0);
    const AccountProbe::Mark mark = account().mark();
    Confirmation seen;
    answerConfirmation(seen, mrOk);
    ui->answerDialog(mrOk);   // the success box
    ASSERT_NO_FATAL_FAILURE(buyHoldingTheCommand(p, p->actShopping));
    EXPECT_EQ(seen.shown, 1);
    EXPECT_TRUE(seen.noFee);
    EXPECT_EQ(seen.fee, 0);
    EXPECT_EQ(seen.multiple, 3);
    EXPECT_FALSE(seen.multipleShown);
    EXPECT_EQ(seen.codeMode, QStringLiteral("9转9"));
    EXPECT_EQ(account().plans(ptPurchase), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("代购方案已提交出票！请在投注记录中查看出票状态！"));
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(p->FDgReqType, int(ptPurchase));
    const AccountProbe::Balances taken = mark.taken();
    EXPECT_DOUBLE_EQ(taken.rmb + taken.cj, 648);
    EXPECT_DOUBLE_EQ(taken.fl, 0);
    mark.expectClientFellByTaken();
    const Json row = service->db().queryOne("SELECT ltid, amount FROM proxy_buys ORDER BY plan_id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Whole(row, "ltid"), 20);
    EXPECT_EQ(JsonRead::Whole(row, "amount"), 648);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The user changes the picks and presses 智能过滤 while the balance refresh before the purchase
// waits: nothing is sent and the new codes are not marked bought; the next purchase buys them.
TEST_F(R9Plans, SelectionChangedWhileTheBalancesRefreshIsNotBought)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 40));
    setBalances(1000, 0, 100000);
    Confirmation seen;
    answerConfirmation(seen, mrOk);
    ASSERT_NO_FATAL_FAILURE(buyWhileTheSelectionChanges(p, p->actShopping, [this] {
        p->SetHaveIDCode(Wide);
        p->fr9fltr1->edtafter->setText(QStringLiteral("40"));
        p->actselect->trigger();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !p->Requesting() && p->CurCode.Count() == 40; }, 120000));
    }));
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(bought(), 0);

    const std::optional<TPurchaseSnapshot> onShow = p->PurchaseOnShow();
    ASSERT_TRUE(onShow);
    EXPECT_EQ(onShow->selection, p->CurrentSelection()->expression);
    answerConfirmation(seen, mrOk);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_NO_FATAL_FAILURE(waitPurchase());
    EXPECT_EQ(bought(), 1);
    EXPECT_TRUE(p->Codes.Bought());
    EXPECT_EQ(ui->unexpected(), 0);
}

// Thinned codes owe the fee the confirmation shows, the one the service takes; the entrusted
// upload is Type 4 with its own text and is kept for the next purchase.
TEST_F(R9Plans, ThinnedCodesOweTheFeeShown)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 40));
    setBalances(1000, 0, 100000);
    const AccountProbe::Mark mark = account().mark();
    Confirmation seen;
    answerConfirmation(seen, mrOk, true);
    ui->answerDialog(mrOk);
    p->actShopping->trigger();
    ASSERT_NO_FATAL_FAILURE(waitPurchase());
    EXPECT_FALSE(seen.noFee);
    EXPECT_GT(seen.fee, 0);
    EXPECT_EQ(account().plans(ptEntrust), 1);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("方案委托成功！请在投注记录中查看出票状态！"));
    EXPECT_DOUBLE_EQ(mark.taken().fl, double(seen.fee));
    EXPECT_DOUBLE_EQ(mark.taken().rmb, 80);
    mark.expectClientFellByTaken();
    EXPECT_EQ(p->DgTransModal, 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Each shortage after the confirmation: its refusal (coins named first), then its top-up with
// the purchase's amounts; nothing is bought.
TEST_F(R9Plans, EachShortageOffersItsTopUp)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 40));   // 80 yuan
    expectEachShortageOffersItsTopUp<Confirmation>(p->actShopping, 80,
                                                   [this](Confirmation& seen) { answerConfirmation(seen, mrOk); });
    EXPECT_EQ(bought(), 0);
    EXPECT_EQ(ui->unexpected(), 0);
}

// On the second tab the groups go as "multipar": the smart filter gives their total, and the
// purchase confirms at multiple 1 with the multiple row hidden.
TEST_F(R9Plans, SecondTabSendsTheGroupsAndBuysAtMultipleOne)
{
    ASSERT_NO_FATAL_FAILURE(pick(Narrow, 20));
    p->fr9fltr1->spnedtmulti->setValue(2);
    p->AddParamClick();
    p->fr9fltr1->edtafter->setText(QStringLiteral("30"));
    p->fr9fltr1->spnedtmulti->setValue(1);
    p->fr9fltr1->rbbonus->click();
    p->AddParamClick();
    ASSERT_EQ(p->fr9fltr1->pg1->currentIndex(), 1);
    ASSERT_EQ(p->fr9fltr1->CalTotalCount(), 70);
    ASSERT_TRUE(p->CurrentSelection());
    const Json sent = planParams(ptNode);
    ASSERT_TRUE(sent.contains("multipar"));
    EXPECT_EQ(sent["multipar"], p->fr9fltr1->ReadToCfg());
    EXPECT_EQ(sent["bcount"], 0);

    p->actselect->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    EXPECT_EQ(p->CurCode.Count(), 70);
    Confirmation seen;
    answerConfirmation(seen, mrCancel);
    p->actShopping->trigger();
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.multiple, 1);
    EXPECT_FALSE(seen.multipleShown);
    EXPECT_FALSE(seen.noFee);
    EXPECT_TRUE(purchaseParams().contains("multipar"));
    EXPECT_TRUE(p->actShopping->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The second tab checks what its groups ask for, not the first tab's after count: with the after
// count (500) above the before count (108) the groups of 50 and 30 are filtered and bought; a
// group above the before count, no groups, or an after count above its limit is refused and
// nothing is sent. On the first tab the after count above the before count is refused.
TEST_F(R9Plans, SecondTabChecksItsGroupsNotTheFirstTabsCount)
{
    ASSERT_NO_FATAL_FAILURE(pick(Narrow, 0));
    ASSERT_EQ(p->fr9fltr1->edtbefore->text(), QStringLiteral("108"));
    struct Case {
        const char* name;
        int tab;
        std::vector<int> groups;
        int64_t after;
        QString refusal;   // empty: the smart filter goes and brings the groups' codes
    };
    const Case cases[] = {
        {"groups within the before count", 1, {50, 30}, 500, QString()},
        {"a group above the before count", 1, {50, 200}, 20, QStringLiteral("请输入有效的注数！")},
        {"no groups", 1, {}, 20, QStringLiteral("请先设置组合参数内容！")},
        {"after count above its limit", 1, {50}, 100001, QStringLiteral("处理后注数最多为10万注！")},
        {"first tab, after count above the before count", 0, {50}, 500, QStringLiteral("请输入有效的注数！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfaR9Filter* f = p->fr9fltr1;
        f->FreeParamRows();
        for (int nu : c.groups) {
            f->edtafter->setText(QString::number(nu));
            p->AddParamClick();
        }
        f->edtafter->setText(QString::number(c.after));
        f->pg1->setCurrentIndex(c.tab);
        ASSERT_EQ(f->pgcParam->currentIndex(), c.tab);
        const int64_t sent = account().plans(ptNode);
        const int boxes = int(boxTexts().size());
        if (!c.refusal.isEmpty())
            ui->answerDialog(mrOk);
        p->actselect->trigger();
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(boxTexts().value(boxes), c.refusal);
            EXPECT_FALSE(p->Requesting());
            EXPECT_TRUE(f->pg1->isEnabled());
            EXPECT_EQ(account().plans(ptNode), sent);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(waitRequest());
        EXPECT_EQ(int(boxTexts().size()), boxes);
        EXPECT_EQ(account().plans(ptNode), sent + 1);
        EXPECT_EQ(p->CurCode.Count(), 80);

        // The purchase of those codes reaches its confirmation.
        Confirmation seen;
        answerConfirmation(seen, mrCancel);
        p->actShopping->trigger();
        EXPECT_EQ(seen.shown, 1);
        EXPECT_EQ(int(boxTexts().size()), boxes);
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

// In replay a smart filter goes out after the issue's end (the codes then checked); a test is
// refused as ended.
TEST_F(R9Plans, ReplaySendsTheSmartFilterUnchecked)
{
    ui->answerDialog(mrOk);   // the replay reminder
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    ASSERT_TRUE(p->GetAllowregain());
    ASSERT_LT(p->FList.Edate(), GetServerTime());
    ASSERT_NO_FATAL_FAILURE(pick(Narrow, 20));
    ui->answerDialog(mrOk);   // the replay check's count
    p->actselect->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    EXPECT_EQ(p->CurCode.Count(), 20);
    EXPECT_TRUE(boxTexts().last().startsWith(QStringLiteral("总共中奖"))) << boxTexts().last().toStdString();
    EXPECT_TRUE(planParams(ptNode)["repl"].get<bool>());

    ui->answerDialog(mrOk);
    p->actTest->trigger();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您选择的比赛已经停售，不能测试或者保存！"));
    EXPECT_FALSE(p->Requesting());
    EXPECT_TRUE(p->fr9fltr1->pg1->isEnabled());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The same test again: the repeat asked once, "确定" sends it with "cover" and it is stored
// again. A confirmed re-send refused, and any other failure, is only shown; the codes stay.
TEST_F(R9Plans, RepeatedTestAsksOnceAndFailuresKeepTheCodes)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 20));
    ui->answerDialog(mrCancel);   // the remark
    p->actTest->trigger();
    ASSERT_NO_FATAL_FAILURE(waitRequest());
    ASSERT_EQ(account().plans(ptTest), 1);

    int repeats = 0;
    answerRepeat(repeats);
    ui->answerDialog(mrCancel);   // the remark of the re-sent test
    p->actTest->trigger();
    ASSERT_EVENTUALLY(account().plans(ptTest) == 2 && !p->Requesting() && !ScreenCursorBusy(), 60000);
    EXPECT_EQ(repeats, 1);

    const QString codes = p->CurCode.GetText();
    const struct {
        bool confirmed;
        bool repeat;
        QString error;
    } failures[] = {
        {true, true, PlanProtocol::RepeatText(ptTest)},
        {false, false, QStringLiteral("场次信息有误！")},
    };
    for (const auto& f : failures) {
        refuseReply(p, ptTest, f.error, f.repeat, f.confirmed);
        EXPECT_EQ(boxTexts().last(), f.error);
        EXPECT_EQ(p->CurCode.GetText(), codes);
    }
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(ui->unexpected(), 0);
}

// A smart filter the service refuses leaves the status bar telling the selection, which stays.
TEST_F(R9Plans, RefusedSmartFilterKeepsTheSelectionOnTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(pick(Narrow, 20));
    const QString status = win->pnlstatus->text();
    ASSERT_TRUE(status.startsWith(QStringLiteral("已选9场，"))) << status.toStdString();
    refuseReply(p, ptNode, QStringLiteral("处理后注数最多为10万注！"), false, false);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("处理后注数最多为10万注！"));
    EXPECT_EQ(win->pnlstatus->text(), status);
    EXPECT_EQ(p->CurrentSel, 9);
    EXPECT_EQ(ui->unexpected(), 0);
}

// The syndicate dialog gets the row positions, the expression, the codes, the kind, the prize
// band and the wanted count.
TEST_F(R9Plans, SyndicateStartGetsThePlan)
{
    ASSERT_NO_FATAL_FAILURE(filter(Narrow, 20));
    expectSyndicateDialog(p->acthemai, [this](const TfmHeMaiLogin& h) {
        EXPECT_EQ(h.xSelMatchID, p->SelMatchOId);
        EXPECT_EQ(h.xSelMatchID.size(), 9);
        EXPECT_EQ(h.xFcurCode, p->CurrentSelection()->expression);
        EXPECT_TRUE(h.xFcurCode.endsWith(QStringLiteral("|0")));
        EXPECT_EQ(h.xRCurCode, &p->CurCode);
        EXPECT_EQ(h.xcLot, LotKind::R9);
        EXPECT_EQ(h.xFilttype, 9);
        EXPECT_EQ(h.xReqBonus, QStringLiteral("1-999999999"));
        EXPECT_EQ(h.xAfterFiltNo, 20);
        EXPECT_EQ(h.xissue, currentIssue());
    });
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
