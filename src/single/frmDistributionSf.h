#pragma once
// "号码分布" of the win/lose page: the pick distribution of its code list over the two outcomes
// 3 (home win) and 0 (away win), as numbers or as blue and red bars (halves of a pixel rounded to
// even). Saving and the history are those of the win/draw/lose window (ui/codes/frmDistribution):
// the same file kind, the same temporary folder and the same index "d_disbtn".
//
// The page opens it so:
//   TfmDistributionSf dlg(this);
//   dlg.loadMatchName2(ids, names);
//   dlg.Load(codes);
//   dlg.Setflag("d");
//   UiServices::instance().execDialog(&dlg);

#include "ui/codes/frmDistribution.h"

class TfmDistributionSf : public TfmDistribution {
    Q_OBJECT
public:
    explicit TfmDistributionSf(QWidget* owner = nullptr);

protected:
    // "查看历史" opens the win/lose history window.
    std::unique_ptr<TfmHisDistribution> NewHistoryWindow() override;
};
