#include "records/uRecordWindows.h"

#include "base/state/uAppVar.h"
#include "ui/kit/SkinFactory.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolTip>

QComboBox* MakeLotterySelector(QWidget* parent)
{
    MakeLabel(parent, QStringLiteral("彩种"), QRect(8, 10, 30, 22));
    auto* cbblt = new QComboBox(parent);
    cbblt->setObjectName(QStringLiteral("cbblt"));
    cbblt->setGeometry(40, 10, 96, 22);
    for (const char* name : {"北单过滤", "胜负过关", "竞彩过滤", "任选九场", "竞彩投注"})
        cbblt->addItem(QString::fromUtf8(name));
    return cbblt;
}

LotTypeAndProxy SelectMainWindowKind(QComboBox* cbblt)
{
    LotTypeAndProxy k{CurLotType, false};
    if (k.kind == LotKind::DcBf)
        k.kind = LotKind::DcSpf;
    else if (k.kind == LotKind::JcDg)
        k.kind = LotKind::Jc;
    k.proxy = JcDgMode && k.kind == LotKind::Jc;
    const QSignalBlocker quiet(cbblt);
    const int index = LotTypeToIndex(k.kind, k.proxy);
    const bool listed = LotIndexToType(index) == k && index < cbblt->count();
    if (!listed)
        k = {LotKind::DcSpf, false};
    cbblt->setCurrentIndex(listed ? index : 0);
    return k;
}

bool ShowGridHint(QTableWidget* grid, QEvent* e, const std::function<QString(int, int)>& hint)
{
    if (e->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(e);
    const QModelIndex at = grid->indexAt(help->pos());
    const QString text = at.isValid() ? hint(at.row(), at.column()) : QString();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, grid->viewport());
    return true;
}
