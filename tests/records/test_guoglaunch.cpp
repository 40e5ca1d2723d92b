// Starting the instant-parlay tool from a bet-log or batch row: the registry's answers with real
// tool processes, the blocks as the tool finds them, the SP list's limits, the private copy of
// the tool, a tool that never answers the handshake or never shows its window, the work window's
// label during the wait, and the jingcai proxy-bet list's code file (original or filtered codes).

#include "ContentDemoPlans.h"
#include "RecordsFixture.h"
#include "TestSupport.h"

#include "api/ApiEvent.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "lottery/uJcCode.h"
#include "platform/AnsiCodec.h"
#include "platform/Folders.h"
#include "platform/GuogMemLayout.h"
#include "platform/UGuogMemShare.h"
#include "records/frmModalWaiting.h"
#include "records/uGuogLaunch.h"
#include "shell/uGuogTools.h"
#include "ui/kit/GuogHost.h"
#include "ui/kit/UiServices.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The real tool, expected beside the test program. It is what the scripts hand over to and what
// the private copy is compared with.
QString ToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vornex-parlay");
}

// 32 hex digits, the shape of a digest; the launcher refuses a hash that is not one when it has to
// name a file by it.
const QString Hash = QStringLiteral("0123456789abcdef0123456789abcdef");

// A single-match plan of the bet log: 1,234 yuan before filtering, 61 after, multiple 3, a prize
// of 1,234.50.
TPlanRecord DcRecord(int id)
{
    TPlanRecord r;
    r.id = id;
    r.i = QStringLiteral("261217");
    r.cm = QStringLiteral("3串1");
    r.mkt = QStringLiteral("中奖优先");
    r.co = 1234;
    r.pr = QStringLiteral("5");
    r.ca = 61;
    // The multiple works on whole bets: 61 yuan are 30 bets of 2 yuan, so the money shown is 30 x
    // 2 x 3 = 180, not 61 x 3 = 183.
    r.tm = 3;
    // The prize of a single multiple: 411.5 x 3 gives the 1,234.50.
    r.ra = 411.5;
    r.h = Hash;
    r.m = QStringLiteral("1,2,3");
    r.p = 2;
    return r;
}
// The id is all that differs between two such plans, and it ends up in the tool's caption, so
// another id means another tool. test marks a test plan, of which one may be open at a time.
TGuogRowParam DcParam(int id, bool test = false)
{
    return {MakeBetLogRow(DcRecord(id), TRecordLot::DcSpf, false, 0), test};
}
// dg goes both into the row and into FDg, so the two cannot disagree. mixed comes out as the
// block's own mixed value.
TJcGuogParam JcParam(const TPlanRecord& r, bool dg, int mixed)
{
    TJcGuogParam p;
    p.plan = MakeBetLogRow(r, TRecordLot::Jc, dg, 0);
    p.FDg = dg;
    p.FJchh = mixed;
    return p;
}
// The title a single-match tool's window must carry. The tool list and the window lookup are both
// compared with it, and the script that skips the handshake passes it on the command line.
QString DcCaption(int id)
{
    return QStringLiteral("北单胜平负即时过关(订单号：%1)").arg(id);
}

// Runs a launcher in the work window, as a row action does.
int RunInWorkWindow(const TWaitingWorkEvent& launcher, const std::any& param, TFormModalWaiting* shown = nullptr)
{
    // Used when the caller brings no window. A caller that wants to watch the label during the
    // wait passes its own, already connected to the timer.
    TFormModalWaiting own;
    TFormModalWaiting& w = shown ? *shown : own;
    w.OnDoWork = launcher;
    w.Param = param;
    w.ShowModal();
    // The launcher's answer, set by the time ShowModal is back: 0 the tool was started or brought
    // to the front, 1 the start failed, 2 five tools are open already, 3 a test plan is open
    // already.
    return w.Return;
}

// Shared memory objects show up as files under /dev/shm on Linux, so a block can be looked for
// without mapping it, which might keep it alive. The object's name brings its own slash, hence
// none is added here.
bool ObjectExists(const char* block)
{
    return QFileInfo::exists(QStringLiteral("/dev/shm") + GuogMemShareObjectName(QLatin1String(block)));
}

