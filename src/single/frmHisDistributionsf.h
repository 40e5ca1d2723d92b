#pragma once
// "查看历史号码分布" of the win/lose page: the history window of ui/codes/frmHisDistribution with
// the outcome columns 3 and 0 for its empty view. A saved file is shown with the columns it was
// saved with, so the win/draw/lose files of the shared index "d_disbtn" keep their draw column.

#include "ui/codes/frmHisDistribution.h"

class TfmHisDistributionsf : public TfmHisDistribution {
    Q_OBJECT
public:
    explicit TfmHisDistributionsf(QWidget* owner = nullptr);
};
