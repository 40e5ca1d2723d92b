// The main window's instant-parlay tool list against real tool processes, the self-update
// launch, the updater's unpacking, the closing wait and the system restore.
#include "SignInFixture.h"
#include "TestSupport.h"
#include "UpdateDocs.h"

#include "shell/frmMain.h"
#include "ui/kit/frmMessageBox.h"
#include "shell/uGuogTools.h"
#include "base/state/uLotVar.h"
#include "shell/uSelfUpdate.h"
#include "shell/uUpdater.h"
#include "jingcai/fraJcSpf.h"
#include "platform/Folders.h"
#include "platform/PackageSignature.h"
#include "platform/ZipExtract.h"
#include "session/dmMain.h"
#include "base/state/unt_ShareFunc.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QTest>
#include <zlib.h>

namespace {
// The tool is looked for beside the test program, so both must be built into the same folder.
QString toolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay");
}

// The same class and caption go to the tool's command line, the registration and the queries. A
// tool is found again by this pair, so they must agree exactly.
const QString kClass = QStringLiteral("TfmDcBfJSGuog");
// Only the order number differs between captions, so each n stands for a separate plan.
QString planCaption(int n)
{
    return QStringLiteral("北单比分即时过关(订单号：%1)").arg(n);
}

// Starts a tool and registers it, as the bet log does.
void startAndRegister(TGuogToolList& list, const QString& caption, bool test, QStringList extra = {})
{
    TProcessHandle process = NoProcess;
    TWindowHandle window = 0;
    extra << QStringLiteral("--class") << kClass << QStringLiteral("--caption") << caption;
    // StartTool fills in both handles, so they are registered only after it succeeds. A failed
    // ASSERT leaves just this helper and not the calling test, which is why callers check the
    // list's size afterwards.
    ASSERT_TRUE(StartTool(toolPath(), extra, kClass, caption, &process, &window));
    list.SetKxGuogParam(process, window, kClass, caption, test);
}

// A zip package of stored entries (name, content).
QByteArray makeZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries)
{
    // Local headers with their data go to one buffer while the matching directory records gather
    // in the other, because a zip file keeps its directory behind all the entries.
    QByteArray out, central;
    auto le16 = [](QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    // Low half first: 0x04034b50 is written as the bytes 50 4b 03 04, the little-endian order the
    // zip format requires.
    auto le32 = [&](QByteArray& b, quint32 v) { le16(b, quint16(v & 0xffff)); le16(b, quint16(v >> 16)); };
    for (const auto& [name, data] : entries) {
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        // Taken before the header is appended, since the directory record must point at the start
        // of the local header and not at the data.
        const quint32 offset = quint32(out.size());
        le32(out, 0x04034b50); le16(out, 20); le16(out, 0); le16(out, 0); le16(out, 0); le16(out, 0);
        // The size is written twice, as compressed and uncompressed size; the two are equal
        // because entries are stored without compression.
        le32(out, crc); le32(out, quint32(data.size())); le32(out, quint32(data.size()));
        le16(out, quint16(name.size())); le16(out, 0);
        out += name + data;
        le32(central, 0x02014b50); le16(central, 20); le16(central, 20); le16(central, 0); le16(central, 0);
        le16(central, 0); le16(central, 0); le32(central, crc); le32(central, quint32(data.size()));
        le32(central, quint32(data.size())); le16(central, quint16(name.size())); le16(central, 0);
        le16(central, 0); le16(central, 0); le16(central, 0); le32(central, 0); le32(central, offset);
        central += name;
    }
    // Must be read before the directory is appended. For a single entry "a.txt" holding "abc" it
    // is 30 + 5 + 3 = 38.
    const quint32 cdOffset = quint32(out.size());
    out += central;
    le32(out, 0x06054b50); le16(out, 0); le16(out, 0); le16(out, quint16(entries.size()));
    le16(out, quint16(entries.size())); le32(out, quint32(central.size())); le32(out, cdOffset); le16(out, 0);
    return out;
}

// True only if the file opened and took every byte. It is closed on return, so the caller can pass
// the path on at once.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}
}

