// api/Plans over real HTTP against the local service: smart filter, test and save of jingcai
// and single-match plans, their repeats, the coin charge of a save, and the filtering tips.
#include "lottery/uPlanProtocol.h"
#include "JcPlanFixture.h"

#include "base/wire/DcFun.h"
#include "lottery/uDcList.h"
#include "lottery/uLotVocab.h"

namespace {
class PlansApi : public JcPlanTest {};

QStringList CodeLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}
}

TEST(PlanParams, JingcaiFormInTheServiceOrder)
{
    TJcPlanForm f;
    f.mid = QStringLiteral("1,2");
    f.type = ptTest;
    f.lten = 2;
    f.selection = QStringLiteral("1=7$0=3/1");
    f.codes = QStringLiteral("37:1\r\n17:2\r\n");
    f.codeCount = 2;
    f.issue = QStringLiteral("250101");
    f.ct = 1;
    f.multipleOption = {0, 1};
    f.filtModel = 2;
    f.pickLinked = true;
    const Json p = Plans::JcParams(f).json();
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number Type ltid lten code bcode bcount issue ct "
                                              "multiple_option repl cover jcfiltmodel jcftsyscustom"));
    EXPECT_TRUE(p["fs"].is_boolean());
    EXPECT_TRUE(p["mid"].is_string());
    EXPECT_EQ(p["number"], 300);
    EXPECT_EQ(p["Type"], 1);
    EXPECT_EQ(p["ltid"], 10);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["code"].get<std::string>())), f.selection);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["bcode"].get<std::string>())), *f.codes);
    EXPECT_EQ(p["bcount"], 2);
    EXPECT_EQ(p["multiple_option"], Json::array({0, 1}));
    EXPECT_EQ(p["repl"], false);
    EXPECT_EQ(p["cover"], false);
    EXPECT_EQ(p["jcftsyscustom"], 1);

    // A save always covers; without codes and model neither "bcode", "bcount" nor "jcfiltmodel".
    f.type = PtBuy;
    EXPECT_EQ(Plans::JcParams(f).json()["cover"], true);
    f.codes.reset();
    f.filtModel.reset();
    const Json bare = Plans::JcParams(f).json();
    EXPECT_FALSE(bare.contains("bcode") || bare.contains("bcount") || bare.contains("jcfiltmodel"));
}

TEST(PlanParams, SingleMatchFormInTheServiceOrder)
{
    TDcPlanForm f;
    f.mid = QStringLiteral("3,4,7,9");
    f.number = 40;
    f.type = ptTest;
    f.issue = QStringLiteral("261201");
    f.expression = QStringLiteral("SPF|0=3$1=3/1,2=0,3=3/1/0|4*1");
    f.codes = QStringLiteral("3310\r\n3110\r\n");
    f.codeCount = 2;
    f.ct = 1;
    f.lten = 4;
    const Json p = Plans::DcParams(f).json();
    QStringList keys;
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number Type issue code bcode bcount ct repl lten cover"));
    EXPECT_EQ(p["fs"], true);
    EXPECT_EQ(p["mid"], "3,4,7,9");
    EXPECT_EQ(p["number"], 40);
    EXPECT_EQ(p["Type"], 1);
    EXPECT_TRUE(p["issue"].is_string());
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["code"].get<std::string>())), f.expression);
    EXPECT_EQ(DecodeCodeText(QString::fromStdString(p["bcode"].get<std::string>())), *f.codes);
    EXPECT_EQ(p["bcount"], 2);
    EXPECT_EQ(p["ct"], 1);
    EXPECT_EQ(p["repl"], false);
    EXPECT_EQ(p["lten"], 4);
    EXPECT_EQ(p["cover"], false);

    // A save always covers; without codes no "bcode" ("bcount" stays); an "ltid" goes right
    // after "Type".
    f.type = PtBuy;
    f.codes.reset();
    f.ltid = 2;
    const Json save = Plans::DcParams(f).json();
    keys.clear();
    for (auto it = save.begin(); it != save.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys.join(u' '), QStringLiteral("fs mid number Type ltid issue code bcount ct repl lten cover"));
    EXPECT_EQ(save["cover"], true);
}

