// Client identity, the start-up report, the ini reader of "user.dat", the one-time web key and
// the usage report, against the local service where a reply is involved.
#include "Accounts.h"
#include "LocalService.h"
#include "ServiceDb.h"

#include "base/wire/DcFun.h"
#include "session/VxAss.h"
#include "base/state/uAppVar.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_IniFile.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using MachineFacts::OsPlatform;

// Opening with WriteOnly empties an existing file, so a test can reuse one name in a loop. The
// QFile closes on return, which puts the bytes on disk before the caller hands the path to a
// reader.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Reads without text mode, so carriage returns and a byte-order mark reach the comparison
// unchanged.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(Identity, WindowsNameByPlatformAndVersion)
{
    struct Case {
        OsPlatform platform;
        int major, minor;
        const char* name;
    } cases[] = {
        {OsPlatform::Win32s, 3, 1, "WINDOWS 32"},   {OsPlatform::Win9x, 4, 0, "WINDOWS 95"},
        {OsPlatform::Win9x, 4, 10, "WINDOWS 98"},   {OsPlatform::Win9x, 4, 90, "WINDOWS ME"},
        {OsPlatform::Win9x, 4, 3, "WINDOWS 9X"},    {OsPlatform::WinNT, 3, 51, "WINDOWS NT 3.51"},
        {OsPlatform::WinNT, 4, 0, "WINDOWS NT 4.0"}, {OsPlatform::WinNT, 5, 0, "WINDOWS 2000"},
        {OsPlatform::WinNT, 5, 1, "WINDOWS XP"},    {OsPlatform::WinNT, 5, 2, "WINDOWS 2003"},
        {OsPlatform::WinNT, 6, 0, "WINDOWS VISTA"}, {OsPlatform::WinNT, 6, 1, "WINDOWS 7"},
        {OsPlatform::WinNT, 6, 2, "WINDOWS "},      {OsPlatform::WinNT, 10, 0, "WINDOWS "},
        {OsPlatform::Other, 6, 1, "WINDOWS ??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetWindowsName({c.platform, c.major, c.minor}), QString::fromLatin1(c.name))
            << c.major << "." << c.minor;
}

TEST(Identity, ClientInfoFromTheMachine)
{
    // The arguments are colour depth, width and height. The call fills the global client fields
    // checked below, so it has to come first.
    InitClientInfo({24, 1366, 768});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(MachineKey).hasMatch());
    EXPECT_EQ(MachineKey, StrMd5Hex(GetMachineGuidOrName()));
    EXPECT_EQ(LogId, 0);
    EXPECT_EQ(ClientScreenSize, QStringLiteral("1366x768"));
    EXPECT_EQ(ClientColorBits, QStringLiteral("24"));
    EXPECT_EQ(ScreenSizeText(1366, 768), QStringLiteral("1366x768"));
    // Tests for null and not for empty, because an empty agent code is a legal result of reading
    // "user.dat".
    EXPECT_FALSE(ClientAgent.isNull());
}

TEST(Identity, AgentCodeFromUserDat)
{
    QTemporaryDir dir;
    struct Case {
        const char* text;
        const char* agent;
    } cases[] = {
        {"[s]\r\na=A01\r\nc=x\r\n", "A01"},
        {"[S]\r\na=B02\r\n", "B02"},              // section names ignore case
        {"[s]\r\nA=C03\r\n", "vx520"},            // key names do not
        {"[s]\r\na = D04\r\n", "vx520"},          // blanks around "=" make no key line
        {"[s]\r\na=\r\n", ""},                    // an empty value is the empty code
        {"[u]\r\na=E05\r\n[s]\r\n\r\na=F06\r\n", "F06"},  // blank lines inside a section are skipped
        {"[s]\r\nc=1\r\n[u]\r\na=G07\r\n", "vx520"},
    };
    // Every round overwrites the same "user.dat", so each expected code can come only from the
    // text of its own case.
    for (const Case& c : cases)
        EXPECT_EQ(ReadUserDat(WriteFile(dir, "user.dat", c.text)), QString::fromUtf8(c.agent)) << c.text;
    EXPECT_EQ(ReadUserDat(dir.filePath("missing.dat")), QStringLiteral("vx520"));
    // GBK file
    EXPECT_EQ(ReadUserDat(WriteFile(dir, "gbk.dat", ToAnsi(QStringLiteral("[s]\r\na=代理\r\n")))),
              QStringLiteral("代理"));
}

TEST(IniFile, ReadsTypedValuesAndLists)
{
    QTemporaryDir dir;
    // The empty line splits section "one" into two parts, with "late" behind it, and "k" has no
    // equals sign. The readers below treat both oddities differently.
    const QString path = WriteFile(dir, "a.ini", "[one]\r\nn=12\r\nbad=1x\r\nb= 1 \r\nz=2\r\n\r\nlate=3\r\n[Two]\r\nk\r\nv=w\r\n");
    TExtIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("one", "n", 7), 12);
    // "1x" is not read as 1: a value that is not a number as a whole yields the default, just like
    // a missing key.
    EXPECT_EQ(ini.ReadInteger("one", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("one", "none", 7), 7);
    // The stored value is " 1 " with blanks, and it counts as true only after trimming. ReadBool
    // leaves the trimmed text in Str_Temp, so that field must be checked before the next read.
    EXPECT_TRUE(ini.ReadBool("one", "b", false));
    EXPECT_EQ(ini.Str_Temp, QStringLiteral("1"));
    EXPECT_TRUE(ini.ReadBool("one", "z", true));   // neither 0 nor 1
    // A lookup by key goes on past the empty line, unlike ReadSectionValues, which ends there and
    // so leaves "late" out.
    EXPECT_EQ(ini.ReadString("one", "late", "d"), QStringLiteral("3"));
    QStringList sections, values, idents;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, QStringList({"one", "Two"}));
    ini.ReadSectionValues("one", values);   // stops at the empty line
    EXPECT_EQ(values, QStringList({"n=12", "bad=1x", "b= 1 ", "z=2"}));
    // The section is found although its case differs. A line without an equals sign still takes a
    // place in the list, as an empty name: "k" gives "" and "v=w" gives "v".
    ini.ReadIdents("two", idents);
    EXPECT_EQ(idents, QStringList({"", "v"}));
}

