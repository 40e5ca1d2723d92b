/*
 * Shows codes one page at a time in a fixed set of row widgets: ShowCodePage fills the rows the
 * current page covers and clears the others, so rows are reused from page to page. Plain rows are
 * made of labels, while jingcai rows are edits that report typing through signals and show the
 * prize as multiple times bonus. An id of 0, which is what an empty id label reads as, marks an
 * unused row, so the id has to be set before a row can be selected or given a multiple. Text
 * written by the program goes through setProgramText, which keeps the digit validator in step.
 */
#include "ui/rows/uCodeRows.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "lottery/uJcMultiples.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <climits>
#include <cmath>

namespace {

const QString kCodeRowPanel = QStringLiteral("coderowpanel");
const QString kCodeRowSelPanel = QStringLiteral("coderowselpanel");
const QString kEditJcCode = QStringLiteral("editjccode");
const QString kEditJcCodeRq = QStringLiteral("editjccoderq");

// The jingcai code row's multiple and prize edits, and the title's labels and buttons centred
// above them: the multiple edit shows the largest multiple whole.
constexpr int kJcMultiLeft = 293;
constexpr int kJcMultiWidth = 54;
// Comes to 348, one pixel after the multiple edit; 70 more end at 418, inside the row's width of
// 428.
constexpr int kJcBonusLeft = kJcMultiLeft + kJcMultiWidth + 1;
constexpr int kJcBonusWidth = 70;
// The left of a title control of the given width centred above an edit.
constexpr int CentredAbove(int editLeft, int editWidth, int width)
{
    // A 30 pixel button above the multiple edit starts at 293 + (54 - 30) / 2 = 305. A control
    // wider than the edit gives a negative half and hangs over on both sides.
    return editLeft + (editWidth - width) / 2;
}

// The non-digit characters of a text, in order.
QString NonDigits(const QString& s)
{
    // "1,234.50" gives ",." and a text of digits alone gives an empty string.
    QString out;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            out += c;
    return out;
}

// Whether every character of part occurs in whole in the same order.
bool IsSubsequence(const QString& part, const QString& whole)
{
    // Taking the earliest match each time leaves the most text for the rest. Moving past it makes
    // repeats count: ".." is not found in "12.50". An empty part is found in any text.
    qsizetype at = 0;
    for (QChar c : part) {
        at = whole.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// A code cell takes exactly one of the outcome digits a user may write.
class TJcCodeValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Empty text is Invalid too, so a valid digit can be replaced by typing over it but not
        // deleted. Texts set by the program, such as "#", are not held to this.
        return input.size() == 1 && (input[0] == u'0' || input[0] == u'1' || input[0] == u'3') ? Acceptable
                                                                                                  : Invalid;
    }
};

} // namespace

// =============================================================================================
// Shared pieces

