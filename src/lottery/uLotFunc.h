#pragma once
// Codes of the 14-match lottery and of its choose-9 form, and the expansion of a compound code
// into its single codes.
//
// Code forms (one entry per match position; picks "3", "1", "0", "#" not played, "*" any):
//   comma form    entries joined by ","                     "3,31,#"
//   compact form  one character per position, "(" picks ")" for more than one    "3(31)#"
//   item form     "<0-based position>=<picks>" of the played positions, joined by ","
//   choose-9      comma form of the 14 positions, optionally bankers "$" others, optionally
//                 "|" and the number of bankers each bet must contain

#include <QString>
#include <QStringList>
#include <cstdint>

class TLotFuncBase {
public:
    TLotFuncBase() = delete;
};

// Class methods for 14-match codes.
class TZcFunc : public TLotFuncBase {
public:
    // Compact form to comma form ("3(31)#" gives "3,31,#"); a text holding "," is unchanged.
    static QString ChangeFormatKH2DH(const QString& code);
    // Comma form to compact form ("3, ,31" gives "3#(31)"); a text without "," is unchanged.
    static QString ChangeFormatDH2KH(const QString& code);
    // "%d 个三选，%d 个双选，共 %d 注" and the bet count (product of the numbers of picks).
    static QString GetChipInfo(const QString& code, int64_t& count);
    static QString GetChipInfo(const QString& code);
    // Single bets of a code: a ticket line ("=" inside) counts as LineBetCount, any other code
    // as the product of the numbers of picks of its positions.
    static int64_t GetCodeCount(const QString& code);
    // Banker selection (bankers "$" others, comma forms of 14 entries) to standard codes of
    // betSize played positions: every choice of the other positions that completes the
    // bankers. Without "$" the text itself is the one line. Returns the number of lines.
    static int Zc9_ChipDanTuo2Std(const QString& selection, QStringList& lines, int betSize);
};

// Class methods for choose-9 selections. GetChipInfo hides (stands in for) the 14-match one.
class TR9Func : public TZcFunc {
public:
    // Item form of the played positions of a comma form; count := the number of items.
    static QString ToDcCode(const QString& commaForm, int& count);
    // Splits a choose-9 selection into bankers and others (item forms with their counts) and
    // the banker choice (the number after "|", 0 when missing). Always true.
    static bool CheckR9Code(const QString& selection, QString& bankers, QString& others, int& bankerChoice,
                            int& otherCount, int& bankerCount);
    // Single bets of a choose-9 selection (by formula).
    static int64_t GetR9CodeCount(const QString& selection);
    // Expands a stored choose-9 selection (item forms "bankers$others|9|range" or "others|9")
    // into lines of 9 items in item form, one expansion per banker count of the range.
    static void GetR9DanChipFsCode(const QString& stored, QStringList& lines);
    // The summary text that the choose-9 page shows; count := GetR9CodeCount.
    static QString GetChipInfo(const QString& selection, int64_t& count);
    static QString GetChipInfo(const QString& selection);
    // count := GetR9CodeCount; returns the most first prizes the selection can hold.
    static int64_t GetMaxHit(const QString& selection, int64_t& count);
};

// Replaces list with every single code of the compound code (first position varying slowest):
// "3(10)#" gives "31#" and "30#". In the compact form "*" stands for "013" when starForAll.
void ExpandCompoundCode(const QString& code, QStringList& list, bool starForAll);
