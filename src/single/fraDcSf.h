#pragma once
// The single-match win/lose parlay play page (kind LotKind::DcSf) on the single-match skeleton
// (TfaDcPage): 4 to 12 matches picked "3" (home win) or "0" (home loss), a whole match "30".
// What it changes of the skeleton: its profile (no score tab, handicap or priority range, no
// prize modes; "ltid" 2 and "ct" 1 in its requests), its rows (one TDcSfMatchStapGrd per sale
// day), the football-only view ("只显示足球": other sports get no row and count nowhere while it
// is ticked, else their rows show disabled), the "已截止" rule on the last football match, the
// replay check on win/lose results and the machine pick that may prefer matches of high
// priority. The match list's address is set once, at creation.
//
// Main thread only.

#include "single/fraDcPage.h"
#include "lottery/uDcList.h"

class TfaDcSf : public TfaDcPage {
    Q_OBJECT
public:
    explicit TfaDcSf(QWidget* AOwner = nullptr);

    // What this page is.
    static TDcPageProfile DcSfProfile();

    void RefreshIssue() override;

    // "只显示足球": ticked at creation, not stored; its click refreshes the issue.
    SkinCheckBox* spAllmatchs;

    // The items of the shown rows whose whole-match box is enabled (not owned).
    std::shared_ptr<TDcSfItems> GetEnableDcSfMatchItems() override;

    // ---- the football-only view ----
    static bool IsFootball(const TDcItem& item);
    TEventDocRule PageEventRule() const override;
    bool ItemGetsNoRow(const TDcItem& item) const override;
    // Ticked when the last football match of the list (in list order) has passed its "dt_mk"
    // (unreadable: time 0), or when the list has none.
    bool ListHasEnded() const override;
    // A history issue ticks "只显示足球" first, then replays it as the skeleton does.
    void cbbissueChange() override;

    // ---- machine pick ----
    // The day and count of the win/lose dialog; with "prefer high priority" and six or more
    // matches of the day, the matches of priority above 0 by priority first, topped up at random.
    bool MachineSelect() override;
    // Ticks the pickable rows of the given match numbers in their order, at most count of them.
    // Returns the number ticked.
    int SelectListedRows(const QList<int>& numbers, int count);
    // Orders (number, priority) pairs highest priority first by pairwise exchange (equal
    // priorities never swap; not a stable order).
    static void OrderByPriority(QList<QPair<int, int>>& candidates);

    // ---- the code list ----
    QString ReplayHitLines() override;
    // The win/lose distribution window (outcomes "3" and "0").
    TfmDistribution* NewDistributionWindow() override;

    // The page's match list (its lock: PageUnitLock<TfaDcSf>()).
    TDcSfList FList;

protected:
    TMatchStapGrd* MakeGroupPanel(QWidget* parent) override;
    void AddRow(TMatchStapGrd* panel, TDcItemPtr item, int xid) override;

private:
    // The rows of a sale day that can take a pick.
    QList<TDcRowView> PickableRows(const QString& day) const;
    // Ticks the rows' whole-match boxes (the selection is recomputed by the caller).
    void TickRows(const QList<TDcRowView>& rows);
};
