#pragma once
// Saving codes to text files in the format the user picks: the routine the single-match pages,
// the choose-9 page and the record windows share. Files are GBK text, written atomically; the
// first file is chosen in the save dialog (through UiServices), further parts of a split save
// go into its folder.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QIODevice;
class QWidget;
class TJcCode;

// A piece of a file name taken from outside (an issue, a user name): path separators and
// control characters become "_", so it never adds a folder.
QString SafeFileNamePart(const QString& text);
// "%s_%s期_%s_%d注" from the lottery name ("北单", "胜负", "比分", "任选9场"), the issue, the
// user name and the number of codes; the saved file is this + ".txt", part k of a split save
// this + "_k.txt". userTail follows the user name (the record windows' "【优】投注号码").
QString SaveCodeBaseName(const QString& lottery, const QString& issue, const QString& userName, int64_t count,
                         const QString& userTail = QString());

// Writes the output of some codes to a file (GBK); false on a write error.
using TCodeFormatter = std::function<bool(const QStringList& codes, QIODevice& out)>;

// Where a save from the record windows differs from a play page's own (the defaults).
struct TCodeSaveOptions {
    // Split saves: every part, the first too, is base + "_k.txt" in the folder of the file
    // chosen; the name typed there counts only for its folder, and the one question before
    // replacing parts covers part 1 too. Otherwise part 1 is the file chosen.
    bool partsInChosenFolder = false;
    // The error box's text when the codes cannot be made or written.
    QString failText = QStringLiteral("号码保存失败！");
    // Jingcai result 204 without weekday codes: these ids (the plain match ids, "id") in place of
    // the dated match codes; empty: the dated codes.
    QString plainIds;
    // Choose 9: the separator kind given to MergeCodesToCompound; -1 the dialog's.
    int r9SeparatorKind = -1;
};

// smode 0: every code into one file, base + ".txt", chosen in the save dialog.
// smode 1: perFile codes a file, the last holding the rest; the save dialog offers base + "_1.txt"
// for the first, part k goes into the same folder as base + "_k.txt". When parts after the first
// already exist, one question asks whether to replace them all; "no" writes nothing.
// (options.partsInChosenFolder: part 1 too is base + "_1.txt".)
// Shows "号码保存完毕！" when done, an error box (options.failText) when a file cannot be written
// (the parts written before stay); false when cancelled or failed.
bool SaveCodesToFiles(QWidget* parent, const QString& baseName, const QStringList& codes, int smode, int perFile,
                      const TCodeFormatter& format, const TCodeSaveOptions& options = {});

// ---- single match ----
enum class TDcSaveKind { Spf, Sf, Bf };

// Writes codes in the format of a dialog result (200 + format code) of the kind's dialog:
// win/draw/lose and win/lose 200 unchanged, 201 and 202 arrow lines, 203 FormatDc...Codes kind 2,
// 204 to 206 kind 3; score 200 to 202 kind 1, 203 and 204 kind 2, 205 kind 3.
bool WriteDcSaveFormat(QIODevice& out, TDcSaveKind kind, int result, const QStringList& codes,
                       const QString& matchNumbers);
// The kind's save dialog for the codes, then the files. matchNumbers: comma list of the issue's
// match numbers of the positions. False when cancelled or failed.
bool SaveDcCodes(QWidget* parent, TDcSaveKind kind, const QStringList& codes, const QString& matchNumbers,
                 const QString& baseName, const TCodeSaveOptions& options = {});

// ---- choose 9 ----
// The choose-9 dialog, the lines sorted with "*" or "#" placeholders, one file base + ".txt".
bool SaveR9Codes(QWidget* parent, const QStringList& codes, const QString& baseName,
                 const TCodeSaveOptions& options = {});

// ---- jingcai (record windows) ----
// FormatJcCodes kind of a jingcai dialog result: 200 kind 3, 201 kind 4, 202 and 203 kind 1,
// 204 kind 2, 205 to 208 kinds 5 to 8; -1 for anything else.
int JcFormatKind(int result);
// The mixed dialog (handicap-only option when every pick is a handicap pick) or the plain one,
// then the codes in the chosen format into one file (fileName offered in the save dialog),
// written as they are made. multiple: the plan's multiple (at least 1). weekdayCodes: the
// jingcai page's choice for 204: these codes (the same as codes) as weekday codes with "→",
// once per unit of each code's multiple (TJcCode::WriteSaveCode type 2); without them 204 is
// kind 2 over ids, or over options.plainIds when given. passSize below 1: the plan gave none;
// every format then fails with options.failText after the choice, before the file dialog.
bool SaveJcCodes(QWidget* parent, bool mixed, const QString& ids, const QString& handicaps, int passSize,
                 int64_t multiple, const QString& codes, const QString& fileName,
                 const TJcCode* weekdayCodes = nullptr, const TCodeSaveOptions& options = {});
