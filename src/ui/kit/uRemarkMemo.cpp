#include "ui/kit/uRemarkMemo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

QString RemarkPlaceholderText()
{
    return QStringLiteral("请输入备注内容...");
}

TRemarkMemo::TRemarkMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Whatever the way text came in, an insertion that crosses the limit is cut back.
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { TrimInserted(position, added); });
}

void TRemarkMemo::SetMaxLength(int value)
{
    FMaxLength = std::max(0, value);
}

void TRemarkMemo::TrimInserted(int position, int added)
{
    if (FTrimming || FMaxLength <= 0 || added <= 0)
        return;
    // The document counts one more character than the text (its closing paragraph mark).
    const int excess = document()->characterCount() - 1 - FMaxLength;
    if (excess <= 0)
        return;
    int end = position + added;
    int start = std::max(position, end - excess);
    // Never leave half of a surrogate pair behind.
    if (start > position && document()->characterAt(start).isLowSurrogate())
        --start;
    FTrimming = true;
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    FTrimming = false;
}

void TRemarkMemo::ShowPlaceholder(const QString& text)
{
    FPlaceholder = text;
    setPlainText(text);
    selectAll();
    SetTextColour(true);
}

void TRemarkMemo::mousePressEvent(QMouseEvent* e)
{
    if (!FPlaceholder.isEmpty()) {
        clear();
        FPlaceholder.clear();
    }
    SetTextColour(false);
    QPlainTextEdit::mousePressEvent(e);
}

// Only keys that change the text count (not a lone Shift that switches the input method).
void TRemarkMemo::keyPressEvent(QKeyEvent* e)
{
    const int revision = document()->revision();
    QPlainTextEdit::keyPressEvent(e);
    if (document()->revision() != revision)
        UserWrites();
}

// Text composed with an input method arrives here instead of as key presses. A cut while the
// commit is being inserted does not hold, so what crosses the limit is cut once it is in, before
// the cursor.
void TRemarkMemo::inputMethodEvent(QInputMethodEvent* e)
{
    const int revision = document()->revision();
    FTrimming = true;
    QPlainTextEdit::inputMethodEvent(e);
    FTrimming = false;
    const int excess = document()->characterCount() - 1 - FMaxLength;
    if (FMaxLength > 0 && excess > 0) {
        QTextCursor cursor = textCursor();
        const int end = cursor.position();
        int start = std::max(0, end - excess);
        if (start > 0 && document()->characterAt(start).isLowSurrogate())
            --start;
        FTrimming = true;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        FTrimming = false;
    }
    if (document()->revision() != revision)
        UserWrites();
}

// Typing first replaces the selected placeholder; from then on the memo holds the user's text.
void TRemarkMemo::UserWrites()
{
    FPlaceholder.clear();
    SetTextColour(false);
}

void TRemarkMemo::SetTextColour(bool grey)
{
    if (FGrey == grey && !styleSheet().isEmpty())
        return;
    FGrey = grey;
    setStyleSheet(grey ? QStringLiteral("QPlainTextEdit { color: #9a9a9a; }")
                       : QStringLiteral("QPlainTextEdit { color: #000000; }"));
}
