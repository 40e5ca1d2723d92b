#include "base/state/unt_ShareFunc.h"

#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/ProcessRunner.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An executable shell script that writes each of its arguments on a line of outFile.
QString argumentRecorder(const QTemporaryDir& dir, const QString& name, const QString& outFile)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                .arg(outFile)
                .toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

QStringList waitForLines(const QString& path)
{
    if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 10000))
        return {QStringLiteral("<nothing recorded>")};
    return QString::fromUtf8(readBytes(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
}

TEST(ShareFuncVersions, CompVerComparesPartsAsIntegers)
{
    struct Case { const char* a; const char* b; int expected; };
    const Case cases[] = {
        {"2.5.5", "2.5.5.0", 0}, {"2.5.5.0", "2.5.5", 0}, {"2.10", "2.9", 1}, {"2.9", "2.10", -1},
        {"", "0", 0},            {"", "", 0},             {"", "0.0.1", -1}, {"3", "2.99.99", 1},
        {"2.6.0.1", "2.6", 1},   {"02.6", "2.6", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShareFunc::CompVer(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected)
            << c.a << " vs " << c.b;
    for (const char* bad : {"2..5", "2.5.", "2.x", ".1"})
        EXPECT_THROW(TShareFunc::CompVer(QString::fromUtf8(bad), QStringLiteral("2.5")), std::invalid_argument) << bad;
}

TEST(ShareFuncVersions, DropZeroPartsAndFileVersion)
{
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.0.5")), QStringLiteral("2.5"));
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.5.0.1")), QStringLiteral("2.5.1"));
    EXPECT_EQ(DropZeroParts(QStringLiteral("2.10.0")), QStringLiteral("2.10"));

    const QString own = TShareFunc::GetFileVersion(QString(), false);
    EXPECT_EQ(own.count(QLatin1Char('.')), 2) << own.toStdString();
    EXPECT_EQ(TShareFunc::GetFileVersion(QString(), true), own + QStringLiteral(".0"));
    EXPECT_EQ(TShareFunc::GetFileVersion(QCoreApplication::applicationFilePath(), true), own + QStringLiteral(".0"));
    EXPECT_EQ(TShareFunc::GetFileVersion(QStringLiteral("/bin/sh"), true), QString());
}

TEST(ShareFuncNumbers, TotalListCountIsExactWhereverTheResultFits)
{
    struct Case { int m, n, dan; int64_t expected; };
    const Case cases[] = {
        {10, 3, 1, 36},
        {5, 2, 2, 1},
        {5, 1, 2, 1},                            // nothing left to choose
        {3, 5, 0, 0},                            // more to choose than there are
        {30, 15, 0, 155117520},
        {60, 30, 0, 118264581564861424LL},       // the product of 30 factors alone is ~1e49
        {62, 31, 0, 465428353255261088LL},
        {66, 33, 0, 7219428434016265740LL},      // largest central value below 2^63
        {66, 1, 0, 66},
        {66, 65, 0, 66},
        {67, 33, 0, std::numeric_limits<int64_t>::max()},  // does not fit: saturates
    };
    for (const Case& c : cases)
        EXPECT_EQ(TShareFunc::TotalListCount(c.m, c.n, c.dan), c.expected) << c.m << " " << c.n << " " << c.dan;
    EXPECT_EQ(TShareFunc::Bits1InBin(0xF0F0F0F1u), 17);
}

TEST(ShareFuncNumbers, ParseRange)
{
    struct Case { const char* text; int lo, hi; };
    const Case cases[] = {
        {"2-5", 2, 5}, {"3-", 3, std::numeric_limits<int>::max()}, {"-4", 0, 4}, {"7", 7, 7},
        {"x-4", 0, 4}, {"3-x", 3, std::numeric_limits<int>::max()}, {"1-2-3", 1, std::numeric_limits<int>::max()},
        {"0-12345678901", 0, 1234567890},  // only ten characters after the separator are read
    };
    for (const Case& c : cases) {
        int lo = -1, hi = -1;
        ParseRange(QString::fromUtf8(c.text), lo, hi);
        EXPECT_EQ(lo, c.lo) << c.text;
        EXPECT_EQ(hi, c.hi) << c.text;
    }
    int lo = 0, hi = 0;
    EXPECT_THROW(ParseRange(QStringLiteral("abc"), lo, hi), std::invalid_argument);
    EXPECT_THROW(ParseRange(QString(), lo, hi), std::invalid_argument);
}

TEST(ShareFuncText, UrlEncoders)
{
    struct Case { QString in; QString plain; QString utf8; };
    const Case cases[] = {
        {QStringLiteral("a b+"), QStringLiteral("a+b%2B"), QStringLiteral("a+b%2B")},
        {QStringLiteral("中"), QStringLiteral("%4E2D"), QStringLiteral("%E4%B8%AD")},
        {QStringLiteral("Az09*-._"), QStringLiteral("Az09%2A%2D%2E%5F"), QStringLiteral("Az09*-._")},
        {QStringLiteral("=/\r\n"), QStringLiteral("%3D%2F%0D%0A"), QStringLiteral("%3D%2F%0D%0A")},
        {QStringLiteral("é"), QStringLiteral("%E9"), QStringLiteral("%C3%A9")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TShareFunc::UrlEncode(c.in), c.plain) << c.in.toStdString();
        EXPECT_EQ(TShareFunc::UrlEncodeUtf8(c.in), c.utf8) << c.in.toStdString();
    }
}

TEST(ShareFuncText, DisplayWidthAndCut)
{
    EXPECT_EQ(DisplayWidth(QStringLiteral("中国ab")), 6);
    EXPECT_EQ(DisplayWidth(QString()), 0);
    // Code 128 is narrow for the width but wide for the cut.
    EXPECT_EQ(DisplayWidth(QString(QChar(128))), 1);
    EXPECT_EQ(DisplayWidth(QString(QChar(129))), 2);

    struct Case { QString in; QString out; };
    const Case cases[] = {
        {QStringLiteral("曼彻斯特联"), QStringLiteral("曼彻斯")},
        {QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDEF")},
        {QStringLiteral("AB中国CD"), QStringLiteral("AB中国")},
        {QStringLiteral("ABC中国"), QStringLiteral("ABC中")},    // 中 fits (5), 国 would make 7
        {QStringLiteral("曼联队"), QStringLiteral("曼联队")},    // three characters stay whole
        {QStringLiteral("ABCDE") + QChar(128), QStringLiteral("ABCDE")},
        {QStringLiteral("ABCD\U0001F600"), QStringLiteral("ABCD")},  // a pair is never split
        {QStringLiteral("ABC\U0001F600"), QStringLiteral("ABC")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutDisplayText(c.in), c.out) << c.in.toStdString();
}

TEST(ShareFuncText, SmallTextHelpers)
{
    EXPECT_EQ(TShareFunc::GetCharCount(QLatin1Char(','), QStringLiteral("1,2,3")), 2);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 1), 2);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 3), 4);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('b'), QStringLiteral("abcb"), 5), 0);
    EXPECT_EQ(TShareFunc::PosChar(QLatin1Char('x'), QStringLiteral("abcb"), 1), 0);
    EXPECT_EQ(TShareFunc::CharReplace(QStringLiteral("a b c"), QLatin1Char(' '), QLatin1Char('|')),
              QStringLiteral("a|b|c"));
    // Distribution index lines: date,name,file; the name may hold no comma, the file may.
    const QString line = QStringLiteral("2024-05-01,方案,/home/u/a,b.txt");
    EXPECT_EQ(TShareFunc::GetLeftStr(line, QStringLiteral(",")), QStringLiteral("2024-05-01"));
    EXPECT_EQ(TShareFunc::GetRightStr(line, QStringLiteral(",")), QStringLiteral("方案,/home/u/a,b.txt"));
    EXPECT_EQ(TShareFunc::GetLeftStr(QStringLiteral("abc"), QStringLiteral(",")), QStringLiteral("abc"));
    EXPECT_EQ(TShareFunc::GetRightStr(QStringLiteral("abc"), QStringLiteral(",")), QStringLiteral("abc"));
}

