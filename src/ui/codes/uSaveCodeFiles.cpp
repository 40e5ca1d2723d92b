/*
 * Turns a list of codes into text files: a dialog picks the format, the codes are formatted, and
 * the bytes go to disk through WriteFile, which shows the error box on failure. SaveDcCodes and
 * SaveR9Codes hand a formatter to SaveCodesToFiles, which settles the file names and the overwrite
 * question before it writes, then calls the formatter with the codes of one file at a time.
 * SaveJcCodes makes a single file and calls WriteFile itself. A negative dialog result ends the
 * save without a file.
 */
#include "ui/codes/uSaveCodeFiles.h"

#include "lottery/uJcCode.h"

#include "ui/kit/FileDialogs.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/codes/frmDcBfSaveCode.h"
#include "ui/codes/frmDcsfSaveCode.h"
#include "ui/codes/frmJcSaveCode.h"
#include "ui/codes/frmJcSaveCodeHH.h"
#include "ui/codes/frmR9SaveCode.h"
#include "ui/codes/frmSaveCode.h"
#include "lottery/uSaveCode.h"
#include "platform/AnsiCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace {

const QString TextFilter = QStringLiteral("文本文件 (*.txt)|*.txt|全部文件 (*.*)|*.*");
const QString CrLf = QStringLiteral("\r\n");

QString ChooseFile(QWidget* parent, const QString& name)
{
    return SelectSaveFile(parent, TextFilter, name, {QStringLiteral(".txt")}, QStringLiteral(".txt"));
}

// Writes one file atomically; shows the error (failText) and answers false when it cannot.
bool WriteFile(QWidget* parent, const QString& path, const QString& failText,
               const std::function<bool(QIODevice&)>& write)
{
    QSaveFile file(path);
    // The data goes to a temporary file that replaces the target on commit(). Where none can be
    // created in the folder, the fallback writes to the target itself.
    file.setDirectWriteFallback(true);
    // The chain stops at the first failure, so commit() is not reached after a failed write.
    if (file.open(QIODevice::WriteOnly) && write(file) && file.commit())
        return true;
    const QString reason = file.errorString();
    file.cancelWriting();
    ShowErrorBox(parent, failText, QDir::toNativeSeparators(path) + u' ' + reason);
    return false;
}

bool WriteText(QIODevice& out, const QString& text)
{
    const QByteArray bytes = ToAnsi(text);
    // A short write counts as a failure.
    return out.write(bytes) == bytes.size();
}

QString JoinLines(const QStringList& codes)
{
    QString text;
    for (const QString& c : codes) {
        text += c;
        text += CrLf;
    }
    return text;
}

} // namespace

QString SafeFileNamePart(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c == u'/' || c == u'\\' || c.unicode() < 32)
            c = u'_';
    return out;
}

QString SaveCodeBaseName(const QString& lottery, const QString& issue, const QString& userName, int64_t count,
                         const QString& userTail)
{
    // lottery and userTail go in as they are, so the caller must keep path separators out of them.
    // "北单", "24101", "abc" and 12 give "北单_24101期_abc_12注".
    return lottery + u'_' + SafeFileNamePart(issue) + QStringLiteral("期_") + SafeFileNamePart(userName) + userTail
           + u'_' + QString::number(count) + QStringLiteral("注");
}

