#pragma once
// Saving a stored plan's codes after filtering to text files in the betting sites' formats, from
// a record row: the bet log's rows (single match, jingcai outside the proxy-bet list, choose 9),
// the batch panel's plan rows and the winning query's rows.
//
// SavePlanCodes is the one saver. It downloads the plan's code file (Records::PlanCodeText,
// waited for with the message loop running), for jingcai first the plan's match document
// (Records::PlanMatchData), names the files and hands the codes to the save path of
// ui/codes/uSaveCodeFiles (SaveDcCodes, SaveJcCodes, SaveR9Codes): the kind's format dialog, the
// file dialog, GBK files written atomically, "号码保存完毕！". It writes nothing itself.
//
// Outcomes: a download, a conversion or a write that fails shows "号码下载失败！"; a jingcai match
// document that cannot be had "方案信息加载失败!"; an empty code file and a cancelled dialog end
// silently. Files of a split save written before a failure stay.
//
// Main thread, inside the caller's row action (its hour-glass and click lock: TRowActionGuard).
// The caller checks its own preconditions (a hash, the test tab's "cd") first.
//
// The caller gives what it knows of its row's plan (TPlanCodeRow) and its choices where the bet
// log and the winning query save differently (TPlanCodeChoices::BetLog(), ::WinningQuery()). The
// bet log's and the batch panel's steps below take their plan as a record.

#include "records/uBetLogRow.h"

#include <QString>
#include <cstdint>

class QWidget;

// What a row gives the saver.
struct TPlanCodeRow {
    TRecordLot lot = TRecordLot::DcSpf;   // the list's lottery (single-match score plans by filterKind)
    TFilterKind filterKind = TFilterKind::Plain;   // Score: a single-match score plan; Mixed: a
                                                   // mixed jingcai plan
    QString issue;          // the issue in the file name; jingcai: the day text the caller names the
                            // file by (the bet log: the making time as "YYYYMMDD")
    QString userName;       // the user in the file name
    int64_t count = 0;      // the bets in the file name
    QString hash;           // the code-file digest ("h"), without a suffix
    QString ids;            // the plan's match ids ("m"), comma list in position order
    QString passType;       // jingcai: the pass type ("cm")
    int64_t multiple = 1;   // jingcai: the plan's multiple ("tm"); below 1 counts 1
};

// Where the two callers differ.
struct TPlanCodeChoices {
    QString jcSuffix = QStringLiteral("f");   // the jingcai code file: the bet log "f", the
                                              // winning query "F" (the other kinds always "F")
    bool jcMixedName = true;       // "竞彩混合_" for mixed plans; false: always "竞彩胜平负_"
    bool jcPlainIdsFor204 = true;  // jingcai result 204 (澳客网) with the plain ids ("id") in place
                                   // of the dated match codes
    bool r9DialogSeparator = false;   // choose 9: the dialog's separator kind; false: 0 (no merging)

    static TPlanCodeChoices BetLog() { return {}; }
    static TPlanCodeChoices WinningQuery();
};

// Downloads, names and saves; true when files were written.
bool SavePlanCodes(QWidget* owner, const TPlanCodeRow& row, const TPlanCodeChoices& choices);

// The file name's day of a jingcai plan: the making time ("yyyy-mm-dd hh:nn:ss" or the bet log's
// "yy-mm-dd hh:nn:ss") as "YYYYMMDD"; the text itself when it is neither.
QString PlanDayText(const QString& made);

// ---- the download steps of the row actions ----
// The bet log's "过滤后金额" (outside the jingcai proxy-bet list): the plan of the row.
bool SaveBetLogCodes(QWidget* owner, const TBetLogRow& plan);
// A batch task's plan row's "过滤后金额": lot DcSf win/lose, else single match.
bool SaveBatchPlanCodes(QWidget* owner, TRecordLot lot, const TPlanRecord& plan);
