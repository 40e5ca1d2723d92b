/*
 * Lays out the dialogs that ask for a sale day and a number of matches, one of them with a
 * priority range, and converts between their controls and the fields of a comma-separated answer.
 * SetDays has to come before RestoreDayAndCount, because a day index is accepted only if the list
 * already holds it. RestoreDayAndCount returns the count without writing it; the two bounds
 * routines take such a count, set the limits and put it into the edit. Run then shows the dialog,
 * after which the values can be read.
 */
#include "ui/codes/frmMachineMatchBase.h"

#include "base/state/uAppVar.h"
#include "ui/codes/uPriorityEdit.h"
#include "ui/kit/UiServices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPainter>
#include <QStyleOptionSpinBox>
#include <cmath>

namespace {

// The count edit: the skin draws its step buttons; the arrows are painted here.
class TSkinSpinEdit : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    // The base class paints first, so the triangles end up on top of the finished buttons; they
    // turn paler when the edit is disabled.
    void paintEvent(QPaintEvent* e) override
    {
        QSpinBox::paintEvent(e);
        QStyleOptionSpinBox opt;
        initStyleOption(&opt);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? QColor(0x44, 0x54, 0x6a) : QColor(0xa0, 0xa8, 0xb2));
        for (const bool up : {true, false}) {
            const QRectF r = style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                                     up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, this);
            const QPointF c = r.center();
            // y grows downwards, so the sign of dy flips the triangle: for the up button the base
            // lies at c.y() + 2 and the tip at c.y() - 2.
            const qreal dy = up ? -2 : 2;
            const QPointF tri[3] = {{c.x() - 4, c.y() - dy}, {c.x() + 4, c.y() - dy}, {c.x(), c.y() + dy}};
            p.drawPolygon(tri, 3);
        }
    }
};

} // namespace

// ---- day and count ------------------------------------------------------------------------------

TfmMachineMatchBase::TfmMachineMatchBase(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmMachineMatch"));
    setWindowTitle(QStringLiteral(" 机选场次"));
    QWidget* client = clientArea();

    lbltiempo = RowLabel(QStringLiteral("选择时间："), 0, "lbltiempo");
    cbbtiempo = new QComboBox(client);
    cbbtiempo->setObjectName(QStringLiteral("cbbtiempo"));
    cbbtiempo->setGeometry(170, RowTop(0), 130, 24);

    lblMinche = RowLabel(QStringLiteral("请输入要选择的场次数："), 1, "lblMinche");
    edtMinche = new TSkinSpinEdit(client);
    edtMinche->setObjectName(QStringLiteral("edtMinche"));
    edtMinche->setSingleStep(1);
    // Starting limits; they stay in force for a kind that the bounds routines do not know.
    edtMinche->setRange(1, 12);
    edtMinche->setValue(1);
    edtMinche->setGeometry(170, RowTop(1), 70, 24);
    // The style's own arrows are switched off because TSkinSpinEdit paints them, and the padding
    // keeps the digits clear of the 16-pixel buttons.
    edtMinche->setStyleSheet(QStringLiteral(
        "QSpinBox { padding-right: 16px; }"
        "QSpinBox::up-button, QSpinBox::down-button { subcontrol-origin: border; width: 16px;"
        " border-left: 1px solid #a9b6c6; background: #eef2f7; }"
        "QSpinBox::up-button { subcontrol-position: top right; }"
        "QSpinBox::down-button { subcontrol-position: bottom right; }"
        "QSpinBox::up-button:hover, QSpinBox::down-button:hover { background: #dde8f6; }"
        "QSpinBox::up-arrow, QSpinBox::down-arrow { image: none; }"));
    lblchang = new QLabel(QStringLiteral("场"), client);
    lblchang->setObjectName(QStringLiteral("lblchang"));
    SetSkin(lblchang, QStringLiteral("label"));
    lblchang->setGeometry(246, RowTop(1), 30, 24);

    FitRows(2);
}

