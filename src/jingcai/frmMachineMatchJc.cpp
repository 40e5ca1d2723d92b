/*
 * Runs the machine selection dialog and returns the choice as comma-separated text, which a later
 * call can take as previous to restore it; from and to fill the range only when there is no
 * earlier answer.
 */
#include "jingcai/frmMachineMatchJc.h"

TfmMachineMatchJc::TfmMachineMatchJc(QWidget* owner) : TfmMachineMatchPriority(owner)
{
    setObjectName(QStringLiteral("fmMachineMatchJc"));
}

QString ShowMachineMatchJc(int kind, const QString& days, const QString& previous, const QString& from,
                           const QString& to, QWidget* owner)
{
    TfmMachineMatchJc dlg(owner);
    dlg.SetDays(days);
    int count = dlg.value();
    const QStringList fields = TfmMachineMatchJc::AnswerFields(previous);
    if (!fields.isEmpty()) {
        // Positions in the answer text: the day index is field 4, the count field 1.
        count = dlg.RestoreDayAndCount(fields, 4, 1, count);
        dlg.RestoreRange(fields.value(2), fields.value(3));
    } else {
        dlg.SetRangeTexts(from, to);
    }
    dlg.ApplyJcBounds(kind, count);
    if (!dlg.Run())
        return QString();
    return QStringLiteral("%1,%2,%3,%4").arg(dlg.Day()).arg(dlg.value()).arg(dlg.RangeAnswer()).arg(dlg.DayIndex());
}