TEST(IniFile, WritesInPlaceAndSaves)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "b.ini", "[s]\r\na=1\r\n\r\n[t]\r\nx=1\r\n");
    {
        // The inner block ends the object's life before the file is compared. No save is called
        // here, so the changes have to be on disk by the time the destructor has finished.
        TExtIniFile ini(path);
        ini.WriteString("s", "a", "2");      // replaced
        ini.WriteString("s", "c", "3");      // before the blank line
        ini.WriteInteger("new", "n", 5);     // new section at the end
        // Written while "x" is still there, so "y" lands behind it; deleting "x" afterwards leaves
        // "y=1" as the only key of the section.
        ini.WriteBool("t", "y", true);       // behind the section's last key line
        ini.DeleteKey("t", "x");
    }
    EXPECT_EQ(ReadFile(path), QByteArray("[s]\r\na=2\r\nc=3\r\n\r\n[t]\r\ny=1\r\n[new]\r\nn=5\r\n"));
    {
        TExtIniFile ini(path);
        // The name matches "[t]" regardless of case. The header goes together with its keys, while
        // the empty line above it belongs to "s" and stays.
        ini.EraseSection("T");
    }
    EXPECT_EQ(ReadFile(path), QByteArray("[s]\r\na=2\r\nc=3\r\n\r\n[new]\r\nn=5\r\n"));

    // A file with a byte-order mark is read and written back in its own form.
    const QString utf8 = WriteFile(dir, "c.ini", QByteArray("\xEF\xBB\xBF") + QStringLiteral("[s]\na=代理\n").toUtf8());
    {
        TExtIniFile ini(utf8);
        EXPECT_EQ(ini.ReadString("s", "a", ""), QStringLiteral("代理"));
        ini.WriteString("s", "b", QStringLiteral("值"));
    }
    // The mark and the UTF-8 text survive, but line ends do not: the input used bare line feeds
    // and the saved file has carriage return plus line feed throughout.
    EXPECT_EQ(ReadFile(utf8), QByteArray("\xEF\xBB\xBF") + QStringLiteral("[s]\r\na=代理\r\nb=值\r\n").toUtf8());
}

// Runs a local service on a fresh database for each test and points the client's global variables
// at it. Tests that need a user call SignIn themselves, so the state without a session can be
// tested too.
class ServiceIdentity : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application variables are global and may hold values from an earlier test, so they
        // are cleared before the service address is set. BaseUrl must be assigned before
        // InitServiceUrls runs.
        ResetAppVars();
        vsvc::ServiceOptions opt;
        opt.dbPath = dir.filePath(QStringLiteral("service.db")).toStdString();
        opt.demo = false;
        // A fixed clock lets a test compare the service time exactly instead of within a
        // tolerance.
        opt.clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)); };
        service = std::make_unique<vsvc::LocalService>(opt);
        ASSERT_TRUE(service->start()) << service->errorString().toStdString();
        BaseUrl = service->baseUrl();
        InitServiceUrls();
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
    }
    void TearDown() override { ResetAppVars(); }

    // Creates the account and its session directly in the database, then gives the client the
    // session ID and the logged-in flag, so no log-in request is involved.
    void SignIn()
    {
        vsvc::NewAccount account;
        account.name = QStringLiteral("tester");
        account.password = QStringLiteral("secret1");
        const int64_t id = vsvc::createAccount(service->db(), account, service->now());
        SetSessionID(vsvc::openSession(service->db(), id, service->now()));
        CurUser.IsLogin = true;
    }

    // Declared before the service, so it is destroyed after it: the database file's folder
    // outlives the service that uses it.
    QTemporaryDir dir;
    std::unique_ptr<vsvc::LocalService> service;
};

