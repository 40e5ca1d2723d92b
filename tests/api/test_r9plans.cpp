// Plans::R9Request over real HTTP against the local service: the choose-9 smart filter expanding
// an expression with bankers and K, kept within the prize range and thinned by "ct" or by
// parameter groups; an imported code list filtered with "fs" false, the codes on show kept
// within; test and save of the codes.
// Purchase::R9Purchase: what a proxy purchase takes, its repeat, the whole expansion without a
// coin fee and an imported list bought with "fs" true.
#include "JcPlanFixture.h"

#include "api/Purchase.h"
#include "base/state/Money.h"
#include "base/wire/DcFun.h"
#include "PlanCharge.h"

#include "lottery/uLotFunc.h"
#include "lottery/uPlanProtocol.h"

#include <QSet>
#include <algorithm>

namespace {
QStringList CodeLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

class R9PlansApi : public JcPlanTest {
protected:
    // Bankers on matches 1 and 2 (each code takes one of them), others on matches 3 to 11.
    static constexpr const char* Expression =
        "3,1,#,#,#,#,#,#,#,#,#,#,#,#$#,#,31,3,0,1,3,10,3,1,0,#,#,#|1";
    static TR9PlanForm Form(int64_t number)
    {
        TR9PlanForm f;
        f.mid = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11");
        f.number = number;
        f.code = QString::fromLatin1(Expression);
        f.prizeRange = QStringLiteral("0-1000000");
        f.issue = MatchDocs::CurrentZcIssue(service->now().date());
        f.codes = QString();
        f.codeCount = 0;
        return f;
    }
    static std::optional<TPlanResult> Send(const TR9PlanForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::R9Request(nullptr, f, done); });
    }
    static std::optional<TPlanResult> Sent(const TR9PlanForm& f)
    {
        auto r = Send(f);
        EXPECT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
        return r;
    }
};
}

TEST(R9PlanParams, InTheServiceOrder)
{
    TR9PlanForm f;
    f.mid = QStringLiteral("1,2");
    f.groups = Json::array({Json{{"bo", "0-500"}, {"ct", 0}, {"nu", 20}, {"mu", 2}}});
    f.type = PtBuy;
    f.code = QStringLiteral("3\r\n");
    f.fs = false;
    f.codes = QStringLiteral("3\r\n");
    f.codeCount = 1;
    const Json p = Plans::R9Params(f).json();
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number multipar Type ltid code bo bcount bcode multiple issue ct repl cover"));
    EXPECT_EQ(p["fs"], false);
    EXPECT_EQ(p["ltid"], 20);
    EXPECT_EQ(p["multiple"], 1);
    EXPECT_EQ(p["cover"], true);
    f.groups.reset();
    f.codes.reset();
    f.type = ptNode;
    const Json bare = Plans::R9Params(f).json();
    EXPECT_FALSE(bare.contains("multipar") || bare.contains("bcount") || bare.contains("bcode"));
    EXPECT_EQ(bare["cover"], false);
}

