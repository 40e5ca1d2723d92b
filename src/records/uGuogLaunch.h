#pragma once
// Starting the instant-parlay tool (即时过关) with one plan of the bet log or of a batch task.
//
// A row action puts the plan of its row into the launch parameter (as a value, taken before any
// wait), creates a TFormModalWaiting with OnDoWork set to the kind's launcher and Param to the
// parameter, shows it and reads Return.
// The launcher asks the main window's tool list (ui/kit/GuogHost: QueryKxGuogStatus) whether a
// tool may start, hands the plan to the tool through two shared-memory blocks
// (platform/UGuogMemShare), starts the private copy of the tool, waits for the tool to take the
// blocks (the message loop running), finds its window and registers it (SetKxGuogParam). Main
// thread only.
//
// Return of every launcher:
//   0  the tool was started and registered, or the same plan's tool was open and came to the front
//   1  the start failed (the registry is not there, a block could not be made, the tool could
//      not be copied or started, its window did not come, the plan's values were refused)
//   2  the limit of open tools is reached (TGuogHost::GetGuogMaxCount)
//   3  a test plan's tool is already open (bet-log launchers on the test tab only)

#include "api/Records.h"
#include "records/uBetLogRow.h"

#include <QPointer>
#include <QHash>
#include <QString>
#include <any>
#include <cstdint>

class QWidget;

// A single-match or choose-9 plan of the bet log.
struct TGuogRowParam {
    TBetLogRow plan;
    // The bet log shows its test tab ("测试方案").
    bool FIsTest = false;
    QPointer<QWidget> owner{};   // the tool opens beside its window
};

// A jingcai plan of the bet log.
struct TJcGuogParam {
    TBetLogRow plan;
    bool FDg = false;    // the proxy-bet list ("竞彩投注")
    int FJchh = 0;       // 1: filter kind "混合过滤" outside the proxy-bet list, else 0
    bool FIsTest = false;
    QPointer<QWidget> owner{};   // the window a refusal's box belongs to; the tool opens beside it
};

// A plan of a batch task (never a test plan).
struct TGuogBatchParam {
    TPlanRecord plan;
    QPointer<QWidget> owner{};   // the tool opens beside its window
};

// The launchers of the bet log's plans; Param holds a TGuogRowParam (TJcGuogParam for
// OpenJcGuog). They have the signature of TFormModalWaiting's OnDoWork; a Param of another type
// gives Return 1.
void OpenDcGuog(const std::any& Param, int& Return);     // single match win/draw/lose
void OpenDcSfGuog(const std::any& Param, int& Return);   // single match win/lose
void OpenDcBfGuog(const std::any& Param, int& Return);   // single match score
void OpenJcGuog(const std::any& Param, int& Return);     // jingcai
void OpenR9Guog(const std::any& Param, int& Return);     // choose 9
// The launchers of a batch task's plans; Param holds a TGuogBatchParam.
void OpenBatchDcGuog(const std::any& Param, int& Return);     // single match win/draw/lose
void OpenBatchDcSfGuog(const std::any& Param, int& Return);   // single match win/lose

// The filter ratio of a batch row: Ceil(after / before x 100) as "%d%%"; "0%" without bets.
QString GuogFilterRatio(int64_t betsBefore, int64_t betsAfter);
// The SP list in the jingcai block's two parts: up to 255 characters in the first, the rest in
// the second; false (nothing set) above 510 characters.
bool SplitGuogSp(const QString& sp, QString& first, QString& second);

// The picks of a plan's original selection ("SPF|0=3/1,1=0|4*1": the kind's tag, each match's
// picks by its position, the passes) as the tool shows them, a line a match: the match as users
// read it (its label in labels, "周五001" for a jingcai id; else "第 <id> 场"), the id being that
// of the position in ids (a comma list), the outcomes in one order (胜 平 负 让胜 让平 让负) and
// "(胆)" after a banker. Empty for a text of another form.
QString GuogPicksText(const QString& selection, const QString& ids, const QHash<QString, QString>& labels = {});
// The launchers write those lines for the tool to Folders::Temp() + "/" + hash + GuogPicksSuffix
// (platform/GuogMemLayout.h).

// The installed tool the private copy is made from: "vornex-parlay" in the program's folder
// unless set otherwise.
QString GuogToolSource();
void SetGuogToolSource(const QString& path);
// The private copy that is started: Folders::Private() + "/KxJsguog." + the program's version
// (four numbers). Rewritten from the source when missing or when its SHA-256 differs; empty
// when it cannot be made.
QString PrepareGuogTool();
