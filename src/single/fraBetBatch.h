#pragma once
// The layout every batch betting frame shares (批量过滤): the settings area at the top (filled by
// the derived frame), the bar with the grouping button "智能分组" and the help button, the result
// area "分组结果" with its column titles and the room for five group rows, and the bottom bar with
// the pager ("首页", "<<", ">>", "末页", "第" page box "页"), the count line, the amount line and
// the submit button (hint "我要代购"). It has no behaviour of its own.
//
// Main thread only.

#include "ui/pages/fraBet.h"

class QComboBox;
class QFrame;
class QLabel;
class SkinButton;

class TfaBetBatch : public TfaBet {
    Q_OBJECT
public:
    static constexpr int FrameWidth = 424;
    static constexpr int SettingsHeight = 140;
    static constexpr int RowStep = 55;
    static constexpr int Rows = 5;

    explicit TfaBetBatch(QWidget* AOwner = nullptr);

    QFrame* pnlsettings;      // the settings area
    QFrame* pnlgroupbar;
    SkinButton* spsknbtn2;    // "智能分组"
    SkinButton* spSkinButton3;   // help
    QFrame* pnlresult;        // "分组结果"
    QFrame* pnltitles;
    QWidget* pnlrows;         // the group rows' parent, rows at RowStep
    QFrame* pnlbottom;
    SkinButton* spSkinButton13;  // "首页"
    SkinButton* spSkinButton14;  // "<<"
    SkinButton* spSkinButton15;  // ">>"
    SkinButton* spSkinButton16;  // "末页"
    QComboBox* spcmbpage;
    QLabel* htmlbl1;          // "共计" n "组/" p "页"
    QLabel* spSkinLabel5;     // "总金额：" amount " 元"
    SkinButton* spsknbtn1;    // submit ("我要代购")

protected:
    void resizeEvent(QResizeEvent* e) override;
};
