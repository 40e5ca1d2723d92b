/*
 * Narrows the pick distribution window to the win and lose columns and gives it a history window
 * to match.
 */
#include "single/frmDistributionSf.h"

#include "single/frmHisDistributionsf.h"

TfmDistributionSf::TfmDistributionSf(QWidget* owner)
    : TfmDistribution(owner, TDisColumns::WinLose(), 72, 100)
{
    setObjectName(QStringLiteral("fmDistributionSf"));
}

std::unique_ptr<TfmHisDistribution> TfmDistributionSf::NewHistoryWindow()
{
    return std::make_unique<TfmHisDistributionsf>(this);
}
