/*
 * Pages through the interviews with three reusable rows. Each page change goes through loadinfo,
 * which numbers its request and puts up an hourglass; OnLoadDone accepts the answer to the newest
 * request, updates the navigation bar and has ShowRows refill the rows. Each row keeps the data of
 * its entry, from which DetailClick opens the full text without asking the service again.
 */
#include "account/frmCustomInterview.h"

#include "account/frmCusIntViewDetail.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"
#include "base/net/uReq.h"
#include "account/uCustomInterviewRow.h"
#include "ui/kit/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {

// Hides the row's contents, not the row widget itself, so an unused row keeps its place in the
// window.
void setRowVisible(TCustomInterviewRowGrd* row, bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(row->lblissue), static_cast<QWidget*>(row->lbluser),
                       static_cast<QWidget*>(row->lblbonus), static_cast<QWidget*>(row->lbltitle),
                       static_cast<QWidget*>(row->btndetail)})
        w->setVisible(visible);
}
}

TfmCustomInterview::TfmCustomInterview(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmCustomInterview"));
    setWindowTitle(QStringLiteral(" 专家访谈"));
    setClientSize(709, 512);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    nav = new TPageNav(client, QPoint(12, 7), QStringLiteral("总数:%1　每页：3 页次:%2/%3"), PageSize);
    nav->OnPageChange = [this] { loadinfo(); };

    // Rows sit at y 35, 185 and 335 and stay hidden until an answer fills them. They must exist
    // before loadinfo is called below.
    for (int i = 0; i < 3; ++i) {
        auto* row = new TCustomInterviewRowGrd(client);
        row->setObjectName(QStringLiteral("cirow%1").arg(i + 1));
        row->move(5, 35 + 150 * i);
        setRowVisible(row, false);
        row->OnDetailClick = [this](QObject* sender) { DetailClick(sender); };
        lstrows.push_back(row);
    }
    loadinfo();
}

TfmCustomInterview::~TfmCustomInterview()
{
    // Deleting a child removes it from its parent, so the base destructor does not free the rows a
    // second time.
    for (TCustomInterviewRowGrd* row : lstrows)
        delete row;
    lstrows.clear();
}

void TfmCustomInterview::Execute(QWidget* owner)
{
    QPointer<TfmCustomInterview> dlg = new TfmCustomInterview(owner);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

int TfmCustomInterview::CurPage() const { return nav->CurPage; }

void TfmCustomInterview::loadinfo()
{
    nav->CurPage = std::max(1, nav->CurPage);
    // The lambda holds its own copy of the number. If page 2 goes out as request 2 and page 3 as
    // request 3, a late answer to request 2 no longer matches FRequest and is dropped.
    const int request = ++FRequest;
    auto* job = Interviews::ListPage(this, PageSize, nav->CurPage, [this, request](const TInterviewResult& result) {
        // Only the answer to the latest page request counts.
        if (request == FRequest)
            OnLoadDone(result);
    });
    // The hourglass shows until the answer, also when the window is gone meanwhile.
    auto cursor = std::make_shared<bool>(true);
    // Override cursors stack, so each one set here must be restored exactly once. Either endWait
    // or the thread's end may come first; whichever does flips the shared flag, and the other then
    // does nothing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    connect(job, &QThread::finished, qApp, [cursor] {
        if (std::exchange(*cursor, false))
            QApplication::restoreOverrideCursor();
    });
    // Only a weak reference is kept; the lambda above owns the flag. A newer request replaces it,
    // and the older hourglass is then taken down by its own thread's end.
    FCursor = cursor;
    FJob = job;
    job->Run();
}

void TfmCustomInterview::endWait()
{
    if (auto cursor = FCursor.lock(); cursor && std::exchange(*cursor, false))
        QApplication::restoreOverrideCursor();
}

void TfmCustomInterview::OnLoadDone(const TInterviewResult& result)
{
    // Comes first so that the hourglass does not stay up over the error box. On a failure the rows
    // keep their contents.
    endWait();
    if (!result.ok) {
        ShowErrorBox(this, result.error);
        return;
    }
    // Clamped in 64 bits before narrowing to int: a count of -1 becomes 0 and 5000000000 becomes
    // 2147483647.
    const int64_t pages = std::clamp<int64_t>(result.pages, 0, TPageNav::MaxPages);
    const int64_t count = std::clamp<int64_t>(result.count, 0, std::numeric_limits<int>::max());
    nav->changestate(int(pages), int(count));
    ShowRows(result.entries);
}

void TfmCustomInterview::ShowRows(const std::vector<TInterviewEntry>& list)
{
    size_t n = 0;
    // Entries beyond the rows available are ignored.
    for (const TInterviewEntry& entry : list) {
        if (n >= lstrows.size())
            break;
        TCustomInterviewRowGrd* row = lstrows[n++];
        row->lblissue->setText(entry.issue);
        row->lbluser->setText(entry.username);
        row->lblbonus->setText(QString::asprintf("奖金：%.2f", entry.totalbonus));
        row->lbltitle->setText(BreakTitle(entry.title, 60));
        row->FJsData = entry.data;
        setRowVisible(row, true);
    }
    // Continues from the first unfilled row. With two entries n is 2, so the third row is emptied
    // and hidden and keeps no data from the previous page.
    for (; n < lstrows.size(); ++n) {
        TCustomInterviewRowGrd* row = lstrows[n];
        row->lblissue->clear();
        row->lbluser->clear();
        row->lblbonus->clear();
        row->lbltitle->clear();
        row->FJsData = Json();
        setRowVisible(row, false);
    }
}

void TfmCustomInterview::DetailClick(QObject* Sender)
{
    // The row is found as the button's parent, so the detail button must remain a direct child of
    // it; any other sender is ignored.
    auto* button = qobject_cast<QWidget*>(Sender);
    auto* row = button ? qobject_cast<TCustomInterviewRowGrd*>(button->parentWidget()) : nullptr;
    if (!row)
        return;
    // Read into a local copy before the modal run, so the detail window does not depend on the row
    // afterwards.
    const TInterviewEntry data = Interviews::ReadEntry(row->FJsData);
    QPointer<TfmCusIntViewDetail> dlg = new TfmCusIntViewDetail(this);
    dlg->SetInterview(data.username, data.title, data.value);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
    if (nav->cb1->hasFocus())
        nav->AdvToolButton3->setFocus();
}
