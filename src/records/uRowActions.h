#pragma once
// The steps a plan row's double click shares in the bet log's grid and in a batch task's plan
// panel: the refusal of an entrusted plan not yet ticketed, the modify-matches window, the plan
// windows shown modally, and the instant-parlay launcher run in the work window with its refusal
// told. Main thread, inside the caller's row action (TRowActionGuard).

#include "records/uRecordWindows.h"
#include "records/frmModalWaiting.h"

#include <QString>
#include <any>
#include <cstdint>

class QWidget;

// An entrusted plan (category 4) not yet ticketed (ticket state 1).
bool EntrustedNotTicketed(int64_t cat, int64_t ts);
// Such a plan may not be seen: the box "委托方案未出票前不允许查看！", and true.
bool RefusedAsEntrusted(QWidget* owner, int64_t cat, int64_t ts);

// What the modify-matches window is opened with.
struct TModifyMatchesAsk {
    TRecordLot lot = TRecordLot::DcSpf;   // win/lose opens its twin
    QString issue;
    QString mid;
    QString hash;      // without a suffix
    QString sp;
    int64_t id = 0;
};
// Opens the modify-matches window of the plan modally; the new match ids it gave after mrOk,
// empty when it gave nothing (a choose-9 plan keeps its issue, not match ids), was closed
// otherwise or the owner went meanwhile.
QString ModifyPlanMatches(QWidget* owner, const TModifyMatchesAsk& ask);

// Loads a plan window of the shared choice (MakePlanContentWindow, MakePlanCodeListWindow), shows
// it modally and frees it. Nothing is shown once the owner has gone while the window loaded.
void RunPlanWindow(QWidget* owner, TPlanWindow made);

// Runs a tool launcher (records/uGuogLaunch) in the work window with its parameter, held while
// it exists, and tells a refusal (start failed, too many tools, a test plan's tool open).
void RunGuogLauncher(QWidget* owner, const TWaitingWorkEvent& launcher, const std::any& param);
