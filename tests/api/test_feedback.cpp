// api/Feedback over real HTTP (the feedback window's tests cover the window around it).
#include "ApiRun.h"

#include "ServiceDb.h"
#include "api/Feedback.h"

namespace {
// Sends suggestions as a signed-in user and checks both ends: the text as the service's database
// holds it, and the error the caller gets for an empty one.
class FeedbackApi : public ApiTest {};
}

TEST_F(FeedbackApi, SuggestionIsStoredAsWritten)
{
    ASSERT_TRUE(SignIn());
    // Markup, a CRLF and non-ASCII text in one string, so that escaping, trimming or newline
    // conversion on the way would show in the comparison.
    const QString text = QStringLiteral("过滤 <b>太慢</b>\r\n第二行");
    auto r = Api::RunAndGet<TFeedbackResult>([&](auto done) { return Feedback::Suggest(nullptr, text, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    const Json row = service->db().queryOne("SELECT text FROM suggestions ORDER BY rowid DESC LIMIT 1");
    EXPECT_EQ(QString::fromStdString(row["text"].get<std::string>()), text);
}

TEST_F(FeedbackApi, EmptySuggestionIsRefused)
{
    ASSERT_TRUE(SignIn());
    auto r = Api::RunAndGet<TFeedbackResult>([](auto done) { return Feedback::Suggest(nullptr, QString(), done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, QStringLiteral("请输入反馈建议！"));
}
