#pragma once
// The voucher page of the account centre ("彩金券激活"): a 13-character code activated with
// "确 定"; the voucher credited is taken into the balances and shown. Main thread.

#include "account/uAccountTab.h"

class QLineEdit;
class SkinButton;

class TAccVoucherTab : public TAccountTab {
    Q_OBJECT
public:
    explicit TAccVoucherTab(QWidget* parent = nullptr);

    QLineEdit* edtcjcode;     // the voucher code, 13 characters
    SkinButton* btnactivate;  // 确 定

    void btnactivateClick();
};
