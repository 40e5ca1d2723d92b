#pragma once
// The single-match correct-score play page. So far it carries what the main window drives: the
// tab back to the win/draw/lose page and the match list of the chosen issue, loaded on the page's
// loader thread and shown as a plain list.

#include "ui/pages/fraLottery.h"
#include "lottery/uDcList.h"

class QComboBox;
class QTabBar;
class TPageMatchView;

class TfaDcBf : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaDcBf(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    QTabBar* pgDcType;   // "胜平负" / "比分"
    TPageMatchView* fview;

    void ClearCheck() override;
    void RefreshIssue() override;

    TDcList FList;
};
