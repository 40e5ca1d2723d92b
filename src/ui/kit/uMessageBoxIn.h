#pragma once
// The batch-filtering hint (TfrmMessageBoxin), shown by the batch page when its matches formed
// only one group: "确定" (mrOk) goes on with the one group, "取消" (mrCancel) stops. Its link
// "为何使用批量过滤？" shows the explanation TfmWhyBatch on top; the hint stays modal meanwhile
// (it turns transparent instead of hiding, since hiding a dialog ends its modal loop) and shows
// again afterwards, so "确定" still goes on. Main thread.

#include "ui/kit/frmBase.h"

class QLabel;

class TfrmMessageBoxin : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmMessageBoxin(QWidget* owner = nullptr);

    QLabel* img1;
    QLabel* msg;
    SkinLinkLabel* lblwhy;

    // True once the explanation was opened.
    bool FAwardTask = false;

    // The link's click.
    void lblwhyClick();

private:
    void SetHidden(bool hidden);
};

// "   为何使用批量过滤？": eight lines of explanation and "确定".
class TfmWhyBatch : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmWhyBatch(QWidget* owner = nullptr);
    static const QStringList& Lines();
};
