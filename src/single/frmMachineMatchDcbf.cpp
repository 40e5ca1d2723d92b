/*
 * Sets up the correct-score dialog with a count from 2 to 12, starting at 2.
 */
#include "single/frmMachineMatchDcbf.h"

#include <QSpinBox>

TfmMachineMatchDcbf::TfmMachineMatchDcbf(QWidget* owner) : TfmMachineMatchBase(owner)
{
    setObjectName(QStringLiteral("fmMachineMatchDcbf"));
    setminvalue(2);
    setmaxvalue(12);
    setvalue(2);
}
