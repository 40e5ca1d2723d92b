// Request jobs while the application quits. Quitting cannot be undone inside one process, so
// this program holds only this case.
#include "LocalService.h"
#include "ServiceRoutes.h"

#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "base/net/uReqf.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {
VORNEX_SERVICE_MODULE(registerExitTestMethods)
{
    vsvc::registerLongKeyMethod(QStringLiteral("test.ping"), [](vsvc::MethodCall&) {
        return vsvc::MethodResult::success(Json("pong"));
    }, vsvc::Access::Anyone);
    vsvc::registerLongKeyMethod(QStringLiteral("test.slow"), [](vsvc::MethodCall&) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        return vsvc::MethodResult::success(Json("late"));
    }, vsvc::Access::Anyone);
}
}

// The application quits while a blocking wrapper waits and while another job's end event waits
// for the main thread: the wrapper returns false with its text and leaves the running job alone;
// the waiting end event is dropped, so a plain wait for that job does not hang.
TEST(ReqJobExit, QuitDropsHandBacksAndEndsWaits)
{
    QTemporaryDir dir;
    vsvc::ServiceOptions opt;
    opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
    vsvc::LocalService service(opt);
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    BaseUrl = service.baseUrl();
    InitServiceUrls();

    bool wrapperOk = true;
    QString wrapperErr;
    Json wrapperValue = "unset";
    QPointer<TKxReqJob> slowJob;
    TKxReqJob* endJob = nullptr;
    int endCalls = 0;
    QObject context;

    QTimer::singleShot(0, [&] {
        TKxReqJobf wrapper;
        wrapper.setMethod(QStringLiteral("test.slow"));
        slowJob = wrapper.KxReqJob;
        QTimer::singleShot(200, [&] {
            endJob = new TKxReqJob;
            endJob->Request.setMethod(QStringLiteral("test.ping"));
            endJob->OnWorkEndEvent = TkxOnWordEnd(&context, [&](QObject*, bool, const QString&, const Json&,
                                                                const Json&, const QString&) { ++endCalls; });
            endJob->Run();
            // Its reply arrives and its end event waits for the main thread, which is busy here.
            QThread::msleep(700);
            // What quit() does on the main thread, without going through the platform layer.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        });
        QString elapsed;
        wrapperOk = wrapper.runkxreqjob(wrapperErr, wrapperValue, elapsed);
    });
    QCoreApplication::exec();

    EXPECT_FALSE(wrapperOk);
    EXPECT_EQ(wrapperErr, ReqAppClosingText);
    EXPECT_TRUE(wrapperValue.is_null());
    ASSERT_FALSE(slowJob.isNull());
    EXPECT_TRUE(slowJob->isRunning());

    ASSERT_NE(endJob, nullptr);
    EXPECT_TRUE(endJob->wait(QDeadlineTimer(10000)));
    EXPECT_EQ(endCalls, 0);

    // The given-up job frees itself once it has ended.
    ASSERT_TRUE(slowJob->wait(QDeadlineTimer(10000)));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(slowJob.isNull());
}
