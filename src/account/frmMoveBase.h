#pragma once
// The VIP hover window of the account centre: one or two lines of HTML (the benefits of the
// level now and of the next), shown beside the pointer while it is over a benefit button, on top
// of the other windows and never taking the focus. Created hidden by the account centre, which
// composes the lines (TfmAccount::VipBenefitLines). Main thread.

#include <QStringList>
#include <QWidget>

class QLabel;

class TfmMoveBase : public QWidget {
    Q_OBJECT
public:
    static constexpr int Width = 240;

    explicit TfmMoveBase(QWidget* owner = nullptr);

    QLabel* lbl1;   // the first line, at the top 16 (one line) or the upper line (two)
    QLabel* lbl2;   // the lower line, at the top 41; hidden with one line

    // One line: 50 high; two: 73 high.
    void SetLines(const QStringList& html);
};

// The windows that follow the pointer (this one and the balance window): put 74 pixels to the
// left of the pointer and 16 below it, shown without taking the focus, raised on top.
void ShowBesidePointer(QWidget* window, const QPoint& pointer);
// Makes a window a hover window: no frame, on top, never activated.
void MakeHoverWindow(QWidget* window);
