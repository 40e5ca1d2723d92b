/*
 * Runs the machine selection dialog without a priority range and returns day, count and day index
 * as text, which the next call can take back as previous; here the day index is field 2.
 */
#include "jingcai/frmMachineMatchdz.h"

TfmMachineMatchdz::TfmMachineMatchdz(QWidget* owner) : TfmMachineMatchBase(owner)
{
    setObjectName(QStringLiteral("fmMachineMatchdz"));
}

QString ShowMachineMatchDz(int kind, const QString& days, const QString& previous, QWidget* owner)
{
    TfmMachineMatchdz dlg(owner);
    dlg.SetDays(days);
    const int count = dlg.RestoreDayAndCount(TfmMachineMatchdz::AnswerFields(previous), 2, 1, dlg.value());
    dlg.ApplyJcBounds(kind, count);
    if (!dlg.Run())
        return QString();
    return QStringLiteral("%1,%2,%3").arg(dlg.Day()).arg(dlg.value()).arg(dlg.DayIndex());
}