bool WriteScript(const QString& path, const QString& body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QByteArray("#!/bin/sh\n") + body.toUtf8() + '\n');
    // Closed before the script can be started: Linux refuses to execute a file that is still open
    // for writing.
    f.close();
    return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Starts tools as real processes, with a plain tool list standing as the host in place of the main
// window. A test runs the real tool unless it sets a script as the source before its first launch;
// whatever it has opened is closed when it ends.
class GuogLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the program the starts below would fail in less obvious ways, so the test stops
        // here with a hint.
        ASSERT_TRUE(QFileInfo(ToolPath()).isExecutable()) << "build the vornex-parlay target";
        SetGuogHost(&tools);
        // Drops a script that an earlier test may have set as the source.
        SetGuogToolSource(QString());
    }
    void TearDown() override
    {
        // The tools go first, while the list is still the host.
        tools.CloseGuogTools(1500);
        SetGuogHost(nullptr);
        SetGuogToolSource(QString());
    }
    // A stand-in tool: a shell script of body (its own folder in dir).
    void UseScriptTool(const QString& body)
    {
        const QString path = dir.filePath(QStringLiteral("tool.sh"));
        ASSERT_TRUE(WriteScript(path, body));
        SetGuogToolSource(path);
    }
    // The real tool, after the script has copied both blocks as the tool finds them into dir.
    void UseCapturingTool()
    {
        // The blocks are gone once a start is over, so the test cannot read them afterwards. The
        // script copies them while the launcher is still waiting, then becomes the real tool
        // through exec, in the same process, so the start goes on as usual.
        QString body;
        for (const char* b : {TypeGuogBlock, KxGuogBlock, KxSfGuogBlock, JcGuogBlock, R9GuogBlock}) {
            const QString object = QStringLiteral("/dev/shm") + GuogMemShareObjectName(QLatin1String(b));
            // One start makes the type block and one plan block. The test for existence skips the
            // others, and a failed test does not stop the script.
            body += QStringLiteral("[ -e '%1' ] && cat '%1' > '%2'\n").arg(object, captured(b));
        }
        UseScriptTool(body + QStringLiteral("exec '%1'").arg(ToolPath()));
    }
    QString captured(const char* block) const { return dir.filePath(QLatin1String(block) + QStringLiteral(".bin")); }
    // An empty result means the script found no such block. Callers check the size before handing
    // the bytes to a reader.
    std::vector<uint8_t> capturedBlock(const char* block) const
    {
        QFile f(captured(block));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    // The main window's tool list, without a main window.
    TGuogToolList tools;
    // Holds the script, the captured blocks and the pid file, and is removed with the fixture.
    QTemporaryDir dir;
};
}

TEST_F(GuogLaunch, SamePlanTwiceComesToTheFrontWithoutASecondTool)
{
    const TGuogRowParam param = DcParam(9101);
    ASSERT_EQ(RunInWorkWindow(OpenDcGuog, param), 0);
    ASSERT_EQ(tools.items().size(), 1u);
    EXPECT_EQ(tools.items()[0].FGuogMainWndCaption, DcCaption(9101));
    EXPECT_EQ(tools.items()[0].FGuogMainWndClassName, QStringLiteral("TfmDcJSGuog"));
    // The window has to be registered under both its class and its caption, not just noted in the
    // list.
    EXPECT_NE(FindWindowByName(QStringLiteral("TfmDcJSGuog"), DcCaption(9101)), 0u);
    // Both blocks are gone once the start is over.
    EXPECT_FALSE(ObjectExists(TypeGuogBlock));
    EXPECT_FALSE(ObjectExists(KxGuogBlock));

    // Bringing the open tool to the front also answers 0, so the number of windows and list
    // entries has to show that no second one was started.
    const int windows = WindowRegistry::instance().count();
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, param), 0);
    EXPECT_EQ(tools.items().size(), 1u);
    EXPECT_EQ(WindowRegistry::instance().count(), windows);
}

TEST_F(GuogLaunch, FiveOpenToolsAreTheLimitAndOneTestPlanAtATime)
{
    // The fifth is a test plan, so the list is now full and has its test plan as well.
    for (int id = 1; id <= 5; ++id)
        ASSERT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9200 + id, id == 5)), 0) << id;
    ASSERT_EQ(tools.items().size(), 5u);
    const int windows = WindowRegistry::instance().count();
    // The two refusals are told apart here: an ordinary plan meets the limit of five, while a test
    // plan is answered 3 although the limit is reached too.
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9206)), 2);
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9206, true)), 3);
    EXPECT_EQ(tools.items().size(), 5u);
    EXPECT_EQ(WindowRegistry::instance().count(), windows);

    // With room again, a second test plan is still refused while the first is open.
    tools.CloseGuogTools(1500);
    ASSERT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9211, true)), 0);
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9212, true)), 3);
    // The same plan as an ordinary one starts: the refusal above has left nothing behind that
    // blocks it.
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9212)), 0);
}

