#pragma once
// What every code of a saved plan wins (the plan windows' calculator), on top of TJcSaveCode's
// list: the SPs of the plan's matches, their settled SPs and results, and per code its prize,
// its estimated prize with the factors as text, and the totals of the codes won for certain and
// of those that can still win. GUI-free.
//
// Positions count from 0 here (the first match is position 0). A pick digit is also its slot in
// the SP tables: 3, 1, 0 plain, 7, 5, 4 handicap (slots 2 and 6 stay 0).
//
// SP list (SP, LLSP, GV): a comma list (SplitCodeList) with one item per match; an item is "/"
// separated (blanks separate too), three numbers (win, draw, lose) or six (then the handicap
// win, draw, lose); GV always takes the first three. A text that is no number counts 0. An item
// of fewer than three parts, or of four or five, stops the reading: the setter returns false,
// the table keeps one entry per item and the items from the refused one on stay 0.
//
// Results (kj plain, rqkj handicap) per position: 3, 1 or 0; -1 open; 2 void (right for every
// pick). A position without an entry counts as open.
//
// Prize of a code (CalcuteBonus), its multiple m: product over its picks of
//   open        the pick's SP (1.0 without an SP entry), and the code is not certain
//   void        1.0
//   right       plain: the settled SP (KjSP; without an entry the SP, else 1.0); handicap: the SP
//   wrong       the code is worth 0 and counts nowhere
// then 2 × product × m; a certain code adds to RightCount/RightBonus, any other to
// MayCount/MayBonus. A code of only "#" is worth 2 × m, certain. A pick 8 or 9 has no slot: the
// code is worth 0 and counts nowhere.
// Estimate (CalcuteYGBonus): 2 × the product of the picks' SPs (void 1.0) × m, and the factors
// as text "sp*sp*sp" (shortest form, up to 15 significant digits).

#include "lottery/uJcSaveCode.h"

#include <array>

class TJcCalcBonus : public TJcSaveCode {
public:
    using TSlots = std::array<double, 8>;

    bool SetSP(const QString& text);
    bool SetLLSP(const QString& text);
    bool SetGV(const QString& text);
    const QString& SP() const { return FSP; }
    const QString& LLSP() const { return FLLSP; }
    const QString& GV() const { return FGV; }
    // Settled SPs: one number per comma item (0 when it is none).
    void SetKjSP(const QString& text);
    const QString& KjSP() const { return FKjSP; }
    // Plain results, one per character: the digit, or -1 for any other character.
    void SetSG(const QString& text);
    const QString& SG() const { return FSG; }
    void SetResult(const std::vector<int>& values) { kj = values; }
    void SetRqResult(const std::vector<int>& values) { rqkj = values; }

    void CalcuteBonus();
    void CalcuteYGBonus();
    // The three ratios of each code (settled, LLSP and current SPs, × GV, × 0.65) and their
    // averages over the codes whose first ratio is above 0 (0 without one).
    void Calcute2Zbls();

    int RightCount() const { return FRightCount; }
    int MayCount() const { return FMayCount; }
    double RightBonus() const { return FRightBonus; }
    double MayBonus() const { return FMayBonus; }

    std::vector<TSlots> msp, mgv, mllsp;
    std::vector<double> mkjsp;
    std::vector<int> kj, rqkj;
    std::vector<double> YGBonus, Bonus, SjZbl, LlZbl, ZdZbl;
    QStringList YGDisBonus;
    double SjZbl_avg = 0, LlZbl_avg = 0, ZdZbl_avg = 0;

    double CalcCodeBonus(const QString& code, int32_t multiple);
    std::array<double, 3> CalcCode2Zbls(const QString& code) const;

private:
    static bool ReadSpList(const QString& text, bool threeOnly, std::vector<TSlots>& out);
    // The estimate's factor of pick d (0..9) at position i.
    double YGFactor(size_t i, int d) const;

    QString FSP, FGV, FLLSP, FKjSP, FSG;
    int FRightCount = 0, FMayCount = 0;
    double FRightBonus = 0, FMayBonus = 0;
};
