#pragma once
// The jingcai win/draw/lose and mixed play page and its filter frame. So far they carry what the
// main window drives: the issue box, the proxy-buy tab control, the priority-value edits, the
// filter frame's controls that the filter-model tabs show, hide and move, forgetting the
// generated codes, and the match list loaded on the page's loader thread and shown as a plain
// list.

#include "ui/pages/fraLottery.h"
#include "lottery/uJcList.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;
class SkinButton;
class SkinCheckBox;
class TPageMatchView;

class TfaJcSpfFilter : public TfaBet {
    Q_OBJECT
public:
    explicit TfaJcSpfFilter(QWidget* AOwner = nullptr);

    QFrame* pnlsysrecom;     // the recommended bet count ("系统推荐注数")
    QRadioButton* spscrb3;   // plain or handicap play (hidden in mixed play)
    QRadioButton* spscrb4;
    QFrame* pnlnone;         // the user's own bet count ("自定义注数")
    SkinCheckBox* ck3;
    SkinButton* spsknbtn3;   // the smart-filter button
    QComboBox* spcmbpage;    // code page box
    QLabel* htmlbl1;         // code count label
};

class TfaJcSpf : public TfaLottery {
    Q_OBJECT
public:
    explicit TfaJcSpf(QWidget* AOwner = nullptr);

    QComboBox* cbbissue;
    QTabBar* pgJcSpfDg;      // proxy buying: "过关代购" / "单关代购"
    QLineEdit* spnedtyx1;    // mixed-play priority values, lowest and highest
    QLineEdit* spnedtyx2;
    TfaJcSpfFilter* faJcSpfFilter1;
    TPageMatchView* fview;

    // Forgets the generated codes and their display: one code page, a count of none.
    void ClearJcCodes();
    bool Bought() const { return FBought; }

    void ClearCheck() override;
    void ClearCode() override;
    void RefreshIssue() override;
    void GetConfig() override;
    void SetConfig() override;

    TJcList FList;

private:
    bool FBought = false;
};
