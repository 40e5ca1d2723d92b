// Saving a plan's filtered codes from the bet log and its batch panel (and with the winning
// query's choices) against the local service over HTTP, the dialogs answered from a script:
// the split save, the formats, the jingcai lists and pass sizes, the names and counts, GBK files,
// and the failures.
#include "ContentDemoPlans.h"
#include "RecordsFixture.h"
#include "SavedCodeFiles.h"

#include "api/Records.h"
#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "lottery/uSaveCode.h"
#include "platform/DeploySettings.h"
#include "records/uPlanCodeSave.h"
#include "ui/codes/frmDcBfSaveCode.h"
#include "ui/codes/frmDcsfSaveCode.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/codes/frmJcSaveCodeHH.h"
#include "ui/codes/frmR9SaveCode.h"
#include "ui/codes/frmSaveCode.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

// The fixed piece of the expected file names between the user name and the bet count, as in
// "期_demo" + Tail + "_601注.txt".
const QString Tail = QStringLiteral("【优】投注号码");

class PlanCodeSaveTest : public RecordsSuiteFixture {
protected:
    // The base SetUp runs first, and the key is then set before a test body asks for batch rows,
    // which BatchRow() needs.
    void SetUp() override
    {
        RecordsSuiteFixture::SetUp();
        // The batch panel's rows come by the short-key protocol.
        Deploy::setValue(QStringLiteral("ShortKey"), QString::fromLatin1(vsvc::kTestShortKey));
    }
    // Runs after each test, so a nonzero count of unexpected questions fails a test even when its
    // own checks passed.
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    // Uses EXPECT, not ASSERT, because a gtest ASSERT returns without a value and so cannot stand
    // in a function that returns one. An unknown plan is therefore reported here, but the test
    // goes on with an empty hash.
    static ContentDemoPlan Plan(const char* name)
    {
        ContentDemoPlan p = FindContentDemoPlan(*service, name);
        EXPECT_FALSE(p.hash.isEmpty()) << name;
        return p;
    }
    // A code file as the service serves it.
    static QString CodeFile(const QString& hash, const QString& suffix)
    {
        // The result is tested as a pointer before ok is read, since it can be empty when the call
        // gave no answer. The text is then empty, so callers assert that the codes are not empty
        // before they build expectations on them.
        const auto r = Api::RunAndGet<TPlanCodeResult>(
            [&](auto done) { return Records::PlanCodeText(nullptr, hash, suffix, done); });
        EXPECT_TRUE(r && r->ok) << hash.toStdString();
        return r && r->ok ? r->text : QString();
    }
    // Splits on CRLF only and skips empty parts, so a line break at the end of the file does not
    // count as one more code: 45 codes give 45 entries with or without it.
    static QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    // Sorted by name, so the result can be compared directly with an expected list in part order.
    // That holds for the parts _1 to _3 used here; with ten parts "_10" would sort before "_2".
    static QStringList Files(const QTemporaryDir& d) { return QDir(d.path()).entryList(QDir::Files, QDir::Name); }
    // A file that cannot be opened yields a marker text and not an empty array, so a missing file
    // cannot pass for an empty one and the failure output shows the cause.
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A single-match (or choose-9) bet-log row of the plan: ca yuan after filtering.
    static TBetLogRow DcRow(const ContentDemoPlan& p, double ca, bool score = false,
                            TRecordLot lot = TRecordLot::DcSpf)
    {
        // The amount is in yuan and a bet costs 2, so ca fixes the count expected in the file
        // name: 90 gives 45, 56 gives 28, 1202 gives 601. The fraction is dropped, so 9.99 gives
        // 4. The score flag sets dctype to 3, which goes with the score dialog and the "比分_" name.
        TPlanRecord r;
        r.i = p.issue;
        r.dctype = score ? 3 : 0;
        r.ca = ca;
        r.h = p.hash;
        r.m = p.mid;
        return MakeBetLogRow(r, lot, false, 0);
    }
    // A jingcai bet-log row of 1,202 yuan invested, made on 2026-12-14.
    static TBetLogRow JcRow(const ContentDemoPlan& p, const QString& filterKind, const QString& pass, int64_t multiple = 1)
    {
        // Unlike DcRow, the amount goes in cb, and the row has no issue: the date part of d
        // supplies the name's "20261214". The filter kind in fkt decides between the plain and the
        // mixed dialog, while cm and tm carry the pass types and the multiple that the formats
        // write.
        TPlanRecord r;
        r.fkt = filterKind;
        r.cb = 1202;
        r.d = QStringLiteral("2026-12-14 18:00:00");
        r.h = p.hash;
        r.m = p.mid;
        r.cm = pass;
        r.tm = multiple;
        return MakeBetLogRow(r, TRecordLot::Jc, false, 0);
    }
    // The first plan of the demo account's first single-match batch task.
    static TPlanRecord BatchRow()
    {
        // The date range spans a century, so the task is found whatever date the service's clock
        // shows.
        TBatchTaskQuery q;
        q.ltid = 1;
        q.noPage = true;
        q.start = QDate(2000, 1, 1);
        q.end = QDate(2100, 1, 1);
        const auto tasks = Api::RunAndGet<TBatchTaskList>([&](auto done) { return Records::BatchTasks(nullptr, q, done); });
        // Reports a missing answer as "no end" and a refused one with its error. The guard below
        // is still needed, because EXPECT does not stop the function and front() on an empty list
        // is undefined. The empty record returned then is caught by the caller's check on batch.h.
        EXPECT_TRUE(tasks && tasks->ok && !tasks->tasks.empty()) << (tasks ? tasks->error.toStdString() : "no end");
        if (!tasks || tasks->tasks.empty())
            return {};
        const auto plans = Api::RunAndGet<TBatchTaskPlans>(
            [&](auto done) { return Records::BatchTaskPlans(nullptr, tasks->tasks.front().id, done); });
        EXPECT_TRUE(plans && plans->ok && !plans->plans.empty());
        if (!plans || plans->plans.empty())
            return {};
        return plans->plans.front();
    }
    // What was asked of the given kind ("save", "dialog"), in order.
    QStringList asked(const QString& kind, bool offered = false) const
    {
        // With offered set, the list holds the path the file dialog proposed instead of the
        // question's text; the tests compare its file name.
        QStringList out;
        for (const auto& a : ui->asked())
            if (a.kind == kind)
                out << (offered ? a.offered : a.text);
        return out;
    }
};

