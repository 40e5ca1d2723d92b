#pragma once
// The award tasks: binding a mobile number and an e-mail address earns the beginner's reward.
// The state comes from the service ("gettask") when the window is created.

#include "api/Tasks.h"
#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class QLabel;

class TfmAwardsTask : public TfrmBase {
    Q_OBJECT
public:
    // Asks the service for the tasks and waits for the answer with the message loop running.
    explicit TfmAwardsTask(QWidget* owner = nullptr);

    // Shows the window modally and frees it; mrOk when a bind button was pressed (the main
    // window then opens the account centre).
    static int Execute(QWidget* owner);

    QLabel* splbl2;                  // the reward, "1000" or "0"
    SkinButton* spsknbtnmobile;
    SkinButton* spsknbtnemail;
    QLabel* imgmobile;               // done pictures, in the buttons' places
    QLabel* imgemail;

    // Takes a "gettask" answer over (the window's end event).
    void ShowTasks(const TTaskResult& result);

    // The done picture, drawn for this program.
    static QPixmap DrawDonePicture(const QSize& size);

private:
    void FormCreate();
    void OnTaskDone(const TTaskResult& result);
};