TEST_F(PlansApi, SmartFilterTestAndSave)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    auto filtered = Send(f);
    ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
    EXPECT_EQ(filtered->type, ptNode);
    EXPECT_TRUE(filtered->hasCode);
    const QStringList codes = CodeLines(filtered->code);
    ASSERT_EQ(codes.size(), 6);
    for (const QString& c : codes)
        EXPECT_TRUE(c.endsWith(QStringLiteral(":1")) && c.size() == 5 && c.count(u'#') == 1) << c.toStdString();
    EXPECT_EQ(filtered->prizes.size(), 6u);
    EXPECT_GT(filtered->prizes[0], 2.0);
    EXPECT_EQ(filtered->hash.size(), 32);
    EXPECT_GT(filtered->id, 0);
    EXPECT_FALSE(filtered->elapsed.isEmpty());

    // The same filter again asks; with "cover" it is made again, with the same codes.
    auto again = Send(f);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);
    EXPECT_TRUE(PlanProtocol::IsRepeatError(ptNode, again->error)) << again->error.toStdString();
    f.cover = true;
    auto covered = Send(f);
    ASSERT_TRUE(covered && covered->ok);
    EXPECT_EQ(covered->hash, filtered->hash);
    EXPECT_NE(covered->id, filtered->id);

    // A test of the codes as they came keeps their hash and names the stored plan.
    TJcPlanForm test = FilterForm();
    test.type = ptTest;
    test.codes = filtered->code;
    test.codeCount = codes.size();
    auto tested = Send(test);
    ASSERT_TRUE(tested && tested->ok) << (tested ? tested->error.toStdString() : "no end event");
    EXPECT_EQ(tested->type, ptTest);
    EXPECT_EQ(tested->hash, filtered->hash);
    EXPECT_GT(tested->id, covered->id);
    EXPECT_FALSE(tested->info.isEmpty());
    EXPECT_FALSE(tested->hasCode);
    auto retest = Send(test);
    ASSERT_TRUE(retest);
    EXPECT_EQ(retest->error, PlanProtocol::RepeatText(ptTest));

    // Saving codes of multiples 1, 1 and 3 costs 32 coins; the ledger keeps the charge.
    const double before = Coins("demo");
    TJcPlanForm save = FilterForm();
    save.type = PtBuy;
    save.codes = codes[0] + QStringLiteral("\r\n") + codes[1] + QStringLiteral("\r\n") + codes[2].chopped(1) + u'3';
    save.codeCount = 3;
    auto saved = Send(save);
    ASSERT_TRUE(saved && saved->ok) << (saved ? saved->error.toStdString() : "no end event");
    EXPECT_EQ(saved->fl, 32);
    EXPECT_NE(saved->hash, filtered->hash);
    EXPECT_DOUBLE_EQ(Coins("demo"), before - 32);
    const Json ledger = service->db().queryOne("SELECT amount, balance, lottery FROM ledger ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(JsonRead::Number(ledger, "amount"), -32);
    EXPECT_EQ(JsonRead::Number(ledger, "balance"), before - 32);
    EXPECT_EQ(JsonRead::Whole(ledger, "lottery"), 10);

    // The same save sent without "cover" gets the save's repeat text and costs nothing.
    TPlanParams uncovered = Plans::JcParams(save);
    uncovered.add("cover", false);
    auto resaved = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::Send(nullptr, PtBuy, uncovered, done); });
    ASSERT_TRUE(resaved);
    EXPECT_EQ(resaved->error, PlanProtocol::RepeatText(PtBuy));
    EXPECT_EQ(resaved->type, PtBuy);
    EXPECT_DOUBLE_EQ(Coins("demo"), before - 32);
}

