#include "ui/pages/uIssueRefresh.h"

#include "ui/pages/fraLottery.h"

#include <QMutexLocker>
#include <QVariant>
#include <algorithm>

namespace {
const char* const kSerialProp = "vxIssueRefreshSerial";
const char* const kPendingProp = "vxIssueRefreshPending";
const char* const kEndedProp = "vxIssueRefreshEnded";

int intProp(const QObject* o, const char* name)
{
    return o ? o->property(name).toInt() : 0;
}
}

TIssueRefresh::TIssueRefresh(QObject* page, TLoad load, TApply apply)
    : FPage(page), FLoad(std::move(load)), FApply(std::move(apply))
{
}

TIssueRefresh::~TIssueRefresh() = default;

int TIssueRefresh::LatestSerial(const QObject* page)
{
    return intProp(page, kSerialProp);
}

int TIssueRefresh::Pending(const QObject* page)
{
    return intProp(page, kPendingProp);
}

QThread* TIssueRefresh::Start()
{
    if (QObject* page = FPage.data()) {
        FSerial = LatestSerial(page) + 1;
        page->setProperty(kSerialProp, FSerial);
        page->setProperty(kPendingProp, Pending(page) + 1);
        QPointer<QWidget> panel = ControlPanel;
        // Runs on the main thread once the thread has ended, and only while the page exists;
        // the job may have deleted itself by then, so nothing of it is read here.
        connect(this, &QThread::finished, page, [page, panel] {
            const int pending = std::max(0, Pending(page) - 1);
            page->setProperty(kPendingProp, pending);
            if (pending > 0)
                return;   // a later reload is still running; it restores the page when it ends
            if (panel)
                panel->setEnabled(true);
            if (intProp(page, kEndedProp) != LatestSerial(page))
                SetScreenCursorBusy(false);   // the latest reload never reached its end event
        });
        if (panel)
            panel->setEnabled(false);
    }
    Run();
    return this;
}

void TIssueRefresh::Execute()
{
    QString error;
    bool ok = false;
    {
        std::unique_ptr<QMutexLocker<QMutex>> lock;
        if (UnitLock)
            lock = std::make_unique<QMutexLocker<QMutex>>(UnitLock);
        TInetSameWatch watch;
        ok = FLoad ? FLoad(&error) : false;
        FSame = watch.AllSame();
    }
    HandBack([this, ok, &error] {
        QPointer<QObject> page = FPage;
        if (!page)
            return;   // the page is gone: touch nothing
        if (LatestSerial(page) != FSerial)
            return;   // a later reload of the page has started: this result is stale
        if (!ok) {
            if (OnError)
                OnError(error);
            return;
        }
        if (FApply && !(LeaveWhenSame && FSame))
            FApply();
        if (page)
            page->setProperty(kEndedProp, FSerial);
        if (page && OnEnd.alive())
            OnEnd(this);
    });
}
