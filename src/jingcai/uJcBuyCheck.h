#pragma once
// What the jingcai pages share before a purchase:
//   CheckJcSaleTime  are sales open now (the service clock) in the configured sale windows
//                    (JcSaleStart / JcSaleEnd)? Outside them the error box says "未到开售时间," or
//                    "已过销售时间," with the sale schedule and the betting deadline (JcDgDeadline
//                    minutes) below.
//   CoverJcCost      do the cash and prize-voucher balances cover a purchase's cost? If not, the
//                    refusal (its %1 the cost) and the cash top-up dialog preset with the cost.
//   JcVoucherNote    the second line of the purchase confirmation: how much of the cost the prize
//                    vouchers pay (whole yuan only) and what is left to pay, or just "请确认！".
// Main thread.

#include <QString>
#include <cstdint>

class QWidget;

// True when sales are open; otherwise shows the refusal and returns false.
bool CheckJcSaleTime(QWidget* owner);

// True when CurUser's balances cover cost (yuan); otherwise shows refusal.arg(cost), then the
// top-up dialog, and returns false.
bool CoverJcCost(QWidget* owner, int64_t cost, const QString& refusal);

// The confirmation's note for a cost in yuan and a voucher balance.
QString JcVoucherNote(int64_t cost, double vouchers);
