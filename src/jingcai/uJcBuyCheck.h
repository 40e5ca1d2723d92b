#pragma once
// The jingcai pages' check before a purchase: are sales open now (the service clock) in the
// configured sale windows (JcSaleStart / JcSaleEnd)? Outside them the error box says
// "未到开售时间," or "已过销售时间," with the sale schedule and the betting deadline (JcDgDeadline
// minutes) below. The balance checks every page shares are in ui/purchase/uBuyChecks.
// Main thread.

class QWidget;

// True when sales are open; otherwise shows the refusal and returns false.
bool CheckJcSaleTime(QWidget* owner);