TEST(ShareFuncDates, ParseAndFormatInFixedForms)
{
    const QDateTime def(QDate(2000, 1, 1), QTime(12, 0));
    struct Case { const char* text; QDateTime expected; };
    const Case cases[] = {
        {"2024-05-06 21:30:15", QDateTime(QDate(2024, 5, 6), QTime(21, 30, 15))},
        {"2024-05-06", QDateTime(QDate(2024, 5, 6), QTime(0, 0))},
        {"2024-5-6 9:05:00", QDateTime(QDate(2024, 5, 6), QTime(9, 5))},
        {" 2024-05-06 21:30 ", QDateTime(QDate(2024, 5, 6), QTime(21, 30))},
        {"2024-05-06 21:30:15.5", QDateTime(QDate(2024, 5, 6), QTime(21, 30, 15, 500))},
        {"06/05/2024", def},
        {"2024-02-30", def},
        {"2024-05-06 25:00:00", def},
        {"2024-05-06x", def},
        {"", def},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTime(QString::fromUtf8(c.text), def), c.expected) << c.text;

    EXPECT_EQ(ParseDate(QStringLiteral("2024-05-06"), def), QDateTime(QDate(2024, 5, 6), QTime(0, 0)));
    EXPECT_EQ(ParseDate(QStringLiteral("2024-05-06 10:00:00"), def), def);
    EXPECT_EQ(ParseTime(QStringLiteral("9:00:00"), QTime()), QTime(9, 0));
    EXPECT_EQ(ParseTime(QStringLiteral("0:15:00"), QTime()), QTime(0, 15));
    EXPECT_EQ(ParseTime(QStringLiteral("22:15"), QTime()), QTime(22, 15));
    EXPECT_FALSE(ParseTime(QStringLiteral("9.00.00"), QTime()).isValid());

    // Formatting ignores the user's locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QDateTime t(QDate(2024, 5, 6), QTime(9, 5, 7));
    EXPECT_EQ(DateTimeToText(t), QStringLiteral("2024-05-06 09:05:07"));
    EXPECT_EQ(DateToText(t), QStringLiteral("2024-05-06"));
    QLocale::setDefault(saved);
    EXPECT_EQ(ParseDateTime(DateTimeToText(t), def), t);

    EXPECT_EQ(IsoDayOfWeek(QDateTime(QDate(2024, 5, 5), QTime(23, 59))), 7);  // a Sunday
    EXPECT_EQ(IsoDayOfWeek(QDateTime(QDate(2024, 5, 6), QTime(0, 0))), 1);

    // Wall-clock milliseconds, whatever the time zone; absolute before 1970.
    EXPECT_EQ(MilliSecondsSince1970(QDateTime(QDate(1970, 1, 2), QTime(0, 0, 0, 250))), 86400250.0);
    EXPECT_EQ(MilliSecondsSince1970(QDateTime(QDate(1969, 12, 31), QTime(0, 0))), 86400000.0);
    // A link time stamp taken at UTC+8 gives (stamp + 28800) * 1000.
    const qint64 stamp = 1714960000;
    const QDateTime beijing = QDateTime::fromSecsSinceEpoch(stamp, Qt::OffsetFromUTC, 8 * 3600);
    EXPECT_EQ(MilliSecondsSince1970(beijing), double((stamp + 28800) * 1000));
}

