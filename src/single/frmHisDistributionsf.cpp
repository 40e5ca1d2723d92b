/*
 * Opens the base history window with the win and lose columns.
 */
#include "single/frmHisDistributionsf.h"

TfmHisDistributionsf::TfmHisDistributionsf(QWidget* owner)
    : TfmHisDistribution(owner, TDisColumns::WinLose())
{
    setObjectName(QStringLiteral("fmHisDistributionsf"));
}
