// The instant-parlay tool started from a plan row on a real X server: the work window stays
// modal over its owner, centred, while it waits for the tool, and the tool shows the plan it was
// handed.

#include "Shot.h"
#include "TestSupport.h"

#include "base/state/uAppVar.h"
#include "records/frmBetLog.h"
#include "records/frmModalWaiting.h"
#include "records/uGuogLaunch.h"
#include "shell/uGuogTools.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/uGridCell.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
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
        auto* layout = new QVBoxLayout(&owner);
        grid = new QTableWidget(1, TfmBetLog::ColCount, &owner);
        layout->addWidget(grid);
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
    void Row(std::initializer_list<std::pair<int, QString>> cells)
    {
        for (const auto& [col, text] : cells)
            GridCell(grid, 0, col)->setText(text);
    }

    TGuogToolList tools;
    QWidget owner;
    QTableWidget* grid = nullptr;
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
    Row({{TfmBetLog::ColId, QStringLiteral("8801")}, {TfmBetLog::ColCa, QStringLiteral("60.00")}});

    TFormModalWaiting w(&owner);
    w.OnDoWork = OpenDcGuog;
    w.Param = TGuogRowParam{grid, 0, false};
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
    Row({{TfmBetLog::ColId, QStringLiteral("8802")}, {TfmBetLog::ColPass, QStringLiteral("2串1,3串1")},
         {TfmBetLog::ColFilterKind, QStringLiteral("胜平负过滤")}, {TfmBetLog::ColFilterType, QStringLiteral("系统推荐")},
         {TfmBetLog::ColCo, QStringLiteral("400.00")}, {TfmBetLog::ColCa, QStringLiteral("100.00")},
         {TfmBetLog::ColRatio, QStringLiteral("25%")}, {TfmBetLog::ColCb, QStringLiteral("500.00")},
         {TfmBetLog::ColPrize, QStringLiteral("1,234.50")}, {TfmBetLog::ColSp, QStringLiteral("1.85/3.20/4.10,2.05/3.10/3.35")},
         {TfmBetLog::ColHash, QStringLiteral("0123456789abcdef0123456789abcdef")}});
    TFormModalWaiting w(&owner);
    w.OnDoWork = OpenJcGuog;
    w.Param = TJcGuogParam{grid, 0, QStringLiteral("2026121701,2026121702"), false, 0, false};
    w.ShowModal();
    ASSERT_EQ(w.Return, 0);
    ASSERT_EQ(tools.items().size(), 1u);
    EXPECT_EQ(tools.items()[0].FGuogMainWndCaption, QStringLiteral("竞彩即时过关(订单号：8802)"));
    // The tool's window is up (it answers a raise as shown); a picture of the whole screen.
    EXPECT_TRUE(WindowRegistry::instance().restore(tools.items()[0].FGuogMainWndHandle));
    if (!qEnvironmentVariableIsEmpty("VORNEX_SHOT_DIR")) {
        // Once the tool has drawn its window (the screen is black where nothing is).
        QImage screen;
        QTest::qWaitFor([&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return screen.pixelColor(20, 40) != QColor(Qt::black);
        }, 5000);
        screen.save(qEnvironmentVariable("VORNEX_SHOT_DIR") + QStringLiteral("/guog-tool-screen.png"));
    }
}
