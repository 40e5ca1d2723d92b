#pragma once
// The feedback form: the user's suggestion goes to the service (request "8").

#include "api/Feedback.h"
#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

#include <functional>

class QPlainTextEdit;
class QThread;

class Tfmsuggest : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfmsuggest(QWidget* owner = nullptr);
    ~Tfmsuggest() override;

    // Shows the form modally and frees it; forum runs for "进入论坛" (the main window's forum
    // command). mrOk once a suggestion was sent.
    static int Execute(QWidget* owner, std::function<void()> forum);

    QPlainTextEdit* Memo1;
    SkinButton* spsknbtn1;   // 进入论坛

    // Runs for "进入论坛".
    std::function<void()> OnForum;

    // "提交": refuses an empty memo, else sends it without waiting; the button stays disabled
    // until the answer has arrived.
    void btnokClick();
    // "清除"
    void btncancelClick();
    void spsknbtn1Click();

    // The request under way (tests wait on it); null when none.
    QThread* SendJob() const { return FJob; }
    bool Sending() const { return FSending; }

private:
    void OnSuggestDone(const TFeedbackResult& result);
    QPointer<QThread> FJob;
    bool FSending = false;
};
