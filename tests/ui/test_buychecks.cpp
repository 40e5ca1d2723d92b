// The balance checks before a purchase or a save: which balance falls short, which refusal the
// user reads first and which top-up is offered with what preset; and the confirmation's voucher
// note. The dialogs are answered by the scripted UiServices and cancelled.
#include "TestSupport.h"
#include "TopUpOffered.h"

#include "base/state/uAppVar.h"
#include "ui/kit/UiServices.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"
#include "ui/purchase/uBuyChecks.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// The tests set the global user's balances, queue answers in the order the dialogs will come, call
// one of the cover checks and then read back what was shown. A check that fails asks twice: first
// the refusal box, then the top-up dialog, whose class and presets are kept in Offered. A check
// that passes asks nothing and returns true. Because the balances are global, the fixture resets
// them after each test.
const QString CashRefusal = QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！");
const QString CoinRefusal = QStringLiteral("您的可用Fenlo币不足，请先购买Fenlo币！");

// Answers the refusal box, then notes the top-up dialog offered (its class and presets) and
// cancels it.
void ScriptRefusalAndTopUp(ScriptedUiServices& ui, Offered& offered)
{
    // Answers are used up in the order they are queued, so the refusal's must come before the
    // top-up's.
    ui.answerDialog(int(mrOk));
    AnswerTopUp(ui, offered);
}

QStringList BoxTexts(const ScriptedUiServices& ui)
{
    // The top-up dialog is in the asked list too; filtering by kind and caption leaves the refusal
    // boxes.
    QStringList out;
    for (const auto& a : ui.asked())
        if (a.kind == QLatin1String("dialog") && a.caption == QStringLiteral("系统提示"))
            out << a.text;
    return out;
}

class BuyChecksTest : public ::testing::Test {
protected:
    void TearDown() override { CurUser = TCurUserInfo{}; }
};

TEST_F(BuyChecksTest, ShortBalanceShowsItsRefusalThenItsTopUp)
{
    const QString cashText = QStringLiteral("您的可用购彩余额不足，本次代购需要花费%1元！");
    const QString coinText = QStringLiteral("您的可用Fenlo币不足，请先购买Fenlo币！");
    struct Case {
        const char* name;
        double rmb, cjb, fl;
        int64_t cash, coins;
        TPayOrder order;
        bool cashNamed;   // the box names the cash (else the coins)
        const char* topUp;
        std::pair<int, int> preset;
        // Empty means that the need has no refusal of its own, and the pay order decides which
        // text is shown.
        QString both = {};   // the need's own refusal for both short
    };
    // The presets carry the whole need, not what is missing: with 5 + 4 against a cost of 10 the
    // preset is 10, not 1. Coins alone are turned into yuan at 100 each and rounded up, so 101
    // coins give 2; the mixed dialog takes the coins unconverted, 1200.
    const std::vector<Case> cases = {
        {"cash short, vouchers count", 5, 4, 1000, 10, 100, TPayOrder::CashThenCoins, true, "TfmCashvalue", {10, 0}},
        {"cash short, coins first makes no difference", 5, 4, 1000, 10, 100, TPayOrder::CoinsThenCash, true,
         "TfmCashvalue", {10, 0}},
        {"coins short, in yuan rounded up", 50, 0, 99, 10, 101, TPayOrder::CashThenCoins, false, "TfmRecharge", {2, 0}},
        {"both short, cash named first", 5, 0, 10, 30, 1200, TPayOrder::CashThenCoins, true, "TfmMixRecharge", {30, 1200}},
        {"both short, coins named first", 5, 0, 10, 30, 1200, TPayOrder::CoinsThenCash, false, "TfmMixRecharge",
         {30, 1200}},
        {"both short, their own refusal", 5, 0, 10, 30, 1200, TPayOrder::CashThenCoins, false, "TfmMixRecharge",
         {30, 1200}, QStringLiteral("您的现金余额跟Fenlo币余额都不足，请充值！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case starts the asked list and the unexpected count from nothing.
        ScopedScriptedUi ui;
        CurUser.RMB = c.rmb;
        CurUser.CJB = c.cjb;
        CurUser.FL = c.fl;
        Offered offered;
        ScriptRefusalAndTopUp(*ui, offered);
        const TBalanceNeed need{c.cash, cashText, c.coins, coinText, QString(), c.both};
        EXPECT_FALSE(CoverCost(nullptr, need, c.order));
        const QStringList boxes = BoxTexts(*ui);
        ASSERT_EQ(boxes.size(), 1);
        // The box must show the text with the cost filled in, 10 or 30 in place of %1.
        EXPECT_EQ(boxes.first().contains(cashText.arg(c.cash)), c.cashNamed);
        EXPECT_EQ(boxes.first().contains(coinText), !c.cashNamed && c.both.isEmpty());
        // Every string contains the empty one, so this line tests something only in the last case.
        EXPECT_TRUE(boxes.first().contains(c.both));
        EXPECT_EQ(offered.topUp, QLatin1String(c.topUp));
        EXPECT_EQ(offered.preset, c.preset);
        EXPECT_EQ(ui->unexpected(), 0);
        EXPECT_TRUE(ui->openedUrls().isEmpty());
    }
}

TEST_F(BuyChecksTest, CoveredNeedsAskNothing)
{
    ScopedScriptedUi ui;
    // Both balances meet the need exactly, 6 + 4 for 10 and 100 for 100: equal is enough.
    CurUser.RMB = 6;
    CurUser.CJB = 4;
    CurUser.FL = 100;
    EXPECT_TRUE(CoverCost(nullptr, TBalanceNeed{10, QString(), 100, QString(), QString(), QString()}));
    EXPECT_TRUE(CoverCost(nullptr, 10, QStringLiteral("%1")));
    EXPECT_TRUE(CoverCoinCost(nullptr, 100, QStringLiteral("x")));
    EXPECT_TRUE(ui->asked().empty());
}

TEST_F(BuyChecksTest, CoinCheckOfASaveShowsItsDetailLine)
{
    ScopedScriptedUi ui;
    // Plenty of cash does not help, since this check looks at the coins.
    CurUser.RMB = 1000;
    CurUser.FL = 10;
    Offered offered;
    ScriptRefusalAndTopUp(*ui, offered);
    EXPECT_FALSE(CoverCoinCost(nullptr, 30, QStringLiteral("币不足"), QStringLiteral("每注需要10Fenlo币")));
    const QStringList boxes = BoxTexts(*ui);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("币不足")));
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("每注需要10Fenlo币")));
    EXPECT_EQ(offered.topUp, QStringLiteral("TfmRecharge"));
    // 30 coins are less than one yuan's worth and round up to 1.
    EXPECT_EQ(offered.preset, std::make_pair(1, 0));
}

} // namespace