// 45 codes split by 20 and by 100 in the first format: the parts named from the base in the
// chosen folder (the typed name gives only the folder; a "/" in the user name stays in it), the
// codes as downloaded.
TEST_F(PlanCodeSaveTest, SplitSaveWritesEveryPartFromTheBaseName)
{
    const ContentDemoPlan p = Plan("save:dc45");
    const QStringList codes = Lines(CodeFile(p.hash, QStringLiteral("F")));
    ASSERT_EQ(codes.size(), 45);
    // The slash must not act as a folder separator in the file name: "de/mo" is expected as
    // "de_mo" in the base below.
    CurUser.UserName = QStringLiteral("de/mo");
    const QString base = QStringLiteral("北单_") + p.issue + QStringLiteral("期_de_mo") + Tail + QStringLiteral("_45注");
    // Pairs of codes per file and the part sizes they must give. 45 by 20 leaves a short last part
    // of 5; 45 by 100 fits in one file, which still gets the number _1.
    const std::pair<int, QList<int>> cases[] = {{20, {20, 20, 5}}, {100, {45}}};
    for (const auto& [each, sizes] : cases) {
        // A plain copy, because before C++20 a lambda cannot capture a structured binding such as
        // each.
        const int perFile = each;
        QTemporaryDir dir;
        // The list of questions grows over the whole test, so each round counts from its size at
        // the start.
        const size_t before = ui->asked().size();
        // The answers are queued before the save starts, in the order it will ask: the format
        // dialog, the file dialog, then the closing message. The lambda switches to the split tab
        // and sets the codes per file.
        ConfirmSaveDialog<Tfmsavecode>(*ui, [perFile](Tfmsavecode* d) {
            d->tabsave->setCurrentIndex(1);
            d->spnpagenum->setValue(perFile);
        });
        ui->answerFile(dir.filePath(QStringLiteral("typed name.txt")));
        ui->answerDialog(mrOk);
        ASSERT_TRUE(SaveBetLogCodes(nullptr, DcRow(p, 90)));

        QStringList expected, written;
        for (int k = 0; k < sizes.size(); ++k) {
            const QString name = base + QStringLiteral("_%1.txt").arg(k + 1);
            expected << name;
            const QStringList part = GbkLines(dir.filePath(name));
            EXPECT_EQ(part.size(), sizes[k]) << perFile << " part " << k + 1;
            written << part;
        }
        EXPECT_EQ(Files(dir), expected) << perFile;
        // The parts joined in order must equal the download, which shows that no code is lost,
        // repeated or moved at a boundary, for example between codes 20 and 21.
        EXPECT_EQ(written, codes) << perFile;
        // Three questions: the format dialog, the file dialog at before + 1, and the message last.
        // The file dialog already offers the name of the first part.
        ASSERT_EQ(ui->asked().size(), before + 3);
        EXPECT_EQ(QFileInfo(ui->asked()[before + 1].offered).fileName(), base + QStringLiteral("_1.txt"));
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码保存完毕！")));
    }
}