// The expansion: every code of 14 characters with 9 picks, exactly one of the two bankers; the
// prize range keeps exactly the codes inside it, "ct" picks the likeliest or the highest.
TEST_F(R9PlansApi, SmartFilterExpandsBankersWithinThePrizeRange)
{
    ASSERT_TRUE(SignIn());
    const int64_t total = TR9Func::GetR9CodeCount(QString::fromLatin1(Expression));
    ASSERT_GT(total, 50);
    auto all = Sent(Form(100000));
    ASSERT_TRUE(all && all->ok);
    const QStringList codes = CodeLines(all->code);
    ASSERT_EQ(codes.size(), total);
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    for (const QString& c : codes) {
        ASSERT_EQ(c.size(), 14);
        EXPECT_EQ(14 - c.count(u'#'), 9) << c.toStdString();
        EXPECT_TRUE((c[0] == u'3') != (c[1] == u'1')) << c.toStdString();
    }
    EXPECT_EQ(all->ainfo1, QStringLiteral("过滤前%1注").arg(total));
    EXPECT_GT(all->id, 0);

    std::vector<double> sorted = all->prizes;
    ASSERT_EQ(sorted.size(), size_t(total));
    std::sort(sorted.begin(), sorted.end());
    const double low = sorted[sorted.size() / 4], high = sorted[sorted.size() * 3 / 4];
    const int64_t inside = std::count_if(sorted.begin(), sorted.end(), [&](double v) { return v >= low && v <= high; });
    struct Case {
        int ct;
        int64_t number;
        double limit;   // the kept prizes are all at most (ct 0) or at least (ct 1) it
    };
    for (const Case& c : {Case{0, 5, sorted[size_t(std::lower_bound(sorted.begin(), sorted.end(), low) - sorted.begin()) + 4]},
                          Case{1, 5, sorted[size_t(std::upper_bound(sorted.begin(), sorted.end(), high) - sorted.begin()) - 5]},
                          Case{0, 100000, high}}) {
        TR9PlanForm f = Form(c.number);
        f.prizeRange = QStringLiteral("%1-%2").arg(low, 0, 'f', 2).arg(high, 0, 'f', 2);
        f.ct = c.ct;
        auto r = Sent(f);
        ASSERT_TRUE(r && r->ok);
        EXPECT_EQ(int64_t(r->prizes.size()), std::min(c.number, inside));
        for (double v : r->prizes) {
            EXPECT_TRUE(v >= low && v <= high) << v;
            EXPECT_TRUE(c.ct == 0 ? v <= c.limit : v >= c.limit) << v;
        }
    }

    // Parameter groups: each group's codes listed "mu" times.
    TR9PlanForm grouped = Form(300);
    grouped.groups = Json::array({Json{{"bo", "0-1000000"}, {"ct", 0}, {"nu", 3}, {"mu", 2}},
                                  Json{{"bo", "0-1000000"}, {"ct", 1}, {"nu", 4}, {"mu", 1}}});
    auto g = Sent(grouped);
    ASSERT_TRUE(g && g->ok);
    const QStringList groupCodes = CodeLines(g->code);
    ASSERT_EQ(groupCodes.size(), 10);
    EXPECT_EQ(groupCodes.mid(0, 3), groupCodes.mid(3, 3));
    EXPECT_EQ(g->prizes.size(), 10u);

    // An expression of 8 matches is refused.
    TR9PlanForm eight = Form(5);
    eight.code = QStringLiteral("3,#,#,#,#,#,#,#,#,#,#,#,#,#$#,#,31,3,0,1,3,10,3,#,#,#,#,#|0");
    auto refused = Send(eight);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->error, QStringLiteral("本软件仅支持9串1~14串1，请选择9~14场比赛！"));
}

