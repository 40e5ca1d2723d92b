#pragma once
// The remark input shown after a test plan was stored: a memo of at most 255 characters that
// holds the grey placeholder "请输入备注内容..." until the user starts writing. After OK the
// caller trims the memo's text and sends it unless it is still the placeholder.

#include "ui/kit/frmBase.h"

#include <QPlainTextEdit>

// A plain multi-line edit that refuses text beyond a limit (UTF-16 units), typed, pasted or
// composed, and reports mouse presses and key presses that changed the text.
class TRemarkMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TRemarkMemo(QWidget* parent = nullptr);
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);

signals:
    void mousePressed();
    void keyPressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void TrimInserted(int position, int added);

    int FMaxLength = 0;   // 0: no limit
    bool FTrimming = false;
};

class Tfrmmi : public TfrmBase {
    Q_OBJECT
public:
    explicit Tfrmmi(QWidget* owner = nullptr);

    static QString PlaceholderText();

    QLabel* img1;
    QLabel* Label1;
    TRemarkMemo* memo_mesaje;
    SkinButton* btnsave;

    // The placeholder while it is shown; empty once the user has started writing.
    const QString& Fmemo() const { return FFmemo; }
    // Whether the memo's text is drawn grey (the placeholder) rather than black.
    bool IsPlaceholderColour() const { return FGrey; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void memo_mesajeMouseDown();
    void memo_mesajeKeyDown();
    void SetTextColour(bool grey);

    QString FFmemo;
    bool FGrey = false;
};