// The bet log's record of a jingcai filter, test and save: the filter type the request names
// ("jcftsyscustom": made under the system recommendation or not), the filter kind and choice its
// filter model gives ("jcfiltmodel" 2 mixed; 0, as the recommendation sends it in win/draw/lose
// play, or none: win/draw/lose), and what was invested: nothing for a test, the codes' amount for
// a save.
TEST_F(PlansApi, JingcaiRecordsNameTheirFilterTypeAndKindAndATestIsPaidNothing)
{
    ASSERT_TRUE(SignIn());
    const auto record = [](int64_t id) {
        return service->db().queryOne("SELECT fkt, sctd, filter_choice, ca, cb FROM plan_records WHERE plan_id = ?", {id});
    };
    struct Case {
        bool linked;
        std::optional<int> filtModel;
        QString filterType, filterKind;
        int64_t filterChoice;
    };
    const QString wdl = QStringLiteral("胜平负过滤");
    const Case cases[] = {
        {false, std::nullopt, QStringLiteral("自定义"), wdl, 2},
        {true, std::nullopt, QStringLiteral("系统推荐"), wdl, 2},
        {true, 0, QStringLiteral("系统推荐"), wdl, 2},
        {false, 2, QStringLiteral("自定义"), QStringLiteral("混合过滤"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linked << " " << c.filtModel.value_or(-1));
        TJcPlanForm f = FilterForm();
        f.pickLinked = c.linked;
        f.filtModel = c.filtModel;
        f.cover = true;
        const auto filtered = Send(f);
        ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
        const Json kept = record(filtered->id);
        EXPECT_EQ(JsonRead::Text(kept, "sctd"), c.filterType);
        EXPECT_EQ(JsonRead::Text(kept, "fkt"), c.filterKind);
        for (const int type : {ptTest, PtBuy}) {
            SCOPED_TRACE(type);
            f.type = type;
            f.codes = filtered->code;
            f.codeCount = CodeLines(filtered->code).size();
            const auto stored = Send(f);
            ASSERT_TRUE(stored && stored->ok) << (stored ? stored->error.toStdString() : "no end event");
            const Json r = record(stored->id);
            EXPECT_EQ(JsonRead::Text(r, "fkt"), c.filterKind);
            EXPECT_EQ(JsonRead::Whole(r, "filter_choice"), c.filterChoice);
            EXPECT_EQ(JsonRead::Text(r, "sctd"), c.filterType);
            EXPECT_DOUBLE_EQ(JsonRead::Number(r, "ca"), 12);
            EXPECT_DOUBLE_EQ(JsonRead::Number(r, "cb"), type == ptTest ? 0 : 12);
        }
    }
}

namespace {
class DcPlansApi : public PlansApi {
protected:
    static std::optional<TPlanResult> Send(const TDcPlanForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, f, done); });
    }

    struct Refusal {
        QString expression, codes, error;
    };

    // The filtered plan kept under its kind with the selection as sent; a test of its first three
    // codes priced as the filter priced them; then each refusal sent as a covered test of one code.
    void expectKeptTestedAndRefused(const TDcPlanForm& f, const TPlanResult& filtered, int ltid,
                                    const std::vector<Refusal>& refusals)
    {
        const Json plan = service->db().queryOne("SELECT ltid, original FROM plans WHERE id = ?", {filtered.id});
        EXPECT_EQ(JsonRead::Whole(plan, "ltid"), ltid);
        EXPECT_EQ(JsonRead::Text(plan, "original"), f.expression);

        TDcPlanForm test = f;
        test.type = ptTest;
        test.codes = CodeLines(filtered.code).mid(0, 3).join(QStringLiteral("\r\n"));
        test.codeCount = 3;
        auto tested = Send(test);
        ASSERT_TRUE(tested && tested->ok) << (tested ? tested->error.toStdString() : "no end event");
        EXPECT_EQ(tested->prizes, std::vector<double>(filtered.prizes.begin(), filtered.prizes.begin() + 3));

        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.expression.toStdString() + " " + r.codes.toStdString());
            TDcPlanForm bad = test;
            bad.expression = r.expression;
            bad.codes = r.codes.isEmpty() ? std::optional<QString>() : std::optional<QString>(r.codes);
            bad.codeCount = 1;
            bad.cover = true;
            auto refused = Send(bad);
            ASSERT_TRUE(refused);
            EXPECT_EQ(refused->error, r.error);
        }
    }
};
}