namespace CodeRowParts {

bool IsLeftPress(QEvent* e)
{
    return e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
}

bool IsLeftRelease(QEvent* e)
{
    return e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
}

bool IsUserFocusOut(QEvent* e)
{
    if (e->type() != QEvent::FocusOut)
        return false;
    // Switching to another window or opening a popup also takes the focus, but the user has not
    // finished with the edit then; counting it would rewrite a half-typed number.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

QLabel* Label(QWidget* parent, const QString& name, const QString& skin, const QRect& geo, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setProperty("skin", skin);
    // Without this a text that looks like markup would be rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    l->setGeometry(geo);
    return l;
}

void Repolish(QWidget* w, bool children)
{
    // A style sheet rule that depends on a property is not evaluated again when the property
    // changes; the unpolish and polish pair forces it. Children are done one level deep, as the
    // recursive call passes false.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
    if (children)
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            Repolish(c, false);
}

void SetSkinOf(QWidget* w, const QString& skin)
{
    // Saves the restyling when a page change leaves a cell with the same skin.
    if (w->property("skin").toString() == skin)
        return;
    w->setProperty("skin", skin);
    Repolish(w, false);
}

int ParseWhole(const QString& text, int fallback)
{
    bool ok = false;
    // Text that is no number, such as "" or "12a", ends in the fallback. "3000000000" fits 64
    // bits, so it parses and is clamped to INT_MAX at the end.
    const qlonglong v = text.toLongLong(&ok);
    if (!ok) {
        // Only digits but too long for any number: the largest one, never a wrapped value.
        bool digits = !text.isEmpty();
        for (qsizetype k = text.startsWith(u'-') ? 1 : 0; k < text.size() && digits; ++k)
            digits = text[k] >= u'0' && text[k] <= u'9';
        // A lone "-" passes the digit loop because nothing follows the sign, so it is excluded by
        // name.
        if (!digits || text == QLatin1String("-"))
            return fallback;
        return text.startsWith(u'-') ? INT_MIN : INT_MAX;
    }
    return int(std::clamp<qlonglong>(v, INT_MIN, INT_MAX));
}

} // namespace CodeRowParts

using CodeRowParts::IsLeftPress;
using CodeRowParts::IsLeftRelease;
using CodeRowParts::IsUserFocusOut;
using CodeRowParts::Label;

// =============================================================================================
// Edits

TDigitValidator::TDigitValidator(QObject* parent, int maxTyped) : QValidator(parent), m_maxTyped(maxTyped)
{
}

// A text over the limit is refused only if it also grew, so a long text from the program can still
// be shortened. With "12.50" as the last text, "12.5" and "1250" pass, while "12..50" and "12,50"
// are refused.
QValidator::State TDigitValidator::validate(QString& input, int&) const
{
    // The edit holds the candidate already; m_last is the text before the change.
    if (m_maxTyped > 0 && input.size() > m_maxTyped && input.size() > m_last.size())
        return Invalid;
    // Only digits may come: any other character must already be there (from the program's own
    // text, such as the point of a prize), and may only be removed.
    return IsSubsequence(NonDigits(input), NonDigits(m_last)) ? Acceptable : Invalid;
}

TDigitEdit::TDigitEdit(QWidget* parent, const char* name, int maxTyped) : QLineEdit(parent)
{
    setObjectName(QLatin1String(name));
    setProperty("skin", kEditJcCode);
    setAlignment(Qt::AlignCenter);
    m_validator = new TDigitValidator(this, maxTyped);
    setValidator(m_validator);
    // textChanged comes after validation, so validate still sees the previous text in m_last.
    // Slots connected later run after this one and find m_last up to date.
    connect(this, &QLineEdit::textChanged, m_validator, &TDigitValidator::setLast);
}

void TDigitEdit::setProgramText(const QString& text)
{
    // Done before setText so that the validator compares the new text with itself. Otherwise a
    // point or comma brought by the program would count as newly typed and leave the edit with
    // unacceptable input.
    m_validator->setLast(text);
    setText(text);   // the program's own texts are not checked
}

void TDigitEdit::setProgramTextQuiet(const QString& text)
{
    // The block also cuts the validator's own connection to textChanged; that does no harm,
    // because setProgramText hands it the text directly.
    const QSignalBlocker block(this);
    setProgramText(text);
}

TJcCodeCell::TJcCodeCell(QWidget* parent, int column) : QLineEdit(parent), Tag(column)
{
    setObjectName(QStringLiteral("codelbl%1").arg(column));
    setProperty("skin", kEditJcCode);
    setAlignment(Qt::AlignCenter);
    setMaxLength(1);
    setValidator(new TJcCodeValidator(this));
    // The same grid as the title heads: column 3 starts at 51 + 60 = 111 in both. The cell stays
    // hidden until Setstrcode has a character for it.
    setGeometry(51 + 20 * column, 1, 19, 20);
    hide();
}

// =============================================================================================
// TCodeLabel

TCodeLabel::TCodeLabel(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("codelabelpanel"));
    resize(21, 55);
    const QString skin = QStringLiteral("stdtitle");
    lbl1 = Label(this, QStringLiteral("lbl1"), skin, {1, 1, 19, 21});
    lbl2 = Label(this, QStringLiteral("lbl2"), skin, {1, 19, 19, 21});
    lbl3 = Label(this, QStringLiteral("lbl3"), skin, {1, 37, 19, 21});
    Setcaption(QString());
}

void TCodeLabel::Setcaption(const QString& value)
{
    // The default head is drawn first and remains for a blank caption, although Fcaption then
    // still holds the value as given.
    lbl1->setText(QStringLiteral("主"));
    lbl2->clear();
    lbl3->setText(QStringLiteral("队"));
    Fcaption = value;
    if (value.trimmed().isEmpty())
        return;
    // Two characters go to the top and bottom with the middle left empty. Longer captions show
    // their first three characters; for a single one mid() gives empty text for the other two
    // labels.
    if (value.size() == 2) {
        lbl1->setText(value.mid(0, 1));
        lbl3->setText(value.mid(1, 1));
        return;
    }
    lbl1->setText(value.mid(0, 1));
    lbl2->setText(value.mid(1, 1));
    lbl3->setText(value.mid(2, 1));
}