TEST(GuogTools, StatusTableWithLiveTools)
{
    ASSERT_TRUE(QFileInfo(toolPath()).isExecutable()) << "build the vornex-parlay target";
    TGuogToolList list;
    // The answer 2 means that a new tool may be started. Asking does not register anything, so the
    // list is still empty afterwards.
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(1), false), 2);
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(1), true), 2);   // no test tool yet

    for (int i = 1; i <= 4; ++i)
        startAndRegister(list, planCaption(i), false);
    // Four ordinary plans and one test plan together reach the limit of five; the test plan counts
    // towards it as well.
    startAndRegister(list, planCaption(5), true);
    ASSERT_EQ(list.items().size(), 5u);

    // Limit reached: a sixth is refused; a registered one comes to the front (0) all the same.
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(6), false), 1);
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(2), false), 0);
    // A second test plan while one is open.
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(7), true), 3);
    // The test request got 3 and not 1 although the list was full, so an open test plan is
    // reported ahead of the limit. None of the refused queries changed the list.
    EXPECT_EQ(list.items().size(), 5u);

    // The user closes one tool: its entry is dropped first and a new tool may start.
    const TGuogInfo closed = list.items()[0];
    // The entry was copied out of the list beforehand, because the next query removes it and the
    // handle is still needed for the checks.
    ASSERT_TRUE(WindowRegistry::instance().postClose(closed.FGuogMainWndHandle));
    // Closing is only a posted request to another process, so the window has to be gone before the
    // query can notice it.
    ASSERT_EVENTUALLY(!WindowRegistry::instance().exists(closed.FGuogMainWndHandle), 5000);
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(6), false), 2);
    ASSERT_EQ(list.items().size(), 4u);
    EXPECT_TRUE(std::find(list.items().begin(), list.items().end(), closed) == list.items().end());

    // A registered tool whose window is hidden cannot be brought back: dropped, answer 2.
    startAndRegister(list, planCaption(8), false, {QStringLiteral("--hidden")});
    // The hidden tool had brought the list back to five entries. The query drops it, which leaves
    // four and makes room for a new start.
    EXPECT_EQ(list.QueryKxGuogStatus(kClass, planCaption(8), false), 2);
    EXPECT_EQ(list.items().size(), 4u);
    // It was not terminated: it is still announced (it showed itself on the request).
    EXPECT_NE(FindWindowByName(kClass, planCaption(8)), 0u);
    // The list no longer knows this tool, so CloseGuogTools would not reach it; it has to be
    // closed here or it would outlive the test.
    WindowRegistry::instance().postClose(FindWindowByName(kClass, planCaption(8)));

    list.CloseGuogTools(1500);
    EXPECT_TRUE(list.items().empty());
}

TEST(GuogTools, ClosingAtExitKillsAToolThatIgnoresClose)
{
    TGuogToolList list;
    QElapsedTimer timer;
    timer.start();
    // With an empty list the wait reports success early, well before its 1500 ms are used up.
    EXPECT_TRUE(list.WaitGuogToolsExit(1500));   // nothing to wait for: one step
    EXPECT_LT(timer.elapsed(), 1000);

    startAndRegister(list, planCaption(11), false);
    // This tool ignores the request to close, which forces the closing call to use its whole
    // waiting time and then kill the process.
    startAndRegister(list, planCaption(12), false, {QStringLiteral("--ignore-close")});
    // A timer of the main thread keeps running during the wait.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // At 100 ms about 15 ticks fit into the 1500 ms wait. Requiring more than 5 leaves room for a
    // slow machine but still fails if the wait blocks the event loop.
    tick.start(100);

    timer.restart();
    list.CloseGuogTools(1500);
    // The lower bound shows that the stubborn tool was given the full time before it was killed.
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_TRUE(list.items().empty());
    EXPECT_GT(ticks, 5);
    // An empty list means both processes were seen to end: one closed, the other killed.
    ASSERT_EVENTUALLY(FindWindowByName(kClass, planCaption(12)) == 0u, 5000);
    ASSERT_EVENTUALLY(FindWindowByName(kClass, planCaption(11)) == 0u, 5000);
}

