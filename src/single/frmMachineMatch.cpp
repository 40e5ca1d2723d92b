/*
 * Adds a handicap row to the priority dialog and wraps the whole dialog in one modal call that
 * returns the choices as a comma string. ShowMachineMatch fills the days first, then restores the
 * last answer or takes the page's range, and applies the kind's bounds last before running.
 */
#include "single/frmMachineMatch.h"

#include <QComboBox>
#include <QLabel>

TfmMachineMatch::TfmMachineMatch(QWidget* owner) : TfmMachineMatchPriority(owner)
{
    lblrq = RowLabel(QStringLiteral("让球："), 2, "lblrq");
    cmbrq = new QComboBox(clientArea());
    cmbrq->setObjectName(QStringLiteral("cmbrq"));
    cmbrq->addItems({QStringLiteral("全部"), QStringLiteral("让球"), QStringLiteral("非让球")});
    cmbrq->setCurrentIndex(0);
    cmbrq->setGeometry(170, RowTop(2), 130, 24);
    // The handicap box takes row 2, so the priority row moves to 3 and the dialog needs four rows.
    PlacePriorityRow(3);
    FitRows(4);
}

QString ShowMachineMatch(int kind, const QString& days, const QString& previous, const QString& from,
                         const QString& to, QWidget* owner)
{
    TfmMachineMatch dlg(owner);
    dlg.SetDays(days);
    int count = dlg.value();
    const QStringList fields = TfmMachineMatch::AnswerFields(previous);
    if (!fields.isEmpty()) {
        // Field 5 is the day index and field 1 the count, in the layout of the answer built below.
        count = dlg.RestoreDayAndCount(fields, 5, 1, count);
        bool ok = false;
        const int rq = fields.value(2).trimmed().toInt(&ok);
        if (ok && rq >= 0 && rq < dlg.cmbrq->count())
            dlg.cmbrq->setCurrentIndex(rq);
        dlg.RestoreRange(fields.value(3), fields.value(4));
    } else {
        dlg.SetRangeTexts(from, to);
    }
    dlg.ApplyDcBounds(kind, count);
    if (!dlg.Run())
        return QString();
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(dlg.Day())
        .arg(dlg.value())
        .arg(dlg.cmbrq->currentIndex())
        .arg(dlg.RangeAnswer())
        .arg(dlg.DayIndex());
}
