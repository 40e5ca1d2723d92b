#pragma once
// The match list a play page shows while its own rows and frames are not yet built: the issue
// box and one line per match of the loaded issue (number, league, teams, kick-off), plus a line
// that sums the issue up. The pages the main window creates put it on their left part.

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;
class TDcItems;

class TPageMatchView : public QWidget {
    Q_OBJECT
public:
    explicit TPageMatchView(QWidget* parent);

    QComboBox* cbbissue;
    QLabel* lblsummary;
    QTableWidget* grdmatch;

    // The issue list, with current selected (the first entry when it is not in the list).
    // Emits nothing.
    void ShowIssues(const QStringList& issues, const QString& current);
    // One line per match; the summary names the issue and the count.
    void ShowMatches(const QString& lotteryName, const QString& issue, const TDcItems& items);
    // The reason a load failed, in place of the summary.
    void ShowLoadError(const QString& error);
    // Clears the picked lines.
    void ClearPicks();

signals:
    // The user chose another issue in the box.
    void issueChosen();
};

// ---- loading a page's issue into the view ----------------------------------------------------
#include "ui/pages/fraLottery.h"

#include <QComboBox>
#include <functional>

// Puts a view on the page's left part, below its top bar; choosing an issue in it reloads the
// page (RefreshIssue).
TPageMatchView* AddPageMatchView(TfaLottery* page);

// RefreshIssue of a page that shows its list in a TPageMatchView: the issue of the view's box
// (or the service's current one) is loaded on the page's loader thread; the issue list and the
// matches are shown when it arrives, the reason when it fails.
template <typename TList>
void RefreshPageIssue(TfaLottery* page, TList& list, QMutex* unitLock, TPageMatchView* view,
                      const QString& lotteryName, std::function<void(TList&)> prepare, QWidget* controlPanel)
{
    QPointer<TPageMatchView> v(view);
    TList* target = &list;
    page->StartIssueLoad<TList>(
        list, unitLock, TfaLottery::IssueToLoad(view->cbbissue), prepare,
        [v, target, lotteryName] {
            if (!v)
                return;
            v->ShowIssues(target->Issues(), target->Issue());
            if constexpr (requires { target->AllItems(); })
                v->ShowMatches(lotteryName, target->Issue(), target->AllItems());
            else
                v->ShowMatches(lotteryName, target->Issue(), target->AllItems);
        },
        controlPanel,
        [v](const QString& error) {
            if (v)
                v->ShowLoadError(error);
        });
}