bool SaveCodesToFiles(QWidget* parent, const QString& baseName, const QStringList& codes, int smode, int perFile,
                      const TCodeFormatter& format, const TCodeSaveOptions& options)
{
    if (smode != 1) {
        const QString path = ChooseFile(parent, baseName + QStringLiteral(".txt"));
        if (path.isEmpty())
            return false;
        if (!WriteFile(parent, path, options.failText, [&](QIODevice& out) { return format(codes, out); }))
            return false;
    } else {
        // Without a perFile above 0 one file takes everything. The lower bound of 1 keeps the step
        // of the loop below above zero when codes is empty.
        const qsizetype each = perFile > 0 ? perFile : std::max<qsizetype>(codes.size(), 1);
        const QString first = ChooseFile(parent, baseName + QStringLiteral("_1.txt"));
        if (first.isEmpty())
            return false;
        // The save dialog asked about the file chosen only: the parts that already exist
        // otherwise are asked about once, before anything is written.
        const QDir folder = QFileInfo(first).absoluteDir();
        const auto part = [&](qsizetype k) {
            return folder.filePath(baseName + u'_' + QString::number(k) + QStringLiteral(".txt"));
        };
        QStringList paths{options.partsInChosenFolder ? part(1) : first};
        // Part 1 is already in the list, so this starts at the second run: 10 codes at 4 a file
        // give from 4 and 8, thus parts 2 and 3, and runs of 4, 4 and 2 codes.
        for (qsizetype from = each; from < codes.size(); from += each)
            paths << part(paths.size() + 1);
        QStringList existing;
        // The chosen file is left out because the save dialog has asked about it. When part 1 is
        // not that file, it is checked here like the others.
        for (const QString& path : paths)
            if (QFileInfo(path) != QFileInfo(first) && QFileInfo::exists(path))
                existing << QDir::toNativeSeparators(path);
        // At most ten names are listed, while the question gives the full number.
        if (!existing.isEmpty()
            && ShowYesNoBox(parent, QStringLiteral("以下 %1 个文件已存在，请问是否要覆盖？").arg(existing.size()),
                            existing.mid(0, 10).join(u'\n') + (existing.size() > 10 ? QStringLiteral("\n……") : QString()))
                   != mrYes)
            return false;
        for (qsizetype k = 0; k < paths.size(); ++k) {
            // mid() stops at the end of the list, so the last run may be shorter.
            const QStringList run = codes.mid(k * each, each);
            if (!WriteFile(parent, paths[k], options.failText, [&](QIODevice& out) { return format(run, out); }))
                return false;
        }
    }
    ShowSuccessBox(parent, QStringLiteral("号码保存完毕！"));
    return true;
}

namespace {

// The text of one format for some codes (the whole file's text when given all of them).
QString DcFormatText(TDcSaveKind kind, int result, const QStringList& codes, const QString& matchNumbers)
{
    const QString text = JoinLines(codes);
    const int f = result - 200;
    if (kind == TDcSaveKind::Bf) {
        const int bfKind = f <= 2 ? 1 : f <= 4 ? 2 : 3;
        return FormatDcBfCodes(text, matchNumbers, bfKind);
    }
    if (f == 0)
        return text;
    if (f == 1 || f == 2)
        return CodesToArrowText(text, matchNumbers);
    const int itemKind = f == 3 ? 2 : 3;
    return kind == TDcSaveKind::Sf ? FormatDcSfCodes(text, matchNumbers, itemKind)
                                   : FormatDcSpfCodes(text, matchNumbers, itemKind);
}

} // namespace

bool WriteDcSaveFormat(QIODevice& out, TDcSaveKind kind, int result, const QStringList& codes,
                       const QString& matchNumbers)
{
    // Every format makes its lines code by code, so the file is written a block of codes at a
    // time: no text of all the codes, its formatted copy and its GBK copy at once. Two things
    // tie the codes together: a text of one line is read as a compound code (each block holds
    // two lines or more, or all is written at once), and a double quote groups entries across
    // lines (such codes, which no list makes, are written at once).
    constexpr qsizetype BlockLines = 4096;
    std::vector<qsizetype> lines;   // indices of the codes that are not blank
    bool whole = false;
    for (qsizetype i = 0; i < codes.size() && !whole; ++i) {
        const QString& c = codes[i];
        // The loop ends at the first such code and may leave lines incomplete; lines is not used
        // then, as whole leads to the single write.
        whole = c.contains(u'"') || c.contains(u'\n') || c.contains(u'\r');
        // Blank codes do not count towards a block's size, so a block cannot end up with one real
        // line among blanks. They still go out with the block around them.
        if (!c.trimmed().isEmpty())
            lines.push_back(i);
    }
    if (whole || lines.size() <= BlockLines) {
        const QByteArray bytes = ToAnsi(DcFormatText(kind, result, codes, matchNumbers));
        return out.write(bytes) == bytes.size();
    }
    qsizetype from = 0;
    size_t next = BlockLines;   // the first line of the next block
    while (from < codes.size()) {
        // A last block of one line joins the one before it.
        if (next + 1 >= lines.size())
            next = lines.size();
        // Blank codes ahead of the next block's first line go with this block. 8193 lines make
        // blocks of 4096 and 4097, as next 8192 would leave one line over; 8194 lines make 4096,
        // 4096 and 2.
        const qsizetype to = next < lines.size() ? lines[next] : codes.size();
        const QByteArray bytes = ToAnsi(DcFormatText(kind, result, codes.mid(from, to - from), matchNumbers));
        if (out.write(bytes) != bytes.size())
            return false;
        from = to;
        next += BlockLines;
    }
    return true;
}

