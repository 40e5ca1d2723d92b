#pragma once
// "号码分布" of a choose-9 plan: per match the result, the average odds of the three outcomes
// (the one that happened red and bold) and the distribution of the plan's picks over all its
// codes and over its codes with nine right (or, when it has none, with exactly eight), with a
// summary of how often the outcome with the lowest, middle and highest average odds happened.
//
// Shown like Tfmprojinfor9: the opener creates it with itself as owner, sets mid (the issue),
// hash and clot (20) and shows it; on top, not blocking, freed when closed or with its owner;
// LoadAnalysis runs once, on the first show, and emits analysed(). While ShowMap is on the first
// distribution is drawn as bars (TDisBarDelegate); "图形显示" flips it. Main thread only.

#include "lottery/uCodeDis.h"
#include "ui/kit/frmBase.h"

#include <array>
#include <cstdint>
#include <vector>

class QLabel;
class QTableWidget;
class TDisBarDelegate;

class TfmGGDistribution : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmGGDistribution(QWidget* owner = nullptr);

    QString mid;        // the issue number
    QString hash;       // the plan's code-file hash, without suffix
    uint8_t clot = 20;  // the lottery kind: only choose 9 is loaded

    QTableWidget* AdvStringGrid1;
    TDisBarDelegate* FDelegate;
    SkinButton* btnShowMap;   // "图形显示"
    QLabel* lblodds;          // the odds-hit summary
    QLabel* lblnote;

    // The first grid columns of the odds, the plan's distribution and the second distribution.
    static constexpr int ColOdds = 3, ColAll = 6, ColSecond = 9;

    bool ShowMap() const { return FShowMap; }
    void SetShowMap(bool value);
    bool Analysed() const { return FAnalysed; }
    // The odds hits: first, second and last odds.
    const std::array<int, 3>& OddsHits() const { return FHits; }

    TCodeDis CodeDis{}, PassCodeDis{}, Error1CodeDis{};

    void LoadAnalysis();
    void ClearDistribution();
    // Fills one group's cells (columns 6-8 the first, 9-11 the second) for the positions below
    // count; shares of total codes, or of each position's picks when total is 0.
    void ShowDistribution(TCodeDis& dis, int total, int count, int group);

signals:
    void analysed();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::vector<int> kj;
    std::array<int, 3> FHits{};
    bool FShowMap = true;
    bool FLoadStarted = false;
    bool FAnalysed = false;
};
