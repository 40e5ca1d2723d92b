/*
 * Compares the service clock with the configured sale windows and turns any state but open into a
 * refusal box, so a caller must stop on false.
 */
#include "jingcai/uJcBuyCheck.h"

#include "base/state/uAppVar.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/frmMessageBox.h"

bool CheckJcSaleTime(QWidget* owner)
{
    const TJcSaleWindows windows{JcSaleStart, JcSaleEnd};
    const TJcSaleState state = JcSaleState(windows, GetServerTime());
    if (state == TJcSaleState::Open)
        return true;
    ShowErrorBox(owner,
                 state == TJcSaleState::NotYetOpen ? QStringLiteral("未到开售时间,") : QStringLiteral("已过销售时间,"),
                 JcSaleScheduleText(windows, JcDgDeadline));
    return false;
}