TEST(Updater, UnpacksAPackageAndRefusesEntriesOutsideTheFolder)
{
    QTemporaryDir dir;
    // The folder does not exist yet, so unpacking has to create it, along with "lib" for the
    // nested entry.
    const QString dest = dir.filePath(QStringLiteral("app"));
    const QString good = dir.filePath(QStringLiteral("good.zip"));
    ASSERT_TRUE(writeFile(good, makeZip({{"vornex", "new program"}, {"lib/", ""}, {"lib/data.txt", "中文数据"}})));
    QString error;
    ASSERT_TRUE(ExtractZip(good, dest, &error)) << error.toStdString();
    QFile f(dest + QStringLiteral("/lib/data.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("中文数据"));

    const struct {
        const char* name;
        QByteArray entry;
    } bad[] = {{"climbs out", "../evil.txt"}, {"climbs out deeper", "lib/../../evil.txt"},
               {"absolute", "/tmp/evil.txt"}, {"backslash climb", "..\\evil.txt"}, {"drive", "C:/evil.txt"}};
    // Each bad path has to make the whole package fail. "lib/../../evil.txt" enters one folder and
    // climbs two, which ends beside "app", exactly where the check for "evil.txt" looks.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.name);
        const QString zip = dir.filePath(QStringLiteral("bad.zip"));
        // The good entry comes first: nothing at all may be written.
        ASSERT_TRUE(writeFile(zip, makeZip({{"first.txt", "x"}, {c.entry, "evil"}})));
        EXPECT_FALSE(ExtractZip(zip, dest, &error));
        EXPECT_FALSE(QFile::exists(dest + QStringLiteral("/first.txt")));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("evil.txt"))));
    }
    // The local header takes 30 bytes and "a.txt" 5, so index 35 is the first byte of the content.
    // The length stays the same and only the checksum can reveal the change.
    QByteArray damaged = makeZip({{"a.txt", "abc"}});
    damaged[35] = 'X';   // content changed (after the 30-byte header and the name): checksum mismatch
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("damaged.zip")), damaged));
    EXPECT_FALSE(ExtractZip(dir.filePath(QStringLiteral("damaged.zip")), dest, &error));
    EXPECT_FALSE(ExtractZip(dir.filePath(QStringLiteral("missing.zip")), dest, &error));
}

TEST(Updater, ProgramUnpacksIntoTheProgramsFolderAndRemovesThePackage)
{
    const QString updater = QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-updater");
    ASSERT_TRUE(QFileInfo(updater).isExecutable()) << "build the vornex-updater target";
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("app")));
    // The program started again afterwards: a copy of /bin/true stands for it.
    const QString program = dir.filePath(QStringLiteral("app/true"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), program));
    const QString package = dir.filePath(QStringLiteral("p.zip"));
    ASSERT_TRUE(writeFile(package, makeZip({{"readme.txt", "v2"}})));
    QProcess p;
    // The package comes first and the program second. The target folder is taken from the
    // program's path, so "readme.txt" is expected in "app", next to the program.
    p.start(updater, {package, program});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("app/readme.txt"))));
    EXPECT_FALSE(QFile::exists(package));
}

// ---- the main window's routines ------------------------------------------------------------------

namespace {
// Adds a main window to the signed-in fixture. The window is created last and destroyed first, so
// it exists only while the session and play state set up before it are in place.
class MainToolsWindowTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        // The jingcai play state is set before the window is built; the restore test relies on it
        // when it expects CurLottery to be a TfaJcSpf page.
        FreshPlayState(LotKind::Jc);
        win = std::make_unique<TfrmMain>();
    }
    void TearDown() override
    {
        win.reset();
        SignInFixture::TearDown();
    }
    std::unique_ptr<TfrmMain> win;
};
}

TEST_F(MainToolsWindowTest, RestoreDefaultsPutsTheFirstValuesBack)
{
    // Every value differs from the one expected after the restore, so a setting that was skipped
    // would show up. "JcfilterSet" is left out on purpose for the check on absent members.
    UserSettings["TfaJcSpf"] = {{"jc_yxz_hhmin", "3.00"}, {"jc_yxz_hhmax", "9.00"}, {"jc_yxz_spfmin", "1"}, {"jc_yxz_spfmax", "2"}};
    UserSettings["TfaDcSpf"] = {{"dc_yxz_spfmin", "1.00"}, {"dc_yxz_spfmax", "5"}, {"FChangefilter", 3}};
    UserSettings["DcfilterSet"] = {{"x", 1}};
    win->setBanTestRemind(true);
    win->setBanIntervalRemind(true);
    IssueChangeNotRemind = true;
    win->allowregain = true;
    // These three files lie in the temporary folder, outside the settings, and the restore has to
    // delete them as well.
    for (const char* name : {"d_disbtn", "r_disbtn", "j_disbtn"})
        ASSERT_TRUE(writeFile(Folders::Temp() + QLatin1Char('/') + QLatin1String(name), "index"));

    win->RestoreDefaults();

    EXPECT_FALSE(win->BanTestRemind());
    EXPECT_FALSE(win->BanIntervalRemind());
    EXPECT_FALSE(IssueChangeNotRemind);
    EXPECT_FALSE(win->allowregain);
    const Json& jc = UserSettings["TfaJcSpf"];
    // The lower limit returns to a fixed number while the upper one becomes an empty string, so
    // code reading these settings must accept an empty limit.
    EXPECT_EQ(jc["jc_yxz_hhmin"], "8.00");
    EXPECT_EQ(jc["jc_yxz_hhmax"], "");
    EXPECT_EQ(jc["jc_yxz_spfmin"], "8.00");
    EXPECT_EQ(jc["jc_yxz_spfmax"], "");
    EXPECT_EQ(UserSettings["TfaDcSpf"]["dc_yxz_spfmin"], "10.00");
    EXPECT_EQ(UserSettings["TfaDcSpf"]["FChangefilter"], 0);
    EXPECT_EQ(UserSettings["DcfilterSet"], Json::object());
    EXPECT_FALSE(UserSettings.contains("JcfilterSet"));   // absent members are not created
    for (const char* name : {"d_disbtn", "r_disbtn", "j_disbtn"})
        EXPECT_FALSE(QFile::exists(Folders::Temp() + QLatin1Char('/') + QLatin1String(name)));
    // The jingcai page on show reads the restored limits.
    auto* page = dynamic_cast<TfaJcSpf*>(CurLottery);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->spnedtyx1->text(), QStringLiteral("8.00"));
    EXPECT_EQ(page->spnedtyx2->text(), QString());
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("系统还原已成功！")));
}

