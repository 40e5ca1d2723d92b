// api/Records over real HTTP against the local service: a plan's code files and its remark.
#include "JcPlanFixture.h"

#include "api/Records.h"

namespace {
class RecordsApi : public JcPlanTest {
protected:
    static std::optional<TPlanCodeResult> CodeFile(const QString& hash, const char* suffix)
    {
        return Api::RunAndGet<TPlanCodeResult>([&](auto done) {
            return Records::PlanCodeText(nullptr, hash, QString::fromLatin1(suffix), done, 5000);
        });
    }
    static std::optional<TRemarkResult> Remark(int ltid, int64_t id, const QString& text)
    {
        return Api::RunAndGet<TRemarkResult>([&](auto done) { return Records::ModifyRemark(nullptr, ltid, id, text, done); });
    }
};
}

TEST_F(RecordsApi, CodeFilesOfAPlan)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    f.cover = true;
    auto plan = Send(f);
    ASSERT_TRUE(plan && plan->ok) << (plan ? plan->error.toStdString() : "no end event");

    auto whole = CodeFile(plan->hash, "");
    ASSERT_TRUE(whole && whole->ok) << (whole ? whole->error.toStdString() : "no end event");
    EXPECT_EQ(whole->text, plan->code);
    auto withMultiples = CodeFile(plan->hash, "f");
    ASSERT_TRUE(withMultiples && withMultiples->ok);
    EXPECT_EQ(withMultiples->text, plan->code);
    auto bare = CodeFile(plan->hash, "F");
    ASSERT_TRUE(bare && bare->ok);
    EXPECT_EQ(bare->text, QString(plan->code).remove(QStringLiteral(":1")));
    for (const char* suffix : {"o", "O"}) {
        auto original = CodeFile(plan->hash, suffix);
        ASSERT_TRUE(original && original->ok) << suffix;
        EXPECT_EQ(original->text, QStringLiteral("SPF|0=3/1,1=3/1/0,2=0|2*1"));
    }

    auto unknown = CodeFile(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), "");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->ok);
    EXPECT_EQ(unknown->error, Records::CodeFileFailedText);
    EXPECT_EQ(unknown->errorCode, 404);

    // A hash that is no digest, or a kind of file there is none of, is refused before a request.
    const std::pair<QString, const char*> refused[] = {
        {QStringLiteral("ABC"), ""},
        {plan->hash + QStringLiteral("/x"), ""},
        {QStringLiteral("../../news/cfg/wtdgprotocol"), ""},
        {plan->hash, "x"},
        {plan->hash, "/../../news/cfg"},
    };
    for (const auto& [hash, suffix] : refused) {
        auto r = CodeFile(hash, suffix);
        ASSERT_TRUE(r) << hash.toStdString() << suffix;
        EXPECT_FALSE(r->ok) << hash.toStdString() << suffix;
        EXPECT_EQ(r->error, Records::CodeFileFailedText);
        EXPECT_EQ(r->errorCode, 0) << hash.toStdString() << suffix;
    }
}

TEST_F(RecordsApi, RemarkOfAStoredPlan)
{
    ASSERT_TRUE(SignIn());
    TJcPlanForm f = FilterForm();
    f.cover = true;
    auto plan = Send(f);
    ASSERT_TRUE(plan && plan->ok);
    const QString text = QStringLiteral("主队状态好，稳胆");
    auto r = Remark(10, plan->id, text);
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), text);

    // Another lottery's or an unknown plan, and a remark that is too long, change nothing.
    for (auto [ltid, id] : {std::pair{1, plan->id}, std::pair{10, plan->id + 1000}}) {
        auto bad = Remark(ltid, id, QStringLiteral("x"));
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->error, QStringLiteral("方案不存在！"));
    }
    auto tooLong = Remark(10, plan->id, QString(201, u'好'));
    ASSERT_TRUE(tooLong);
    EXPECT_FALSE(tooLong->ok);
    EXPECT_EQ(JsonRead::Text(service->db().queryOne("SELECT remark FROM plans WHERE id = ?", {plan->id}), "remark"), text);

    SetSessionID(QString());
    auto out = Remark(10, plan->id, text);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->ok);
    EXPECT_EQ(out->errorCode, 1102);
}
