#pragma once
// The single-match correct-score play page (kind LotKind::DcBf) on the single-match skeleton
// (TfaDcPage): 2 to 12 matches with any of their 25 scores, played "2串1" or "3串1". What it
// changes of the skeleton: its profile (no bankers, batch, follow-up filters, distribution,
// syndicate, clipboard, entry of matches, grid filters, guide or settings of its own), its rows
// (one TScoreMatchStapGrd per sale day, whose score rows unfold to their score boards), the
// score selection text, the replay check on score results and the score machine pick. The match
// list's address is set once, at creation.
//
// Main thread only.

#include "single/fraDcPage.h"
#include "lottery/uDcList.h"

class TScoreDetailRowGrd;
class TScoreMatchStapGrd;

class TfaDcBf : public TfaDcPage {
    Q_OBJECT
public:
    explicit TfaDcBf(QWidget* AOwner = nullptr);

    // What this page is.
    static TDcPageProfile DcBfProfile();

    void RefreshIssue() override;

    // ---- the grid ----
    // The skeleton's build (no handicap or priority filter, SP always shown), then the first row
    // of the first group unfolded; the rows come without picks.
    void LoadMatchRows(bool IsEnd, int HandicapFilter, double MaxPriority, double MinPriority, bool ShowSp) override;
    QList<TScoreMatchStapGrd*> ScorePanels() const;
    // Every score row in grid order.
    QList<TScoreDetailRowGrd*> ScoreRows() const;
    QList<TDcRowView> RowViews() const override;
    // Picks are taken only from the boxes: empty picks untick the row, others change nothing.
    void SetRowPicks(const TDcRowView& view, const QString& picks, bool banker) override;

    // ---- selection ----
    // "k=10/21/3A" items of the selected matches in grid order (k from 0) joined by ",".
    QString GetSelectionText() const override;
    // The score machine pick: the day and count of TfmMachineMatchDcbf, rows of that day's
    // group drawn at random (past its started leading rows) and all their offered scores ticked.
    bool MachineSelect() override;

    // ---- the code list ----
    QString ReplayHitLines() override;

    // The page's match list (its lock: PageUnitLock<TfaDcBf>()).
    TDcList FList;

protected:
    TMatchStapGrd* MakeGroupPanel(QWidget* parent) override;

private:
    // A row of group gid folded or unfolded by xht pixels: the groups below, the blank panel and
    // the scrolled area follow.
    void RowFolded(int gid, int xht);
};
