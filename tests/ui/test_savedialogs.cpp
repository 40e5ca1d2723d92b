/*
 * Runs the save-code dialogs and the functions that write code files with no user present. Each
 * test first queues the answers for the dialogs it expects, in the order they will open, then
 * calls the function under test, and afterwards checks the return value, the out parameters, the
 * files written and the log of what was asked. The queue and the log belong to one scripted UI
 * object per test, so an answer queued too late or out of order reaches the wrong dialog. Files go
 * into temporary folders that are deleted when the test ends.
 */
#include "SavedCodeFiles.h"

#include "ui/kit/frmMessageBox.h"
#include "ui/codes/frmDcBfSaveCode.h"
#include "ui/codes/frmDcsfSaveCode.h"
#include "ui/codes/frmGetDescription.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/codes/frmJcSaveCodeHH.h"
#include "ui/codes/frmR9SaveCode.h"
#include "ui/codes/frmSaveCode.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "lottery/uSaveCode.h"
#include "platform/AnsiCodec.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for every test, so queued answers and the asked() log start
// fresh each time and cannot leak from one test to the next.
class SaveDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    // Runs after each test body, so a test whose own checks pass still fails here if the scripted
    // UI counted anything unexpected.
    void TearDown() override { EXPECT_EQ(ui->unexpected(), 0); }

    // Acts on the dialog of type D, then clicks OK.
    template <class D>
    void confirm(std::function<void(D*)> act)
    {
        // This only queues the action, which runs when the code under test opens the dialog.
        // Locals captured by reference must therefore live until that call returns, and the values
        // stored in them can be read only after it.
        ConfirmSaveDialog<D>(*ui, std::move(act));
    }

    static QStringList VisibleFormats(TSaveFormatDialog* d)
    {
        // Collects the option texts in child order, which lets a caller check the first one as
        // well as the number of them.
        QStringList out;
        // isVisibleTo(d) asks whether the button would show if the dialog did, so an option hidden
        // on purpose is left out even when the dialog itself is not on screen.
        for (QRadioButton* rb : d->grpformat->findChildren<QRadioButton*>())
            if (rb->isVisibleTo(d))
                out << rb->text();
        return out;
    }

    ScopedScriptedUi ui;
};

using DcOpener = int (*)(int, int&, int&);

// A cancelled dialog must be distinguishable from every format, so it returns -1, and it must not
// touch the caller's variables.
TEST_F(SaveDialogsTest, CancelGivesMinusOneAndLeavesTheOuts)
{
    for (DcOpener open : {DcOpener(ShowDcSaveCodeDialog), DcOpener(ShowDcSfSaveCodeDialog),
                          DcOpener(ShowDcBfSaveCodeDialog)}) {
        // Two answers are queued for each dialog function and the inner loop uses them up in this
        // order: the cancel button on its first pass, the rejected dialog on its second.
        ui->answerClick("btncancel");
        ui->answerDialog(QDialog::Rejected);   // closed by the window's close command
        for (int i = 0; i < 2; ++i) {
            // 7 and 9 are preset so that any write to the out parameters shows; an accepted dialog
            // would have stored 0 or 1 in smode.
            int smode = 7, spagenum = 9;
            EXPECT_EQ(open(25, smode, spagenum), -1);
            EXPECT_EQ(smode, 7);
            EXPECT_EQ(spagenum, 9);
        }
    }
    ui->answerClick("btncancel");
    EXPECT_EQ(ShowJcSaveCodeDialog(), -1);
    ui->answerClick("btncancel");
    EXPECT_EQ(ShowJcSaveCodeHHDialog(true), -1);
    ui->answerClick("btncancel");
    int stype = 5, scodetype = 5;
    EXPECT_EQ(ShowR9SaveCodeDialog(stype, scodetype), -1);
    EXPECT_EQ(stype, 5);
    EXPECT_EQ(scodetype, 5);
}