// =============================================================================================
// TCodeTitleGrd

TCodeTitleGrd::TCodeTitleGrd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", QStringLiteral("codetitlepanel"));
    resize(428, 61);
    const QString title = QStringLiteral("stdtitle");
    lblxu = Label(this, QStringLiteral("lblxu"), title, {15, 2, 16, 21});
    lblxu->setText(QStringLiteral("序"));
    lblhao = Label(this, QStringLiteral("lblhao"), title, {15, 38, 16, 21});
    lblhao->setText(QStringLiteral("号"));
    for (int i = 0; i < Columns; ++i)
        AddHead(i, i + 1);
    lblbonus = Label(this, QStringLiteral("lblbonus"), QStringLiteral("stdlabel"), {313, 19, 80, 21});
    lblbonus->setText(QStringLiteral("预估奖金"));
}

// The index fixes both the object name and the position, and col is merely stored. Derived titles
// call this with further indexes to extend the line of heads.
TCodeLabel* TCodeTitleGrd::AddHead(int index, int col)
{
    auto* head = new TCodeLabel(this);
    head->setObjectName(QStringLiteral("codelbl%1").arg(index));
    head->move(51 + 20 * index, 1);
    head->Col = col;
    lstcodelabel.append(head);
    return head;
}

// =============================================================================================
// TCodeRowGrd

QString CodeRowPrizeText(double value)
{
    // Money's rounding (a value that is not finite counts 0); + 0.0 turns a negative zero into
    // zero. The grouping is the default locale's.
    return QLocale().toString(RoundMoney(value, 0) + 0.0, 'f', 0);
}

TCodeRowGrd::TCodeRowGrd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", kCodeRowPanel);
    setGeometry(0, 1, 428, 21);
    lblid = Label(this, QStringLiteral("lblid"), QStringLiteral("label"), {1, 1, 45, 20});
    // Presses on the labels are caught by the filter; mousePressEvent deals with the bare gaps
    // between them.
    lblid->installEventFilter(this);
    for (int i = 0; i < 12; ++i)
        AddCell(i);
    lblbonus = Label(this, QStringLiteral("lblbonus"), QStringLiteral("stdlabel"), {313, 1, 80, 20});
    lblbonus->installEventFilter(this);
}

QLabel* TCodeRowGrd::AddCell(int index)
{
    QLabel* cell = Label(this, QStringLiteral("codelbl%1").arg(index), QStringLiteral("stdlabel"),
                         {51 + 20 * index, 1, 19, 20});
    cell->installEventFilter(this);
    // Setstrcode addresses cells by their place in this list, so AddCell must be called with
    // consecutive indexes.
    lstcodelabel.append(cell);
    return cell;
}

int TCodeRowGrd::Getid() const
{
    return lblid->text().toInt();
}

void TCodeRowGrd::Setid(int value)
{
    lblid->setText(QString::number(value));
}

void TCodeRowGrd::Setstrcode(const QString& value)
{
    // A longer code is cut at the last cell. After a shorter one the remaining cells keep what
    // they show, until Clear empties them.
    const qsizetype n = std::min<qsizetype>(value.size(), lstcodelabel.size());
    for (qsizetype i = 0; i < n; ++i)
        lstcodelabel[i]->setText(value.mid(i, 1));
}

void TCodeRowGrd::Setbonus(double value)
{
    lblbonus->setText(CodeRowPrizeText(value));
}

void TCodeRowGrd::Setselected(bool value)
{
    // An unused row cannot be selected, but deselecting works whatever the id is. Clear depends on
    // that, as it empties the id before it deselects.
    if (value == FSelected || (value && Getid() == 0))
        return;
    FSelected = value;
    setProperty("skin", value ? kCodeRowSelPanel : kCodeRowPanel);
    // The children are restyled too, because sheet rules for the labels may depend on the skin of
    // the row around them.
    CodeRowParts::Repolish(this, true);
}

void TCodeRowGrd::Clear()
{
    lblid->clear();
    for (QLabel* cell : lstcodelabel)
        cell->clear();
    lblbonus->clear();
    Setselected(false);
}

bool TCodeRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsLeftPress(event)) {
        Setselected(!FSelected);
        // A label would pass the press on to the row, which would flip the selection back.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCodeRowGrd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Setselected(!FSelected);
    QWidget::mousePressEvent(event);
}

