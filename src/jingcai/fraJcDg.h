#pragma once
// The jingcai single-match proxy-buy play page. So far it carries what the main window drives:
// the tab back to the parlay proxy-buy page and its own match list of the proxy-buy matches,
// loaded on the page's loader thread and shown as a plain list.

#include "ui/pages/fraLottery.h"
#include "lottery/uJcList.h"

class QComboBox;
class QTabBar;
class TPageMatchView;

class TfaJcDg : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaJcDg(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    QTabBar* pgJcSpfDg;   // "过关代购" / "单关代购"
    TPageMatchView* fview;

    void ClearCheck() override;
    void RefreshIssue() override;

    TJcList FList;
};
