// Buying a saved plan again from the bet log, against a fresh local service over HTTP with the
// dialogs and boxes scripted: what each kind's confirmation is given, the balance checks and their
// top-ups, the parameters the service receives, the charge taken over and the purchase listed.
#include "RecordsFixture.h"
#include "TopUpOffered.h"

#include "AccountProbe.h"
#include "BuyAgainPlans.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "api/Records.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "lottery/uPlanRecord.h"
#include "records/frmBetLog.h"
#include "session/uBalances.h"
#include "ui/purchase/frmDgConfirm.h"
#include "ui/purchase/frmDgConfirmJc.h"
#include "ui/purchase/frmDgConfirmR9.h"

#include <QSpinBox>
#include <QTableWidget>
#include <memory>
#include <mutex>

namespace {

class BuyAgainTest : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        win = std::make_unique<TfrmMain>();   // the host that refreshes and redraws the balances
        // The proxy rate as the client reads it from the service's configuration.
        m_rate = PreferentialRates[1];
        PreferentialRates[1] = vsvc::proxyFeeRate(service->db());
        m_original = vsvc::registerBuyAgainHandler(
            [this](vsvc::MethodCall& call, int ltid, int type) {
                {
                    const std::lock_guard<std::mutex> lock(m_lock);
                    m_sent.push_back(call.params);
                }
                return m_original(call, ltid, type);
            });
    }
    void TearDown() override
    {
        vsvc::registerBuyAgainHandler(m_original);
        PreferentialRates[1] = m_rate;
        RecordsFixture::TearDown();
    }

    // The parameters of the purchases the service received.
    std::vector<Json> sent()
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_sent;
    }

    // The balances at the service and in the client. The client takes them as a sign-in's, so an
    // answer to a read sent before (a purchase's follow-up still on its way) cannot replace them.
    void setBalances(double rmb, double cj, double fl)
    {
        service->db().exec("UPDATE accounts SET rmb = ?, cj = ?, fl = ? WHERE name = 'demo'", {rmb, cj, fl});
        TBalances::Get().Reset(fl, rmb, cj);
    }
    // Once the balances have settled after a charge, the client shows the service's.
    void expectClientShowsService()
    {
        ASSERT_EVENTUALLY(!TBalances::Get().Settling(), 20000);
        const AccountProbe::Balances b = AccountProbe(*service).balances();
        EXPECT_DOUBLE_EQ(CurUser.FL, b.fl);
        EXPECT_DOUBLE_EQ(CurUser.RMB, b.rmb);
        EXPECT_DOUBLE_EQ(CurUser.CJB, b.cj);
    }

    int64_t storePlan(const BuyAgainPlan& p) { return StoreBuyAgainPlan(*service, p); }

    // The bet log on kind with its list; the row of plan id.
    std::unique_ptr<TfmBetLog> open(uint8_t kind)
    {
        CurLotType = kind;
        if (kind == LotKind::DcSpf)
            ui->answerDialog(0);   // the first single-match list's picture
        auto w = std::make_unique<TfmBetLog>();
        waitJob(w->LoadJob());
        return w;
    }
    static int rowOf(const TfmBetLog& w, int64_t id)
    {
        for (int row = 0; row < w.RecordCount(); ++row)
            if (w.gl1->item(row, TfmBetLog::ColId)->text() == QString::number(id))
                return row;
        ADD_FAILURE() << "no row of plan " << id;
        return -1;
    }

    vsvc::PlanHandler m_original;
    double m_rate = 1;
    std::mutex m_lock;
    std::vector<Json> m_sent;
};

QStringList Keys(const Json& p)
{
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}
}

