#include "jingcai/uJcBuyCheck.h"

#include "base/state/uAppVar.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/frmCashvalue.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

bool CoverJcCost(QWidget* owner, int64_t cost, const QString& refusal)
{
    if (double(cost) <= CurUser.RMB + CurUser.CJB)
        return true;
    ShowErrorBox(owner, refusal.arg(cost));
    ShowBank(int(std::min<int64_t>(cost, INT_MAX)), 1);
    return false;
}

QString JcVoucherNote(int64_t cost, double vouchers)
{
    const int64_t whole = std::isfinite(vouchers) && vouchers > 0 ? int64_t(std::floor(vouchers)) : 0;
    int64_t rest = cost - whole;
    int64_t part = whole;
    if (rest < 1) {
        part = cost;
        rest = 0;
    }
    if (part < 1)
        return QStringLiteral("<FONT color=\"#666666\" >请确认！</FONT>");
    return QStringLiteral("<FONT color=\"#666666\">扣除</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>"
                          "<FONT color=\"#666666\" >元彩金券后还需支付</FONT><FONT color=\"#CE0000\" ><B>%2</B></FONT>"
                          "<FONT color=\"#666666\" >元，请确认！</FONT>")
        .arg(part)
        .arg(rest);
}