TEST_F(ServiceIdentity, StartupReportSetsLogIdAndServiceTime)
{
    MachineKey = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    ClientOsName = QStringLiteral("WINDOWS ??");
    ClientColorBits = QStringLiteral("24");
    ClientScreenSize = QStringLiteral("1366x768");
    ClientAgent = QStringLiteral("A01");
    // A time far from the service clock, so the later comparison can succeed only if the report's
    // answer replaced it.
    SetServerTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    // QPointer becomes null when the job object is deleted, so the wait does not hold a dangling
    // pointer if the job goes away on finishing.
    QPointer<TLogIDReq> job = StartLogIDReq();
    WaitThreadWithMessages(job);

    const Json row = service->db().queryOne("SELECT * FROM startup_reports ORDER BY id DESC");
    ASSERT_FALSE(row.is_null());
    // The service answers with the ID of the row it stored, and the client keeps that number as
    // LogId.
    EXPECT_EQ(LogId, row["id"].get<int>());
    EXPECT_GT(LogId, 0);
    EXPECT_EQ(GetServerTime(), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30)));
    EXPECT_EQ(row["machine_key"], "0123456789ABCDEF0123456789ABCDEF");
    EXPECT_EQ(row["vh"], "1366x768");
    EXPECT_EQ(row["bits"], "24");
    EXPECT_EQ(row["agent"], "A01");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(QString::fromStdString(row["ver"].get<std::string>()))
                    .hasMatch());
}

TEST(StartupReport, AnswerHandling)
{
    ResetAppVars();
    // One second of slack on either side keeps the comparison valid if the stored time has lost
    // its fraction of a second.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // The handler is called directly with a made-up answer, so no service or request is needed.
    TLogIDReq::OnGetDone(nullptr, true, QString(), Json{{"logid", 1234}}, Json("analyse.add"), QString());
    EXPECT_EQ(LogId, 1234);   // no "servertime": the local time
    EXPECT_GE(GetServerTime(), before);
    EXPECT_LE(GetServerTime(), QDateTime::currentDateTime().addSecs(1));

    const QDateTime set(QDate(2025, 5, 6), QTime(7, 8, 9));
    SetServerTime(set);
    TLogIDReq::OnGetDone(nullptr, false, QStringLiteral("服务器连接失败"), Json(), Json(), QString());
    EXPECT_EQ(LogId, 1234);   // a failure changes nothing
    EXPECT_EQ(GetServerTime(), set);
    ResetAppVars();
}

TEST_F(ServiceIdentity, WebKeyKeepsTheLastKeyItGot)
{
    SignIn();
    TWebReqJob job;
    EXPECT_TRUE(job.skey().isEmpty());
    job.run();
    const QString first = job.skey();
    EXPECT_EQ(first.size(), 32);
    job.run();
    EXPECT_EQ(job.skey().size(), 32);
    EXPECT_NE(job.skey(), first);
    // Two runs leave two rows: each run asks the service for a new key instead of reusing the one
    // already held.
    EXPECT_EQ(service->db().queryOne("SELECT COUNT(*) AS n FROM web_keys")["n"], 2);

    // Answers without a usable key leave the key as it was.
    const QString kept = job.skey();
    // Three unusable answers: no key at all, an empty key, and a number where a string is
    // expected.
    for (const Json& value : {Json::object(), Json{{"key", ""}}, Json{{"key", 5}}}) {
        job.OnKeyDone(nullptr, true, QString(), value, Json(), QString());
        EXPECT_EQ(job.skey(), kept);
    }
    // The answer does carry a usable key, but the failure flag takes precedence and the key is
    // ignored.
    job.OnKeyDone(nullptr, false, QStringLiteral("x"), Json{{"key", "K"}}, Json(), QString());
    EXPECT_EQ(job.skey(), kept);

    TWebReqJob fresh;
    fresh.OnKeyDone(nullptr, true, QString(), Json{{"key", ""}}, Json(), QString());
    EXPECT_TRUE(fresh.skey().isEmpty());
}

TEST_F(ServiceIdentity, WebKeyWithoutSessionStaysEmpty)
{
    TWebReqJob job;   // not signed in, no log-in hook installed: the job reports the failure
    job.run();
    EXPECT_TRUE(job.skey().isEmpty());
}

TEST_F(ServiceIdentity, UsageReportReachesTheService)
{
    SignIn();
    // The row is queried right after this call without any wait, so the test depends on the report
    // being stored before the call returns.
    ReportUserTask(20, QStringLiteral("jjgg"));
    const Json row = service->db().queryOne("SELECT bettype, extname FROM user_tasks");
    ASSERT_FALSE(row.is_null());
    EXPECT_EQ(row["bettype"], 20);
    EXPECT_EQ(row["extname"], "jjgg");
}
}