TEST(ShareFuncFiles, TextFilesInGbkAndUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("codes.txt"));
    EXPECT_EQ(TShareFunc::ReadFromTextFile(path, QStringLiteral("none")), QStringLiteral("none"));

    TShareFunc::Write2TextFile(path, QStringLiteral("周一001\r\n€"));
    EXPECT_EQ(readBytes(path), ToAnsi(QStringLiteral("周一001\r\n€")));
    EXPECT_EQ(readBytes(path).left(4), QByteArray("\xD6\xDC\xD2\xBB"));  // no byte-order mark
    EXPECT_EQ(TShareFunc::ReadFromTextFile(path), QStringLiteral("周一001\r\n€"));
    TShareFunc::Write2TextFile(path, QStringLiteral("a\U0001F600"));  // GBK lacks it
    EXPECT_EQ(readBytes(path), QByteArray("a?"));

    TShareFunc::Write2TextFileUTF8(path, QStringLiteral("中"));
    EXPECT_EQ(readBytes(path), QByteArray("\xE4\xB8\xAD"));

    EXPECT_THROW(TShareFunc::Write2TextFile(dir.filePath(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")),
                 std::runtime_error);
    EXPECT_THROW(TShareFunc::ReadFromTextFile(dir.path()), std::runtime_error);  // exists, not readable as file
}

TEST(ShareFuncFiles, TempFilesAreNewAndUniqueUnderConcurrentUse)
{
    EXPECT_TRUE(GetTempDir().endsWith(QLatin1Char('/')));
    const QString one = NewTempFile(QStringLiteral(".html"));
    EXPECT_TRUE(one.startsWith(GetTempDir()));
    EXPECT_TRUE(QFileInfo(one).fileName().startsWith(QLatin1Char('~')));
    EXPECT_TRUE(one.endsWith(QStringLiteral(".html")));
    EXPECT_TRUE(QFileInfo(one).isFile());
    EXPECT_EQ(QFileInfo(one).size(), 0);

    std::mutex lock;
    QSet<QString> names;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                const QString name = NewTempFile(QStringLiteral(".gif"));
                std::lock_guard<std::mutex> guard(lock);
                names.insert(name);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(names.size(), 400);
    for (const QString& n : std::as_const(names))
        QFile::remove(n);
    QFile::remove(one);
}

TEST(ShareFuncShell, ProcessesGetTheirArgumentsVerbatim)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = argumentRecorder(dir, QStringLiteral("tool"), out);

    EXPECT_EQ(RunProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}, true), 7);
    EXPECT_EQ(RunProcess(dir.filePath(QStringLiteral("missing")), {}, true), 2);
    EXPECT_EQ(RunProcess(dir.filePath(QStringLiteral("missing")), {}, false), 2);

    const QStringList tricky{QStringLiteral("a b"), QStringLiteral("$(touch pwned); rm -rf x"), QStringLiteral("\"q\"")};
    EXPECT_EQ(RunProcess(tool, tricky, true), 0);
    EXPECT_EQ(waitForLines(out), tricky);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));

    // Elevated starts hand the program's absolute path and its arguments to the helper.
    QFile::remove(out);
    ProcessRunner::setElevationHelper(tool);
    EXPECT_TRUE(ShellRunAs(QStringLiteral("/usr/bin/true"), {QStringLiteral("\"/tmp/p k.zip\"")}));
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("/usr/bin/true"), QStringLiteral("\"/tmp/p k.zip\"")}));
    ProcessRunner::setElevationHelper(dir.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(ShellRunAs(QStringLiteral("/usr/bin/true"), {}));
    ProcessRunner::setElevationHelper(QString());
}

