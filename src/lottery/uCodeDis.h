#pragma once
// Pick distributions of a code list: per match position, how many codes pick 3, 1 and 0 and
// their share of all codes, the cell texts that show them, and the per-kind history index of
// saved distributions in the persistent per-user temporary folder. GUI-free; the grid that
// shows a distribution is ui/codes/uDisGrid, its bars ui/codes/DisBarDelegate.
//
// Jingcai handicap bytes count under their outcome (7 under 3, 5 under 1, 4 under 0); any other
// byte (99 "#": the match is not in the code) is skipped, so the shares of a position add up to
// less than 100% when some codes leave its match out.

#include "lottery/uDcCode.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// One row per code position (MaxCodeLen at most), slots 0, 1, 3 (slot 2 stays empty).
using TCodeDisTable = TCodeDis;

// The slot a code byte counts under: 0, 1, 3 as they are, 4, 5, 7 under 0, 1, 3; -1 otherwise.
int CodeDisSlot(uint8_t b);
// Counts the first len positions (held to 0..MaxCodeLen) of every code. No codes: all zero.
void CalcCodeDis(std::span<const TCode> codes, int len, TCodeDisTable& out);
// "%d[%.2f%%]" of a count and a share (0..1).
QString CodeDisCellText(const TOneCodeDis& d);
// The share (0..1) read back from a cell text: the number between "[" and "%"; 0 when missing.
double CodeDisShare(const QString& cellText);

// ---- choose-9 plans against the results -------------------------------------------------------
// The result code of a match from its "rs": -1 while it has none ("*" or empty), else the number
// ("-1" a void match reads -1 too), 4 when it is no number.
int R9ResultCode(const QString& rs);
// Which of the three odds the result had: the subject is oh for result 3, od for 1, oa for 0;
// 2 when it is above both others, 0 when below both, 1 otherwise (a tie gives 1). Any other
// result gives 0.
int OddsRankOfResult(int result, double oh, double od, double oa);

// One code line of a choose-9 plan judged against the results kj (one per match). The line is
// cut at its first ":" (the multiple); positions beyond the matches or MaxCodeLen are ignored. A
// pick ("#" is none) is right when its digit equals the result or the match has none (-1); a
// character that is neither digit nor "#" is a pick that is never right.
struct TR9LineHits {
    QString code;       // the line before its ":"
    int picks = 0;
    int right = 0;
    int wrongPos = 0;   // 1-based position of the last wrong pick, 0 when none
};
TR9LineHits JudgeR9Line(const QString& line, const std::vector<int>& kj);

// The pick distributions of a choose-9 plan's codes: of all codes, of those with nine right and of
// those with exactly eight right, over the first len positions (held to 0..MaxCodeLen). Only the
// picks 3, 1 and 0 count; shares are of the group's own code count.
struct TR9CodeDis {
    TCodeDisTable all{}, pass{}, error1{};
    int lines = 0, passLines = 0, error1Lines = 0;
};
TR9CodeDis R9CodeDistribution(const QStringList& lines, const std::vector<int>& kj, int len);
// The shares of the first len positions: count / total, or, with total 0, count / the position's
// sum over 3, 1 and 0; a base of 0 leaves them.
void SetCodeDisShares(TCodeDisTable& dis, int total, int len);

// ---- the history index -----------------------------------------------------------------------
// flag + "_disbtn" in the temporary folder ("d" single-match, "j" jingcai, "r" choose-9).
QString DisIndexFileName(const QString& flag);
// A new file name in folder for a save at now: "yyyyMMddhhmmsszzz.txt", with "_2", "_3", ...
// before ".txt" while the name is taken, so no earlier save is replaced. The file is created
// empty (claimed) and its full path returned; empty when none could be created.
QString NewDisFileName(const QString& folder, const QDateTime& now);
// Appends "YYYY-MM-DD,name,path" + CR LF in GBK to the index (created when missing).
bool AppendDisIndex(const QString& flag, const QDate& date, const QString& name, const QString& path);
// One entry of the index: split as GetLeftStr/GetRightStr split it.
struct TDisIndexEntry {
    QString date;
    QString name;
    QString file;
};
TDisIndexEntry SplitDisIndexLine(const QString& line);
// The index lines in order until the first empty line; none when the file is missing.
QStringList ReadDisIndex(const QString& flag);
// Rewrites the index without line index (0-based); false when there was no such line.
bool RemoveDisIndexLine(const QString& flag, int index);
// Deletes the index (the saved distributions stay).
void ClearDisIndex(const QString& flag);
