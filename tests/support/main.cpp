// Entry of every test program: a QApplication (offscreen unless told otherwise) with the
// standard folders redirected to test locations and no deployment file (a vornex.conf the local
// service left beside the programs must not reach the tests), then GoogleTest.
#include "platform/DeploySettings.h"

#include <QApplication>
#include <QStandardPaths>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vornex-test"));
    Deploy::load(QString());
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
