// api/Mail over real HTTP against the local service: the demo account's seven messages, two of
// them unread, five to a page.
#include "ApiRun.h"

#include "api/Mail.h"
#include "base/net/uReq.h"

namespace {

// Takes one message through counting, listing, reading, deleting and a second delete, then tries
// the count without a session and with its owner object gone. The first test is a chain: the id
// comes from the first page, and each expected count follows from the step before it. The last
// test handles the job itself instead of using RunAndGet, since it has to delete the owner between
// creating the job and running it.
class MailApi : public ApiTest {};

} // namespace

TEST_F(MailApi, ListReadDeleteAndCount)
{
    ASSERT_TRUE(SignIn());
    auto count = Api::RunAndGet<TMailResult>([](auto done) { return Mail::NewCount(nullptr, done); });
    ASSERT_TRUE(count && count->ok) << (count ? count->error.toStdString() : "no end event");
    EXPECT_EQ(count->newCount, 2);
    EXPECT_TRUE(count->HasNewMail());

    auto page = Api::RunAndGet<TMailResult>([](auto done) { return Mail::ListPage(nullptr, 1, done); });
    ASSERT_TRUE(page && page->ok);
    EXPECT_EQ(page->count, 7);
    EXPECT_EQ(page->pages, 2);
    ASSERT_EQ(page->entries.size(), 5u);
    const TMailEntry& first = page->entries[0];
    EXPECT_EQ(first.answertitle, QStringLiteral("欢迎使用Vornex彩票软件"));
    EXPECT_EQ(first.answeruser, QStringLiteral("客服小薇"));
    EXPECT_TRUE(first.unread);
    EXPECT_EQ(first.status, QStringLiteral("1"));
    EXPECT_FALSE(page->entries[2].unread);
    auto last = Api::RunAndGet<TMailResult>([](auto done) { return Mail::ListPage(nullptr, 2, done); });
    ASSERT_TRUE(last && last->ok);
    EXPECT_EQ(last->entries.size(), 2u);

    // Copied now because first refers into page, which is assigned again further down; after that
    // the reference must not be used.
    const int64_t id = first.id.toLongLong();
    ASSERT_GT(id, 0);
    auto read = Api::RunAndGet<TMailResult>([id](auto done) { return Mail::MarkRead(nullptr, id, done); });
    ASSERT_TRUE(read && read->ok);
    EXPECT_EQ(read->newCount, 1);

    auto removed = Api::RunAndGet<TMailResult>([id](auto done) { return Mail::Delete(nullptr, id, 1, done); });
    ASSERT_TRUE(removed && removed->ok);
    // The deleted message had already been read, so the unread count stays at 1 while the total
    // below drops from 7 to 6.
    EXPECT_EQ(removed->newCount, 1);
    page = Api::RunAndGet<TMailResult>([](auto done) { return Mail::ListPage(nullptr, 1, done); });
    ASSERT_TRUE(page && page->ok);
    EXPECT_EQ(page->count, 6);

    // A message that is not there (deleted above) is an error with the service's text.
    auto again = Api::RunAndGet<TMailResult>([id](auto done) { return Mail::Delete(nullptr, id, 1, done); });
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ok);
    EXPECT_EQ(again->error, QStringLiteral("该站内信不存在！"));
    EXPECT_EQ(again->newCount, 0);
}

TEST_F(MailApi, SignedOutIsAFailure)
{
    SetSessionID(QString());
    auto count = Api::RunAndGet<TMailResult>([](auto done) { return Mail::NewCount(nullptr, done); });
    ASSERT_TRUE(count);
    EXPECT_FALSE(count->ok);
    EXPECT_TRUE(IsNotSignedInError(count->error)) << count->error.toStdString();
}

TEST_F(MailApi, EndEventSkippedForDestroyedOwner)
{
    ASSERT_TRUE(SignIn());
    bool called = false;
    auto* owner = new QObject;
    TJsonReqJob* job = Mail::NewCount(owner, [&called](const TMailResult&) { called = true; });
    // A QPointer becomes null when its object is destroyed, so the wait below is not handed a
    // stale address if the job is already gone by then.
    QPointer<QThread> guard(job);
    // The owner goes before Run, so the end event can only come up after its destruction.
    delete owner;
    job->Run();
    WaitThreadWithMessages(guard.data());
    EXPECT_FALSE(called);
}