TEST_F(GuogLaunch, TheToolFindsTheRowsValuesInTheBlocks)
{
    UseCapturingTool();
    // 250 + 6 = 256 characters, one more than the first part holds, so that the last "6" must land
    // in the second.
    const QString sp256 = QString(250, QLatin1Char('1')) + QStringLiteral("2.3456");
    // One start and what its plan block must hold. block names the block whose captured bytes are
    // given to check; the type block is checked alike for every case.
    struct Case {
        const char* name;
        TWaitingWorkEvent launcher;
        std::any param;
        const char* block;
        std::function<void(std::span<const uint8_t>)> check;
    };
    const Case cases[] = {
        {"bet log, single match", OpenDcGuog, DcParam(9301), KxGuogBlock,
         [](auto b) {
             const TGuogDcData d = ReadGuogDcBlock(b);
             EXPECT_EQ(d.id, 9301);
             EXPECT_EQ(d.betsBefore, 617);   // 1,234.00 yuan
             EXPECT_EQ(d.betsAfter, 30);     // 61.00: the odd yuan dropped
             // The bet log's ratio comes from the record's own pr, unlike the batch row's, which
             // is worked out from the amounts.
             EXPECT_EQ(d.ratio, QStringLiteral("5%"));
             EXPECT_EQ(d.pass, QStringLiteral("3串1"));
             EXPECT_EQ(d.filterType, QStringLiteral("中奖优先"));
             EXPECT_EQ(d.multiple, 3);
             EXPECT_EQ(d.money, 180);
             EXPECT_EQ(d.hash, Hash);
             EXPECT_EQ(d.matches, QStringLiteral("1,2,3"));
             EXPECT_EQ(d.issue, QStringLiteral("261217"));
             EXPECT_EQ(d.progress, 2);
             EXPECT_EQ(d.prize, QStringLiteral("1,234.50"));
         }},
        {"bet log, win/lose: filter type empty", OpenDcSfGuog, DcParam(9302), KxSfGuogBlock,
         [](auto b) {
             // The record has a filter type here too, the one the single-match case shows, but the
             // win/lose block leaves it empty.
             EXPECT_EQ(ReadGuogDcBlock(b).id, 9302);
             EXPECT_EQ(ReadGuogDcBlock(b).filterType, QString());
         }},
        {"batch row: ratio rounded up, the task's filter type, the plan's progress", OpenBatchDcGuog,
         [] {
             TPlanRecord r;
             r.id = 9303;
             // 160 yuan are 80 bets and 60.5 yuan 30 whole ones. 30 of 80 is 37.5%, shown as 38%;
             // the money is 30 x 2 yuan x 2 = 120 and the prize 44 x 2 = 88.00.
             r.co = 160;
             r.ca = 60.5;
             r.ra = 44;
             r.i = QStringLiteral("261217");
             r.m = QStringLiteral("4,5");
             r.h = Hash;
             r.cm = QStringLiteral("2串1");
             r.p = 3;
             r.tm = 2;
             // Differs from p on purpose of the check: the progress must come out as 3, so it is p
             // that is used.
             r.ts = 7;
             r.mkt = QStringLiteral("1");
             return std::any(TGuogBatchParam{r});
         }(),
         KxGuogBlock,
         [](auto b) {
             const TGuogDcData d = ReadGuogDcBlock(b);
             EXPECT_EQ(d.id, 9303);
             EXPECT_EQ(d.betsBefore, 80);
             EXPECT_EQ(d.betsAfter, 30);
             EXPECT_EQ(d.ratio, QStringLiteral("38%"));
             EXPECT_EQ(d.money, 120);
             EXPECT_EQ(d.progress, 3);
             EXPECT_EQ(d.filterType, QStringLiteral("1"));
             EXPECT_EQ(d.prize, QStringLiteral("88.00"));
             EXPECT_EQ(d.matches, QStringLiteral("4,5"));
             EXPECT_EQ(d.pass, QStringLiteral("2串1"));
         }},
        {"batch row, win/lose: no bets before filtering give 0%", OpenBatchDcSfGuog,
         [] {
             // co and ca stay 0, so the ratio would divide by zero; it must come out as 0%.
             TPlanRecord r;
             r.id = 9304;
             r.mkt = QStringLiteral("2");
             return std::any(TGuogBatchParam{r});
         }(),
         KxSfGuogBlock,
         [](auto b) {
             EXPECT_EQ(ReadGuogDcBlock(b).ratio, QStringLiteral("0%"));
             EXPECT_EQ(ReadGuogDcBlock(b).filterType, QString());
         }},
        {"jingcai: SP list of 256 in two parts, the system pick, tmo and tmv", OpenJcGuog,
         [&sp256] {
             TPlanRecord r;
             r.id = 9305;
             r.sp = sp256;
             // With the system pick set, this text is the filter type in the block and not mkt
             // below; the filter kind comes from fkt.
             r.sctd = QStringLiteral("系统推荐");
             r.mkt = QStringLiteral("胜平负过滤");
             r.fkt = QStringLiteral("混合过滤");
             // The half yuan is dropped: the block says 2000.
             r.cb = 2000.5;
             r.co = 400;
             r.ca = 100;
             r.pr = QStringLiteral("25");
             r.tmo = 4;
             r.tmv = 6;
             // Not passed on for this list: the block's multiple stays 0.
             r.tm = 5;
             r.cm = QStringLiteral("2串1");
             r.h = Hash;
             r.m = QStringLiteral("2026121701,2026121702");
             return std::any(JcParam(r, false, 1));
         }(),
         JcGuogBlock,
         [sp256](auto b) {
             const TGuogJcData d = ReadGuogJcBlock(b);
             EXPECT_EQ(d.id, 9305);
             EXPECT_EQ(d.sp1, sp256.left(255));
             EXPECT_EQ(d.sp2, QStringLiteral("6"));
             EXPECT_EQ(d.filterType, QStringLiteral("系统推荐"));
             EXPECT_EQ(d.filterKind, QStringLiteral("混合过滤"));
             EXPECT_EQ(d.invested, 2000);
             EXPECT_EQ(d.betsBefore, 200);
             EXPECT_EQ(d.betsAfter, 50);
             EXPECT_EQ(d.tmo, 4);
             EXPECT_EQ(d.tmv, 6);
             EXPECT_EQ(d.multiple, 0);
             EXPECT_FALSE(d.proxyList);
             EXPECT_EQ(d.mixed, 1);
             EXPECT_EQ(d.matches, QStringLiteral("2026121701,2026121702"));
             EXPECT_EQ(d.amountBefore, QString());   // not written on this list
         }},
        {"choose 9: a combination plan", OpenR9Guog,
         [] {
             TPlanRecord r;
             r.id = 9306;
             r.i = QStringLiteral("26001");
             // A combination plan keeps its combinations as JSON here. The tool is given "---" as
             // the pass instead of this text.
             r.cm = QStringLiteral("[{\"bo\":9,\"ct\":1,\"nu\":4,\"mu\":2}]");
             // 6000 yuan are 3000 bets and 400 are 200; at multiple 2 the money is 200 x 2 x 2 =
             // 800.
             r.co = 6000;
             r.ca = 400;
             r.pr = QStringLiteral("7");
             r.tm = 2;
             r.h = Hash;
             return std::any(TGuogRowParam{MakeBetLogRow(r, TRecordLot::R9, false, 0), false});
         }(),
         R9GuogBlock,
         [](auto b) {
             const TGuogR9Data d = ReadGuogR9Block(b);
             EXPECT_EQ(d.id, 9306);
             EXPECT_EQ(d.issue, QStringLiteral("26001"));
             EXPECT_EQ(d.pass, QStringLiteral("---"));
             EXPECT_EQ(d.betsBefore, 3000);
             EXPECT_EQ(d.betsAfter, 200);
             EXPECT_EQ(d.money, 800);
         }},
    };
    // Set before the first start, because the type block hands this address to the tool and is
    // compared with it below.
    BaseUrl = QStringLiteral("http://127.0.0.1:18480");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the same block. A copy left by the case before would otherwise be read
        // as this one's when the script captured nothing.
        for (const char* b : {TypeGuogBlock, c.block})
            QFile::remove(captured(b));
        ASSERT_EQ(RunInWorkWindow(c.launcher, c.param), 0);
        const std::vector<uint8_t> type = capturedBlock(TypeGuogBlock);
        // An absent capture has size 0, so this stops the case before the reader sees bytes that
        // are not a block. The plan block is checked the same way.
        ASSERT_EQ(type.size(), 132u);
        EXPECT_EQ(ReadGuogTypeBlock(type), (TGuogTypeData{QLatin1String(c.block), BaseUrl}));
        const std::vector<uint8_t> data = capturedBlock(c.block);
        ASSERT_EQ(data.size(), size_t(GuogBlockSize(QLatin1String(c.block))));
        c.check(data);
        // There are six cases and five tools may be open, so without this the last start would
        // answer 2.
        tools.CloseGuogTools(1500);
    }
}

