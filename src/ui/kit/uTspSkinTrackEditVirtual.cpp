/*
 * Keeps a whole number in step between three places: the text, FValue and a pop-up slider. A typed
 * key passes through keyPressEvent and CharAccepted into QLineEdit, whose textEdited signal
 * reaches TextTyped; the arrow keys and the wheel go through StepBy, and a dragged bar comes in
 * through TrackBarMoved. FValue is the authority: unfinished text may differ from it, and losing
 * the focus writes it back into the text. OpenTrackBar puts an event filter on the application so
 * that presses elsewhere can close the bar, and CloseTrackBar takes it off again.
 */
#include "ui/kit/uTspSkinTrackEditVirtual.h"

#include "lottery/uFilterRate.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// Not empty, not "-" alone, digits with at most one "-", and that in the first place.
bool IsNumberText(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("-"))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A "-" fails unless it is first, and other characters must be ASCII digits: "-5" passes,
        // "5-" and "+5" do not.
        if (c == QLatin1Char('-') ? i != 0 : !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

// The number of a text IsNumberText accepts; one too long for 64 bits counts as the farthest
// number of its sign, so that it is clamped like any number beyond the bounds.
int64_t TypedNumber(const QString& text)
{
    return FilterRate::ParseSaturatedCount(text).value_or(0);
}

constexpr int kFadeTickMs = 6;  // a fade step once more than 5 ms have passed

// The button's glyph: a small up and down arrow, for the vertical bar it opens.
QIcon TrackGlyph()
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in device pixels but painted in 9 by 11 logical units: at a ratio of 2
    // it holds 18 by 22 pixels.
    QPixmap pm(QSize(9, 11) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x5a, 0x6e));
    p.drawPolygon(QPolygonF({QPointF(4.5, 0), QPointF(9, 4.5), QPointF(0, 4.5)}));
    p.drawPolygon(QPolygonF({QPointF(0, 6.5), QPointF(9, 6.5), QPointF(4.5, 11)}));
    return QIcon(pm);
}

} // namespace

// ---- the pop-up track bar ------------------------------------------------------------------------
TspSkinPopupTrackBar::TspSkinPopupTrackBar(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    setObjectName(QStringLiteral("sptrackbar"));
    // Qt::Tool makes the bar a window although it has a parent. It must not take the focus,
    // because the edit's focusOutEvent closes it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void TspSkinPopupTrackBar::mousePressEvent(QMouseEvent* e)
{
    if (FJumpWhenClick && e->button() == Qt::LeftButton) {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        // A press on the thumb itself is left to QSlider, so that a drag starts without a jump.
        if (!handle.contains(e->position().toPoint())) {
            const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
            // The thumb's top edge travels the groove less the thumb's own height. With a groove
            // of 120 from 0, a thumb of 20 and a range of 0..100, a press at y 70 gives at = 60 of
            // 100; the minimum lies at the bottom by default, so the value becomes 40.
            const int span = groove.height() - handle.height();
            const int at = e->position().toPoint().y() - groove.top() - handle.height() / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), at, span, !invertedAppearance()));
        }
    }
    // Runs after the jump, when the thumb is already under the pointer, so the same press can go
    // on as a drag.
    QSlider::mousePressEvent(e);
}

// ---- the edit --------------------------------------------------------------------------------------
TspSkinTrackEditVirtual::TspSkinTrackEditVirtual(QWidget* parent)
    : QLineEdit(parent),
      FButton(MakeButton(this, "spbutton", QString(), QRect(), QStringLiteral("editbutton"))),
      FTrackBar(new TspSkinPopupTrackBar(this)),
      FFade(new QTimer(this))
{
    SetSkin(this, QStringLiteral("buttonedit"));
    setText(QStringLiteral("0"));
    resize(120, 20);
    FButton->setIcon(TrackGlyph());
    FButton->setCursor(Qt::ArrowCursor);
    FFade->setInterval(kFadeTickMs);
    connect(FFade, &QTimer::timeout, this, &TspSkinTrackEditVirtual::FadeStep);
    connect(FButton, &QPushButton::clicked, this, &TspSkinTrackEditVirtual::ButtonClicked);
    // textEdited reports the user's edits but not setText, so TextTyped can rewrite the text
    // without calling itself.
    connect(this, &QLineEdit::textEdited, this, &TspSkinTrackEditVirtual::TextTyped);
    connect(FTrackBar, &QSlider::valueChanged, this, &TspSkinTrackEditVirtual::TrackBarMoved);
    // A hidden widget gets its resize event only when it is shown, so the button is placed here
    // for the time before.
    PlaceButton();
}

TspSkinTrackEditVirtual::~TspSkinTrackEditVirtual()
{
    qApp->removeEventFilter(this);
}

