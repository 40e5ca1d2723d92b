#pragma once
// "请等待...": a small modal window in which a piece of work runs with the message loop going,
// while the window keeps the user's input away from the other windows. The caller creates it,
// sets OnDoWork and Param, calls ShowModal, reads Return and frees it. The work starts 30 ms
// after the window shows; when it returns the window closes itself. While the work waits with
// the message loop running, the label gains a dot every 300 ms, up to three.

#include "ui/kit/SkinKit.h"

#include <any>
#include <functional>

class QLabel;
class QTimer;

// The work: Param as the caller set it; Return receives the result.
using TWaitingWorkEvent = std::function<void(const std::any& Param, int& Return)>;

class TFormModalWaiting : public SkinDialog {
    Q_OBJECT
public:
    explicit TFormModalWaiting(QWidget* owner = nullptr);

    TWaitingWorkEvent OnDoWork;
    std::any Param;
    int Return = 0;

    QLabel* lbl1;
    QTimer* TmrAfterShow;   // 30 ms, once: runs the work
    QTimer* TmrWorkStep;    // 300 ms: the label's dots

    // Shows the window modally until the work has run; the window's result.
    int ShowModal();
    // The user cannot close the window while the work runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void TmrAfterShowTimer();
    void TmrWorkStepTimer();
    bool FWorking = false;
};
