#pragma once
// What the choose-9 plan windows (frmProjInfoR9, frmGGDistribution) load of a saved plan: the
// issue's match document and one of the plan's code files, each waited for with the message loop
// running, and the warning box ("提示") they show when one cannot be had. Main thread only.

#include "api/Records.h"

#include <QStringList>
#include <optional>

class QWidget;
class TfrmBase;

// Makes a plan window of the given client size as the openers show it: on top, not blocking
// its owner, freed when it closes (or with its owner), a close box and none of the base's buttons.
void PrepareR9PlanWindow(TfrmBase* window, int width, int height);

// The warning box of these windows: caption "提示", the warning picture, one button.
void ShowR9PlanWarning(QWidget* owner, const QString& text);

// The match document of a choose-9 issue; on any failure (no answer, a document without the
// issue's list) the box "方案信息加载失败!" and nullopt.
std::optional<TPlanMatchSet> LoadR9PlanMatches(QWidget* owner, const QString& issue);

// The lines of the plan's code file hash + suffix ("f" or "F"), empty lines left out; on failure
// the box "号码下载失败！" and nullopt.
std::optional<QStringList> LoadR9PlanCodes(QWidget* owner, const QString& hash, const QString& suffix);

// The result codes of the matches (R9ResultCode of each "rs").
std::vector<int> R9ResultCodes(const TPlanMatchSet& set, int count);