// =============================================================================================
// TJcCodeTitleGrd

TJcCodeTitleGrd::TJcCodeTitleGrd(QWidget* parent) : TCodeTitleGrd(parent)
{
    const QString title = QStringLiteral("stdtitle");
    lblbei = Label(this, QStringLiteral("lblbei"), title, {CentredAbove(kJcMultiLeft, kJcMultiWidth, 30), 19, 30, 21});
    lblbei->setText(QStringLiteral("倍数"));
    lblshu = Label(this, QStringLiteral("lblshu"), title, {CentredAbove(kJcMultiLeft, kJcMultiWidth, 16), 38, 16, 21});
    lblshu->setText(QStringLiteral("数"));
    lblshu->hide();
    auto button = [this](const char* name, int left) {
        auto* b = new QPushButton(QStringLiteral("设置"), this);
        b->setObjectName(QLatin1String(name));
        b->setProperty("skin", QStringLiteral("buttonjcmultset"));
        b->setGeometry(left, 38, 30, 17);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnmultset = button("btnmultset", CentredAbove(kJcMultiLeft, kJcMultiWidth, 30));
    btnbonusset = button("btnbonusset", CentredAbove(kJcBonusLeft, kJcBonusWidth, 30));
    // The label is 80 wide and the edit 70, so it starts at 348 - 5 = 343.
    lblbonus->move(CentredAbove(kJcBonusLeft, kJcBonusWidth, lblbonus->width()), lblbonus->y());
    for (TCodeLabel* head : lstcodelabel) {
        for (QLabel* l : {head->lbl1, head->lbl2, head->lbl3}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
    }
}

bool TJcCodeTitleGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsLeftRelease(event)) {
        auto* label = qobject_cast<QLabel*>(watched);
        // The label's parent tells a column head from the title's other labels, which sit directly
        // on the grid and give null here.
        auto* head = label ? qobject_cast<TCodeLabel*>(label->parentWidget()) : nullptr;
        if (head && label->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
            const QString caption = head->caption();
            // An empty caption and this literal one are both drawn as the default head, and
            // neither reacts to a click.
            if (!caption.isEmpty() && caption != QStringLiteral("主 队"))
                emit OnlbltitleClick(label);
        }
    }
    return TCodeTitleGrd::eventFilter(watched, event);
}

// =============================================================================================
// TJcCodeRowGrd

QString JcPrizeText(double value)
{
    // Large prizes drop their decimals to stay short: 9999999.99 is shown with two, 10000000 with
    // none.
    return FormatMoney(value, value <= 9999999.99 ? 2 : 0, false);
}

TJcCodeRowGrd::TJcCodeRowGrd(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setProperty("skin", kCodeRowPanel);
    setGeometry(0, 1, 428, 21);
    lblid = Label(this, QStringLiteral("lblid"), QStringLiteral("label"), {1, 1, 45, 20});
    lblid->installEventFilter(this);
    for (int i = 0; i < Columns; ++i) {
        auto* cell = new TJcCodeCell(this, i);
        cell->installEventFilter(this);
        // Also fires for text set by code, so Setstrcode and Clear block the cell's signals while
        // they write.
        connect(cell, &QLineEdit::textChanged, this, [this, cell] { emit OnCodeChange(cell); });
        lstcodelabel.append(cell);
    }
    // One digit more than the largest multiple has, so that a typed value can pass it (and is
    // brought back to it).
    edmulti = new TDigitEdit(this, "edmulti", 7);
    edmulti->setGeometry(kJcMultiLeft, 1, kJcMultiWidth, 20);
    edmulti->hide();
    edmulti->installEventFilter(this);
    // The handler writes to edbonus, which is created just below, so the text of edmulti must not
    // change before then.
    connect(edmulti, &QLineEdit::textChanged, this, [this] { MultiTextChanged(); });
    edbonus = new TDigitEdit(this, "edbonus", 12);
    edbonus->setGeometry(kJcBonusLeft, 1, kJcBonusWidth, 20);
    edbonus->hide();
    // No textChanged connection here: the prize edit is rewritten by the program all the time, and
    // a typed prize is reported once, when the focus leaves.
    edbonus->installEventFilter(this);
}

int TJcCodeRowGrd::Getid() const
{
    return lblid->text().toInt();
}

void TJcCodeRowGrd::Setid(int value)
{
    lblid->setText(QString::number(value));
}

