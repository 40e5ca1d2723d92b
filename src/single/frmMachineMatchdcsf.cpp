/*
 * Adds a priority tick box to the day and count dialog and runs it as one modal call. The answer
 * it returns can be passed back as previous, so the field positions read and written here must
 * stay the same.
 */
#include "single/frmMachineMatchdcsf.h"

#include "ui/kit/SkinKit.h"

TfmMachineMatchdcsf::TfmMachineMatchdcsf(QWidget* owner) : TfmMachineMatchBase(owner)
{
    setObjectName(QStringLiteral("fmMachineMatchdcsf"));
    ckop = new SkinCheckBox(QStringLiteral("优先选择优先级高的比赛"), clientArea());
    ckop->setObjectName(QStringLiteral("ckop"));
    ckop->setGeometry(170, RowTop(2), 160, 24);
    ckop->setCheckedByCode(true);
    FitRows(3);
}

QString ShowMachineMatchDcSf(int kind, const QString& days, const QString& previous, QWidget* owner)
{
    TfmMachineMatchdcsf dlg(owner);
    dlg.SetDays(days);
    const QStringList fields = TfmMachineMatchdcsf::AnswerFields(previous);
    const int count = dlg.RestoreDayAndCount(fields, 3, 1, dlg.value());
    if (fields.size() > 2) {
        bool ok = false;
        const int flag = fields[2].trimmed().toInt(&ok);
        if (ok)
            dlg.ckop->setCheckedByCode(flag == 0);
    }
    dlg.ApplyDcBounds(kind, count);
    if (!dlg.Run())
        return QString();
    return QStringLiteral("%1,%2,%3,%4")
        .arg(dlg.Day())
        .arg(dlg.value())
        .arg(dlg.ckop->isChecked() ? 0 : 1)
        .arg(dlg.DayIndex());
}
