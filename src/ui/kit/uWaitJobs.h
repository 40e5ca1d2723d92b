#pragma once
// The hourglass of a window's requests: Run starts a request job and shows the hourglass over
// the whole program until every job run through it has ended; the window keeps accepting input
// meanwhile. Destroyed (with its window) while jobs still run, it puts the cursor back. Main
// thread only.

#include <QObject>

class TReqThread;

class TWaitJobs : public QObject {
    Q_OBJECT
public:
    explicit TWaitJobs(QObject* owner) : QObject(owner) {}
    ~TWaitJobs() override;

    void Run(TReqThread* job);
    int Pending() const { return m_pending; }

private:
    int m_pending = 0;
};
