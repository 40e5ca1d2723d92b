#pragma once
// The single-match win/lose parlay play page. So far it carries what the main window drives: the
// issue box and the match list of the chosen issue, loaded on the page's loader thread and shown
// as a plain list.

#include "ui/pages/fraLottery.h"
#include "lottery/uDcList.h"

class QComboBox;
class TPageMatchView;

class TfaDcSf : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaDcSf(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    TPageMatchView* fview;

    void ClearCheck() override;
    void RefreshIssue() override;

    TDcSfList FList;
};
