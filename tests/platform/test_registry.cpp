#include "platform/RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
mode_t FileMode(const QString& path)
{
    struct stat st {};
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Points a store at a file in a fresh folder for the length of one test.
class RegistryFile : public ::testing::Test {
protected:
    void use(RegistryStore& store, const QString& name)
    {
        m_store = &store;
        m_saved = store.filePath();
        store.setFilePath(m_dir.filePath(name));
    }
    void TearDown() override
    {
        if (m_store)
            m_store->setFilePath(m_saved);
    }
    QTemporaryDir m_dir;
    RegistryStore* m_store = nullptr;
    QString m_saved;
};
}

TEST_F(RegistryFile, ValuesRoundTripThroughTheFile)
{
    RegistryStore& user = RegistryStore::currentUser();
    use(user, QStringLiteral("sub/registry.ini"));  // the folder is created on first write
    const QString key = QStringLiteral("Software\\Orbalin");

    EXPECT_FALSE(user.keyExists(key));
    EXPECT_EQ(user.readString(key, QStringLiteral("LastUser"), QStringLiteral("none")), QStringLiteral("none"));

    const QStringList texts{QStringLiteral("张三,李四"), QStringLiteral("a=b;c # d"), QStringLiteral("C:\\x\\y"),
                            QStringLiteral("  padded  "), QStringLiteral("\"quoted\""), QString()};
    for (const QString& text : texts) {
        ASSERT_TRUE(user.setValue(key, QStringLiteral("LastUser"), text));
        EXPECT_EQ(user.readString(key, QStringLiteral("LastUser"), QStringLiteral("fallback")), text)
            << text.toStdString();
    }
    ASSERT_TRUE(user.setValue(key, QStringLiteral("ProxyPort"), 8080));
    ASSERT_TRUE(user.setValue(key, QStringLiteral("ProxyEnable"), true));
    EXPECT_EQ(user.readInteger(key, QStringLiteral("ProxyPort")), 8080);
    EXPECT_TRUE(user.readBool(key, QStringLiteral("ProxyEnable")));
    EXPECT_EQ(user.readInteger(key, QStringLiteral("LastUser"), -1), -1);  // empty text is no number
    EXPECT_TRUE(user.keyExists(key));
    EXPECT_TRUE(user.keyExists(QStringLiteral("Software")));

    // Registry names match without regard to case and ignore empty key parts.
    EXPECT_EQ(user.readInteger(QStringLiteral("\\SOFTWARE\\orbalin\\"), QStringLiteral("proxyport")), 8080);
    ASSERT_TRUE(user.setValue(QStringLiteral("software\\ORBALIN"), QStringLiteral("PROXYPORT"), 3128));
    EXPECT_EQ(user.readInteger(key, QStringLiteral("ProxyPort")), 3128);
    EXPECT_TRUE(user.keyExists(QStringLiteral("software\\orbalin")));

    ASSERT_TRUE(user.deleteValue(key, QStringLiteral("proxyPort")));
    EXPECT_EQ(user.readInteger(key, QStringLiteral("ProxyPort"), -1), -1);
    EXPECT_TRUE(user.readBool(key, QStringLiteral("ProxyEnable")));
}

// The installer's machine store is read as written by hand, and written only where its file
// may be written; a write keeps the file readable for every user (it is no user's secret).
TEST_F(RegistryFile, MachineStoreReadsHandWrittenFilesAndKeepsItsMode)
{
    RegistryStore& machine = RegistryStore::localMachine();
    use(machine, QStringLiteral("machine.ini"));

    // As an installer would write it: unquoted, with a comma in one value.
    QFile file(machine.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[SOFTWARE]\nQuintara\\Tessaro\\path=/opt/tessaro/bin/tessaro\nQuintara\\Tessaro\\list=a,b\n");
    file.close();

    EXPECT_EQ(machine.readString(QStringLiteral("software\\Quintara\\Tessaro"), QStringLiteral("path")),
              QStringLiteral("/opt/tessaro/bin/tessaro"));
    EXPECT_EQ(machine.readString(QStringLiteral("software\\Quintara\\Tessaro"), QStringLiteral("list")),
              QStringLiteral("a,b"));
    EXPECT_TRUE(machine.keyExists(QStringLiteral("software\\quintara")));
    EXPECT_FALSE(machine.keyExists(QStringLiteral("software\\Quintara\\Tess")));

    ASSERT_EQ(chmod(QFile::encodeName(machine.filePath()).constData(), 0644), 0);
    EXPECT_TRUE(machine.setValue(QStringLiteral("software\\Plm"), QStringLiteral("path"), QStringLiteral("/x")));
    EXPECT_EQ(machine.readString(QStringLiteral("SOFTWARE\\plm"), QStringLiteral("path")), QStringLiteral("/x"));
    EXPECT_EQ(machine.readString(QStringLiteral("software\\Quintara\\Tessaro"), QStringLiteral("path")),
              QStringLiteral("/opt/tessaro/bin/tessaro"));
    EXPECT_EQ(FileMode(machine.filePath()), 0644u);

    // The browser commands are never written.
    RegistryStore& classes = RegistryStore::classesRoot();
    const QString savedClasses = classes.filePath();
    classes.setFilePath(m_dir.filePath(QStringLiteral("classes.ini")));
    EXPECT_FALSE(classes.setValue(QStringLiteral("http\\shell\\open\\command"), QString(), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(classes.filePath()));
    classes.setFilePath(savedClasses);
}

// The user's values hold the remembered password: the file is the owner's alone, whether the
// write creates it or replaces one that others could read, under any umask.
TEST_F(RegistryFile, UserFileIsOwnerOnly)
{
    RegistryStore& user = RegistryStore::currentUser();
    use(user, QStringLiteral("registry.ini"));
    const QString key = QStringLiteral("Software\\Orbalin");
    const mode_t oldMask = umask(0);
    ASSERT_TRUE(user.setValue(key, QStringLiteral("UserPswd"), QStringLiteral("protected")));
    EXPECT_EQ(FileMode(user.filePath()), 0600u);

    ASSERT_EQ(chmod(QFile::encodeName(user.filePath()).constData(), 0644), 0);
    ASSERT_TRUE(user.setValue(key, QStringLiteral("UserPswd"), QStringLiteral("again")));
    EXPECT_EQ(FileMode(user.filePath()), 0600u);
    ASSERT_EQ(chmod(QFile::encodeName(user.filePath()).constData(), 0666), 0);
    ASSERT_TRUE(user.deleteValue(key, QStringLiteral("UserPswd")));
    EXPECT_EQ(FileMode(user.filePath()), 0600u);
    umask(oldMask);
    EXPECT_EQ(user.readString(key, QStringLiteral("UserPswd"), QStringLiteral("gone")), QStringLiteral("gone"));
}