TEST_F(GuogLaunch, SpListsUpTo510AreSplitLongerOnesRefused)
{
    // Each part holds up to 255 characters: 255 just fills the first, 256 spills one over, and 510
    // = 2 x 255 fills both.
    const struct {
        int length;
        int first, second;
    } splits[] = {{255, 255, 0}, {256, 255, 1}, {510, 255, 255}};
    for (const auto& s : splits) {
        QString a, b;
        ASSERT_TRUE(SplitGuogSp(QString(s.length, QLatin1Char('1')), a, b)) << s.length;
        EXPECT_EQ(a.size(), s.first);
        EXPECT_EQ(b.size(), s.second);
    }
    QString a = QStringLiteral("kept"), b = a;
    EXPECT_FALSE(SplitGuogSp(QString(511, QLatin1Char('1')), a, b));

    // Through the launcher: the refusal is told, nothing starts, both blocks are released.
    ScopedScriptedUi ui;
    // The answer is queued before the launch, since the box comes up while the work window is
    // still running.
    ui->answerDialog(mrOk);
    TPlanRecord tooLong;
    tooLong.id = 9401;
    tooLong.sp = QString(511, QLatin1Char('1'));
    tooLong.m = QStringLiteral("1,2");
    const int windows = WindowRegistry::instance().count();
    // 1 is also the answer for other failed starts; the text of the box shows that it was the
    // length.
    EXPECT_EQ(RunInWorkWindow(OpenJcGuog, JcParam(tooLong, false, 0)), 1);
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(QStringLiteral("String Length Too big, > 510")));
    EXPECT_TRUE(tools.items().empty());
    EXPECT_EQ(WindowRegistry::instance().count(), windows);
    EXPECT_FALSE(ObjectExists(TypeGuogBlock));
    EXPECT_FALSE(ObjectExists(JcGuogBlock));
}