bool SaveDcCodes(QWidget* parent, TDcSaveKind kind, const QStringList& codes, const QString& matchNumbers,
                 const QString& baseName, const TCodeSaveOptions& options)
{
    int smode = 0;
    int spagenum = 0;
    // Held to the int range for the dialogs; the save itself works on the full list.
    const int count = int(std::min<qsizetype>(codes.size(), std::numeric_limits<int>::max()));
    const int result = kind == TDcSaveKind::Sf   ? ShowDcSfSaveCodeDialog(count, smode, spagenum)
                       : kind == TDcSaveKind::Bf ? ShowDcBfSaveCodeDialog(count, smode, spagenum)
                                                 : ShowDcSaveCodeDialog(count, smode, spagenum);
    if (result < 0)
        return false;
    // The lambda refers to locals of this function, which is enough because SaveCodesToFiles calls
    // it before it returns.
    return SaveCodesToFiles(parent, baseName, codes, smode, spagenum,
                            [&](const QStringList& run, QIODevice& out) {
                                return WriteDcSaveFormat(out, kind, result, run, matchNumbers);
                            },
                            options);
}

bool SaveR9Codes(QWidget* parent, const QStringList& codes, const QString& baseName, const TCodeSaveOptions& options)
{
    int stype = 0;
    int scodetype = 0;
    if (ShowR9SaveCodeDialog(stype, scodetype) < 0)
        return false;
    // The merge works on a copy, as codes is const. An r9SeparatorKind of 0 or more overrides the
    // dialog's choice.
    QStringList lines = codes;
    MergeCodesToCompound(lines, stype, options.r9SeparatorKind < 0 ? scodetype : options.r9SeparatorKind);
    // smode 0 makes one file, so the perFile of 0 is not looked at.
    return SaveCodesToFiles(
        parent, baseName, lines, 0, 0,
        [](const QStringList& run, QIODevice& out) { return WriteText(out, JoinLines(run)); }, options);
}

int JcFormatKind(int result)
{
    // The default also takes in negative results, so one test in SaveJcCodes ends the save for
    // them and for unknown numbers.
    switch (result) {
    case 200: return 3;
    case 201: return 4;
    case 202: case 203: return 1;
    case 204: return 2;
    case 205: case 206: case 207: case 208: return result - 200;
    default: return -1;
    }
}

bool SaveJcCodes(QWidget* parent, bool mixed, const QString& ids, const QString& handicaps, int passSize,
                 int64_t multiple, const QString& codes, const QString& fileName, const TJcCode* weekdayCodes,
                 const TCodeSaveOptions& options)
{
    const int result = mixed ? ShowJcSaveCodeHHDialog(IsAllRqCode(codes)) : ShowJcSaveCodeDialog();
    const int kind = JcFormatKind(result);
    if (kind < 0)
        return false;
    // Checked after the choice, so that cancelling shows no error, and before the file dialog, so
    // that no name is asked for in vain.
    if (passSize < 1) {
        ShowErrorBox(parent, options.failText);
        return false;
    }
    const QString path = ChooseFile(parent, fileName);
    if (path.isEmpty())
        return false;
    const int64_t factor = std::max<int64_t>(multiple, 1);
    // plainIds stand in for ids with result 204 alone. The weekday branch below keeps ids and uses
    // neither kindIds, handicaps nor factor.
    const QString& kindIds = result == 204 && !options.plainIds.isEmpty() ? options.plainIds : ids;
    // The codes are written straight to the open file; a false from either branch makes WriteFile
    // show the error and drop the output.
    if (!WriteFile(parent, path, options.failText, [&](QIODevice& out) {
            if (result == 204 && weekdayCodes)
                return weekdayCodes->WriteSaveCode(out, ids, 2, passSize);
            return WriteJcCodes(out, kindIds, handicaps, kind, passSize, factor, codes);
        }))
        return false;
    ShowSuccessBox(parent, QStringLiteral("号码保存完毕！"));
    return true;
}
