#pragma once
// The help window of the jingcai betting frame ("帮助中心"); see frmDcHelp.h.

#include "ui/codes/frmDcHelp.h"

class TfmJcDgHelp : public THelpDialogBase {
    Q_OBJECT
public:
    explicit TfmJcDgHelp(QWidget* owner = nullptr);
};

void ShowJcDgHelp(int tab);
