// Protected values: round trip, fresh nonce per value, private key file, and every way a value
// can fail to unprotect.
#include "platform/ProtectedStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ProtectedStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keyPath = dir.filePath(QStringLiteral("keys/protect.key"));
        ProtectedStore::setKeyFilePath(keyPath);
    }
    void TearDown() override { ProtectedStore::setKeyFilePath(QString()); }

    QTemporaryDir dir;
    QString keyPath;
};

TEST_F(ProtectedStoreTest, RoundTripsAndCreatesPrivateKey)
{
    for (const QString& plain : {QStringLiteral("demo123"), QStringLiteral("密码abc 中文"), QString()}) {
        const QString stored = ProtectedStore::protect(plain);
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains(plain) && !plain.isEmpty());
        const auto back = ProtectedStore::unprotect(stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
    const QFileInfo key(keyPath);
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.size(), 32);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // Nothing but the key is left in the folder (no temporary file).
    EXPECT_EQ(QDir(QFileInfo(keyPath).absolutePath()).entryList(QDir::Files).size(), 1);
}

TEST_F(ProtectedStoreTest, SameValueProtectsDifferentlyEachTime)
{
    EXPECT_NE(ProtectedStore::protect(QStringLiteral("secret")), ProtectedStore::protect(QStringLiteral("secret")));
}

TEST_F(ProtectedStoreTest, ValuesThatDoNotUnprotectCountAsAbsent)
{
    const QString stored = ProtectedStore::protect(QStringLiteral("secret"));
    QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
    raw[raw.size() / 2] = char(raw[raw.size() / 2] ^ 0x01);
    const QString tampered = QString::fromLatin1(raw.toBase64());

    for (const QString& bad : {tampered, QString(), QStringLiteral("not base64 !!"), QStringLiteral("AAAA"),
                               stored.left(stored.size() - 4), QStringLiteral("c2VjcmV0")})
        EXPECT_FALSE(ProtectedStore::unprotect(bad).has_value()) << bad.toStdString();

    // Another user's key (or a lost key file) reads nothing back.
    ProtectedStore::setKeyFilePath(dir.filePath(QStringLiteral("other.key")));
    EXPECT_FALSE(ProtectedStore::unprotect(stored).has_value());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("other.key"))));
}

TEST_F(ProtectedStoreTest, DamagedKeyFileIsReplacedWhenProtecting)
{
    QDir().mkpath(QFileInfo(keyPath).absolutePath());
    QFile f(keyPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("short");
    f.close();
    EXPECT_FALSE(ProtectedStore::unprotect(QStringLiteral("AQIDBAUGBwgJCgsMDQ4PEBESExQVFhcYGRobHB0=")).has_value());
    const QString stored = ProtectedStore::protect(QStringLiteral("x"));
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(QFileInfo(keyPath).size(), 32);
    EXPECT_EQ(ProtectedStore::unprotect(stored).value_or(QString()), QStringLiteral("x"));
}
}
