#pragma once
// The two small dialogs of setting multiples:
//   TfmJcMultiSet   " 提示（所有倍数）"     "将所有倍数设置为：" one multiple for every code or line;
//   TfmJcBonusSet   " 提示（奖金设置倍数）" "每注最低奖金设置为：" ... "元", the least prize wanted.
// Both hold one whole-number edit, spnedtmulti (1 to 99,999,999 unless the caller limits it).
// They are centred on the screen unless the caller places them: PlaceBesideCodeList puts them
// beside the jingcai page's code list, measured from the main window (TLotteryHost::HostWindow)
// and the controls it finds there by object name.

#include "ui/kit/frmBase.h"

#include <optional>

class QSpinBox;

class TfmJcMultiSet : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int MaxValue = 99999999;

    explicit TfmJcMultiSet(QWidget* owner = nullptr);

    QLabel* lblmulti;
    QSpinBox* spnedtmulti;
    QLabel* lblunit;   // "元" on the prize dialog, hidden here

    int Value() const;
    void SetValue(int value);
    // Limits the edit to at most maxValue (and as many characters as maxValue has).
    void LimitValue(int maxValue);

    // Shows the dialog at this screen position instead of the screen's centre.
    void PlaceAt(const QPoint& topLeft) { FPlace = topLeft; }
    // Places the dialog beside the jingcai page's code list: top = main window top + main panel
    // top + heights of the recommendation panel "pnlsysrecom" and the result panel
    // "spSkinPanel5" + 120; left = main window left + main panel left + widths of the main
    // window's left bar "spSkinPanel1" and the page's left panel "sknpnlL" + leftExtra. A control
    // that is missing counts 0; without a main window the dialog stays centred.
    void PlaceBesideCodeList(int leftExtra);

    // Shows the dialog modally (through UiServices); true after "确定".
    bool Run();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::optional<QPoint> FPlace;
};

class TfmJcBonusSet : public TfmJcMultiSet {
    Q_OBJECT
public:
    explicit TfmJcBonusSet(QWidget* owner = nullptr);
};

// The left offsets of the two dialogs beside the code list.
constexpr int MultiSetLeftExtra = 45;
constexpr int BonusSetLeftExtra = 90;
