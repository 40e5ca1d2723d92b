#pragma once
// The expert interviews: three to a page, each with a button that opens the full text.

#include "api/Interviews.h"
#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

#include <QPointer>
#include <memory>
#include <vector>

class QThread;
class TCustomInterviewRowGrd;
class TPageNav;

class TfmCustomInterview : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int PageSize = 3;

    // Builds the rows and loads page 1.
    explicit TfmCustomInterview(QWidget* owner = nullptr);
    ~TfmCustomInterview() override;

    // Shows the window modally and frees it (the main window's "专家经验").
    static void Execute(QWidget* owner);

    TPageNav* nav;   // l1, the navigation buttons and cb1
    std::vector<TCustomInterviewRowGrd*> lstrows;

    int CurPage() const;

    // Asks for page CurPage (at least 1); the answer fills the rows.
    void loadinfo();
    // The request under way (tests wait on it); null when none.
    QThread* LoadJob() const { return FJob; }

    // A row's detail button (Sender): the full text in TfmCusIntViewDetail.
    void DetailClick(QObject* Sender);

private:
    void OnLoadDone(const TInterviewResult& result);
    void ShowRows(const std::vector<TInterviewEntry>& list);
    void endWait();
    QPointer<QThread> FJob;
    std::weak_ptr<bool> FCursor;   // set while the hourglass of the latest request shows
    int FRequest = 0;   // number of the latest page request; older answers are dropped
    int FPending = 0;   // requests under way (the hourglass shows meanwhile)
};
