#pragma once
// The replay question: the user picks a history issue from a copy of the page's issue list;
// after "确定" the page takes the chosen index, which acts as a change of issue.

#include "ui/kit/frmBase.h"

class QComboBox;

class TfmRegain : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmRegain(QWidget* owner = nullptr);

    QLabel* msg;
    QLabel* lblissue;
    QComboBox* cbbissue;

    // Fills the issue box with a copy of the page's issues and selects index (clamped).
    void SetIssues(const QStringList& issues, int index);
    int ItemIndex() const;
    // Replaces the text above the issue box (the batch page explains that it has no replay).
    void SetMessage(const QString& text);
};