// Goes through the three single-match dialogs in turn. An accepted dialog returns 200 plus the
// index of the checked format, smode gets the tab index, and spagenum gets the codes per file, or
// 0 on the first tab.
TEST_F(SaveDialogsTest, SingleMatchDialogsTabsAndSplitBox)
{
    // Opening state: first format, first tab, the box at the number of codes; the red hint only
    // on the first tab of the win/draw/lose dialog.
    bool hintOnTab0 = false, hintOnTab1 = true, splitOnTab0 = true;
    // These start at values opposite to the expected ones, so the checks below fail if the queued
    // action never runs.
    int boxMax = 0, boxValue = 0, selected = -1;
    confirm<Tfmsavecode>([&](Tfmsavecode* d) {
        selected = d->SelectedFormat();
        boxMax = d->spnpagenum->maximum();
        boxValue = d->spnpagenum->value();
        hintOnTab0 = d->lblhint->isVisibleTo(d);
        splitOnTab0 = d->pnlsplit->isVisibleTo(d);
        // The hint is read again on the second tab, and the next step goes back to the first,
        // because the tab that is current when OK is clicked decides smode.
        d->tabsave->setCurrentIndex(1);
        hintOnTab1 = d->lblhint->isVisibleTo(d);
        d->tabsave->setCurrentIndex(0);
        d->spnpagenum->setValue(5);   // ignored on the first tab
        // Index 4 gives the result 200 + 4 = 204 checked below.
        d->FormatButton(4)->setChecked(true);
    });
    // Preset to -1 so that the zeros expected below prove the dialog wrote both variables,
    // although the split box held 5.
    int smode = -1, spagenum = -1;
    EXPECT_EQ(ShowDcSaveCodeDialog(25, smode, spagenum), 204);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(boxMax, 25);
    EXPECT_EQ(boxValue, 25);
    EXPECT_TRUE(hintOnTab0);
    EXPECT_FALSE(hintOnTab1);
    EXPECT_FALSE(splitOnTab0);
    EXPECT_EQ(smode, 0);
    EXPECT_EQ(spagenum, 0);
    // An assertion rather than an expectation, because back() on an empty log would be undefined
    // behaviour.
    ASSERT_FALSE(ui->asked().empty());
    EXPECT_EQ(ui->asked().back().caption, QString("号码保存"));

    bool splitShown = false, hint = true;
    confirm<Tfmdcsfsavecode>([&](Tfmdcsfsavecode* d) {
        d->tabsave->setCurrentIndex(1);
        splitShown = d->pnlsplit->isVisibleTo(d);
        // Searched for by object name, since in this dialog the label must not exist at all; a
        // label that is merely hidden would still be found.
        hint = !d->findChildren<QLabel*>("lblhint").isEmpty();
        d->spnpagenum->setValue(100);   // above the maximum: held at the number of codes
        d->FormatButton(4)->setChecked(true);
    });
    // The box was set to 100 with 40 codes, and a spin box clamps to its maximum, so 40 comes back
    // as the codes per file.
    EXPECT_EQ(ShowDcSfSaveCodeDialog(40, smode, spagenum), 204);
    EXPECT_TRUE(splitShown);
    EXPECT_FALSE(hint);
    EXPECT_EQ(smode, 1);
    EXPECT_EQ(spagenum, 40);

    QStringList formats;
    confirm<TfmDcBfSaveCode>([&](TfmDcBfSaveCode* d) {
        // Read while the dialog is open, because the dialog object belongs to the called function
        // and may not be used after it returns.
        formats = VisibleFormats(d);
        d->tabsave->setCurrentIndex(1);
        d->spnpagenum->setValue(10);
        d->FormatButton(5)->setChecked(true);
    });
    EXPECT_EQ(ShowDcBfSaveCodeDialog(25, smode, spagenum), 205);
    // The comparison is exact and the leading space is part of the expected caption, unlike the
    // caption of the first dialog above.
    EXPECT_EQ(ui->asked().back().caption, QString(" 号码保存"));
    EXPECT_EQ(formats.size(), 6);
    EXPECT_EQ(smode, 1);
    EXPECT_EQ(spagenum, 10);
}