// The single-match formats on a bet-log row and on a batch task's row: 201 the arrow lines (GBK
// arrows), 204 to 206 the third item mode.
TEST_F(PlanCodeSaveTest, SingleMatchFormatsOfBetLogAndBatchRows)
{
    const ContentDemoPlan p = Plan("save:dc45");
    const TPlanRecord batch = BatchRow();
    ASSERT_FALSE(batch.h.isEmpty());
    // Each source pairs the downloaded codes and match ids with the save that should produce them.
    // The lambdas refer to p and batch, which live until the test ends.
    struct Source {
        QString text, ids;
        std::function<bool()> save;
    } const sources[] = {
        {CodeFile(p.hash, QStringLiteral("F")), p.mid,
         [&] { return SaveBetLogCodes(nullptr, DcRow(p, 90)); }},
        {CodeFile(batch.h, QStringLiteral("F")), batch.m,
         [&] { return SaveBatchPlanCodes(nullptr, TRecordLot::DcSpf, batch); }},
    };
    for (const Source& s : sources) {
        ASSERT_FALSE(s.text.isEmpty());
        for (int result : {201, 204, 205, 206}) {
            QTemporaryDir dir;
            // The button index is the result code minus 200, so 204 checks button 4. result is
            // captured by value and the choice is applied only when the dialog opens inside
            // save().
            ConfirmSaveDialog<Tfmsavecode>(*ui, [result](Tfmsavecode* d) { d->FormatButton(result - 200)->setChecked(true); });
            ui->answerFile(dir.filePath(QStringLiteral("codes.txt")));
            ui->answerDialog(mrOk);
            ASSERT_TRUE(s.save()) << result;
            // The expected text comes from the shared formatting functions, so this checks that
            // the save writes the same output for each format, not the formatting rules
            // themselves.
            const QString want = result == 201 ? CodesToArrowText(s.text, s.ids) : FormatDcSpfCodes(s.text, s.ids, 3);
            const QByteArray bytes = Bytes(dir.filePath(QStringLiteral("codes.txt")));
            // Compares whole files as bytes, so a difference in encoding or line ends fails too,
            // which a comparison of decoded lines could hide.
            EXPECT_EQ(bytes, ToAnsi(want)) << result;
            // The arrow takes two bytes in GBK and three in UTF-8, so the check wants the first
            // form present and the second absent.
            if (result == 201)
                EXPECT_TRUE(bytes.contains(ToAnsi(QStringLiteral("→"))) && !bytes.contains(QStringLiteral("→").toUtf8()));
        }
    }
    // The batch row's name: "北单_", its issue, its bets.
    EXPECT_EQ(QFileInfo(asked(QStringLiteral("save"), true).last()).fileName(),
              QStringLiteral("北单_") + batch.i + QStringLiteral("期_demo") + Tail + u'_' + QString::number(int64_t(batch.ca) / 2)
                  + QStringLiteral("注.txt"));
}

