// The instant-parlay tool started from a plan row on a real X server: the work window stays
// modal over its owner, centred, while it waits for the tool, and the tool shows the plan it was
// handed.

#include "Shot.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "records/uBetLogRow.h"
#include "records/frmModalWaiting.h"
#include "records/uGuogLaunch.h"
#include "shell/uGuogTools.h"
#include "ui/kit/GuogHost.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
QString ToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay");
}

class GuogToolE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(ToolPath()).isExecutable()) << "build the vornex-parlay target";
        SetGuogHost(&tools);
        owner.resize(400, 200);
        owner.move(600, 500);   // the tools' windows open at the top left
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    void TearDown() override
    {
        tools.CloseGuogTools(1500);
        SetGuogHost(nullptr);
        SetGuogToolSource(QString());
    }
    TGuogToolList tools;
    QWidget owner;
};
}

TEST_F(GuogToolE2e, WorkWindowStaysModalOverItsOwnerWhileTheToolStarts)
{
    // A tool that shows its window but never answers the handshake: the wait runs its rounds.
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("tool.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nexec '%1' --class TfmDcJSGuog --caption '北单胜平负即时过关(订单号：8801)'\n")
                    .arg(ToolPath())
                    .toUtf8());
        f.close();
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    SetGuogToolSource(script);
    TPlanRecord plan;
    plan.id = 8801;
    plan.ca = 60;

    TFormModalWaiting w(&owner);
    w.OnDoWork = OpenDcGuog;
    w.Param = TGuogRowParam{MakeBetLogRow(plan, TRecordLot::DcSpf, false, 0), false, &owner};
    int steps = 0;
    QObject::connect(w.TmrWorkStep, &QTimer::timeout, [&] {
        if (steps++ > 0)
            return;
        // On the real screen, centred, above its owner and holding the input.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(QApplication::activeModalWidget(), &w);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE((w.frameGeometry().center() - screen.center()).manhattanLength(), 2);
        Shot(&w, "guog-work-window");
    });
    w.ShowModal();
    EXPECT_EQ(w.Return, 0);
    EXPECT_GT(steps, 10);   // the label stepped on through the whole wait
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(tools.items().size(), 1u);
}

TEST_F(GuogToolE2e, ToolShowsTheJingcaiPlanItWasHanded)
{
    BaseUrl = QStringLiteral("http://127.0.0.1:18480");
    TPlanRecord plan;
    plan.id = 8802;
    plan.cm = QStringLiteral("2串1,3串1");
    plan.fkt = QStringLiteral("胜平负过滤");
    plan.sctd = QStringLiteral("系统推荐");
    plan.co = 400;
    plan.ca = 100;
    plan.pr = QStringLiteral("25");
    plan.cb = 500;
    plan.tm = 1;
    plan.ra = 1234.5;
    plan.sp = QStringLiteral("1.85/3.20/4.10,2.05/3.10/3.35");
    plan.h = QStringLiteral("0123456789abcdef0123456789abcdef");
    plan.m = QStringLiteral("2026121701,2026121702");
    TJcGuogParam param;
    param.plan = MakeBetLogRow(plan, TRecordLot::Jc, false, 0);
    param.owner = &owner;
    TFormModalWaiting w(&owner);
    w.OnDoWork = OpenJcGuog;
    w.Param = param;
    w.ShowModal();
    ASSERT_EQ(w.Return, 0);
    ASSERT_EQ(tools.items().size(), 1u);
    EXPECT_EQ(tools.items()[0].FGuogMainWndCaption, QStringLiteral("竞彩即时过关(订单号：8802)"));
    // The tool's window is up (it answers a raise as shown); a picture of the whole screen.
    EXPECT_TRUE(WindowRegistry::instance().restore(tools.items()[0].FGuogMainWndHandle));
    if (!qEnvironmentVariableIsEmpty("VORNEX_SHOT_DIR")) {
        // Once the tool has drawn its window (the screen is black where nothing is).
        QImage screen;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return screen.pixelColor(20, 40) != QColor(Qt::black);
        }, 5000));
        screen.save(qEnvironmentVariable("VORNEX_SHOT_DIR") + QStringLiteral("/guog-tool-screen.png"));
    }
}