// Takes 64 bits so that callers can pass a sum or a typed number beyond int. Even without a range
// the result is held to what an int can store.
int TspSkinTrackEditVirtual::Clamp(int64_t value) const
{
    if (FMinValue == FMaxValue)
        return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (value < FMinValue)
        return FMinValue;
    if (value > FMaxValue)
        return FMaxValue;
    return int(value);
}

void TspSkinTrackEditVirtual::SetValue(int value)
{
    // FValue is set before the bar moves: the bar's signal then finds its position equal to FValue
    // in TrackBarMoved and goes no further.
    FValue = Clamp(value);
    setText(QString::number(FValue));
    if (TrackBarOpen())
        FTrackBar->setValue(FValue);
}

bool TspSkinTrackEditVirtual::JumpWhenClick() const
{
    return FTrackBar->JumpWhenClick();
}

void TspSkinTrackEditVirtual::SetJumpWhenClick(bool value)
{
    FTrackBar->SetJumpWhenClick(value);
}

void TspSkinTrackEditVirtual::TextTyped(const QString& text)
{
    // Empty text or a lone "-" is a number still being typed; FValue keeps its last number
    // meanwhile.
    if (!IsNumberText(text))
        return;
    const int64_t n = TypedNumber(text);
    const int v = Clamp(n);
    FValue = v;
    if (TrackBarOpen()) {
        // Blocked so that a bar settling on another position cannot come back through
        // TrackBarMoved and replace the text being typed.
        const QSignalBlocker quiet(FTrackBar);
        FTrackBar->setValue(v);
    }
    // A number that more digits may still bring into the range stays as typed: a positive one
    // below a positive minimum, a negative one above a negative maximum.
    const bool rewrite = v < 0 && n < 0 ? n < v : v < n || (FMinValue > 0 && n < 0) || (FMinValue < 0 && n > 0);
    // With 10..100, "5" stays in the text while FValue is already 10, since "50" may follow; "150"
    // is replaced by "100". With -100..-10, "-5" stays and "-200" becomes "-100".
    if (rewrite)
        setText(QString::number(v));
}

void TspSkinTrackEditVirtual::TrackBarMoved(int position)
{
    if (position != FValue)
        SetValue(position);
}

void TspSkinTrackEditVirtual::StepBy(int delta)
{
    // An open bar is moved instead, which holds the step to its own range and reports back through
    // TrackBarMoved. With the bar closed, 95 plus 10 in 0..100 ends at 100.
    if (TrackBarOpen())
        FTrackBar->setValue(FTrackBar->value() + delta);
    else
        SetValue(Clamp(int64_t(FValue) + delta));
}

// Control characters up to 31 pass on to QLineEdit, except 13 (Enter), and in a read-only edit 8
// (Backspace). A "-" is checked here only for being the first one in the text; IsNumberText judges
// its place.
bool TspSkinTrackEditVirtual::CharAccepted(QChar c) const
{
    const char16_t u = c.unicode();
    if (isReadOnly())
        return u <= 31 && u != 8;
    if (u <= 31)
        return u != 13;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return true;
    return c == QLatin1Char('-') && !text().contains(QLatin1Char('-'));
}

void TspSkinTrackEditVirtual::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && TrackBarOpen()) {
        // Accepted here, so this Escape does not travel on to a surrounding dialog and cancel it.
        CloseTrackBar();
        e->accept();
        return;
    }
    if (FSupportUpDownKeys && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
        StepBy(e->key() == Qt::Key_Up ? FIncrement : -FIncrement);
        e->accept();
        return;
    }
    // Shortcuts and keys that type no character (Delete gives DEL) go their own way.
    const QString typed = e->text();
    // Ctrl combinations such as copy and paste may carry a control character as text, so they skip
    // the character check; pasted text is judged in TextTyped.
    const bool shortcut = e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && typed[0].unicode() != 127 && !CharAccepted(typed[0])) {
        QApplication::beep();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TspSkinTrackEditVirtual::wheelEvent(QWheelEvent* e)
{
    // One event is one step, however large its angle; a purely horizontal turn is left to
    // QLineEdit.
    const int dy = e->angleDelta().y();
    if (dy == 0) {
        QLineEdit::wheelEvent(e);
        return;
    }
    // Turned away from the user it lowers the number.
    StepBy(dy > 0 ? -FIncrement : FIncrement);
    e->accept();
}

void TspSkinTrackEditVirtual::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Room for the longer bound, sign included: -5..100 allows 3 characters. The bounds are read
    // on each focus gain, so a changed bound counts from the next one; equal bounds leave the
    // limit as it was.
    if (FMinValue != FMaxValue)
        setMaxLength(int(std::max(QString::number(FMinValue).size(), QString::number(FMaxValue).size())));
}

