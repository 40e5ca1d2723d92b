/*
 * Counts running jobs so that one override cursor covers them together.
 */
#include "ui/kit/uWaitJobs.h"

#include "base/net/uReq.h"

#include <QApplication>

TWaitJobs::~TWaitJobs()
{
    if (m_pending > 0)
        QApplication::restoreOverrideCursor();
}

void TWaitJobs::Run(TReqThread* job)
{
    if (m_pending++ == 0)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    // Connected before the job starts, so even a very short one is counted down.
    connect(job, &QThread::finished, this, [this] {
        if (--m_pending == 0)
            QApplication::restoreOverrideCursor();
    });
    job->Run();
}