// Types 0 to 2 of the single match: codes one a line with their prizes, a test without the
// page's codes making the smart filter's again (same hash), a save charged 10 a code, free for
// an account registered before the welfare date, and the repeat of each.
TEST_F(DcPlansApi, SingleMatchSmartFilterTestAndSave)
{
    ASSERT_TRUE(SignIn());
    TDcPlanForm f = DcFilterForm();
    auto filtered = Send(f);
    ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
    EXPECT_EQ(filtered->type, ptNode);
    const QStringList codes = CodeLines(filtered->code);
    ASSERT_EQ(codes.size(), 4);
    for (const QString& c : codes)
        EXPECT_TRUE(c.size() == 4 && c.startsWith(u'3') && c.at(2) == u'0') << c.toStdString();
    ASSERT_EQ(filtered->prizes.size(), 4u);
    for (double prize : filtered->prizes)
        EXPECT_GT(prize, 1.3);
    EXPECT_EQ(filtered->hash.size(), 32);
    EXPECT_GT(filtered->id, 0);
    auto again = Send(f);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->repeat) << again->error.toStdString();

    // A test without "bcode": the smart filter's codes, the same hash and prizes.
    TDcPlanForm test = f;
    test.type = ptTest;
    test.codeCount = codes.size();
    auto tested = Send(test);
    ASSERT_TRUE(tested && tested->ok) << (tested ? tested->error.toStdString() : "no end event");
    EXPECT_EQ(tested->hash, filtered->hash);
    EXPECT_EQ(tested->prizes, filtered->prizes);
    EXPECT_FALSE(tested->info.isEmpty());
    EXPECT_GT(tested->id, filtered->id);
    auto retest = Send(test);
    ASSERT_TRUE(retest);
    EXPECT_EQ(retest->error, PlanProtocol::RepeatText(ptTest));

    // A save of three of the codes by an account too young for the welfare price: 30 coins, its
    // own hash; again without "cover" refused free of charge.
    const auto registered = [](int daysAgo) {
        service->db().exec("UPDATE accounts SET registered = ? WHERE name = 'demo'",
                           {service->now().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString()});
    };
    registered(1);
    const double before = Coins("demo");
    TDcPlanForm save = f;
    save.type = PtBuy;
    save.codes = codes.mid(0, 3).join(QStringLiteral("\r\n"));
    save.codeCount = 3;
    auto saved = Send(save);
    ASSERT_TRUE(saved && saved->ok) << (saved ? saved->error.toStdString() : "no end event");
    EXPECT_EQ(saved->fl, 30);
    EXPECT_NE(saved->hash, filtered->hash);
    EXPECT_EQ(saved->prizes.size(), 3u);
    EXPECT_DOUBLE_EQ(Coins("demo"), before - 30);
    TPlanParams uncovered = Plans::DcParams(save);
    uncovered.add("cover", false);
    auto resaved = Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::Send(nullptr, PtBuy, uncovered, done); });
    ASSERT_TRUE(resaved);
    EXPECT_EQ(resaved->error, PlanProtocol::RepeatText(PtBuy));
    EXPECT_DOUBLE_EQ(Coins("demo"), before - 30);

    // Registered before the welfare date, in the welfare window: the save costs nothing.
    registered(60);
    save.codes = codes.mid(1, 3).join(QStringLiteral("\r\n"));
    auto free = Send(save);
    ASSERT_TRUE(free && free->ok) << (free ? free->error.toStdString() : "no end event");
    EXPECT_EQ(free->fl, 0);
    EXPECT_DOUBLE_EQ(Coins("demo"), before - 30);

    // Codes that do not fit the matches, and an expression of the wrong form.
    TDcPlanForm bad = test;
    bad.codes = QStringLiteral("33:1");
    bad.codeCount = 1;
    auto badCodes = Send(bad);
    ASSERT_TRUE(badCodes);
    EXPECT_EQ(badCodes->error, QStringLiteral("投注号码有误！"));
    bad = f;
    bad.expression = QStringLiteral("SPF|0=3,1=3|2*1");
    auto badForm = Send(bad);
    ASSERT_TRUE(badForm);
    EXPECT_EQ(badForm->error, QStringLiteral("本软件仅支持4串1~12串1，请选择4~12场比赛！"));
}

