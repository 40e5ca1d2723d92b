#pragma once
// The program's message boxes: one box per message, sized to its text, shown modally through
// UiServices and freed. Line 1 is msg, line 2 msg1 (red), line 3 msg2.
//
// Width rule: a box is as wide as its widest text (TextPixelWidth) plus 120 pixels, at least 350;
// one button sits at width / 2 - 30, two buttons at width / 2 - 100 and width / 2 + 30.

#include "ui/kit/frmBase.h"

class QLabel;

class TfrmMessageBox : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmMessageBox(QWidget* owner = nullptr);

    QLabel* img1;   // success
    QLabel* img2;   // error
    QLabel* img3;   // question
    QLabel* img4;   // information
    QLabel* msg;
    QLabel* msg1;
    QLabel* msg2;

    // Shows exactly one of the four pictures.
    void ShowIcon(BoxIcon icon);
};

// The success box with a clickable award-task text; AwardTask tells whether it was clicked.
class TfrmMessageBoxok : public TfrmBase {
    Q_OBJECT
public:
    explicit TfrmMessageBoxok(QWidget* owner = nullptr);

    QLabel* img1;
    QLabel* msg;
    SkinLinkLabel* msg1;

    bool AwardTask() const { return FAwardTask; }

private:
    void msg1Click();
    bool FAwardTask = false;
};

// 8 pixels for each character below code 129, 12 for every other (UTF-16 units).
int TextPixelWidth(const QString& text);

// For boxes built on the same rules elsewhere (the HTML boxes, the batch hint):
// one of the box pictures at its place (24, 35), 65 x 61;
QLabel* NewBoxPicture(BoxIcon icon, QWidget* parent, const char* name);
// the width rule for a text width in pixels: width textWidth + 120, at least 350; one button at
// width / 2 - 30, two at width / 2 - 100 and width / 2 + 30 (ErrorFilter: width / 2 - 75);
enum class BoxButtons { One, Two, ErrorFilter };
void SizeBoxToText(TfrmBase* box, int textWidth, BoxButtons buttons);
// shows the box modally through UiServices, frees it and returns its result.
int RunMessageBox(TfrmBase* box);

void ShowErrorBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
void ShowSuccessBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
void ShowInfoBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
// mrOk for consent ("确定"), mrCancel otherwise.
int ShowConfirmBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
// mrYes for "是", mrNo for "否", mrCancel when closed without a button.
int ShowYesNoBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
// mrYes for "确定", mrNo for "返回重选", mrCancel when closed without a button.
int ShowOkBackBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
// mrYes exactly when "自定义过滤" was pressed; mrOk for "确定", mrCancel when closed.
int ShowErrorFilterBox(QWidget* owner, const QString& text1, const QString& text2 = QString());
// Up to three lines of the text, all in normal colour.
void ShowInfoLines(QWidget* owner, const QString& text);
// mrOk for "导入号码", mrCancel otherwise.
int ShowImportFormatHelp(QWidget* owner);
// True when the award-task text was clicked.
bool ShowAwardOkBox(QWidget* owner, const QString& text);
