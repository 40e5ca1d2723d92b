#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

// The program's state files live in the user's data folder; a file an older version left in
// the documents or temporary folder moves there once and is never copied over a newer one.
TEST(Folders, StateFilesMoveOnceIntoTheDataFolder)
{
    const QString data =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vornex");
    EXPECT_EQ(Folders::Data(), data);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_FALSE(Folders::Temp().startsWith(Folders::Documents()));

    const QString former = Folders::Documents() + QStringLiteral("/vx520/kxitemp");
    QFile::remove(data + QStringLiteral("/kxitemp"));
    ASSERT_TRUE(WriteFile(former, "{\"a\":1}"));
    const QString path = Folders::DataFile(QStringLiteral("kxitemp"), former);
    EXPECT_EQ(path, data + QStringLiteral("/kxitemp"));
    EXPECT_EQ(ReadFile(path), "{\"a\":1}");
    EXPECT_FALSE(QFileInfo::exists(former));

    // A second file at the former place does not replace the one in the data folder.
    ASSERT_TRUE(WriteFile(former, "{\"a\":2}"));
    EXPECT_EQ(Folders::DataFile(QStringLiteral("kxitemp"), former), path);
    EXPECT_EQ(ReadFile(path), "{\"a\":1}");
    EXPECT_TRUE(QFileInfo::exists(former));

    // Nothing at either place: the name in the data folder, nothing made.
    QFile::remove(path);
    QFile::remove(former);
    EXPECT_EQ(Folders::DataFile(QStringLiteral("kxitemp"), former), path);
    EXPECT_FALSE(QFileInfo::exists(path));
    // A folder at the former place is not a state file.
    ASSERT_TRUE(QDir().mkpath(former));
    EXPECT_EQ(Folders::DataFile(QStringLiteral("kxitemp"), former), path);
    EXPECT_FALSE(QFileInfo::exists(path));
    QDir(former).removeRecursively();
}
