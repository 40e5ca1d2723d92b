#include "platform/DeploySettings.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
bool writeConf(const QString& path, const QString& baseUrl)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("[General]\nBaseUrl=" + baseUrl.toUtf8() + "\n") > 0;
}

// A vornex.conf in the user's config folder (the test one) for the length of a test; the
// environment and the settings as the test programs start.
class DeployFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeConf(userConf, QStringLiteral("http://user.example"))); }
    void TearDown() override
    {
        QFile::remove(userConf);
        ::setenv("VORNEX_CONF", "", 1);
        Deploy::reset();
        Deploy::load(QString());
    }
    const QString userConf = Folders::Config() + QStringLiteral("/vornex.conf");
    QTemporaryDir dir;
};
}

TEST_F(DeployFiles, TestProgramsReadOnlyTheFileTheyName)
{
    // As every test program starts: a file in the user's folder (or beside the program) is not read.
    Deploy::reset();
    EXPECT_EQ(Deploy::value(QStringLiteral("BaseUrl"), QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(Deploy::sourcePath().isEmpty());

    // The file a test names, for itself and for the programs it starts.
    const QString own = dir.filePath(QStringLiteral("own.conf"));
    ASSERT_TRUE(writeConf(own, QStringLiteral("http://own.example")));
    ::setenv("VORNEX_CONF", own.toLocal8Bit().constData(), 1);
    Deploy::reset();
    EXPECT_EQ(Deploy::value(QStringLiteral("BaseUrl")), QStringLiteral("http://own.example"));
    EXPECT_EQ(Deploy::sourcePath(), own);
}

TEST_F(DeployFiles, TheProgramReadsTheUserConfigFolder)
{
    if (QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/vornex.conf")))
        GTEST_SKIP() << "a vornex.conf beside the test programs comes first; scripts/run no longer writes one there";
    ::unsetenv("VORNEX_CONF");
    Deploy::reset();
    EXPECT_EQ(Deploy::value(QStringLiteral("BaseUrl")), QStringLiteral("http://user.example"));
    EXPECT_EQ(Deploy::sourcePath(), userConf);
}
