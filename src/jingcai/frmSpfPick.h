#pragma once
// The odds-range pick ("赔率筛选") of the jingcai page: ranges for the lowest, middle and highest
// odds and SP of a match. The twelve values are kept in the user's settings under
// "TfmEventsInput" / "eventinput"; the match grid tests its matches with OddsRangePass
// (lottery/uJcGridRule).

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"
#include "lottery/uJcGridRule.h"

#include <array>

class QGroupBox;
class QLineEdit;

class TfmSpfPick : public TfrmBase {
    Q_OBJECT
public:
    static constexpr const char* SettingsKey = "TfmEventsInput";

    explicit TfmSpfPick(QWidget* owner = nullptr);

    QGroupBox* gbpl;   // "赔率范围"
    QGroupBox* gbsp;   // "SP范围"
    QLineEdit* edpl1;
    QLineEdit* edpl11;
    QLineEdit* edpl2;
    QLineEdit* edpl21;
    QLineEdit* edpl3;
    QLineEdit* edpl31;
    QLineEdit* edsp1;
    QLineEdit* edsp11;
    QLineEdit* edsp2;
    QLineEdit* edsp21;
    QLineEdit* edsp3;
    QLineEdit* edsp31;

    Json Config;

    // The stored settings object (created empty in the settings when missing).
    void InitConfig();
    // Shows the stored values; edits keep their text when nothing is stored.
    void SetConfig();
    // Stores the edits (text that is no number as 0) and puts Config into the settings.
    void GetConfig();

    // The twelve edits as numbers (0 when a text is no number).
    TSpfRange Range() const;
    std::array<QLineEdit*, 12> Edits() const;
    static const std::array<const char*, 12>& Keys();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
};