// These two dialogs have no out parameters, so the whole choice is carried by the return value,
// again 200 plus the option index.
TEST_F(SaveDialogsTest, JingcaiDialogs)
{
    confirm<TfmJcsavecode>([](TfmJcsavecode* d) { d->FormatButton(8)->setChecked(true); });
    EXPECT_EQ(ShowJcSaveCodeDialog(), 208);
    // An empty action confirms the dialog untouched, which shows that its default is option 0.
    confirm<TfmJcsavecode>([](TfmJcsavecode*) {});
    EXPECT_EQ(ShowJcSaveCodeDialog(), 200);

    // The handicap-only option only for codes of handicap picks; the group and window heights
    // follow it.
    for (bool rq : {false, true}) {
        // Declared inside the loop so that each pass starts with an empty list and zero heights.
        QStringList formats;
        int groupHeight = 0, windowHeight = 0;
        confirm<TfmJcsavecodeHH>([&](TfmJcsavecodeHH* d) {
            formats = VisibleFormats(d);
            groupHeight = d->grpformat->height();
            windowHeight = d->height();
            // Option 6 is checked only where it is offered. With rq false the dialog keeps its
            // default, so the result expected below is 201, and with rq true it is 206.
            if (d->FormatButton(6)->isVisibleTo(d))
                d->FormatButton(6)->setChecked(true);
        });
        const int result = ShowJcSaveCodeHHDialog(rq);
        EXPECT_EQ(formats.size(), rq ? 5 : 4);
        EXPECT_EQ(formats.first(), QString("a) Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2"));
        // The fifth option adds 24 to the group (134 to 158) and the same 24 to the window (218 to
        // 242), so the space around the group stays the same.
        EXPECT_EQ(groupHeight, rq ? 158 : 134);
        EXPECT_EQ(windowHeight, rq ? 242 : 218);
        EXPECT_EQ(result, rq ? 206 : 201);
    }
}

// Here the return value says only that the dialog was accepted; the chosen option comes back
// through stype, and scodetype is 0 for both options.
TEST_F(SaveDialogsTest, ChooseNineAlwaysGivesTwoHundred)
{
    for (int option : {0, 1}) {
        // The option is captured by value, so the queued action does not depend on the loop
        // variable.
        confirm<Tfmr9savecode>([option](Tfmr9savecode* d) { d->FormatButton(option)->setChecked(true); });
        int stype = -1, scodetype = -1;
        EXPECT_EQ(ShowR9SaveCodeDialog(stype, scodetype), 200);
        EXPECT_EQ(stype, option);
        EXPECT_EQ(scodetype, 0);
    }
}