// The single-match confirmation gets the plan's mode, its bets after filtering and FL0, the
// entrusted upload disabled; each shortage then shows its refusal and opens its top-up with the
// purchase's amounts, and nothing is sent.
TEST_F(BuyAgainTest, SingleMatchShortageOpensItsTopUp)
{
    const int64_t id = storePlan(DcBuyAgainPlan());
    auto w = open(LotKind::DcSpf);
    const int row = rowOf(*w, id);
    ASSERT_GE(row, 0);
    const int64_t fee = ProxyCoinFee(3, PreferentialRates[1]);
    const struct {
        const char* name;
        double rmb, fl;
        QString refusal;
        const char* window;
        std::pair<int, int> preset;
    } cases[] = {
        {"cash", 5, 1000, QStringLiteral("您的可用购彩余额不足，本次代购需要花费6元！"), "TfmCashvalue", {6, 0}},
        {"coins", 100, 0, QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！\n"
                                         "每注需要10Fenlo币，1元可购买100Fenlo币！"),
         "TfmRecharge", {int((fee + 99) / 100), 0}},
        {"both", 5, 0, QStringLiteral("您的现金余额跟Fenlo币余额都不足，请充值！"), "TfmMixRecharge", {6, int(fee)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setBalances(c.rmb, 0, c.fl);
        QString mode;
        bool entrustOff = false, fl0 = true;
        int64_t number = 0;
        ui->answerDialog([&](QDialog* d) {
            auto* confirm = qobject_cast<TfmDgConfirm*>(d);
            if (!confirm)
                return int(mrCancel);
            mode = confirm->CodeMode();
            entrustOff = !confirm->spsknchckrdbx4->isEnabled();
            fl0 = confirm->FL0;
            number = confirm->Number();
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the refusal
        Offered seen;
        AnswerTopUp(*ui, seen);
        const int boxes = int(boxTexts().size());
        w->BuyPlanAgain(row);
        EXPECT_EQ(mode, QStringLiteral("4转4"));
        EXPECT_TRUE(entrustOff);
        EXPECT_FALSE(fl0);
        EXPECT_EQ(number, 3);
        EXPECT_EQ(boxTexts().value(boxes), c.refusal);
        EXPECT_EQ(seen.topUp, QLatin1String(c.window));
        EXPECT_EQ(seen.preset, c.preset);
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(ui->unexpected(), 0);
}

// The profit share: no coins needed, none checked; bought at multiple 2 with "filterservicefee" 1;
// the client's balances fell by what the service took and the purchase heads the next real list.
TEST_F(BuyAgainTest, ProfitShareBuysWithoutCoinsAndTheBoughtPlanIsListed)
{
    const int64_t id = storePlan(DcBuyAgainPlan());
    auto w = open(LotKind::DcSpf);
    const int row = rowOf(*w, id);
    ASSERT_GE(row, 0);
    setBalances(100, 2, 0);
    ui->answerDialog([](QDialog* d) {
        auto* confirm = qobject_cast<TfmDgConfirm*>(d);
        if (!confirm)
            return int(mrCancel);
        confirm->spsknchckrdbx2->click();
        confirm->spsknspndtmultiple->setValue(2);
        return int(mrOk);
    });
    ui->answerDialog(mrOk);   // the success
    const AccountProbe demo(*service);
    const AccountProbe::Mark mark = demo.mark();
    w->BuyPlanAgain(row);
    ASSERT_EQ(sent().size(), 1u);
    const Json p = sent()[0];
    EXPECT_EQ(Keys(p).join(u' '), QStringLiteral("Type ltid multiple bte tpid pttype cover filterservicefee"));
    EXPECT_EQ(p["filterservicefee"], 1);
    EXPECT_EQ(p["multiple"], 2);
    EXPECT_EQ(p["tpid"], id);
    EXPECT_EQ(p["pttype"], ptPurchase);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的购买请求已提交，请在投注记录中查询！"));
    EXPECT_DOUBLE_EQ(mark.taken().rmb + mark.taken().cj, 12);
    EXPECT_DOUBLE_EQ(mark.taken().fl, 0);
    mark.expectClientFellByTaken();

    w->cb1Change();
    waitJob(w->LoadJob());
    EXPECT_EQ(w->gl1->item(0, TfmBetLog::ColStatus)->text(), QStringLiteral("等待做单"));
    EXPECT_EQ(w->gl1->item(0, TfmBetLog::ColMultiple)->text(), QStringLiteral("2"));
    EXPECT_NE(w->gl1->item(0, TfmBetLog::ColId)->text(), QString::number(id));
    EXPECT_EQ(ui->unexpected(), 0);
}

// A reply's charge is taken off each balance on its own: "rmb" 24 lowers only the cash, at once
// and when the service's balances (which the purchase left so) have come.
TEST_F(BuyAgainTest, TheReplysChargeLowersEachBalance)
{
    auto w = open(LotKind::R9);
    setBalances(100, 7, 500);
    service->db().exec("UPDATE accounts SET rmb = 76 WHERE name = 'demo'");
    TPlanResult r;
    r.ok = true;
    r.rmb = 24;
    ui->answerDialog(mrOk);
    w->OnDaiGoDone(r);
    EXPECT_DOUBLE_EQ(CurUser.FL, 500);
    EXPECT_DOUBLE_EQ(CurUser.RMB, 76);
    EXPECT_DOUBLE_EQ(CurUser.CJB, 7);
    EXPECT_EQ(boxTexts().last(), QStringLiteral("您的购买请求已提交，请在投注记录中查询！"));
    expectClientShowsService();
    EXPECT_DOUBLE_EQ(CurUser.RMB, 76);
}

// Choose 9: the code mode counts the picks of the plan's selection; the confirmation shows the
// multiple row and the fee the purchase is charged (the coins always count); short coins open
// the coin top-up; with enough the service takes that fee. A selection that cannot be fetched
// ends the purchase with its text before any confirmation.
TEST_F(BuyAgainTest, Choose9ChargesTheFeeItShows)
{
    QString codes;
    for (int k = 0; k < 151; ++k)
        codes += QStringLiteral("%1:1\r\n").arg(k, 14, 10, QLatin1Char('3'));
    const int64_t id = storePlan({LotKind::R9, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14"),
                                  QStringLiteral("3,1,#,0,#,#,31,3,1,0,3,3,#,#|0"), codes, 151, 800, 0,
                                  QStringLiteral("0-5000"), QStringLiteral("中奖优先")});
    auto w = open(LotKind::R9);
    const int row = rowOf(*w, id);
    ASSERT_GE(row, 0);
    const PlanRecordText::TR9BuyAgainFee fee = PlanRecordText::R9BuyAgainFee(400, 151, QString(), PreferentialRates[1]);
    ASSERT_FALSE(fee.none);

    struct Seen {
        QString mode;
        bool multiple = false, entrustOff = false;
        int64_t shownFee = -1;
    };
    const auto answerConfirmation = [this](Seen& seen) {
        ui->answerDialog([&seen](QDialog* d) {
            auto* confirm = qobject_cast<TfmDgConfirmR9*>(d);
            if (!confirm)
                return int(mrCancel);
            seen = {confirm->CodeMode(), confirm->multivisible(), !confirm->spsknchckrdbx4->isEnabled(), confirm->GetFl()};
            return int(mrOk);
        });
    };
    setBalances(1000, 0, double(fee.fee) - 1);
    Seen seen;
    answerConfirmation(seen);
    ui->answerDialog(mrOk);   // the refusal
    Offered topUp;
    AnswerTopUp(*ui, topUp);
    w->BuyPlanAgain(row);
    EXPECT_EQ(seen.mode, QStringLiteral("9转9"));
    EXPECT_TRUE(seen.multiple);
    EXPECT_TRUE(seen.entrustOff);
    EXPECT_EQ(seen.shownFee, fee.fee);
    EXPECT_EQ(topUp.topUp, QLatin1String("TfmRecharge"));
    EXPECT_TRUE(sent().empty());

    setBalances(1000, 0, double(fee.fee));
    answerConfirmation(seen);
    ui->answerDialog(mrOk);   // the success
    const AccountProbe::Mark mark = AccountProbe(*service).mark();
    w->BuyPlanAgain(row);
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(Keys(sent()[0]).join(u' '), QStringLiteral("Type ltid bte tpid pttype multiple cover"));
    EXPECT_DOUBLE_EQ(mark.taken().fl, double(fee.fee));
    EXPECT_DOUBLE_EQ(mark.taken().rmb, 302);
    mark.expectClientFellByTaken();

    // The selection's file cannot be had.
    const QString codeFiles = CodeDownUrl;
    CodeDownUrl = BaseUrl + QStringLiteral("/dl/none/");
    ui->answerDialog(mrOk);
    const int boxes = int(boxTexts().size());
    w->BuyPlanAgain(row);
    CodeDownUrl = codeFiles;
    ASSERT_EQ(int(boxTexts().size()), boxes + 1);
    EXPECT_FALSE(boxTexts().last().isEmpty());
    EXPECT_EQ(sent().size(), 1u);
    EXPECT_EQ(ui->unexpected(), 0);
}

// Jingcai: the confirmation gets Ceil(total invested / 2), the bets after filtering and the SP
// note, the entrusted and continuous choices disabled, a mixed plan without continuous buying;
// no balance is checked and no "multiple" sent, a mixed plan adds "jcfiltmodel" 2.
TEST_F(BuyAgainTest, JingcaiChecksNoBalanceAndSendsNoMultiple)
{
    const struct {
        const char* name;
        const char* kind;
        const char* keys;
    } cases[] = {
        {"plain", "胜平负过滤", "Type ltid bte tpid pttype cover"},
        {"mixed", "混合过滤", "Type ltid bte tpid pttype cover jcfiltmodel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t id = storePlan({LotKind::Jc, QStringLiteral("a1,a2,a3"), QStringLiteral("SPF|0=3,1=3/1,2=0/1|3*1"),
                                      QStringLiteral("330:2\r\n310:1\r\n"), 2, 8, 13, QStringLiteral("3串1"),
                                      QString::fromUtf8(c.kind)});
        auto w = open(LotKind::Jc);
        const int row = rowOf(*w, id);
        ASSERT_GE(row, 0);
        setBalances(0, 0, 0);
        service->db().exec("UPDATE accounts SET rmb = 100 WHERE name = 'demo'");
        int64_t count = 0, number = 0;
        bool note = false, entrustOff = false, continuousOff = false, continuousShown = true, now = false;
        ui->answerDialog([&](QDialog* d) {
            auto* confirm = qobject_cast<TfmDgConfirmJc*>(d);
            if (!confirm)
                return int(mrCancel);
            count = confirm->Count();
            number = confirm->Number();
            note = confirm->TestVisible();
            entrustOff = !confirm->spsknchckrdbx4->isEnabled();
            continuousOff = !confirm->spsknchckrdbx5->isEnabled();
            continuousShown = !confirm->spsknchckrdbx5->isHidden();
            now = confirm->spsknchckrdbx3->isChecked();
            return int(mrOk);
        });
        ui->answerDialog(mrOk);   // the success
        const size_t before = sent().size();
        const AccountProbe::Mark mark = AccountProbe(*service).mark();
        w->BuyPlanAgain(row);
        EXPECT_EQ(count, 7);
        EXPECT_EQ(number, 2);
        EXPECT_TRUE(note);
        EXPECT_TRUE(entrustOff);
        EXPECT_TRUE(continuousOff);
        EXPECT_EQ(continuousShown, QByteArray(c.kind) != QByteArray("混合过滤"));
        EXPECT_TRUE(now);
        ASSERT_EQ(sent().size(), before + 1);
        const Json p = sent().back();
        EXPECT_EQ(Keys(p).join(u' '), QString::fromLatin1(c.keys));
        EXPECT_EQ(p["pttype"], ptPurchase);
        EXPECT_EQ(boxTexts().last(), QStringLiteral("您的购买请求已提交，请在投注记录中查询！"));
        // The service took the price off the balances the client did not check, and the client
        // ends at what the service has left.
        EXPECT_DOUBLE_EQ(mark.taken().rmb, 6);
        expectClientShowsService();

    }
    EXPECT_EQ(ui->unexpected(), 0);
}