// Imported codes ("fs" false) are filtered as they are; a test without "bcode" makes the smart
// filter's codes again (same hash); a smart filter with codes on show keeps within them; a save
// costs 10 Fenlo币 a code and its repeat is refused.
TEST_F(R9PlansApi, ImportedCodesTestAndSave)
{
    NewBuyer(1000, 0, 0);
    const QStringList imported{QStringLiteral("333333333#####"), QStringLiteral("111111113#####"),
                               QStringLiteral("000000003#####")};
    TR9PlanForm f = Form(3);
    f.fs = false;
    f.code = imported.join(QStringLiteral("\r\n"));
    auto all = Sent(f);
    ASSERT_TRUE(all && all->ok);
    ASSERT_EQ(CodeLines(all->code), imported);
    // The two highest prizes, in the list's order.
    f.number = 2;
    f.ct = 1;
    auto two = Sent(f);
    ASSERT_TRUE(two && two->ok);
    const double lowest = *std::min_element(all->prizes.begin(), all->prizes.end());
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        if (all->prizes[size_t(i)] != lowest)
            expected << imported[i];
    EXPECT_EQ(CodeLines(two->code), expected);
    TR9PlanForm bad = f;
    bad.code = QStringLiteral("33333");
    auto badCodes = Send(bad);
    ASSERT_TRUE(badCodes);
    EXPECT_EQ(badCodes->error, QStringLiteral("投注号码有误！"));

    // Test without the page's codes: the smart filter's codes again.
    TR9PlanForm filter = Form(6);
    filter.codes.reset();
    auto filtered = Sent(filter);
    ASSERT_TRUE(filtered && filtered->ok);
    TR9PlanForm test = filter;
    test.type = ptTest;
    auto tested = Sent(test);
    ASSERT_TRUE(tested && tested->ok);
    EXPECT_EQ(tested->hash, filtered->hash);
    EXPECT_EQ(tested->prizes, filtered->prizes);
    EXPECT_FALSE(tested->info.isEmpty());

    // A smart filter sent with codes on show keeps within them; "bcount" 0 filters the expression.
    TR9PlanForm within = Form(100);
    const QStringList shown = CodeLines(filtered->code).mid(1, 3);
    within.codes = shown.join(QStringLiteral("\r\n"));
    within.codeCount = 3;
    auto narrowed = Sent(within);
    ASSERT_TRUE(narrowed && narrowed->ok);
    const QStringList kept = CodeLines(narrowed->code);
    EXPECT_EQ(QSet<QString>(kept.begin(), kept.end()), QSet<QString>(shown.begin(), shown.end()));

    // A save of four codes: 40 coins; again without "cover" refused free of charge.
    TR9PlanForm save = filter;
    save.type = PtBuy;
    save.codes = CodeLines(filtered->code).mid(0, 4).join(QStringLiteral("\r\n"));
    save.codeCount = 4;
    auto saved = Sent(save);
    ASSERT_TRUE(saved && saved->ok);
    EXPECT_EQ(saved->fl, 40);
    EXPECT_EQ(saved->prizes, std::vector<double>(filtered->prizes.begin(), filtered->prizes.begin() + 4));
    EXPECT_DOUBLE_EQ(Balances().fl, 960);
    TPlanParams uncovered = Plans::R9Params(save);
    uncovered.add("cover", false);
    auto resaved = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::Send(nullptr, PtBuy, uncovered, done); });
    ASSERT_TRUE(resaved);
    EXPECT_TRUE(resaved->repeat);
    EXPECT_EQ(resaved->error, PlanProtocol::RepeatText(PtBuy));
    EXPECT_DOUBLE_EQ(Balances().fl, 960);
}

TEST(R9PurchaseParams, InTheServiceOrder)
{
    TR9PurchaseForm f;
    f.mid = QStringLiteral("1,2");
    f.groups = Json::array({Json{{"bo", "0-500"}, {"ct", 0}, {"nu", 20}, {"mu", 2}}});
    f.type = ptEntrust;
    f.code = QStringLiteral("333333333#####");
    f.prizeRange = QStringLiteral("100-10000");
    f.multiple = 3;
    f.codes = QStringLiteral("333333333#####\r\n");
    f.codeCount = 1;
    const Json p = Purchase::R9PurchaseParams(f).json();
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number multipar Type ltid issue code bo pdes multiple bcount bcode ct cover"));
    EXPECT_EQ(p["fs"], true);
    EXPECT_EQ(p["Type"], 4);
    EXPECT_EQ(p["ltid"], 20);
    EXPECT_EQ(p["multiple"], 3);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["code"].get<std::string>())), f.code);
    f.groups.reset();
    f.codes.reset();
    const Json bare = Purchase::R9PurchaseParams(f).json();
    EXPECT_FALSE(bare.contains("multipar") || bare.contains("bcount") || bare.contains("bcode"));
}

