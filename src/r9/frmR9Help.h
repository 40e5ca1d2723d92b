#pragma once
// The help window of the choose-9 page ("帮助中心"; see ui/codes/frmDcHelp.h): smart filtering,
// the buy buttons and instant parlay as every help window shows them, and the combined
// parameters of the choose-9 filter frame with the link to their detailed help on the web site.

#include "ui/codes/frmDcHelp.h"

class TfmR9Help : public THelpDialogBase {
    Q_OBJECT
public:
    explicit TfmR9Help(QWidget* owner = nullptr);
    // The web site's "/help/index/13#tab13_1".
    void splbl23Click();
};

// Opens the window on tab (0 to 3; modal) and frees it when it is closed.
void ShowR9Help(int tab);
