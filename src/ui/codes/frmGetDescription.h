#pragma once
// The plan-description viewer: the match combinations of a plan in a memo, with "复制" to copy
// them to the clipboard and "关闭".

#include "ui/kit/frmBase.h"

class QGroupBox;
class QPlainTextEdit;

class TfmGetDescription : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmGetDescription(QWidget* owner = nullptr);

    QLabel* lbldesc;          // "方案对阵描述信息"
    QGroupBox* grpdesc;       // caption set by the caller
    QPlainTextEdit* mmodesc;  // the description

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void LayoutControls();
};

// The play pages' "获取描述": refuses with "请先选择比赛场次！" when no match is selected;
// otherwise shows the description of the pass size and, on "复制", copies it to the clipboard
// and confirms with "描述信息已复制到剪贴板！".
void ShowPlanDescription(QWidget* owner, bool matchSelected, int passSize, const QString& description);
