// The jingcai page's code import, saving in site formats, plan description and printing
// hand-over, in the real main window against the local service; files and dialogs through the
// scripted UiServices.
#include "JcCodeList.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "lottery/uLotVocab.h"
#include "lottery/uSaveCode.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"
#include "platform/RegistryStore.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/codes/frmJcSaveCodeHH.h"
#include "ui/kit/frmMessageBox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using namespace JcCodeList;

// Adds import and export files to the page fixture: a test writes an import text with `writeFile`,
// or has the page save into `dir`, and reads the result back through `gbkLines`. `dir` is deleted
// with the test object, so no file passes from one test to the next.
class JcCodeIoTest : public JcCodeListTest {
protected:
    // The first two matches of the grid whose picks can be set, in grid order, with their
    // match date codes.
    void twoOnSale(TJcDetailRowGrd*& a, TJcDetailRowGrd*& b) const
    {
        QList<TJcDetailRowGrd*> rows;
        for (TJcDetailRowGrd* r : JcGridRows(p))
            if (r->FDataItm && !r->isHidden() && r->rball->isEnabled() && rows.size() < 2)
                rows << r;
        // A failed ASSERT only returns from this helper and leaves `a` and `b` unset, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE before they use the rows.
        ASSERT_EQ(rows.size(), 2);
        a = rows[0];
        b = rows[1];
    }
    // The key by which an import text names a match; it is built from the row's index and match
    // time, so the tests follow whatever matches the service delivers.
    static QString dateCode(const TJcDetailRowGrd* r)
    {
        return JcMatchDateCode(r->FDataItm->Index, r->FDataItm->MatchTime);
    }
    // Writes the text in the ANSI code page under a fresh name (import1.txt, import2.txt and so
    // on). `out` closes when the function returns, so the content is on disk before the page opens
    // the path.
    QString writeFile(const QString& text)
    {
        const QString path = dir.filePath(QStringLiteral("import%1.txt").arg(++files));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(ToAnsi(text));
        return path;
    }
    // Splits on CRLF only, so a file with bare LF endings would come back as a single line. Empty
    // parts are dropped, which hides the end of the last line but also any blank line in between.
    QStringList gbkLines(const QString& path) const
    {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        return FromAnsi(in.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    int files = 0;
};

TEST_F(JcCodeIoTest, ImportTicksTheMatchesAndMakesTheCodes)
{
    // Tab 0 is mixed play, which takes no import.
    p->pgJcRqSpf->setCurrentIndex(1);
    TJcDetailRowGrd *a = nullptr, *b = nullptr;
    ASSERT_NO_FATAL_FAILURE(twoOnSale(a, b));
    // The items in the other order: the code follows the grid's order.
    for (const QString& line : {QStringLiteral("SPF|%1=3,%2=1|2*1_5"), QStringLiteral("SPF|%2=1,%1=3|2*1_5")}) {
        // The import shows its message before it returns, so the answer has to be queued first.
        // The second round starts with the first round's code still in the list: a single line in
        // the result shows that an import replaces the codes and does not add to them.
        ui->answerDialog(mrOk);
        ASSERT_TRUE(p->ImportCodes(writeFile(line.arg(dateCode(a), dateCode(b)))));
        EXPECT_EQ(a->sort310value(), QStringLiteral("3"));
        EXPECT_EQ(b->sort310value(), QStringLiteral("1"));
        EXPECT_EQ(p->Selection.Count(), 2);
        EXPECT_TRUE(f->spscrb2->isChecked());
        EXPECT_EQ(win->pgJcFtModel->currentIndex(), 1);
        // The 3 belongs to `a` and the 1 to `b` in both texts, and the multiple after the
        // underscore moves behind the colon: `_5` becomes `:5`.
        EXPECT_EQ(p->CurCode.Text(), QStringLiteral("31:5\r\n"));
        // Works out the expected prize from a list holding just these two matches, apart from the
        // page's own selection. The check for more than 0 keeps two zero prizes from passing as
        // equal.
        TJcItems two;
        two.Add(a->FDataItm);
        two.Add(b->FDataItm);
        EXPECT_EQ(p->CurCode.Bonus(0), RoundMoney(two.DcBonus(*p->CurCode.GetCodes(0))));
        EXPECT_GT(p->CurCode.Bonus(0), 0);
        EXPECT_EQ(f->edtafter->text(), QStringLiteral("1"));
        EXPECT_EQ(f->htmlbl1->text(), JcCodeCountHtml(1, 1));
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("导入成功！")));
    }
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodeIoTest, RefusedImportsChangeNoCodeAndLeaveThePicksCleared)
{
    p->pgJcRqSpf->setCurrentIndex(1);
    TJcDetailRowGrd *a = nullptr, *b = nullptr;
    ASSERT_NO_FATAL_FAILURE(twoOnSale(a, b));
    const QString x = dateCode(a), y = dateCode(b);
    // In order: 2*1 and 3*1 in one file; one match where 2*1 needs two; a `[-1]` mark on the
    // match; a multiple of 0. The last two share a message but differ in the example shown: the
    // text with `[-1]` gets the example without it, and the other way round. An empty example
    // matches any message.
    const struct {
        QString text;
        const char* message;
        const char* example;
    } cases[] = {
        {QStringLiteral("SPF|%1=3,%2=1|2*1_1\r\nSPF|%1=3,%2=1,%1=0|3*1_1").arg(x, y), "导入号码中串方式不统一，请检查！", ""},
        {QStringLiteral("SPF|%1=3|2*1_1").arg(x), "导入的号码跟串方式不匹配，请检查！", ""},
        {QStringLiteral("SPF|%1[-1]=3,%2=1|2*1_1").arg(x, y), "导入号码格式不正确，请检查！",
         "Pelmora格式：SPF|110523002=0,110524001=3|2*1_2"},
        {QStringLiteral("SPF|%1=3,%2=1|2*1_0").arg(x, y), "导入号码格式不正确，请检查！",
         "Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2"},
    };
    for (const auto& c : cases) {
        // Every round starts with a pick on `b` and one code in the list, so the empty results
        // below come from the refused import and not from a page that was empty before.
        b->rbsp0->click();
        ASSERT_NO_FATAL_FAILURE(PutCodes(p, QStringLiteral("0:1\r\n")));
        ui->answerDialog(mrOk);
        EXPECT_FALSE(p->ImportCodes(writeFile(c.text)));
        const QString shown = ui->asked().back().text;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.example))) << shown.toStdString();
        EXPECT_EQ(p->CurCode.Count(), 0) << c.message;
        EXPECT_EQ(p->Selection.Count(), 0);
        EXPECT_TRUE(b->sort310value().isEmpty());
    }
    // Mixed play takes no import.
    p->pgJcRqSpf->setCurrentIndex(0);
    p->actdaoru->trigger();
    // Still one message for each of the four cases: the command in mixed play opened no dialog.
    EXPECT_EQ(ui->asked().size(), 4u);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodeIoTest, SavedFilesInTheChosenFormat)
{
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 2));
    // `#` stands for a match outside the code; 7 and 4 are the handicap outcomes that the mixed
    // format writes as `[rqspf]=3` and `[rqspf]=0`.
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, QStringLiteral("3#:3\r\n74:1\r\n")));
    const QStringList ids = p->Selection.dateIds;
    ASSERT_EQ(ids.size(), 2);
    const QString a = ids[0], b = ids[1];
    // Codes not saved yet, with or without the service's hash, are saved as a plan first: the
    // save's cost question comes, and "取消" writes nothing.
    CurUser.FL = 100000;
    for (const bool hashed : {false, true}) {
        if (hashed)
            p->Codes.TakeHash(QStringLiteral("c0de"));
        // `asked()` keeps growing through the test, so the count before the command shows that
        // exactly one dialog was added.
        const size_t asked = ui->asked().size();
        ui->answerDialog(mrCancel);
        p->actSaveCode->trigger();
        ASSERT_EQ(ui->asked().size(), asked + 1) << hashed;
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("购买需要"))) << hashed;
    }
    // Once the codes count as bought, the cost question is skipped and the format dialog is the
    // first to open.
    p->Codes.SetBought(true);

    const QString weekdayA = MatchCodeWeekday(a), weekdayB = MatchCodeWeekday(b);
    ASSERT_EQ(weekdayA.size(), 4);
    // Formats 0 and 4 have no place for a multiple and repeat the line instead: `3#` with multiple
    // 3 gives three lines, `74` with 1 gives one. Format 7 writes the code once with `:3` at the
    // end.
    const struct {
        bool mixed;
        int format;
        QStringList lines;
    } cases[] = {
        {false, 0, {"3#", "3#", "3#", "74"}},
        {false, 4, {weekdayA + "→3", weekdayA + "→3", weekdayA + "→3", weekdayA + "→7," + weekdayB + "→4"}},
        {true, 7, {"HHGG|" + a + "[spf]=3|2*1:3", "HHGG|" + a + "[rqspf]=3," + b + "[rqspf]=0|2*1:1"}},
    };
    for (const auto& c : cases) {
        // The play type is switched directly, not through the tab, and the codes put in above
        // serve all three cases.
        JcFiltType = c.mixed ? jtHH : jtSpf;
        const QString path = dir.filePath(QStringLiteral("saved%1.txt").arg(c.format));
        // The answers are used in the order of the save: format dialog, file name, closing
        // message. Capturing `c` by reference is fine because the command finishes within this
        // round.
        ui->answerDialog([&c](QDialog* d) {
            auto* dlg = dynamic_cast<TSaveFormatDialog*>(d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return int(mrCancel);
            // Mixed play has a format dialog of its own; the other play must not get it.
            EXPECT_EQ(c.mixed, dynamic_cast<TfmJcsavecodeHH*>(d) != nullptr);
            dlg->FormatButton(c.format)->setChecked(true);
            dlg->btnok->click();
            return dlg->result();
        });
        ui->answerFile(path);
        ui->answerDialog(mrOk);
        p->actSaveCode->trigger();
        EXPECT_EQ(gbkLines(path), c.lines) << c.format;
        EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码保存完毕！")));
    }
    JcFiltType = jtSpf;
    // The file is GBK: the arrow is its GBK bytes.
    QFile raw(dir.filePath(QStringLiteral("saved4.txt")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().startsWith(weekdayA.toLatin1() + QByteArray("\xA1\xFA")));

    // The name: the sale day of the first match (before 10:00 the day before), the multiples.
    CurUser.UserName = QStringLiteral("demo");
    // 01:30 on the 24th still belongs to the sale day of the 23rd, while 10:00 sharp already
    // counts as the 24th. The 4 in the name is the sum of the multiples, 3 + 1, not the two codes.
    p->Selection.items.Items(0)->MatchTime = QDateTime(QDate(2026, 12, 24), QTime(1, 30));
    EXPECT_EQ(p->SaveCodesFileName(), QStringLiteral("竞彩胜平负_20261223期_demo_4注.txt"));
    p->Selection.items.Items(0)->MatchTime = QDateTime(QDate(2026, 12, 24), QTime(10, 0));
    EXPECT_EQ(p->SaveCodesFileName(), QStringLiteral("竞彩胜平负_20261224期_demo_4注.txt"));
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodeIoTest, FormatsAndDescription)
{
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 2));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, QStringLiteral("31:2\r\n#0:1\r\n")));
    const QString ids = QStringLiteral("261224001,261224002");
    // The ids come from the argument, not from the selection. The second code covers one match but
    // is still written as 2*1. These format numbers are not those of the save dialog, whose format
    // 0 writes the bare codes.
    EXPECT_EQ(p->FormatCodes(ids, 2, 0), QStringLiteral("SPF|261224001=3,261224002=1|2*1:2;SPF|261224002=0|2*1:1"));
    EXPECT_EQ(p->FormatCodes(ids, 2, 2), QStringLiteral("SPF|261224001=3,261224002=1|2*1_2\r\nSPF|261224002=0|2*1_1\r\n"));
    EXPECT_EQ(p->FormatCodes(ids, 2, 5), QString());

    const TJcItem* m1 = p->Selection.items.Items(0);
    const TJcItem* m2 = p->Selection.items.Items(1);
    // Each `arg` call fills the lowest numbers still open, so the calls must stay in the order
    // index, teams, index, teams.
    const QString lines = QStringLiteral("第 %1 场\t%2   VS   %3\r\n第 %4 场\t%5   VS   %6\r\n")
                              .arg(m1->Index)
                              .arg(m1->Hosts, m1->Away)
                              .arg(m2->Index)
                              .arg(m2->Hosts, m2->Away);
    EXPECT_EQ(p->GetPlanDescription(true), lines);
    EXPECT_EQ(p->GetPlanDescription(false), QStringLiteral("本方案的2串1场次组合为：\r\n") + lines);
}