TEST_F(GuogLaunch, PrivateCopyOfTheToolIsKeptWhileItMatchesAndRewrittenOtherwise)
{
    const QString copy = PrepareGuogTool();
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(copy, Folders::Private() + QStringLiteral("/KxJsguog.") + TShareFunc::GetFileVersion(QString(), true));
    EXPECT_EQ(QFileInfo(copy).fileName().section(QLatin1Char('.'), 1).count(QLatin1Char('.')), 3);   // four numbers
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(Folders::Private()).constData(), &folder), 0);
    // The mask strips the file type bits. 0700 lets the owner alone list the folder or put another
    // file in the copy's place.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo(copy).isExecutable());
    // Tells a kept file from a replaced one: a new file put in its place has another inode even
    // when its name and bytes are the same.
    auto inode = [](const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    auto sha = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    };
    const ino_t first = inode(copy);

    EXPECT_EQ(PrepareGuogTool(), copy);
    EXPECT_EQ(inode(copy), first);   // a good copy is not written again

    {
        // Overwrites eight bytes in place, so name, length and permissions stay as they were and
        // only the contents can give the change away. The block closes the file before the next
        // call, which puts the bytes on disk and leaves no writer behind.
        QFile f(copy);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write("tampered");
    }
    EXPECT_EQ(PrepareGuogTool(), copy);
    EXPECT_EQ(sha(copy), sha(ToolPath()));
    // The rewritten copy needs its execute permission again, or the next start would fail.
    EXPECT_TRUE(QFileInfo(copy).isExecutable());

    // Without a source the answer is empty, although the copy made above is still in the folder.
    SetGuogToolSource(dir.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(PrepareGuogTool().isEmpty());
}