// Each kind's dialog and file name, the count from the amount cell ("1,202.00" is 601 bets);
// cancelling the file dialog writes and says nothing.
TEST_F(PlanCodeSaveTest, NamesAndDialogsOfEachKind)
{
    // Pins the text form of the amount, with its comma. The count must be read past that comma:
    // 1,202.00 is 601 bets, while stopping at the comma would leave 1.
    ASSERT_EQ(FormatMoneyText(1202), QStringLiteral("1,202.00"));
    const ContentDemoPlan dc601 = Plan("save:dc601"), bf = Plan("bf"), sf = Plan("dcsf"),
                          r9 = Plan("codes:r9"), jc = Plan("jc"), hh = Plan("hh");
    using Answer = std::function<void(ScriptedUiServices&)>;
    // The argument only carries a dialog type: callers pass a typed null pointer that is never
    // dereferenced, and decltype takes the class from it. The returned function accepts that
    // dialog with its settings unchanged.
    const auto answer = [](auto* dialog) -> Answer {
        using D = std::remove_pointer_t<decltype(dialog)>;
        return [](ScriptedUiServices& ui) { ConfirmSaveDialog<D>(ui, [](D*) {}); };
    };
    struct Case {
        std::function<bool()> save;
        Answer dialog;
        QString name;
    } const cases[] = {
        {[&] { return SaveBetLogCodes(nullptr, DcRow(dc601, 1202)); },
         answer((Tfmsavecode*)nullptr), "北单_" + dc601.issue + "期_demo" + Tail + "_601注.txt"},
        {[&] { return SaveBetLogCodes(nullptr, DcRow(bf, 56, true)); },
         answer((TfmDcBfSaveCode*)nullptr), "比分_" + bf.issue + "期_demo" + Tail + "_28注.txt"},
        {[&] { return SaveBetLogCodes(nullptr, DcRow(sf, 9.99, false, TRecordLot::DcSf)); },
         answer((Tfmdcsfsavecode*)nullptr), "胜负_" + sf.issue + "期_demo" + Tail + "_4注.txt"},
        {[&] {
             // A batch save takes the plain record, not a row from MakeBetLogRow, so only the
             // fields used are filled. 14 yuan must give "_7注".
             TPlanRecord plan;
             plan.i = sf.issue;
             plan.ca = 14;
             plan.h = sf.hash;
             plan.m = sf.mid;
             return SaveBatchPlanCodes(nullptr, TRecordLot::DcSf, plan);
         },
         answer((Tfmdcsfsavecode*)nullptr), "胜负_" + sf.issue + "期_demo" + Tail + "_7注.txt"},
        {[&] { return SaveBetLogCodes(nullptr, DcRow(r9, 240, false, TRecordLot::R9)); },
         answer((Tfmr9savecode*)nullptr), "任选9场_" + r9.issue + "期_demo" + Tail + "_120注.txt"},
        {[&] { return SaveBetLogCodes(nullptr, JcRow(jc, "胜平负过滤", "2串1,3串1")); },
         answer((TfmJcsavecode*)nullptr), "竞彩胜平负_20261214期_demo" + Tail + "_601注.txt"},
        {[&] { return SaveBetLogCodes(nullptr, JcRow(hh, "混合过滤", "2串1,3串1")); },
         answer((TfmJcsavecodeHH*)nullptr), "竞彩混合_20261214期_demo" + Tail + "_601注.txt"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const size_t before = ui->asked().size();
        c.dialog(*ui);
        // An empty path stands for a cancelled file dialog. The save must then return false after
        // two questions, the format dialog and the file dialog, with no closing message.
        ui->answerFile(QString());
        EXPECT_FALSE(c.save()) << c.name.toStdString();
        ASSERT_EQ(ui->asked().size(), before + 2) << c.name.toStdString();
        EXPECT_EQ(ui->asked().back().kind, QStringLiteral("save"));
        EXPECT_EQ(QFileInfo(ui->asked().back().offered).fileName(), c.name);
    }
    EXPECT_TRUE(Files(dir).isEmpty());
}

// Jingcai: the match codes by the format (dated, or for 204 the plain ids; the winning query's
// 204 keeps the dated ones), a pass type with 2 and 3 passing 2, the plan's multiple.
TEST_F(PlanCodeSaveTest, JingcaiFormatsPassSizeAndMultiple)
{
    const ContentDemoPlan jc = Plan("jc");
    const auto matches = Api::RunAndGet<TPlanMatchSet>(
        [&](auto done) { return Records::PlanMatchData(nullptr, Records::KindJc, QString(), jc.mid, done); });
    ASSERT_TRUE(matches && matches->ok && matches->matches.size() == 3);
    QSet<QString> plainIds;
    for (const TPlanMatch& m : matches->matches)
        plainIds << m.id;
    // Takes the match ids out of a saved line. With bars, the items are the field after the first
    // one; otherwise the whole line is. Each item is cut at its first "=", "→" or "[", so
    // "x|A=3,B=1|y" gives A and B.
    const auto itemIds = [](const QString& line) {
        QStringList ids;
        const QString items = line.contains(u'|') ? line.section(u'|', 1, 1) : line;
        for (const QString& item : items.split(u','))
            ids << item.section(QRegularExpression(QStringLiteral("[=→\\[]")), 0, 0);
        return ids;
    };
    // A dated id is nine digits: six, then the three-digit number that the check below compares
    // with the end of the plain ids.
    const QRegularExpression dated(QStringLiteral("^\\d{6}\\d{3}$"));
    TPlanCodeRow query;   // a winning query row of the same plan
    query.lot = TRecordLot::Jc;
    query.issue = jc.issue;
    query.userName = QStringLiteral("winner");
    query.count = 3;
    query.hash = jc.hash;
    query.ids = jc.mid;
    query.passType = QStringLiteral("2串1,3串1");

    // Jingcai codes are fetched with the suffix "f", single-match ones with "F". The expected line
    // counts below derive from this list, so it must not be empty.
    const QStringList fCodes = Lines(CodeFile(jc.hash, QStringLiteral("f")));
    ASSERT_FALSE(fCodes.isEmpty());
    enum Ids { Dated, Plain };
    // One save with its format choice and what its lines must show. The 202 case lists "3串1"
    // before "2串1" and still expects 2*1, so the smaller size wins whatever the order. It writes
    // the multiple as ":3" at the line end, while 200 repeats each code three times and so expects
    // three times the lines.
    struct Case {
        const char* what;
        std::function<bool()> save;
        std::function<void(ScriptedUiServices&)> dialog;
        Ids ids;
        QString lineEnd;   // the end of every line ("" for none)
        int lines;
    } const cases[] = {
        {"201 pelmora", [&] { return SaveBetLogCodes(nullptr, JcRow(jc, "胜平负过滤", "2串1,3串1")); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto* d) { d->FormatButton(1)->setChecked(true); }); },
         Dated, "|2*1_1", int(fCodes.size())},
        {"204 aokai", [&] { return SaveBetLogCodes(nullptr, JcRow(jc, "胜平负过滤", "2串1,3串1")); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto* d) { d->FormatButton(4)->setChecked(true); }); },
         Plain, "", int(fCodes.size())},
        {"204 winning query", [&] { return SavePlanCodes(nullptr, query, TPlanCodeChoices::WinningQuery()); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto* d) { d->FormatButton(4)->setChecked(true); }); },
         Dated, "", int(fCodes.size())},
        {"202 multiple 3", [&] { return SaveBetLogCodes(nullptr, JcRow(jc, "胜平负过滤", "3串1,2串1", 3)); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto* d) { d->FormatButton(2)->setChecked(true); }); },
         Dated, "|2*1:3", int(fCodes.size())},
        {"200 multiple 3", [&] { return SaveBetLogCodes(nullptr, JcRow(jc, "胜平负过滤", "2串1,3串1", 3)); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto*) {}); }, Dated, "",
         3 * int(fCodes.size())},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        c.dialog(*ui);
        ui->answerFile(dir.filePath(QStringLiteral("jc.txt")));
        ui->answerDialog(mrOk);
        ASSERT_TRUE(c.save()) << c.what;
        const QStringList lines = GbkLines(dir.filePath(QStringLiteral("jc.txt")));
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        // The 200 format has no match ids to check, so it is compared as a whole and skips the
        // checks below. The part of a code from its first colon on is dropped, and the three
        // copies stand next to each other rather than the list being repeated.
        if (QLatin1String(c.what).startsWith(QLatin1String("200"))) {
            // The bare codes, each as often as the plan's multiple.
            QStringList bare;
            for (const QString& code : fCodes)
                bare << code.section(u':', 0, 0) << code.section(u':', 0, 0) << code.section(u':', 0, 0);
            EXPECT_EQ(lines, bare);
            continue;
        }
        for (const QString& line : lines) {
            EXPECT_TRUE(line.endsWith(c.lineEnd)) << c.what << " " << line.toStdString();
            for (const QString& id : itemIds(line)) {
                if (c.ids == Plain) {
                    EXPECT_TRUE(plainIds.contains(id)) << c.what << " " << line.toStdString();
                } else {
                    EXPECT_TRUE(dated.match(id).hasMatch()) << c.what << " " << line.toStdString();
                    bool known = false;
                    // A dated id belongs to the plan when its last three digits equal those of a
                    // plain id: 261214005 would match an id ending in 005.
                    for (const QString& plain : plainIds)
                        known = known || plain.right(3) == id.right(3);
                    EXPECT_TRUE(known) << c.what << " " << line.toStdString();
                }
            }
        }
    }
}