// Four filtered codes at multiple 3: 24 yuan, vouchers first, and the coin fee; the same plan
// again without "cover" refused as a repeat taking nothing, with "cover" bought again; the whole
// expansion (no "bcode") owes no coins; an imported list ("code" without "|") is bought as it is.
TEST_F(R9PlansApi, PurchaseChargesAndRefusesARepeat)
{
    ASSERT_NO_FATAL_FAILURE(NewBuyer(100000, 1000, 5));
    TR9PlanForm filter = Form(6);
    filter.codes.reset();
    auto filtered = Sent(filter);
    ASSERT_TRUE(filtered && filtered->ok);
    const auto buy = [](const TR9PurchaseForm& f) {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Purchase::R9Purchase(nullptr, f, done); });
    };
    TR9PurchaseForm f;
    f.mid = filter.mid;
    f.number = 6;
    f.issue = filter.issue;
    f.code = filter.code;
    f.prizeRange = filter.prizeRange;
    f.description = QStringLiteral("本方案的11串1场次组合为：");
    f.multiple = 3;
    f.codes = CodeLines(filtered->code).mid(0, 4).join(QStringLiteral("\r\n"));
    f.codeCount = 4;
    auto bought = buy(f);
    ASSERT_TRUE(bought && bought->ok) << (bought ? bought->error.toStdString() : "no end event");
    const int64_t fee = ProxyCoinFee(4, vsvc::proxyFeeRate(service->db()));
    EXPECT_EQ(bought->type, ptPurchase);
    EXPECT_DOUBLE_EQ(bought->cj, 5);
    EXPECT_DOUBLE_EQ(bought->rmb, 19);
    EXPECT_DOUBLE_EQ(bought->fl, double(fee));
    AccountProbe::Balances b = Balances();
    EXPECT_DOUBLE_EQ(b.rmb, 981);
    EXPECT_DOUBLE_EQ(b.cj, 0);
    EXPECT_DOUBLE_EQ(b.fl, 100000 - double(fee));
    const Json row = service->db().queryOne("SELECT ltid, amount, option_value FROM proxy_buys WHERE plan_id = ?", {bought->id});
    EXPECT_EQ(JsonRead::Whole(row, "ltid"), 20);
    EXPECT_EQ(JsonRead::Whole(row, "amount"), 24);
    EXPECT_EQ(JsonRead::Whole(row, "option_value"), 3);

    auto again = buy(f);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->repeat);
    EXPECT_EQ(again->error, PlanProtocol::RepeatText(PtBuy));
    EXPECT_DOUBLE_EQ(Balances().rmb, 981);
    f.cover = true;
    auto rebought = buy(f);
    ASSERT_TRUE(rebought && rebought->ok);
    EXPECT_NE(rebought->id, bought->id);

    // The whole expansion, made again by the service, entrusted.
    TR9PurchaseForm whole = f;
    whole.type = ptEntrust;
    whole.number = TR9Func::GetR9CodeCount(f.code);
    whole.codes.reset();
    whole.multiple = 1;
    auto all = buy(whole);
    ASSERT_TRUE(all && all->ok) << (all ? all->error.toStdString() : "no end event");
    EXPECT_EQ(all->type, ptPurchase);
    EXPECT_DOUBLE_EQ(all->fl, 0);
    EXPECT_DOUBLE_EQ(all->rmb, double(whole.number * 2));
    EXPECT_EQ(JsonRead::Whole(service->db().queryOne("SELECT type FROM plans WHERE id = ?", {all->id}), "type"), ptEntrust);

    // An imported list, sent with "fs" true: its three codes bought, the fee owed.
    TR9PurchaseForm imported = f;
    imported.code = QStringLiteral("333333333#####\r\n111111113#####\r\n000000003#####");
    imported.number = 3;
    imported.codes.reset();
    imported.multiple = 1;
    auto list = buy(imported);
    ASSERT_TRUE(list && list->ok) << (list ? list->error.toStdString() : "no end event");
    EXPECT_DOUBLE_EQ(list->rmb, 6);
    EXPECT_DOUBLE_EQ(list->fl, double(ProxyCoinFee(3, vsvc::proxyFeeRate(service->db()))));
}