QLabel* TfmMachineMatchBase::RowLabel(const QString& text, int row, const char* name)
{
    auto* l = new QLabel(text, clientArea());
    l->setObjectName(QString::fromLatin1(name));
    SetSkin(l, QStringLiteral("label"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(16, RowTop(row), 150, 24);
    return l;
}

// Two rows put the buttons at 16 + 2 * 34 + 10 = 94 and make the window 94 + 25 + 18 = 137 high. A
// dialog that adds rows calls this again with its own number.
void TfmMachineMatchBase::FitRows(int rows)
{
    const int buttonsTop = RowTop(rows) + 10;
    setClientSize(ClientWidth, buttonsTop + 25 + 18);
    btnok->move(ClientWidth / 2 - 85, buttonsTop);
    btncancel->move(ClientWidth / 2 + 10, buttonsTop);
}

void TfmMachineMatchBase::SetDays(const QString& days)
{
    Fcursotiempo = days;
    cbbtiempo->clear();
    // Splitting an empty text yields one empty string, which would appear as a blank day.
    if (!days.isEmpty())
        cbbtiempo->addItems(days.split(u','));
    if (cbbtiempo->count() > 0)
        cbbtiempo->setCurrentIndex(0);
}

QString TfmMachineMatchBase::Day() const { return cbbtiempo->currentText(); }

// Gives -1 while the list is empty.
int TfmMachineMatchBase::DayIndex() const { return cbbtiempo->currentIndex(); }

void TfmMachineMatchBase::SelectDayIndex(int index)
{
    if (index >= 0 && index < cbbtiempo->count())
        cbbtiempo->setCurrentIndex(index);
}

// Qt pulls the current value along when a limit passes it, so set the limits first and the count
// last.
void TfmMachineMatchBase::setminvalue(int value) { edtMinche->setMinimum(value); }

void TfmMachineMatchBase::setmaxvalue(int value) { edtMinche->setMaximum(value); }

int TfmMachineMatchBase::value() const { return edtMinche->value(); }

// 2.1 becomes 3, and 40 ends at 12 under the starting limits. Infinity and NaN leave the edit as
// it is; the clamp keeps the conversion to int within range.
void TfmMachineMatchBase::setvalue(double value)
{
    if (std::isfinite(value))
        edtMinche->setValue(int(std::clamp(std::ceil(value), -1e9, 1e9)));
}

// An empty answer gives no fields at all rather than one empty field, so the size checks in
// RestoreDayAndCount treat each field as missing.
QStringList TfmMachineMatchBase::AnswerFields(const QString& previous)
{
    return previous.isEmpty() ? QStringList() : previous.split(u',');
}

// The day is stored as an index, not a date: the answer "1,5" with fields 0 and 1 selects the
// second day and returns 5. The field numbers must not be negative, as only the upper end is
// checked.
int TfmMachineMatchBase::RestoreDayAndCount(const QStringList& fields, int dayField, int countField, int fallback)
{
    if (dayField < fields.size()) {
        bool ok = false;
        const int index = fields[dayField].trimmed().toInt(&ok);
        if (ok)
            SelectDayIndex(index);
    }
    double count = fallback;
    // On a failed parse fallback itself is returned, whatever count holds by then.
    if (countField < fields.size() && ParseDecimal(fields[countField], count))
        return int(std::ceil(std::clamp(count, -1e9, 1e9)));
    return fallback;
}

// For kind 10 a count of 1 becomes 2, and 20 is cut to 12 by the edit. Any other kind than 10 and
// 11 keeps the present limits and only writes the count.
void TfmMachineMatchBase::ApplyJcBounds(int kind, int count)
{
    if (kind == 10) {
        setminvalue(2);
        setmaxvalue(12);
        count = std::max(count, 2);
    } else if (kind == 11) {
        // Single bets: one match is enough.
        setminvalue(1);
        setmaxvalue(12);
        count = std::max(count, 1);
    }
    setvalue(count);
}

void TfmMachineMatchBase::ApplyDcBounds(int kind, int count)
{
    if (kind == 1 || kind == 2) {
        setminvalue(4);
        // LotDetType is read at the time of the call, so it must be set before: a count of 50
        // stays 50 with dtBatch and becomes 12 otherwise.
        setmaxvalue(LotDetType == dtBatch ? 99 : 12);
        count = std::max(count, 4);
    }
    setvalue(count);
}

bool TfmMachineMatchBase::Run() { return UiServices::instance().execDialog(this) == mrOk; }

// ---- priority range -----------------------------------------------------------------------------

TfmMachineMatchPriority::TfmMachineMatchPriority(QWidget* owner) : TfmMachineMatchBase(owner)
{
    QWidget* client = clientArea();
    lblyxz = RowLabel(QStringLiteral("优先值："), 2, "lblyxz");
    edtbegin = new QLineEdit(client);
    edtbegin->setObjectName(QStringLiteral("edtbegin"));
    lbldash = new QLabel(QStringLiteral("——"), client);
    lbldash->setObjectName(QStringLiteral("lbldash"));
    SetSkin(lbldash, QStringLiteral("label"));
    lbldash->setAlignment(Qt::AlignCenter);
    edtend = new QLineEdit(client);
    edtend->setObjectName(QStringLiteral("edtend"));
    for (QLineEdit* e : {edtbegin, edtend}) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        UsePriorityFilter(e);
    }
    PlacePriorityRow(2);
    // The base constructor sized the window for two rows; the priority row needs a third.
    FitRows(3);
}

// Moves the four controls together, so that a derived dialog can put rows of its own above them;
// it must then call FitRows with the new number of rows.
void TfmMachineMatchPriority::PlacePriorityRow(int row)
{
    lblyxz->move(lblyxz->x(), RowTop(row));
    edtbegin->setGeometry(170, RowTop(row), 62, 24);
    lbldash->setGeometry(232, RowTop(row), 24, 24);
    edtend->setGeometry(256, RowTop(row), 62, 24);
}

double TfmMachineMatchPriority::Optbegin() const { return DecimalOr(edtbegin->text(), 0); }

void TfmMachineMatchPriority::setOptbegin(double value) { edtbegin->setText(QString::number(value, 'f', 2)); }

// An empty edit reads as 0 here, while RangeAnswer takes it as 99.99.
double TfmMachineMatchPriority::Optend() const { return DecimalOr(edtend->text(), 0); }

void TfmMachineMatchPriority::setOptend(double value) { edtend->setText(QString::number(value, 'f', 2)); }

void TfmMachineMatchPriority::SetRangeTexts(const QString& from, const QString& to)
{
    double v = 0;
    if (ParseDecimal(from, v))
        setOptbegin(v);
    else
        edtbegin->clear();
    if (ParseDecimal(to, v))
        setOptend(v);
    else
        edtend->clear();
}

void TfmMachineMatchPriority::RestoreRange(const QString& from, const QString& to)
{
    SetRangeTexts(from, to);
    // An open upper end is stored as 99.99, so it goes back to an empty edit, from which
    // RangeAnswer writes 99.99 again. The comparison is on the text, so "99.990" would stay
    // visible.
    if (to == QStringLiteral("99.99"))
        edtend->clear();
}

QString TfmMachineMatchPriority::RangeAnswer() const
{
    double from = 0;
    double to = 99.99;
    // The results are ignored on purpose: an edit without a number leaves the default in place, so
    // two empty edits answer "0,99.99".
    ParseDecimal(edtbegin->text(), from);
    ParseDecimal(edtend->text(), to);
    return GeneralNumberText(from) + u',' + GeneralNumberText(to);
}
