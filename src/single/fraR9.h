#pragma once
// The choose-9 play page. So far it carries what the main window drives: the issue box and the
// match list of the chosen issue, loaded on the page's loader thread and shown as a plain list.

#include "ui/pages/fraLottery.h"
#include "lottery/uR9List.h"

class QComboBox;
class TPageMatchView;

class TfaR9 : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaR9(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    TPageMatchView* fview;

    void ClearCheck() override;
    void RefreshIssue() override;

    TUr9List FList;
};