TEST_F(JcCodeIoTest, CopiedPicksPasteBackAndOtherTextIsRefused)
{
    p->pgJcRqSpf->setCurrentIndex(1);
    ui->answerDialog(mrOk);
    p->actcopy->trigger();
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("请先选择比赛场次！")));

    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 2));
    const QString picks = p->GetHaveIDCode();
    ui->answerDialog(mrOk);
    p->actcopy->trigger();
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("号码已复制到剪贴板")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), picks);

    p->actclearselect->trigger();
    EXPECT_EQ(p->Selection.Count(), 0);
    // No answer is queued here: a paste that succeeds shows no message.
    p->actpaste->trigger();
    EXPECT_EQ(p->Selection.Count(), 2);
    EXPECT_EQ(p->GetHaveIDCode(), picks);

    QGuiApplication::clipboard()->setText(QStringLiteral("not a pick list"));
    ui->answerDialog(mrOk);
    p->actpaste->trigger();
    EXPECT_TRUE(ui->asked().back().text.contains(QStringLiteral("请复制正确的号码格式！")));
    // Unlike a refused import, a refused paste leaves the picks as they were.
    EXPECT_EQ(p->GetHaveIDCode(), picks);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(JcCodeIoTest, PrintingHandsTheFileToTheTool)
{
    RegistryStore& machine = RegistryStore::localMachine();
    // The store is shared by the whole process, so its path is kept here and put back at the end.
    const QString savedRegistry = machine.filePath();
    machine.setFilePath(dir.filePath(QStringLiteral("machine.ini")));
    ASSERT_NO_FATAL_FAILURE(SelectMatches(p, 2));
    ASSERT_NO_FATAL_FAILURE(PutCodes(p, QStringLiteral("31:2\r\n")));

    // Not installed: the message with the download address.
    Deploy::setValue(QStringLiteral("PrintToolPath"), QString());
    Deploy::setValue(QStringLiteral("PrintToolDownloadUrl"), QStringLiteral("http://dl.example/downloads/Tessaro_Install_exe"));
    ui->answerDialog(mrOk);
    p->actTessaro->trigger();
    ASSERT_EQ(ui->asked().size(), 1u);
    EXPECT_TRUE(ui->asked()[0].text.contains(
        QStringLiteral("出票软件未安装，请下载安装。   http://dl.example/downloads/Tessaro_Install_exe")));

    // A tool that writes down its arguments: the number and the code file, format 0 in GBK.
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString tool = dir.filePath(QStringLiteral("tool"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The arguments go one per line into a `.part` file that is then renamed. `out` therefore
    // appears only when complete, and the wait below can take its existence as the sign that it
    // may be read.
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
                     .arg(out)
                     .toUtf8());
    // Closing writes out the buffered script; the tool could otherwise start with an empty or
    // partial file.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Deploy::setValue(QStringLiteral("PrintToolPath"), tool);
    Deploy::setValue(QStringLiteral("PrintToolNumber"), QStringLiteral("654321"));
    p->actTessaro->trigger();
    // The tool runs as a separate process, so its output may come some time after the command has
    // returned.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 10000));
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("654321"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".txt")));
    QFile codes(lines[1]);
    ASSERT_TRUE(codes.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromAnsi(codes.readAll()), p->FormatCodes(p->Selection.dateIds.join(u','), 2, 0));
    // The code file is still there after the tool has read its arguments, so the test removes it.
    codes.remove();
    EXPECT_EQ(ui->asked().size(), 1u);
    // The tool path points into the temporary directory, which goes away with this test.
    Deploy::setValue(QStringLiteral("PrintToolPath"), QString());
    Deploy::setValue(QStringLiteral("PrintToolNumber"), QString());
    machine.setFilePath(savedRegistry);
}

} // namespace