TEST_F(MainToolsWindowTest, UpdateRefusedWhileTwoCopiesRun)
{
    // This process counts as the first running copy, and the lock file held below in the same
    // folder passes for the second. The lock must stay held until the update call has counted the
    // copies.
    RegisterRunningCopy();
    QLockFile other(RunningCopiesFolder() + QStringLiteral("/other-copy.lock"));
    ASSERT_TRUE(other.tryLock(0));
    win->OnNewSoftVersion(QStringLiteral("2.0"), QString(), QStringLiteral("notes"));
    EXPECT_EQ(win->opencount, 2);
    EXPECT_TRUE(boxTexts().contains(QStringLiteral("您打开了2个程序，为保证顺利升级请确保只有一个程序运行！")));
    // No download dialog was opened.
    for (const auto& a : ui->asked())
        EXPECT_FALSE(a.caption.contains(QStringLiteral("新版本升级")));
}

TEST_F(MainToolsWindowTest, TamperedPackageIsNeverHandedToTheUpdater)
{
    const QByteArray package = makeZip({{"vornex", "v2"}});
    QByteArray tampered = package;
    // Flips a single bit in the middle, so the length stays the same and a size comparison could
    // not detect the change.
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 1);
    Deploy::setValue(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(service->updateKeys().publicKey.toBase64()));
    // The service stores the altered bytes together with a signature made over the unaltered ones.
    // The public key set above matches the signing key, so the refusal comes from the content and
    // not from a wrong key.
    const QString url = service->baseUrl()
                        + vsvc::storePackage(service->db(), QStringLiteral("t/Orbalin.zip"), tampered,
                                             SignPackage(package, service->updateKeys().privateKey));
    const QString file = NewPackageFileName();
    EXPECT_TRUE(file.startsWith(Folders::Private() + QStringLiteral("/~kx")));
    // The package is put where a finished download would be, so LaunchUpdater starts directly with
    // the check.
    ASSERT_TRUE(writeFile(file, tampered));
    const QString kxi = UserSettingsFileName();
    ASSERT_TRUE(writeFile(kxi, "{}"));
    // Set in memory only. Finding it in the file later proves that LaunchUpdater saved the local
    // settings even though the launch failed.
    LocalSettings["UnDownVersion"] = Json::array({"1.9"});
    // Updater copies from earlier runs may already lie in this folder, so the test compares the
    // listing before and after instead of expecting none.
    const QStringList before = QDir(Folders::Private()).entryList({QStringLiteral("kx2_updater_*")});
    EXPECT_EQ(LaunchUpdater(url, file, QStringLiteral("/bin/true")), TUpdateLaunch::BadPackage);
    // A package that fails the check is deleted, so it cannot be picked up by a later attempt.
    EXPECT_FALSE(QFile::exists(file));
    // The settings cache was dropped and the skip list stored before the check.
    EXPECT_FALSE(QFile::exists(kxi));
    EXPECT_EQ(ReadSettingsFile(LocalSettingsFileName())["UnDownVersion"], Json::array({"1.9"}));
    EXPECT_FALSE(QFileInfo::exists(Folders::Documents() + QStringLiteral("/vx520")));
    // No updater copy is left behind.
    EXPECT_EQ(QDir(Folders::Private()).entryList({QStringLiteral("kx2_updater_*")}), before);
}
