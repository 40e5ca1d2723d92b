#pragma once
// The message box with HTML texts (TfmMsgboxHtml): two lines the caller composes as HTML (bold,
// colours), shown with an information box's pictures, button places and width rule
// (ui/kit/frmMessageBox), the width taken from the rendered lines. Texts from outside must be
// escaped by the caller. Main thread.

#include "ui/kit/frmBase.h"

class QLabel;

class TfmMsgboxHtml : public TfrmBase {
    Q_OBJECT
public:
    explicit TfmMsgboxHtml(QWidget* owner = nullptr);

    QLabel* img1;   // information, shown at creation
    QLabel* img2;   // error
    QLabel* img3;   // question
    QLabel* img4;   // success
    QLabel* msg;    // first line, HTML
    QLabel* msg1;   // second line, HTML
    QLabel* msg2;   // stays empty

    // Sets both lines; with a second line they move up to the tops 47 and 67.
    void SetTexts(const QString& html1, const QString& html2);
    // The wider of the two rendered lines, in pixels.
    int TextWidth() const;
};

// An information box with "确定"; returns when it is closed.
void ShowHtmlInfoBox(QWidget* owner, const QString& html1, const QString& html2 = QString());
// A question box with "是" (mrYes, 6) and "否" (mrNo, 7); returns the answer (mrCancel when closed
// without a button).
int ShowHtmlYesNoBox(QWidget* owner, const QString& html1, const QString& html2 = QString());