TEST_F(GuogLaunch, ToolThatShowsItsWindowWithoutTheHandshakeIsRegisteredWhileTheLabelMoves)
{
    // The caption is quoted because it contains parentheses, which the shell would otherwise take
    // as syntax. exec keeps the process the launcher started.
    UseScriptTool(QStringLiteral("exec '%1' --class TfmDcJSGuog --caption '%2'").arg(ToolPath(), DcCaption(9501)));
    TFormModalWaiting w;
    QStringList seen;
    // Connected after the window's own handler: sees the label each step has made.
    QObject::connect(w.TmrWorkStep, &QTimer::timeout, [&] {
        // Notes a text only when it differs from the last one, so a timer step that leaves the
        // label alone adds nothing.
        if (seen.isEmpty() || seen.back() != w.lbl1->text())
            seen << w.lbl1->text();
    });
    // No dots before the wait begins; the first step adds one.
    EXPECT_EQ(w.lbl1->text(), QStringLiteral("正在加载请稍侯"));
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9501), &w), 0);
    ASSERT_EQ(tools.items().size(), 1u);
    EXPECT_EQ(tools.items()[0].FGuogMainWndCaption, DcCaption(9501));
    // The wait ran its rounds (about 5 s): the dots went up to three and started again.
    ASSERT_GE(seen.size(), 5);
    // Just the first five, because how many steps follow depends on how long the wait takes.
    EXPECT_EQ(seen.mid(0, 5), (QStringList{QStringLiteral("正在加载请稍侯."), QStringLiteral("正在加载请稍侯.."),
                                           QStringLiteral("正在加载请稍侯..."), QStringLiteral("正在加载请稍侯"),
                                           QStringLiteral("正在加载请稍侯.")}));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(GuogLaunch, ToolWhoseWindowNeverComesFailsAndIsEnded)
{
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // The shell writes its own process id and then becomes sleep through exec, which keeps that
    // id. The file therefore names the very process the launcher has to end.
    UseScriptTool(QStringLiteral("echo $$ > '%1'\nexec sleep 600").arg(pidFile));
    EXPECT_EQ(RunInWorkWindow(OpenDcGuog, DcParam(9601)), 1);
    EXPECT_TRUE(tools.items().empty());
    QFile f(pidFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
    // A pid of 0 would make kill ask about the test's own process group, which exists, so the wait
    // below could not succeed.
    ASSERT_GT(pid, 0);
    // Signal 0 sends nothing and only asks whether the process exists. One that has ended but has
    // not been waited for still counts as existing, so this also needs the launcher's side to have
    // collected it; hence the allowance of time.
    ASSERT_EVENTUALLY(::kill(pid, 0) != 0, 5000);
}

// The proxy-bet list hands the tool the plan's tickets in a file named by the hash.
class GuogProxyList : public RecordsSuiteFixture {
protected:
    void SetUp() override
    {
        RecordsSuiteFixture::SetUp();
        // The host is set after the base fixture is up, and TearDown closes the tools before
        // taking it away again. These tests run the real tool, with plans whose codes and
        // selections come from the service.
        SetGuogHost(&tools);
        SetGuogToolSource(QString());
    }
    void TearDown() override
    {
        tools.CloseGuogTools(1500);
        SetGuogHost(nullptr);
    }
    // The main window's tool list, without a main window.
    TGuogToolList tools;
};

TEST_F(GuogProxyList, TicketsOfTheOriginalSelectionAreWrittenOnceInAFileNamedByTheHash)
{
    const ContentDemoPlan plan = FindContentDemoPlan(*service, "jc-dg");
    ASSERT_FALSE(plan.hash.isEmpty());
    const QString file = Folders::Temp() + QLatin1Char('/') + plan.hash;
    // The launcher leaves an existing file alone, so one from an earlier run would be checked in
    // place of a new one.
    QFile::remove(file);
    TPlanRecord r;
    r.id = 9701;
    r.h = plan.hash;
    r.tm = 2;
    r.sp = plan.sp;
    r.m = plan.mid;
    r.co = 20;
    r.ca = 40;   // nothing thinned by hand
    r.cb = 40;
    TJcGuogParam param = JcParam(r, true, 0);
    ASSERT_EQ(RunInWorkWindow(OpenJcGuog, param), 0);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines are separated, not ended, by CR LF: a trailing one would give an empty last line,
    // which fails the length check below.
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    const int matches = int(plan.mid.split(u',').size());
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        // One ticket a line: a character per match of the plan, then the multiple.
        EXPECT_EQ(line.section(u':', 0, 0).size(), matches) << line.toStdString();
        EXPECT_EQ(line.section(u':', 1), QStringLiteral("2")) << line.toStdString();
    }

    // Written once: a later start finds it and leaves it alone.
    ASSERT_TRUE(f.open(QIODevice::Append));
    // A mark that a rewritten file would lose.
    f.write("\r\nkept");
    f.close();
    // With the tool still open, the second start would merely bring it to the front and prove
    // nothing about the file.
    tools.CloseGuogTools(1500);
    ASSERT_EQ(RunInWorkWindow(OpenJcGuog, param), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().endsWith("\r\nkept"));

    // A hash that is no digest never becomes a file name: the start fails.
    tools.CloseGuogTools(1500);
    r.h = QStringLiteral("../../escape");
    r.id = 9702;
    // The parameter holds a row made from the record, so changes to r need a new one.
    param = JcParam(r, true, 0);
    EXPECT_EQ(RunInWorkWindow(OpenJcGuog, param), 1);
    EXPECT_TRUE(tools.items().empty());
}