// Score plans ("ltid" 3): the smart filter's codes two characters a picked match and "#" alone
// for the match outside, priced on the score SPs; a test of some of them; codes and
// expressions that are not score plans refused.
TEST_F(DcPlansApi, ScorePlansOfTwoOrThreeMatches)
{
    ASSERT_TRUE(SignIn());
    std::vector<QMap<QString, double>> sps;
    const TDcPlanForm f = DcScoreFilterForm(&sps);
    ASSERT_EQ(sps.size(), 3u);
    auto filtered = Send(f);
    ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
    const QStringList codes = CodeLines(filtered->code);
    ASSERT_EQ(codes.size(), 5);
    ASSERT_EQ(filtered->prizes.size(), 5u);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString& c = codes[i];
        ASSERT_EQ(c.size(), 5) << c.toStdString();
        // The prize: the SPs of the two picked scores.
        double product = 1;
        qsizetype at = 0;
        for (size_t m = 0; m < 3; ++m) {
            if (c.at(at) == u'#') {
                ++at;
                continue;
            }
            const QString score = c.mid(at, 2);
            ASSERT_TRUE(sps[m].contains(score)) << c.toStdString();
            product *= sps[m][score];
            at += 2;
        }
        EXPECT_EQ(c.count(u'#'), 1) << c.toStdString();
        EXPECT_NEAR(filtered->prizes[size_t(i)], DcPriceRound(product), 0.005) << c.toStdString();
    }
    // Kept as a score plan, a test of three of its codes, and what is no score plan.
    expectKeptTestedAndRefused(f, *filtered, 3, {
        {f.expression, QStringLiteral("10#2"), QStringLiteral("投注号码有误！")},          // a half score
        {f.expression, QStringLiteral("99##"), QStringLiteral("投注号码有误！")},          // no score
        {f.expression, codes[0].left(2) + QStringLiteral("##"), QStringLiteral("投注号码有误！")},   // one match
        {QString(f.expression).replace(QStringLiteral("|2*1"), QStringLiteral("|4*1")), QString(), QStringLiteral("本软件仅支持2串1~3串1，请选择2~12场比赛！")},
        {QStringLiteral("CBF|0=10/99,1=00|2*1"), QString(), QStringLiteral("本软件仅支持2串1~3串1，请选择2~12场比赛！")},
        {QStringLiteral("SPF|0=3,1=3,2=0|2*1"), QString(), QStringLiteral("本软件仅支持2串1~3串1，请选择2~12场比赛！")},
    });
}

// Win/lose plans ("ltid" 2): the smart filter's codes hold only "3" and "0", priced on the
// win/lose SPs, kept under the kind; a test of some of them; a draw in the selection or in the
// codes is refused.
TEST_F(DcPlansApi, WinLosePlansOfHomeWinAndLoss)
{
    ASSERT_TRUE(SignIn());
    std::vector<std::pair<double, double>> sps;
    const TDcPlanForm f = DcSfFilterForm(&sps);
    ASSERT_EQ(sps.size(), 4u);
    auto filtered = Send(f);
    ASSERT_TRUE(filtered && filtered->ok) << (filtered ? filtered->error.toStdString() : "no end event");
    const QStringList codes = CodeLines(filtered->code);
    ASSERT_EQ(codes.size(), 5);
    ASSERT_EQ(filtered->prizes.size(), 5u);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString& c = codes[i];
        ASSERT_EQ(c.size(), 4) << c.toStdString();
        EXPECT_EQ(c.at(2), u'0') << c.toStdString();
        double product = 1;
        for (size_t m = 0; m < 4; ++m) {
            ASSERT_TRUE(c.at(m) == u'3' || c.at(m) == u'0') << c.toStdString();
            product *= c.at(m) == u'3' ? sps[m].first : sps[m].second;
        }
        EXPECT_NEAR(filtered->prizes[size_t(i)], DcPriceRound(product), 0.005) << c.toStdString();
    }
    expectKeptTestedAndRefused(f, *filtered, 2, {
        {f.expression, QStringLiteral("3103"), QStringLiteral("投注号码有误！")},
        {QStringLiteral("SPF|0=3/1,1=3/0,2=0,3=3/0|4*1"), QString(), QStringLiteral("投注号码有误！")},
    });
}

