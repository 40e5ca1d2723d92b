#pragma once
// The memo of the remark inputs (after a test plan was stored, and in the bet log): a plain
// multi-line edit that refuses text beyond a limit and can hold a grey placeholder until the user
// starts writing. Main thread only.
//
// The placeholder is shown selected and grey. A mouse press while it is shown clears the memo;
// the first key (or input-method commit) that changes the text replaces the selected placeholder,
// and from then on the memo holds the user's text, so a later mouse press keeps it.

#include <QPlainTextEdit>
#include <QString>

// "请输入备注内容...", the placeholder both remark inputs show.
QString RemarkPlaceholderText();

class TRemarkMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TRemarkMemo(QWidget* parent = nullptr);
    int MaxLength() const { return FMaxLength; }
    // The limit in UTF-16 units, whatever the way text comes in (typed, pasted, composed); 0: none.
    void SetMaxLength(int value);

    // Shows text as the placeholder: grey and all selected.
    void ShowPlaceholder(const QString& text);
    // The placeholder while it is shown; empty once the user has started writing.
    const QString& Placeholder() const { return FPlaceholder; }
    // Whether the memo's text is drawn grey (the placeholder) rather than black.
    bool IsPlaceholderColour() const { return FGrey; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void TrimInserted(int position, int added);
    void UserWrites();
    void SetTextColour(bool grey);

    int FMaxLength = 0;
    bool FTrimming = false;
    QString FPlaceholder;
    bool FGrey = false;
};
