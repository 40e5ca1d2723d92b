#pragma once
// The full text of one expert interview.

#include "ui/kit/frmBase.h"

class QLabel;
class QPlainTextEdit;

class TfmCusIntViewDetail : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmCusIntViewDetail(QWidget* owner = nullptr);

    QLabel* splblusername;       // "<name>简介"
    QLabel* spskntxtlbltitle;    // the title, broken into lines of 90 units
    QPlainTextEdit* mmo1;        // the interview, read-only

    // Fills the window from an interview's user name, title and text.
    void SetInterview(const QString& username, const QString& title, const QString& value);
};