// Two equal smart filters sent at once: the repeat check and the plan are one step, so only
// one of them makes a plan and the other is refused as its repeat. The selection is large
// enough (1.7 million codes before thinning) for both requests to be in the service together.
TEST_F(PlansApi, TwoEqualFiltersAtOnceMakeOnePlan)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    f.mid = PlainMatchIds(12);
    f.lten = 7;
    QStringList picks;
    for (int i = 0; i < 12; ++i)
        picks << QStringLiteral("%1=3/1/0").arg(i);
    f.selection = picks.join(u',');
    const auto plans = [] { return AccountProbe(*service).plans(ptNode); };
    const int64_t before = plans();

    std::vector<std::optional<TPlanResult>> results(2);
    std::vector<QPointer<TReqThread>> jobs;
    for (auto& out : results)
        jobs.emplace_back(Plans::JcRequest(nullptr, f, [&out](const TPlanResult& r) { out = r; }));
    for (auto& job : jobs)
        job->Run();
    for (auto& job : jobs)
        EXPECT_TRUE(WaitThreadWithMessages(job.data()) || job.isNull());

    ASSERT_TRUE(results[0] && results[1]);
    const int passed = int(results[0]->ok) + int(results[1]->ok);
    EXPECT_EQ(passed, 1) << results[0]->error.toStdString() << " / " << results[1]->error.toStdString();
    for (const auto& r : results)
        EXPECT_TRUE(r->ok || r->repeat) << r->error.toStdString();
    EXPECT_EQ(plans(), before + 1);
}

TEST_F(PlansApi, RefusedRequests)
{
    // Short coins: the save is refused and nothing is charged or kept.
    ASSERT_TRUE(SignIn("test", "test123"));
    TJcPlanForm save = FilterForm();
    save.type = PtBuy;
    save.codes = QStringLiteral("33#:1\r\n");
    save.codeCount = 1;
    const AccountProbe test(*service, QStringLiteral("test"));
    const int64_t plans = test.plans();
    auto r = Send(save);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, QStringLiteral("您的可用Fenlo币不足，本软件保存方案需要花费Fenlo币，请先购买Fenlo币！"));
    EXPECT_EQ(Coins("test"), 0);
    EXPECT_EQ(test.plans(), plans);

    // Codes that do not fit the selection, a count that disagrees, a type nobody serves.
    save.type = ptTest;
    for (auto [text, count] : {std::pair{"33:1", 1}, std::pair{"33#:1", 2}}) {
        save.codes = QString::fromLatin1(text);
        save.codeCount = count;
        auto bad = Send(save);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->error, QStringLiteral("投注号码有误！")) << text;
    }
    TJcPlanForm odd = FilterForm();
    odd.type = ptHZDg;
    auto unknown = Send(odd);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->error, QStringLiteral("暂不支持该方案类型！"));

    // Signed out.
    SetSessionID(QString());
    auto out = Send(FilterForm());
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_TRUE(IsNotSignedInError(out->error)) << out->error.toStdString();
    auto tips = Api::RunAndGet<Plans::TTipsResult>([](auto done) { return Plans::Tips(nullptr, done); });
    ASSERT_TRUE(tips);
    EXPECT_FALSE(tips->ok);
    EXPECT_EQ(tips->errorCode, 1102);
    EXPECT_TRUE(IsNotSignedInError(tips->error));
}

TEST_F(PlansApi, FilteringTips)
{
    ASSERT_TRUE(SignIn());
    auto tips = Api::RunAndGet<Plans::TTipsResult>([](auto done) { return Plans::Tips(nullptr, done); });
    ASSERT_TRUE(tips && tips->ok) << (tips ? tips->error.toStdString() : "no end event");
    EXPECT_GE(tips->tips.size(), 3);
    EXPECT_EQ(tips->errorCode, 0);
    auto none = Api::RunAndGet<Plans::TTipsResult>(
        [](auto done) { return Plans::Tips(nullptr, done, {QStringLiteral("nosuchtips")}); });
    ASSERT_TRUE(none && none->ok);
    EXPECT_TRUE(none->tips.isEmpty());
}

