// The bet log's "导出excel": the whole list or batch tab on show asked for once more and handed
// to the export (records/uBetLogExport).
#include "records/frmBetLog.h"
#include "records/uBetLogExport.h"

#include "base/state/uAppVar.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uWaitJobs.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTabBar>

QString TfmBetLog::Cogerfilename() const
{
    return BetLogExportName(cbblt->currentIndex(), cbblt->currentText(), pg1->currentIndex(), CurUser.UserName);
}

void TfmBetLog::btndownexcelClick()
{
    if (!btndownexcel->isEnabled())
        return;
    // The sheet and the name are those of the list on show now, whatever shows when the reply comes.
    TBetLogExportKind kind;
    kind.clot = clot;
    kind.dg = Fdg;
    kind.batch = IsBatchTab();
    const QString name = Cogerfilename();
    const auto take = [this, kind, name](const TApiStatus& status, auto&& fill) {
        TBetLogExportList list;
        static_cast<TApiStatus&>(list) = status;
        list.kind = kind;
        list.defaultName = name;
        fill(list);
        OnDoneExcel(list);
    };

    TReqThread* job = nullptr;
    if (kind.batch) {
        TBatchTaskQuery q = BatchQuery();
        q.page = 1;
        q.noPage = true;
        job = Records::BatchTasks(this, q, [take](const TBatchTaskList& r) {
            take(r, [&](TBetLogExportList& list) { list.tasks = r.tasks; });
        });
    } else {
        TBetLogQuery q = Query();
        q.page = 1;
        q.noPage = true;
        job = Records::BetLog(this, q, [take](const TBetLogResult& r) {
            take(r, [&](TBetLogExportList& list) { list.records = r.records; });
        });
    }
    btndownexcel->setEnabled(false);
    FExportJob = job;
    FWaitJobs->Run(job);
}

void TfmBetLog::OnDoneExcel(const TBetLogExportList& list)
{
    const auto again = qScopeGuard([this] { btndownexcel->setEnabled(true); });
    if (!list.ok) {
        ShowErrorBox(this, list.error);
        return;
    }
    if (list.Count() == 0)
        return;
    ExportBetLogList(this, list);
}
