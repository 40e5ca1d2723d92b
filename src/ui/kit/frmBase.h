#pragma once
// The base of every dialog: a borderless skinned dialog titled "系统提示" with the buttons
// "确定" (mrOk) and "取消" (mrCancel). A dialog closed without a button ends with mrCancel.
//
// The caption bar shows no close box, except on a dialog that shows neither of the two buttons
// (it has no button of the base that ends it, so it ends through its caption bar) and on a
// dialog that turns the box on itself (captionBar()->setCloseVisible(true): a prompt whose only
// button confirms, a window whose own buttons do not end it). Every dialog a user opens thus
// ends with the pointer; the close box ends it as Escape does.
//
// The application's message hook also lives here: an event filter over the whole application
// that a window installs while it is open. Closing any dialog derived from TfrmBase removes the
// hook, whichever window installed it.

#include "ui/kit/SkinKit.h"

#include <QPointer>

class TfrmBase : public SkinDialog {
    Q_OBJECT
public:
    explicit TfrmBase(QWidget* owner = nullptr);
    ~TfrmBase() override;

    SkinButton* btnok;
    SkinButton* btncancel;

    // Ends the dialog with mrCancel (the close command, Escape).
    void reject() override;

    static void SetMessageHook(QObject* filter);
    static QObject* MessageHook();
    static void ClearMessageHook();

protected:
    void showEvent(QShowEvent* e) override;
    // Shows the hourglass over the whole program while the dialog waits for the service; the
    // dialog's end restores the cursor in any case.
    void setWaitCursor(bool on);

private:
    void FormClose();
    bool FWaitCursor = false;
};