// 25 score codes saved by 10 in the 澳客网 form: three GBK files in the chosen folder.
TEST_F(SaveDialogsTest, SplitSaveWritesNumberedPartsIntoTheChosenFolder)
{
    QTemporaryDir dir;
    QStringList codes;
    // Even positions hold "#1121" and odd ones "3A10#", so the first two lines of the first file
    // cover both patterns.
    for (int i = 0; i < 25; ++i)
        codes << (i % 2 ? "3A10#" : "#1121");
    // The slashes in the issue and the user name become underscores, as they would otherwise act
    // as path separators; the last part of the name is the number of codes.
    const QString base = SaveCodeBaseName("比分", "2024/001", "de/mo", codes.size());
    EXPECT_EQ(base, QString("比分_2024_001期_de_mo_25注"));

    confirm<TfmDcBfSaveCode>([](TfmDcBfSaveCode* d) {
        d->tabsave->setCurrentIndex(1);
        d->spnpagenum->setValue(10);
        d->FormatButton(3)->setChecked(true);
    });
    // The chosen name is already that of part 1, and the names of parts 2 and 3 are derived by
    // changing the number at its end.
    ui->answerFile(dir.filePath(base + "_1.txt"));
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    ASSERT_TRUE(SaveDcCodes(nullptr, TDcSaveKind::Bf, codes, "1,2,3", base));

    // 25 codes at 10 per file make parts of 10, 10 and 5.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    const QStringList part1 = GbkLines(dir.filePath(base + "_1.txt"));
    const QStringList part3 = GbkLines(dir.filePath(base + "_3.txt"));
    EXPECT_EQ(part1.size(), 10);
    EXPECT_EQ(GbkLines(dir.filePath(base + "_2.txt")).size(), 10);
    EXPECT_EQ(part3.size(), 5);
    // "#1121" against the matches 1,2,3: "#" skips match 1, "11" is the score 1:1 for match 2 and
    // "21" is 2:1 for match 3.
    EXPECT_EQ(part1.value(0), QString("2:[1:1]/3:[2:1]"));
    // "3A10#" gives the named outcome of "3A" to match 1 and 1:0 to match 2, and its closing "#"
    // skips match 3.
    EXPECT_EQ(part1.value(1), QString("1:[胜其他]/2:[1:0]"));
    // Reads the undecoded bytes too, so that the encoding in the file is checked directly and not
    // only through the decoding helper.
    QFile raw(dir.filePath(base + "_1.txt"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains(ToAnsi("胜其他")));
    const auto& asked = ui->asked();
    // Exactly three entries: the format dialog, the file dialog and the closing message. A
    // question about replacing files would make a fourth. The assertion also keeps the indexing
    // below in range.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].kind, QString("save"));
    EXPECT_EQ(asked[1].text, QString("文本文件 (*.txt);;全部文件 (*.*)"));
    EXPECT_TRUE(asked[2].text.contains("号码保存完毕！"));
}

// Parts after the first are not replaced silently: one question for all of them, and "no"
// leaves every file as it was.
TEST_F(SaveDialogsTest, SplitSaveAsksOnceBeforeReplacingLaterParts)
{
    QTemporaryDir dir;
    // Five codes at two per file give the parts 3,1 then 0,3 then 1.
    const QStringList codes = {"3", "1", "0", "3", "1"};
    const QString base = "胜负_1期_u_5注";
    for (int part : {2, 3}) {
        // The QFile is destroyed at the end of each pass, which flushes and closes it before the
        // save looks at the folder.
        QFile f(dir.filePath(base + QString("_%1.txt").arg(part)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\r\n");
    }
    // A minimal formatter that writes one code per line and reports failure when the device
    // returns a negative count, so this test depends on the splitting alone and not on a real
    // format.
    const TCodeFormatter plain = [](const QStringList& run, QIODevice& out) {
        return out.write(ToAnsi(run.join("\r\n") + "\r\n")) >= 0;
    };

    ui->answerFile(dir.filePath(base + "_1.txt"));
    ui->answerDialog(mrNo);
    // The arguments 1 and 2 are the split mode and the codes per file, the same pair the dialogs
    // return as smode and spagenum.
    EXPECT_FALSE(SaveCodesToFiles(nullptr, base, codes, 1, 2, plain));
    // Part 1 did not exist before, so its absence shows that the question comes before the first
    // write and not between parts.
    EXPECT_FALSE(QFile::exists(dir.filePath(base + "_1.txt")));
    EXPECT_EQ(GbkLines(dir.filePath(base + "_2.txt")), QStringList({"kept"}));
    ASSERT_EQ(ui->asked().size(), 2u);
    EXPECT_TRUE(ui->asked()[1].text.contains("2 个文件已存在"));

    // The second attempt repeats the same save with "yes". The refused attempt left nothing behind
    // that changes it, so the same question comes up again.
    ui->answerFile(dir.filePath(base + "_1.txt"));
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    ASSERT_TRUE(SaveCodesToFiles(nullptr, base, codes, 1, 2, plain));
    EXPECT_EQ(GbkLines(dir.filePath(base + "_2.txt")), QStringList({"0", "3"}));
    EXPECT_EQ(GbkLines(dir.filePath(base + "_3.txt")), QStringList({"1"}));
    // Two entries from the refused save and three from this one: the file dialog, one question and
    // the closing message.
    EXPECT_EQ(ui->asked().size(), 5u);   // no question per file
}

// The record windows' split save: every part, the first too, named from the base in the chosen
// folder (the typed name only gives the folder), and the one question covers part 1 as well.
TEST_F(SaveDialogsTest, RecordSplitSaveNamesEveryPartFromTheBase)
{
    QTemporaryDir dir;
    // The optional last argument is placed between the user name and the count, and the slash in
    // the user name is still replaced.
    const QString base = SaveCodeBaseName("北单", "26001", "de/mo", 3, "【优】投注号码");
    EXPECT_EQ(base, QString("北单_26001期_de_mo【优】投注号码_3注"));
    {
        // The enclosing block ends the life of this QFile, so the old content is on disk and the
        // file is closed before the save runs.
        QFile f(dir.filePath(base + "_1.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\r\n");
    }
    const TCodeFormatter plain = [](const QStringList& run, QIODevice& out) {
        return out.write(ToAnsi(run.join("\r\n") + "\r\n")) >= 0;
    };
    TCodeSaveOptions options;
    // With this option set the chosen path supplies only its folder, and every part name is built
    // from base.
    options.partsInChosenFolder = true;
    ui->answerFile(dir.filePath("typed.txt"));
    ui->answerDialog(mrYes);
    ui->answerDialog(mrOk);   // "号码保存完毕！"
    ASSERT_TRUE(SaveCodesToFiles(nullptr, base, {"3", "1", "0"}, 1, 2, plain, options));
    // Entry 0 of the log is the file dialog and entry 1 the question; only part 1 was there
    // beforehand, so the count in it is 1.
    EXPECT_TRUE(ui->asked()[1].text.contains("1 个文件已存在"));
    EXPECT_EQ(GbkLines(dir.filePath(base + "_1.txt")), QStringList({"3", "1"}));
    EXPECT_EQ(GbkLines(dir.filePath(base + "_2.txt")), QStringList({"0"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("typed.txt")));

    // A write that fails shows the caller's text; nothing is asked when no part exists yet.
    options.failText = "号码下载失败！";
    // The folder "missing" was never created, so opening the part for writing fails. The one mrOk
    // queued below answers the error message.
    ui->answerFile(dir.filePath("missing/typed.txt"));
    ui->answerDialog(mrOk);
    EXPECT_FALSE(SaveCodesToFiles(nullptr, base, {"3"}, 1, 2, plain, options));
    EXPECT_TRUE(ui->asked().back().text.contains("号码下载失败！"));
}

// The single-match formats are written a block of codes at a time: the bytes are those of the
// whole text, for every format, with blank codes and a last block of one code; a single
// compound code is still expanded.
TEST_F(SaveDialogsTest, SingleMatchFormatsStreamTheSameBytesAsTheWholeText)
{
    // One match number for each of the three positions in a code.
    const QString numbers = "12,20,31";
    QStringList codes;
    for (int i = 0; i < 2 * 4096 + 1; ++i) {
        // Builds three-character codes with varied picks and skips: i = 0 gives "310", i = 1 gives
        // "1#3" and i = 2 gives "0#1". A blank entry follows every thousandth code, starting with
        // the first.
        codes << QString("310"[i % 3]) + (i % 5 ? "#" : "1") + QString("031"[i % 7 % 3]);
        if (i % 1000 == 0)
            codes << QString();
    }
    codes.last() = "(31)#0";   // alone it would be read as a compound code
    // Built only after the last code was replaced, so the expected text and the streamed codes
    // hold the same entries. Blank codes become empty lines.
    const QString text = [&] {
        QString t;
        for (const QString& c : codes)
            t += c + "\r\n";
        return t;
    }();
    // kind and result are what a save dialog would hand over, and whole is the expected text
    // produced by formatting everything in one call.
    struct Case {
        TDcSaveKind kind;
        int result;
        QString whole;
    } cases[] = {
        {TDcSaveKind::Spf, 200, text},
        {TDcSaveKind::Spf, 201, CodesToArrowText(text, numbers)},
        {TDcSaveKind::Spf, 203, FormatDcSpfCodes(text, numbers, 2)},
        {TDcSaveKind::Sf, 204, FormatDcSfCodes(text, numbers, 3)},
        {TDcSaveKind::Bf, 200, FormatDcBfCodes(text, numbers, 1)},
    };
    for (const Case& c : cases) {
        // A new buffer for each case, so the bytes of one format cannot run into the next.
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        ASSERT_TRUE(WriteDcSaveFormat(file, c.kind, c.result, codes, numbers)) << c.result;
        // Compares encoded bytes, so a line end lost or doubled between two blocks would show as
        // well as a wrong character.
        EXPECT_EQ(file.data(), ToAnsi(c.whole)) << int(c.kind) << " " << c.result;
    }
    QBuffer one;
    one.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteDcSaveFormat(one, TDcSaveKind::Spf, 201, {"(31)#0"}, numbers));
    EXPECT_EQ(one.data(), ToAnsi(CodesToArrowText("(31)#0\r\n", numbers)));
    // "(31)#0" stands for the two codes 3#0 and 1#0, each on its own line, hence two line ends
    // from one input code.
    EXPECT_EQ(one.data().count('\n'), 2);
}

TEST_F(SaveDialogsTest, OneFileSavesInTheChosenFormatAndCancelWritesNothing)
{
    QTemporaryDir dir;
    const QStringList codes{"3#1", "01#"};
    confirm<Tfmsavecode>([](Tfmsavecode* d) { d->FormatButton(1)->setChecked(true); });
    const QString path = dir.filePath("spf.txt");
    ui->answerFile(path);
    ui->answerDialog(mrOk);
    ASSERT_TRUE(SaveDcCodes(nullptr, TDcSaveKind::Spf, codes, "12,15,20", "北单_1期_demo_2注"));
    // For "3#1" the match 12 gets 3, 15 is skipped and 20 gets 1; for "01#" the match 12 gets 0,
    // 15 gets 1 and 20 is skipped.
    EXPECT_EQ(GbkLines(path), QStringList({"12→3,20→1\t1\t2\t2_1", "12→0,15→1\t1\t2\t2_1"}));

    // Cancelled in the format dialog or in the file dialog: nothing is written, no message.
    ui->answerClick("btncancel");
    // Only the cancel click is queued, since a cancelled format dialog must return before any file
    // dialog opens.
    EXPECT_FALSE(SaveDcCodes(nullptr, TDcSaveKind::Sf, codes, "12,15,20", "x"));
    confirm<Tfmdcsfsavecode>([](Tfmdcsfsavecode*) {});
    ui->answerFile(QString());
    EXPECT_FALSE(SaveDcCodes(nullptr, TDcSaveKind::Sf, codes, "12,15,20", "x"));
    // The folder still holds just the file of the successful save, so neither cancelled call
    // created an empty one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"spf.txt"}));

    // A folder that cannot take the file: an error, and false.
    confirm<Tfmsavecode>([](Tfmsavecode*) {});
    // Neither folder in this path exists, and the save is expected to report an error instead of
    // creating them.
    ui->answerFile(dir.filePath("missing/folder/x.txt"));
    ui->answerDialog(mrOk);
    EXPECT_FALSE(SaveDcCodes(nullptr, TDcSaveKind::Spf, codes, "12,15,20", "x"));
    EXPECT_TRUE(ui->asked().back().text.contains("号码保存失败！"));
}

// The save and open dialogs start in the documents folder, then in the folder of the file last
// chosen while it is there; never in the folder the program was started from.
TEST_F(SaveDialogsTest, FileDialogsStartInTheDocumentsThenInTheFolderLastUsed)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath also succeeds when the folder is already there. It has to exist, or the dialog could
    // not be expected to start in it.
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString name = QStringLiteral("北单_1期_demo_1注.txt");
    // Saves one code into answer; what the save dialog offered.
    const auto save = [&](const QString& answer) {
        confirm<Tfmsavecode>([](Tfmsavecode*) {});
        ui->answerFile(answer);
        ui->answerDialog(mrOk);   // "号码保存完毕！"
        EXPECT_TRUE(SaveDcCodes(nullptr, TDcSaveKind::Spf, {"3#1"}, "12,15,20", "北单_1期_demo_1注"));
        const auto& asked = ui->asked();
        // The last log entry is the closing message and the one before it the file dialog. If that
        // is not a save dialog, an empty string is returned and the caller's comparison fails.
        return asked.size() >= 2 && asked[asked.size() - 2].kind == QLatin1String("save") ? asked[asked.size() - 2].offered
                                                                                            : QString();
    };
    QTemporaryDir gone, kept;
    // What was offered is not checked here; the call only makes this folder the one last used, so
    // that it can be removed next.
    save(gone.filePath("a.txt"));
    ASSERT_TRUE(gone.remove());
    // The folder last used is gone: the documents folder.
    EXPECT_EQ(save(kept.filePath("b.txt")), QDir(documents).filePath(name));
    EXPECT_TRUE(QFileInfo::exists(kept.filePath("b.txt")));
    ui->answerFile(kept.filePath("b.txt"));
    EXPECT_EQ(SelectOpenFile(nullptr, QStringLiteral("文本文件|*.txt")), kept.filePath("b.txt"));
    // The open dialog starts in the folder that the save dialog used last, and is offered the
    // folder alone with no file name.
    EXPECT_EQ(ui->asked().back().offered, kept.path());
    EXPECT_EQ(save(kept.filePath("c.txt")), QDir(kept.path()).filePath(name));
}

TEST_F(SaveDialogsTest, ChooseNineAndJingcaiSaves)
{
    QTemporaryDir dir;
    confirm<Tfmr9savecode>([](Tfmr9savecode*) {});
    ui->answerFile(dir.filePath("r9.txt"));
    ui->answerDialog(mrOk);
    ASSERT_TRUE(SaveR9Codes(nullptr, {"31#0#13#01##03", "0#3#1#1#330#11"}, "任选9场_1期_demo_2注"));
    // "#" becomes "*", an empty pick as in "01##03" stays empty, and the second code given comes
    // first in the file.
    EXPECT_EQ(GbkLines(dir.filePath("r9.txt")), QStringList({"0*3*1*1*330*11", "31*0*13*01**03"}));

    // Mixed play with handicap picks only: the handicap-only format, the plan's multiple.
    confirm<TfmJcsavecodeHH>([](TfmJcsavecodeHH* d) { d->FormatButton(6)->setChecked(true); });
    ui->answerFile(dir.filePath("jc.txt"));
    ui->answerDialog(mrOk);
    // In "74:2" the 7 is written as 3 and the 4 as 0, and its multiple 2 times the plan's 3 gives
    // 6. "45" becomes 0 and 1 and has no multiple of its own, so the plan's 3 stands.
    ASSERT_TRUE(SaveJcCodes(nullptr, true, "140224001,140224002", "-1,1", 2, 3, "74:2\r\n45", "jc.txt"));
    EXPECT_EQ(GbkLines(dir.filePath("jc.txt")),
              QStringList({"RQSPF|140224001=3,140224002=0|2*1:6", "RQSPF|140224001=0,140224002=1|2*1:3"}));

    // Dialog results do not map one to one: 202 and 203 share kind 1, while a cancel (-1) and a
    // result past the last option (209) both give -1.
    for (auto [result, kind] : {std::pair{200, 3}, {201, 4}, {202, 1}, {203, 1}, {204, 2}, {205, 5}, {208, 8},
                                {-1, -1}, {209, -1}})
        EXPECT_EQ(JcFormatKind(result), kind) << result;
}

TEST_F(SaveDialogsTest, DescriptionCopiesToTheClipboard)
{
    // Without chosen matches only a message appears, so one answer is enough and the description
    // dialog is not opened.
    ui->answerDialog(mrOk);
    ShowPlanDescription(nullptr, false, 4, "x");
    EXPECT_TRUE(ui->asked().back().text.contains("请先选择比赛场次！"));

    QString group, memo;
    // Title and text are copied before OK is clicked, while the dialog exists. The cast is valid
    // because this dialog is the next one the call opens.
    ui->answerDialog([&](QDialog* d) {
        auto* dlg = static_cast<TfmGetDescription*>(d);
        group = dlg->grpdesc->title();
        memo = dlg->mmodesc->toPlainText();
        dlg->btnok->click();
        return d->result();
    });
    ui->answerDialog(mrOk);
    ShowPlanDescription(nullptr, true, 3, "周一001,周一002,周一003");
    // The 3 passed to the call appears in the title as 3串1.
    EXPECT_EQ(group, QString("   本方案的3串1场次组合为："));
    EXPECT_EQ(memo, QString("周一001,周一002,周一003"));
    EXPECT_EQ(QApplication::clipboard()->text(), QString("周一001,周一002,周一003"));
    EXPECT_TRUE(ui->asked().back().text.contains("描述信息已复制到剪贴板！"));
}

// Every option fits its group, the group and the buttons fit the window (a picture of each when
// VORNEX_SHOT_DIR names a folder).
TEST_F(SaveDialogsTest, DialogsLayOutTheirOptionsInside)
{
    // The dialogs are constructed directly instead of through their Show functions, so no scripted
    // answers are needed here.
    std::vector<std::pair<const char*, std::unique_ptr<TSaveFormatDialog>>> dialogs;
    dialogs.emplace_back("savecode", std::make_unique<Tfmsavecode>());
    dialogs.emplace_back("dcsfsavecode", std::make_unique<Tfmdcsfsavecode>());
    dialogs.emplace_back("dcbfsavecode", std::make_unique<TfmDcBfSaveCode>());
    dialogs.emplace_back("jcsavecode", std::make_unique<TfmJcsavecode>());
    dialogs.emplace_back("jcsavecodehh", std::make_unique<TfmJcsavecodeHH>());
    dialogs.emplace_back("r9savecode", std::make_unique<Tfmr9savecode>());
    const QString folder = qEnvironmentVariable("VORNEX_SHOT_DIR");
    for (auto& [name, d] : dialogs) {
        d->show();
        // Top-level child geometry is relative to the client area, so that rectangle is placed at
        // the origin for the comparison.
        const QRect client(QPoint(0, 0), d->clientSize());
        for (QRadioButton* rb : d->grpformat->findChildren<QRadioButton*>()) {
            if (rb->isVisibleTo(d.get())) {
                // A button's geometry is relative to its parent, so it is compared with the
                // group's own rect() and not with the group's place in the window.
                EXPECT_TRUE(d->grpformat->rect().contains(rb->geometry())) << name << " " << rb->text().toStdString();
            }
        }
        EXPECT_TRUE(client.contains(d->grpformat->geometry())) << name;
        EXPECT_TRUE(client.contains(d->btnok->geometry())) << name;
        EXPECT_TRUE(client.contains(d->btncancel->geometry())) << name;
        EXPECT_LT(d->grpformat->geometry().bottom(), d->btnok->y()) << name;
        // Only the dialogs derived from this class have tabs and a split panel; the cast gives
        // null for the others, which get a single picture.
        if (auto* dc = dynamic_cast<TDcSaveCodeDialog*>(d.get())) {
            EXPECT_LT(dc->tabsave->geometry().bottom(), d->grpformat->y()) << name;
            if (!folder.isEmpty())
                d->grab().save(folder + "/" + name + "_0.png");
            // The split panel belongs to the second tab, so its place above the format group is
            // checked with that tab current.
            dc->tabsave->setCurrentIndex(1);
            EXPECT_LT(dc->pnlsplit->geometry().bottom(), d->grpformat->y()) << name;
            if (!folder.isEmpty())
                d->grab().save(folder + "/" + name + "_1.png");
        } else if (!folder.isEmpty()) {
            d->grab().save(folder + "/" + name + ".png");
        }
        d->hide();
    }
    TfmGetDescription desc;
    desc.mmodesc->setPlainText("周一001 周一002 周一003\n周一001 周一002 周一004");
    desc.show();
    EXPECT_TRUE(QRect(QPoint(0, 0), desc.clientSize()).contains(desc.grpdesc->geometry()));
    if (!folder.isEmpty())
        desc.grab().save(folder + "/getdescription.png");
}

} // namespace