void TJcCodeRowGrd::SetMulti(int value)
{
    if (Getid() == 0)
        return;
    // The field is kept at 1 or more while the edit gets the value as passed, so SetMulti(0) shows
    // "0" and calculates with 1. A value past the largest is brought back by the change handling.
    Fmulti = std::max(value, 1);
    edmulti->setProgramText(QString::number(value));   // runs the change handling
    edmulti->show();
    // If the edit already showed this number no change handling ran, and the prize would still be
    // the one for the old multiple.
    RefreshBonus();
}

void TJcCodeRowGrd::Setbonus(double value)
{
    Fbonus = value;
    edbonus->show();
    RefreshBonus();
}

void TJcCodeRowGrd::RefreshBonus()
{
    // Fbonus is the prize for a single multiple: 12.5 at multiple 3 is shown as 37.5 in money
    // format. The product is not stored anywhere.
    edbonus->setProgramText(JcPrizeText(double(Fmulti) * Fbonus));
}

void TJcCodeRowGrd::MultiTextChanged()
{
    // A multiple past the largest becomes the largest, in the edit too (which comes back here).
    if (CodeRowParts::ParseWhole(edmulti->text(), 1) > JcMultiples::MaxMultiple) {
        edmulti->setProgramText(QString::number(JcMultiples::MaxMultiple));
        // The nested call has already emitted the signal and refreshed the prize; going on would
        // do both twice.
        return;
    }
    // Sent before Fmulti and the prize are brought up to date, so a directly connected slot finds
    // the new number in the edit's text and nowhere else in the row.
    emit OnMultiChange(edmulti);
    Fmulti = std::max(CodeRowParts::ParseWhole(edmulti->text(), 1), 1);
    RefreshBonus();
}

void TJcCodeRowGrd::Setselected(bool value)
{
    if (value == FSelected || (value && Getid() == 0))
        return;
    FSelected = value;
    setProperty("skin", value ? kCodeRowSelPanel : kCodeRowPanel);
    CodeRowParts::Repolish(this, true);
}

QString TJcCodeRowGrd::strcode() const
{
    QString s;
    for (TJcCodeCell* cell : lstcodelabel) {
        // Cells are shown from the left, so the first hidden one ends the code. isHidden is true
        // only for a cell hidden itself; isVisible would also fail while the whole row is not on
        // screen.
        if (cell->isHidden())
            break;
        // The hint holds the real code character, whereas the text of a handicap cell shows the
        // plain outcome.
        s += cell->hint();
    }
    return s;
}

void TJcCodeRowGrd::Setstrcode(const QString& value)
{
    const qsizetype n = std::min<qsizetype>(value.size(), lstcodelabel.size());
    for (qsizetype i = 0; i < n; ++i) {
        TJcCodeCell* cell = lstcodelabel[i];
        const QChar c = value[i];
        if (cell->isHidden())
            cell->show();
        {
            // Filling a page is not an edit by the user, so OnCodeChange must stay silent.
            const QSignalBlocker block(cell);
            // A handicap outcome: the plain outcome shown, the code character kept. The cell
            // may hold another code of an earlier page: its skin and read-only state follow
            // this code's character.
            const bool handicap = c >= u'4' && c <= u'9';
            // Code '7' is shown as "3", '5' as "1" and '4' as "0"; the handicap skin is what tells
            // them from plain outcomes.
            cell->setText(handicap ? QString(QChar(c.unicode() - 4)) : QString(c));
            CodeRowParts::SetSkinOf(cell, handicap ? kEditJcCodeRq : kEditJcCode);
            cell->setHint(QString(c));
        }
        if (JcFiltType == jtSpf)
            cell->setReadOnly(c == u'#');
    }
}

void TJcCodeRowGrd::Clear()
{
    lblid->clear();
    for (TJcCodeCell* cell : lstcodelabel) {
        {
            const QSignalBlocker block(cell);
            cell->clear();
        }
        cell->setHint(QString());
        CodeRowParts::SetSkinOf(cell, kEditJcCode);
        cell->hide();
        if (JcFiltType == jtSpf)
            cell->setReadOnly(false);
    }
    // The quiet form keeps MultiTextChanged from running, so no OnMultiChange goes out for a
    // cleared row and Fmulti has to be reset by hand below.
    edmulti->setProgramTextQuiet(QString());
    Fmulti = 1;   // what an empty multiple edit stands for
    edmulti->hide();
    edbonus->setProgramTextQuiet(QString());
    edbonus->hide();
    Setselected(false);
}