void TspSkinTrackEditVirtual::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    CloseTrackBar();
    // Settles whatever was left unfinished: empty text shows the last number again, and "007"
    // becomes "7".
    setText(QString::number(FValue));
}

void TspSkinTrackEditVirtual::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    PlaceButton();
}

void TspSkinTrackEditVirtual::PlaceButton()
{
    // One pixel stays free around the button: an edit of 120 by 20 gets a button of 18 at x 101,
    // and the same 18 as right margin keeps the text clear of it.
    const int side = std::max(height() - 2, 1);
    FButton->setGeometry(width() - side - 1, 1, side, side);
    FButton->setIconSize(QSize(9, 11));
    setTextMargins(0, 0, side, 0);
}

void TspSkinTrackEditVirtual::ButtonClicked()
{
    setFocus(Qt::MouseFocusReason);
    // The event filter lets a press on the button pass, so the bar is still open here and the
    // click closes it; had the press closed it, this click would open it again.
    if (TrackBarOpen())
        CloseTrackBar();
    else
        OpenTrackBar();
}

bool TspSkinTrackEditVirtual::TrackBarOpen() const
{
    return FTrackBar && FTrackBar->isVisible();
}

void TspSkinTrackEditVirtual::OpenTrackBar()
{
    if (!FTrackBar || TrackBarOpen())
        return;
    const int w = FTrackBarWidth != 0 ? FTrackBarWidth : width();
    SetSkin(FTrackBar, FTrackBarSkinDataName);
    {
        // A new range can push the old position along: a bar left at 80 goes to 50 when the range
        // becomes 0..50. Unblocked, that would overwrite FValue.
        const QSignalBlocker quiet(FTrackBar);
        FTrackBar->setRange(FMinValue, FMaxValue);
        FTrackBar->setValue(FValue);
    }
    // The anchor in the parent's coordinates: the edit's right end, at mid height; over the
    // edit's right end for a bar of its own width opening the other way.
    const QPoint anchor = FPopupKind != tbpRight && w != width() ? QPoint(x() + width() - w, y())
                                                                 : QPoint(x() + width(), y() + height() / 2);
    // The anchor is in the parent's coordinates; without a parent, subtracting pos() turns it into
    // the edit's own.
    const QPoint at = parentWidget() ? parentWidget()->mapToGlobal(anchor) : mapToGlobal(anchor - pos());
    FTrackBar->setGeometry(at.x(), at.y() - TrackBarLength / 2, w, TrackBarLength);
    // The opacity is set before show, so the bar does not flash up solid first.
    if (FTrackBarAlphaBlend && FTrackBarAlphaBlendAnimation) {
        FFadeAlpha = 0;
        FTrackBar->setWindowOpacity(0);
        FFade->start();
    } else if (FTrackBarAlphaBlend) {
        FTrackBar->setWindowOpacity(FTrackBarAlphaBlendValue / 255.0);
    }
    FTrackBar->show();
    qApp->installEventFilter(this);
}

void TspSkinTrackEditVirtual::FadeStep()
{
    if (!TrackBarOpen()) {
        FFade->stop();
        return;
    }
    const int target = std::clamp(FTrackBarAlphaBlendValue, 0, 255);
    // At least one unit per tick, about a fifteenth of the target otherwise: 200 rises by 13 and
    // is reached on the 16th tick, where min cuts off the excess.
    FFadeAlpha = std::min(target, FFadeAlpha + std::max(target / 15, 1));
    FTrackBar->setWindowOpacity(FFadeAlpha / 255.0);
    if (FFadeAlpha >= target)
        FFade->stop();
}

void TspSkinTrackEditVirtual::CloseTrackBar()
{
    // The timer and the filter are stopped before the check, so they go even if the bar is already
    // hidden.
    FFade->stop();
    qApp->removeEventFilter(this);
    if (!TrackBarOpen())
        return;
    FTrackBar->hide();
    // Back to solid, because OpenTrackBar sets no opacity when blending is off.
    FTrackBar->setWindowOpacity(1.0);
}

bool TspSkinTrackEditVirtual::eventFilter(QObject* watched, QEvent* e)
{
    // A press anywhere but on the edit, its button or the bar ends the bar's mouse mode.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress)
        && TrackBarOpen()) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            const bool ours = w == this || isAncestorOf(w) || w == FTrackBar || FTrackBar->isAncestorOf(w);
            if (!ours)
                CloseTrackBar();
        }
    }
    // The press is only watched, not swallowed: it still reaches the widget it was meant for.
    return QLineEdit::eventFilter(watched, e);
}
