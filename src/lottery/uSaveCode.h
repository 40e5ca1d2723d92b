#pragma once
// Code texts in the line formats that other betting sites and tools read, for saving codes to
// text files and for export.
//
// Codes: one character per match position, "#" for a position that is not part of the code;
// jingcai codes may end with ":" and a multiple; a score code has two characters per picked
// position ("10", "3A") and one "#" per position that is not picked. Jingcai picks 3, 1, 0 are
// plain, 7, 5, 4 handicap picks (plain outcome plus 4).
//
// Match numbers are a comma list with one entry per position. A code shorter than that list
// counts "#" for the missing positions; positions past the list are not written.
//
// Every routine gives one line per code (a code without any pick gives none), each line ended by
// CR LF. The Format... routines take their codes like a comma list (commas, blanks and line
// breaks separate, double quotes group), so codes may come one a line or separated by commas.

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>

using TDateTime = QDateTime;

// The entries of a comma list: commas separate (two commas in a row give an empty entry, a comma
// at the end one more), blanks and control characters separate and are skipped, a double-quoted
// entry keeps its blanks and commas ("" inside it stands for one quote).
QStringList SplitCodeList(const QString& text);

// Arrow lines for the partner tool: per code the picked positions as number "→" pick joined by
// ",", then TAB "1" TAB "2" TAB the number of picks and "_1". A text of one line is first
// expanded as a compound code ("(31)#0" gives two codes).
QString CodesToArrowText(const QString& codes, const QString& matchNumbers);

// Single-match win/draw/lose: kind 1 "12→3,20→1 1 2 2_1", kind 2 "12→3,20→1",
// kind 3 "12:[3]/20:[1]". Another kind gives the empty text.
QString FormatDcSpfCodes(const QString& codes, const QString& matchNumbers, int kind);
// Single-match win/lose: kind 1 as win/draw/lose, kind 2 "12→3,20→0|2*1:1",
// kind 3 "12=3,20=0|2*1:1".
QString FormatDcSfCodes(const QString& codes, const QString& matchNumbers, int kind);
// Single-match score: kind 1 "10,#,21", kind 2 "12:[1:0]/20:[2:1]" ("3:A" as "胜其他", "1:A"
// "平其他", "0:A" "负其他"), kind 3 "12:[10]/20:[21]". A score cut short at the end of a code
// is left out.
QString FormatDcBfCodes(const QString& codes, const QString& matchNumbers, int kind);

// True when every pick of every code is a handicap pick (4 or above); ":" and a multiple at the
// end of a code are ignored. True for an empty text.
bool IsAllRqCode(const QString& codes);

// Jingcai formats (kind 0 to 8). ids: comma list of the nine-digit match codes; handicaps: comma
// list of the positions' handicaps; passSize: the pass size M; factor: multiplies every code's
// multiple (a missing multiple or one below 1 counts 1). Kind 3 repeats the bare code by its
// multiple, kind 2 writes "id→pick" items once; the other kinds as their line formats:
//   0 "[胜平负]items|M*1_n"   1 "SPF|items|M*1:n"    4 "SPF|items|M*1_n"   5 "HHGG|items|M*1_n"
//   6 "RQSPF|items|M*1:n"     7 "HHGG|items|M*1:n"   8 "[NSPF]items|M*1_n"
// Kind 3 text can be far larger than memory: save it with WriteJcCodes. FormatJcCodes throws
// std::length_error when the text would not fit one string.
QString FormatJcCodes(const QString& ids, const QString& handicaps, int kind, int passSize, int64_t factor,
                      const QString& codes);
// The same text written in GBK to the device as it is made; false on a write error.
bool WriteJcCodes(QIODevice& out, const QString& ids, const QString& handicaps, int kind, int passSize,
                  int64_t factor, const QString& codes);

// The nine-digit match code "yymmdd" + three digits of a jingcai match number (weekday x 1000 +
// number, weekday 1 Monday to 7 Sunday): the sale day of that weekday next to the kick-off.
// 1001 kicking off on Tuesday 2014-02-25 00:30 gives "140224001". A weekday outside 1 to 7 or an
// invalid kick-off gives the empty text.
QString JcMatchDateCode(int number, const TDateTime& kickoff);

// Choose-9 export: sorts the lines (ignoring case); with a separator kind other than 0 merges
// lines that differ in one position into compound codes ("0#1", "1#1", "3#1" give "(013)#1");
// then, unless the separator kind is 0 and the mode 1, writes the separators (kind 1 "-", 3 ",",
// 4 " "; kinds 0 and 2 none) and in mode 0 turns every "#" into "*". False only for an empty list.
bool MergeCodesToCompound(QStringList& lines, int mode, int separatorKind);