namespace {
QString ParamKeys(TJsonReqJob* job)
{
    QStringList keys;
    const Json& p = job->RequestParams.params();
    for (auto it = p.begin(); it != p.end(); ++it)
        keys << QString::fromStdString(it.key());
    delete job;
    return keys.join(u' ');
}

std::optional<Plans::TFilterSetStatus> StoreSet(const QString& name, const QString& value)
{
    return Api::RunAndGet<Plans::TFilterSetStatus>(
        [&](auto done) { return Plans::StoreFilterSet(nullptr, 20, 1, name, QString(), value, done); });
}

std::optional<Plans::TFilterSetList> ListSets(int page)
{
    return Api::RunAndGet<Plans::TFilterSetList>(
        [&](auto done) { return Plans::ListFilterSets(nullptr, 20, 1, page, done); });
}
}

TEST(FilterSetParams, InTheServiceOrder)
{
    const auto none = [](const auto&) {};
    EXPECT_EQ(ParamKeys(Plans::StoreFilterSet(nullptr, 20, 1, "a", "", "{}", none)), "del lt type name remark value");
    EXPECT_EQ(ParamKeys(Plans::DeleteFilterSet(nullptr, 20, 1, 7, none)), "del id lt type");
    EXPECT_EQ(ParamKeys(Plans::ListFilterSets(nullptr, 20, 1, 2, none)), "lt q type p pc");
}

// Settings are kept per user: 45 of one user listed 20 a page newest first, a taken name refused
// with 1105 (another user may take it), another user's id not deleted, the owner's deleted.
TEST_F(PlansApi, StoredFilterSettings)
{
    ASSERT_TRUE(SignIn(QStringLiteral("vip"), QStringLiteral("vip12345")));
    const QString value = QStringLiteral("{\"mc\":{\"mc\":\"3,#\"},\"n\":\"\\u4e2d\"}");
    for (int n = 1; n <= 45; ++n) {
        auto r = StoreSet(QStringLiteral("设置%1").arg(n), value);
        ASSERT_TRUE(r && r->ok) << n << (r ? r->error.toStdString() : "no end event");
    }
    auto page2 = ListSets(2);
    ASSERT_TRUE(page2 && page2->ok) << (page2 ? page2->error.toStdString() : "no end event");
    EXPECT_EQ(page2->count, 45);
    EXPECT_EQ(page2->pages, 3);
    ASSERT_EQ(page2->sets.size(), 20u);
    EXPECT_EQ(page2->sets.front().name, QStringLiteral("设置25"));
    EXPECT_EQ(page2->sets.back().name, QStringLiteral("设置6"));
    EXPECT_EQ(page2->sets.front().value, value);
    EXPECT_EQ(page2->sets.front().remark, QString());
    EXPECT_TRUE(QDateTime::fromString(page2->sets.front().dt, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    auto page3 = ListSets(3);
    ASSERT_TRUE(page3 && page3->ok);
    ASSERT_EQ(page3->sets.size(), 5u);
    const int64_t oldest = page3->sets.back().id;

    auto taken = StoreSet(QStringLiteral("设置7"), value);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->ok);
    EXPECT_EQ(taken->errorCode, Plans::FilterSetNameTaken);

    ASSERT_TRUE(SignIn(QStringLiteral("test"), QStringLiteral("test123")));
    auto other = StoreSet(QStringLiteral("设置7"), value);
    ASSERT_TRUE(other && other->ok) << (other ? other->error.toStdString() : "no end event");
    auto foreign = Api::RunAndGet<Plans::TFilterSetStatus>(
        [&](auto done) { return Plans::DeleteFilterSet(nullptr, 20, 1, oldest, done); });
    ASSERT_TRUE(foreign);
    EXPECT_FALSE(foreign->ok);
    EXPECT_FALSE(foreign->error.isEmpty());

    ASSERT_TRUE(SignIn(QStringLiteral("vip"), QStringLiteral("vip12345")));
    auto own = Api::RunAndGet<Plans::TFilterSetStatus>(
        [&](auto done) { return Plans::DeleteFilterSet(nullptr, 20, 1, oldest, done); });
    ASSERT_TRUE(own && own->ok) << (own ? own->error.toStdString() : "no end event");
    auto after = ListSets(3);
    ASSERT_TRUE(after && after->ok);
    EXPECT_EQ(after->count, 44);
    ASSERT_EQ(after->sets.size(), 4u);
    EXPECT_NE(after->sets.back().id, oldest);
}
