#include "ui/codes/frmmi.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>

// ---- memo ----------------------------------------------------------------------------------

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

void TRemarkMemo::mousePressEvent(QMouseEvent* e)
{
    emit mousePressed();
    QPlainTextEdit::mousePressEvent(e);
}

// Only keys that change the text count (not a lone Shift that switches the input method).
void TRemarkMemo::keyPressEvent(QKeyEvent* e)
{
    const int revision = document()->revision();
    QPlainTextEdit::keyPressEvent(e);
    if (document()->revision() != revision)
        emit keyPressed();
}

// Text composed with an input method arrives here instead of as key presses.
void TRemarkMemo::inputMethodEvent(QInputMethodEvent* e)
{
    const int revision = document()->revision();
    QPlainTextEdit::inputMethodEvent(e);
    if (document()->revision() != revision)
        emit keyPressed();
}

// ---- dialog --------------------------------------------------------------------------------

QString Tfrmmi::PlaceholderText() { return QStringLiteral("请输入备注内容..."); }

Tfrmmi::Tfrmmi(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmmi"));
    setClientSize(363, 260);
    // The window is left with "确定" or by closing it.
    btnok->hide();
    btncancel->hide();
    captionBar()->setCloseVisible(true);
    QWidget* client = clientArea();

    img1 = new QLabel(client);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(16, 12, 36, 36);
    img1->setPixmap(DrawBoxIcon(BoxIcon::Success, img1->size()));

    Label1 = new QLabel(QStringLiteral("方案保存成功，可在投注记录里面查看中奖情况！"), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    SetSkin(Label1, QStringLiteral("label"));
    Label1->setWordWrap(true);
    Label1->setGeometry(58, 12, 290, 36);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    memo_mesaje = new TRemarkMemo(client);
    memo_mesaje->setObjectName(QStringLiteral("memo_mesaje"));
    memo_mesaje->SetMaxLength(255);
    memo_mesaje->setToolTip(QStringLiteral("最多输入255个字"));
    memo_mesaje->setGeometry(16, 58, 331, 152);
    connect(memo_mesaje, &TRemarkMemo::mousePressed, this, [this] { memo_mesajeMouseDown(); });
    connect(memo_mesaje, &TRemarkMemo::keyPressed, this, [this] { memo_mesajeKeyDown(); });

    btnsave = new SkinButton(QStringLiteral("确定"), client);
    btnsave->setObjectName(QStringLiteral("btnsave"));
    SetSkin(btnsave, QStringLiteral("buttonok"));
    btnsave->setModalResult(mrOk);
    btnsave->setGeometry(144, 222, 75, 25);
    btnsave->setDefault(false);
    btnsave->setAutoDefault(false);
}

void Tfrmmi::showEvent(QShowEvent* e)
{
    FFmemo = PlaceholderText();
    memo_mesaje->setPlainText(FFmemo);
    memo_mesaje->selectAll();
    SetTextColour(true);
    memo_mesaje->setFocus();
    TfrmBase::showEvent(e);
}

void Tfrmmi::memo_mesajeMouseDown()
{
    if (!FFmemo.isEmpty()) {
        memo_mesaje->clear();
        FFmemo.clear();
    }
    SetTextColour(false);
}

// Typing first replaces the selected placeholder; from then on the memo holds the user's text,
// so a later mouse press must not wipe it.
void Tfrmmi::memo_mesajeKeyDown()
{
    FFmemo.clear();
    SetTextColour(false);
}

void Tfrmmi::SetTextColour(bool grey)
{
    if (FGrey == grey && !memo_mesaje->styleSheet().isEmpty())
        return;
    FGrey = grey;
    memo_mesaje->setStyleSheet(grey ? QStringLiteral("QPlainTextEdit { color: #9a9a9a; }")
                                    : QStringLiteral("QPlainTextEdit { color: #000000; }"));
}
