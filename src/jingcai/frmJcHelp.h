#pragma once
// The jingcai help centre ("帮助中心"): six tabs of short explanations, only the selected
// tab's panel visible, with links to the web site's help pages.

#include "ui/kit/frmBase.h"

#include <vector>

class QTabBar;

class TfmJcHelp : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmJcHelp(QWidget* owner = nullptr);

    QTabBar* helppage;
    std::vector<QWidget*> panels;   // sknpnl1 .. sknpnl6, panel i for tab i - 1
    SkinLinkLabel* lnkfilter;       // "详细过滤流程"
    SkinLinkLabel* lnkdetail;       // "详细"

    // Shows exactly the panel of the current tab.
    void helppageChange();
};

// Opens the help centre on a tab (0 to 5), modally.
void ShowJcHelp(int tab);