bool TJcCodeRowGrd::eventFilter(QObject* watched, QEvent* event)
{
    if (IsLeftPress(event)) {
        Setselected(!FSelected);
        // An edit takes the press for itself; a label would pass it on to the row.
        if (watched == lblid)
            return true;
    } else if (watched == edmulti && IsUserFocusOut(event)) {
        // Restores the number in force: an emptied edit becomes "1" and "007" becomes "7". A
        // changed text runs the change handling, so OnMultiChange is emitted again.
        edmulti->setProgramText(QString::number(Fmulti));
    } else if (watched == edbonus && IsUserFocusOut(event)) {
        emit OnBonusExit(edbonus);
    } else if (watched == edbonus && event->type() == QEvent::KeyRelease) {
        // Enter moves the focus to the multiple edit. The prize edit thereby loses it with a tab
        // reason, which counts as leaving, so OnBonusExit follows without being emitted here.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            edmulti->setFocus(Qt::TabFocusReason);
    }
    return QWidget::eventFilter(watched, event);
}

void TJcCodeRowGrd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Setselected(!FSelected);
    QWidget::mousePressEvent(event);
}

// =============================================================================================
// Showing a page of codes

namespace {
// Runs fill(row, absolute index) for each row that has a code on the current page, clears the others.
template <class Row, class Fill>
void ForPageRows(const QList<Row*>& rows, const TDcCode& codes, Fill fill)
{
    for (qsizetype k = 0; k < rows.size(); ++k) {
        // With CurStart 20, CurEnd 24 and ten rows, rows 0 to 4 show codes 20 to 24 and rows 5 to
        // 9 are cleared, as CurEnd is inclusive. The sum is made in 64 bits so it cannot overflow.
        const int64_t abs = int64_t(codes.CurStart()) + k;
        if (codes.Count() > 0 && codes.CurCodePage() > 0 && abs >= 0 && abs <= codes.CurEnd())
            fill(rows[k], int32_t(abs));
        else
            rows[k]->Clear();
    }
}
} // namespace

void ShowCodePage(const QList<TCodeRowGrd*>& rows, const TDcCode& codes)
{
    ForPageRows(rows, codes, [&codes](TCodeRowGrd* row, int32_t abs) {
        // Ids shown to the user start at 1, which also keeps a filled row apart from the unused id
        // 0.
        row->Setid(abs + 1);
        row->Setstrcode(codes.GetStringCode(abs));
        row->Setbonus(codes.Bonus(abs));
    });
}

void ShowCodePage(const QList<TJcCodeRowGrd*>& rows, const TJcCode& codes)
{
    ForPageRows(rows, codes, [&codes](TJcCodeRowGrd* row, int32_t abs) {
        row->Setid(abs + 1);
        row->Setstrcode(codes.GetStringCode(abs));
        row->Setbonus(codes.Bonus(abs));
        // Comes last: Setbonus has just shown the prize with the row's former multiple, and the
        // refresh at the end of SetMulti corrects it.
        row->SetMulti(codes.MultipleAt(abs));
    });
}

void ShowCodePager(QComboBox* pageBox, QLabel* countLine, const TDcCode& codes)
{
    ShowCodePager(pageBox, countLine, codes.Count(), codes.PageCount(), codes.CurCodePage(), QStringLiteral("注/"));
}

void ShowCodePager(QComboBox* pageBox, QLabel* countLine, int64_t count, int64_t pageCount, int64_t current,
                   const QString& unit)
{
    // With no codes the box still offers page 1, while the count line reports 0 pages.
    const int pages = std::max(1, int(pageCount));
    countLine->setText(JcCodeCountHtml(count, count == 0 ? 0 : pageCount, unit));
    // Rebuilding the list moves the current index, which listeners would otherwise take for a page
    // chosen by the user.
    const QSignalBlocker quiet(pageBox);
    // The entries are just the numbers 1 to pages, so an equal count means an equal list and
    // nothing needs rebuilding.
    if (pageBox->count() != pages) {
        pageBox->clear();
        for (int p = 1; p <= pages; ++p)
            pageBox->addItem(QString::number(p));
    }
    // Pages count from 1 and box indexes from 0. A current page of 0 selects index 0, and page 7
    // of 5 selects index 4.
    pageBox->setCurrentIndex(std::clamp(int(current), 1, pages) - 1);
}
