#pragma once
// "组合参数": the combination parameters of a choose-9 plan (prize range aimed at, filter type,
// bets, multiple) and their total bets.
//
// The opener creates it, sets showjson and shows it modally (through UiServices); it is centred on
// the main window. With showjson (a plan's parameter array) it only shows them: the delete column
// is hidden and the window 70 pixels narrower. Without it, it shows the parameter groups the
// choose-9 filter frame keeps ("params" of "TfaR9Filter" in UserSettings) with a red cross per
// row; a click on the cross removes the group from the stored settings and haschanged tells the
// opener so. A parameter element is {"bo": range, "ct": 0 "中奖优先" / 1 "奖金优先", "nu": bets,
// "mu": multiple}. Main thread only.

#include "base/wire/WireJson.h"
#include "ui/kit/frmBase.h"

#include <cstdint>
#include <optional>

class QLabel;
class QTableWidget;

class Tfmr9combset : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmr9combset(QWidget* owner = nullptr);

    // The parameter array to show (read only); none: the stored groups, with delete marks.
    std::optional<Json> showjson;
    bool haschanged = false;

    QTableWidget* grdparams;
    QLabel* lbltotal;

    static constexpr int ColDelete = 4;
    int64_t TotalBets() const { return zhushu; }

    void ShowParams();
    // A click on the delete column of data row r (1-based).
    void DeleteRow(int r);

protected:
    void showEvent(QShowEvent* e) override;

private:
    Json& Params();   // the array rows stand for
    void WriteTotal();

    int64_t zhushu = 0;
    Json r9cbatm;   // the array shown when read only
};