TEST_F(GuogProxyList, CodesTheUserDeletedFromComeFromTheFilteredList)
{
    const ContentDemoPlan plan = FindContentDemoPlan(*service, "codes:jc");
    ASSERT_FALSE(plan.hash.isEmpty());
    const QString file = Folders::Temp() + QLatin1Char('/') + plan.hash;
    QFile::remove(file);
    TPlanRecord r;
    r.id = 9801;
    r.h = plan.hash;
    r.tm = 2;
    // This flag alone asks for the filtered codes here: ca and cb are not set, so the amounts show
    // no difference.
    r.dl = true;
    r.sp = plan.sp;
    r.m = plan.mid;
    ASSERT_EQ(RunInWorkWindow(OpenJcGuog, JcParam(r, true, 0)), 0);

    // The filtered codes as the code list keeps them: one a line with its multiple.
    TJcCode expected;
    const std::optional<TPlanCodeResult> f = Api::RunAndGet<TPlanCodeResult>(
        [&](auto done) { return Records::PlanCodeText(nullptr, plan.hash, QStringLiteral("f"), done); });
    ASSERT_TRUE(f && f->ok);
    // Read into the code list and written out again below, so the file is compared with the list's
    // own form of the text and not with the service's raw reply.
    ASSERT_TRUE(expected.SetText(f->text));
    // Keeps an empty list from matching an empty file.
    ASSERT_GT(expected.Count(), 0);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(written.readAll()), expected.GetText());
}

