#pragma once
// "方案内容", the code list of a saved jingcai plan with handicap or mixed plays: the window of
// TfmProjInfoJcDs (frmProjInfoJcDs.h) for jingcai, with the plain result in row 3 and the handicap
// result in row 4, 15 codes a page, the toggle always shown, the hits of the reordering counting
// handicap picks against the handicap result and the two notes on the handicap words. Main
// thread only.

#include "records/frmProjInfoJcDs.h"

class TfmProjInfoJchhDs : public TfmProjInfoJcDs {
    Q_OBJECT
public:
    explicit TfmProjInfoJchhDs(QWidget* owner = nullptr);
};