TEST(ShareFuncShell, StartPrintTool)
{
    QTemporaryDir dir;
    RegistryStore& machine = RegistryStore::localMachine();
    const QString savedPath = machine.filePath();
    machine.setFilePath(dir.filePath(QStringLiteral("machine.ini")));
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = argumentRecorder(dir, QStringLiteral("tessaro"), out);
    const auto setRegistered = [&](const QString& path) {
        QSettings ini(machine.filePath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("SOFTWARE/Quintara/Tessaro/path"), path);
    };

    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/x.txt")), PrintToolNotInstalled);
    setRegistered(dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/x.txt")), PrintToolNotInstalled);

    setRegistered(tool);
    EXPECT_EQ(StartPrintTool(123456, QStringLiteral("/tmp/my codes/a b.txt")), PrintToolStarted);
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("123456"), QStringLiteral("/tmp/my|codes/a|b.txt")}));

    // A file that cannot be run is a failed start, not a success.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile(plain).open(QIODevice::WriteOnly);
    setRegistered(plain);
    EXPECT_EQ(StartPrintTool(1, QStringLiteral("x")), PrintToolFailed);

    // Without a registration the deployment's path serves.
    setRegistered(QString());
    QFile::remove(out);
    Deploy::setValue(QStringLiteral("PrintToolPath"), tool);
    EXPECT_EQ(StartPrintTool(7, QStringLiteral("f")), PrintToolStarted);
    EXPECT_EQ(waitForLines(out), (QStringList{QStringLiteral("7"), QStringLiteral("f")}));
    Deploy::setValue(QStringLiteral("PrintToolPath"), QString());
    machine.setFilePath(savedPath);
}

TEST(ShareFuncShell, AppTerminatingFollowsQuit)
{
    EXPECT_FALSE(AppTerminating());
    bool seenInsideLoop = false;
    QTimer::singleShot(0, [&] {
        QCoreApplication::quit();
        seenInsideLoop = AppTerminating();  // already true before the loop has ended
    });
    QCoreApplication::exec();
    EXPECT_TRUE(seenInsideLoop);
    EXPECT_TRUE(AppTerminating());
    SetAppTerminating(false);
    EXPECT_FALSE(AppTerminating());
}

TEST(ShareFuncShellDeathTest, KillproEndsAtOnceWithTheStillActiveCode)
{
    EXPECT_EXIT(TShareFunc::killpro(), ::testing::ExitedWithCode(259 & 0xFF), "");
}