// The picks the tool shows: a line a match named as users read it (its label, else its id), the
// outcomes in words and in one order, bankers marked.
TEST(GuogPicks, SelectionReadAsALineAMatch)
{
    // The third id of the case that uses these is left out on purpose of the check, to show the
    // fallback to the id.
    const QHash<QString, QString> jc{{QStringLiteral("1253801"), QStringLiteral("周五001")},
                                     {QStringLiteral("1253802"), QStringLiteral("周五002")}};
    // A selection reads type|picks|pass. The picks give match index = outcomes, the index counting
    // from 0 into ids, and bankers stand before a "$". In "SPF|1=0$0=3/1,2=7/4|3*1" with ids
    // 4,5,6, index 1 is match 5, picked 0 (负) and a banker, yet it is listed second, by its index.
    // Without ids the index + 1 names the match. Outcomes come in the order 3, 1, 0, 7, 4, however
    // they were picked; those of CBF are shown as they stand.
    const struct {
        const char* selection;
        const char* ids;
        QHash<QString, QString> labels;
        // The last three cases, with no type, no picks or an index that is not a number, must give
        // an empty text and not part of a line.
        QString lines;   // joined by CR LF; empty: no picks
    } cases[] = {
        {"SPF|0=3/1,1=0|4*1", "12,15", {}, QStringLiteral("第 12 场  胜 平\r\n第 15 场  负")},
        {"SPF|1=0$0=3/1,2=7/4|3*1", "4,5,6", {}, QStringLiteral("第 4 场  胜 平\r\n第 5 场  负 (胆)\r\n第 6 场  让胜 让负")},
        {"SF|0=3/0|3*1", "", {}, QStringLiteral("第 1 场  胜 负")},
        {"CBF|0=10/21,1=3A|3*1", "8,9", {}, QStringLiteral("第 8 场  10 21\r\n第 9 场  3A")},
        // Picks in any order are listed in one.
        {"SPF|0=0/3,1=3/0,2=0/1/3|3*1", "1,2,3", {}, QStringLiteral("第 1 场  胜 负\r\n第 2 场  胜 负\r\n第 3 场  胜 平 负")},
        {"SPF|0=4/0/7/3|2*1", "1", {}, QStringLiteral("第 1 场  胜 负 让胜 让负")},
        {"SPF|0=1/3$1=0/3|2*1", "1,2", {}, QStringLiteral("第 1 场  胜 平 (胆)\r\n第 2 场  胜 负")},
        // Jingcai matches by the numbers users read; an id without one keeps its id.
        {"SPF|0=0/3,1=1,2=3|3*1", "1253801,1253802,1253803", jc,
         QStringLiteral("周五001  胜 负\r\n周五002  平\r\n第 1253803 场  胜")},
        {"3,1,#,0", "", {}, QString()},
        {"SPF||4*1", "1", {}, QString()},
        {"SPF|x=3|4*1", "1", {}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuogPicksText(QString::fromLatin1(c.selection), QString::fromLatin1(c.ids), c.labels), c.lines)
            << c.selection;
}

// A single-match plan's picks come from its original selection at the service, beside its codes.
TEST_F(GuogProxyList, SingleMatchPicksAreWrittenForTheTool)
{
    const ContentDemoPlan plan = FindContentDemoPlan(*service, "dc");
    ASSERT_FALSE(plan.hash.isEmpty());
    // The picks lie beside the code file, under the same hash with a suffix. An old file is
    // removed so that the one read below comes from this start.
    const QString file = Folders::Temp() + QLatin1Char('/') + plan.hash + QLatin1String(GuogPicksSuffix);
    QFile::remove(file);
    TPlanRecord rec = DcRecord(9901);
    // The record has no sp, so the picks cannot come from the row and have to be fetched by this
    // hash.
    rec.h = plan.hash;
    rec.m = plan.mid;
    ASSERT_EQ(RunInWorkWindow(OpenDcGuog, TGuogRowParam{MakeBetLogRow(rec, TRecordLot::DcSpf, false, 0), false}), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The picks hold Chinese text in the ANSI code page, so they are decoded with FromAnsi; the
    // ticket files are digits and are read as Latin-1.
    const QStringList lines = FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    const QStringList ids = plan.mid.split(u',');
    // Checked before the lines are indexed below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("第 %1 场  胜 (胆)").arg(ids[0]));
    EXPECT_EQ(lines[1], QStringLiteral("第 %1 场  平 负").arg(ids[1]));
}

// A jingcai plan's picks name each match by the number users read ("周五001"), not by its id.
TEST_F(GuogProxyList, JingcaiPicksNameTheMatchesAsUsersReadThem)
{
    const ContentDemoPlan plan = FindContentDemoPlan(*service, "jc");
    ASSERT_FALSE(plan.hash.isEmpty());
    const QString file = Folders::Temp() + QLatin1Char('/') + plan.hash + QLatin1String(GuogPicksSuffix);
    QFile::remove(file);
    TPlanRecord r;
    r.id = 9702;
    r.h = plan.hash;
    r.sp = plan.sp;
    r.m = plan.mid;
    r.co = 20;
    r.ca = 10;
    // The ordinary list, not the proxy-bet one: the picks are written here as well.
    ASSERT_EQ(RunInWorkWindow(OpenJcGuog, JcParam(r, false, 0)), 0);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = FromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    ASSERT_FALSE(lines.isEmpty());
    // 周, a weekday, three digits, two spaces and then a pick. A match that fell back to its id
    // would read "第 1253803 场" and not fit.
    static const QRegularExpression named(QStringLiteral("^周[一二三四五六日]\\d{3}  \\S"));
    for (const QString& line : lines)
        EXPECT_TRUE(named.match(line).hasMatch()) << line.toStdString();
}
