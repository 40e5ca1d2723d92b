// api/Tasks over real HTTP (the award window's tests cover how the window shows the answer).
#include "ApiRun.h"

#include "api/Tasks.h"

namespace {
class TasksApi : public ApiTest {};
}

TEST_F(TasksApi, BindingTasksOfTheDemoAccount)
{
    ASSERT_TRUE(SignIn());
    auto r = Api::RunAndGet<TTaskResult>([](auto done) { return Tasks::GetTasks(nullptr, done); });
    ASSERT_TRUE(r && r->ok) << (r ? r->error.toStdString() : "no end event");
    EXPECT_FALSE(r->allDone);
    ASSERT_EQ(r->tasks.size(), 2u);
    EXPECT_EQ(r->tasks[0].kind + r->tasks[1].kind, 3);   // 1 mobile and 2 e-mail
    EXPECT_FALSE(r->tasks[0].done);
    EXPECT_FALSE(r->tasks[1].done);
    EXPECT_EQ(r->taskStatus, 0);
}

TEST_F(TasksApi, SignedOutIsAFailure)
{
    SetSessionID(QString());
    auto r = Api::RunAndGet<TTaskResult>([](auto done) { return Tasks::GetTasks(nullptr, done); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.isEmpty());
    EXPECT_TRUE(r->tasks.empty());
}