// Failures: a code file that cannot be had, a jingcai plan without match data, a pass type
// without 2, 3 or 4 (after the format choice); nothing written, no file dialog.
TEST_F(PlanCodeSaveTest, FailuresSayWhatFailedAndWriteNothing)
{
    const ContentDemoPlan jc = Plan("jc"), single = Plan("save:jc-single"), dc = Plan("save:dc45");
    ContentDemoPlan gone = dc;
    // Has the length of a real hash but no code file behind it, so the download itself fails.
    gone.hash = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    ContentDemoPlan noMatches = jc;
    noMatches.mid = QStringLiteral("1");
    // Keeps the match ids of a good plan and changes only the hash, so the match data is available
    // and the missing code file is what fails.
    ContentDemoPlan jcGone = jc;
    jcGone.hash = gone.hash;
    struct Case {
        const char* what;
        std::function<bool()> save;
        std::function<void(ScriptedUiServices&)> dialog;   // the format dialog, when it comes
        QString text;
    } const cases[] = {
        {"no code file", [&] { return SaveBetLogCodes(nullptr, DcRow(gone, 90)); }, {},
         QStringLiteral("号码下载失败！")},
        {"jingcai no code file", [&] { return SaveBetLogCodes(nullptr, JcRow(jcGone, "胜平负过滤", "2串1")); }, {},
         QStringLiteral("号码下载失败！")},
        {"no match data", [&] { return SaveBetLogCodes(nullptr, JcRow(noMatches, "胜平负过滤", "2串1")); }, {},
         QStringLiteral("方案信息加载失败!")},
        {"single pass", [&] { return SaveBetLogCodes(nullptr, JcRow(single, "胜平负过滤", "单关")); },
         [](ScriptedUiServices& u) { ConfirmSaveDialog<TfmJcsavecode>(u, [](auto* d) { d->FormatButton(1)->setChecked(true); }); },
         QStringLiteral("号码下载失败！")},
    };
    for (const Case& c : cases) {
        const size_t before = ui->asked().size();
        // An empty function means the failure comes before the format dialog. Only the single-pass
        // case gets that far, so it counts two questions and the others one, the message.
        if (c.dialog)
            c.dialog(*ui);
        ui->answerDialog(mrOk);
        EXPECT_FALSE(c.save()) << c.what;
        ASSERT_EQ(ui->asked().size(), before + (c.dialog ? 2 : 1)) << c.what;
        EXPECT_EQ(ui->asked().back().kind, QStringLiteral("dialog")) << c.what;
        EXPECT_TRUE(ui->asked().back().text.contains(c.text)) << c.what << " " << ui->asked().back().text.toStdString();
    }
    // Looks at all questions of the test together: none of the four failures may reach the file
    // dialog.
    EXPECT_TRUE(asked(QStringLiteral("save")).isEmpty());
}

} // namespace
