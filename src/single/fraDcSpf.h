#pragma once
// The single-match win/draw/lose play page. So far it carries what the main window drives: the
// issue box, the two priority-value edits, the changed-filter flag, the tab between the
// win/draw/lose and the score page, and the match list of the chosen issue, loaded on the page's
// loader thread and shown as a plain list.

#include "ui/pages/fraLottery.h"
#include "lottery/uDcList.h"

class QComboBox;
class QLineEdit;
class QTabBar;
class TPageMatchView;

class TfaDcSpf : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaDcSpf(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    QLineEdit* spnedtyx1;   // priority values, lowest and highest
    QLineEdit* spnedtyx2;
    QTabBar* pgDcType;      // "胜平负" / "比分"
    TPageMatchView* fview;

    // The code list came from the web follow-up filter (1) or not (0).
    void SetChangefilter(int Value) { FChangefilter = Value; }
    int Changefilter() const { return FChangefilter; }

    void ClearCheck() override;
    void RefreshIssue() override;
    void GetConfig() override;
    void SetConfig() override;

    TDcList FList;

private:
    int FChangefilter = 0;
};
