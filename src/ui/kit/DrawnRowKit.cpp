/*
 * Draws the small pictures of the rows in code, keeps them in one process-wide cache, and shows
 * them either through child widgets or through parts that a row paints itself. Both routes look a
 * picture up by list and index, so an index outside the list draws nothing. A part's setters store
 * the new state and ask the row to repaint the part's area; TRowParts::paint then draws the shown
 * parts that touch the area being repainted. The same part list, searched from the top down,
 * answers which part lies under the mouse for tool tips and cursors.
 */
#include "ui/kit/DrawnRowKit.h"

#include <QEvent>
#include <QFile>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolTip>

// =============================================================================================
// Pictures

namespace {

QPixmap Blank(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// A pick background: a rounded tile in the rank's colour.
QPixmap PickTile(const QColor& colour, int width = 52)
{
    // The half-pixel offsets put the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing. At width 52 the tile runs from x 1.5 to 50.5 and from y 2.5
    // to 24.5, leaving a transparent margin all round.
    QPixmap pm = Blank(width, 27);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 2.5, width - 3, 22), 3, 3);
    p.fillPath(path, colour);
    p.setPen(QPen(colour.darker(125), 1));
    p.drawPath(path);
    return pm;
}

QPixmap Dot(const QColor& colour)
{
    QPixmap pm = Blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(QPen(colour.darker(130), 1));
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    return pm;
}

QPixmap LevelBar(int level)
{
    QPixmap pm = Blank(28, 16);
    QPainter p(&pm);
    // The frame is 25 pixels wide so that five levels of 5 pixels fill it exactly: level 3 fills
    // 15 pixels, level 5 all 25. Levels 6 and 7 are full bars told apart by colour alone, and any
    // other value leaves the bar empty.
    const QRect frame(1, 4, 25, 8);
    p.fillRect(frame, QColor(0xEE, 0xEE, 0xEE));
    QColor fill;
    int width = 0;
    if (level >= 1 && level <= 5) {
        fill = QColor(0x3C, 0xB3, 0x4A);
        width = 5 * level;
    } else if (level == 6) {
        fill = QColor(0xE0, 0x3A, 0x2E);
        width = 25;
    } else if (level == 7) {
        fill = QColor(0xF5, 0x8F, 0xC0);
        width = 25;
    }
    if (width > 0)
        p.fillRect(QRect(frame.left(), frame.top(), width, frame.height()), fill);
    // The outline goes on last so the fill cannot cover it. A one-pixel pen makes drawRect cover
    // one pixel more than the rectangle's size each way, hence the shrink by one to stay on the
    // frame.
    p.setPen(QColor(0xA8, 0xA8, 0xA8));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    return pm;
}

QPixmap FoldMark(bool folded)
{
    QPixmap pm = Blank(12, 12);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x55, 0x55, 0x55));
    p.setPen(Qt::NoPen);
    QPolygonF tri;
    if (folded)
        tri << QPointF(2, 3) << QPointF(10, 3) << QPointF(6, 9);   // pointing down: open it
    else
        tri << QPointF(2, 9) << QPointF(10, 9) << QPointF(6, 3);   // pointing up: fold it
    p.drawPolygon(tri);
    return pm;
}

QPixmap Tile(const QColor& colour, const QString& text)
{
    QPixmap pm = Blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(130));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 2, 2);
    if (!text.isEmpty()) {
        // Sized in pixels rather than points, so the digit keeps its proportion to the 16-pixel
        // tile whatever the screen's font scaling.
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    }
    return pm;
}

QPixmap CrossMark(const QColor& colour, qreal width)
{
    QPixmap pm = Blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return pm;
}

QPixmap TickMark()
{
    QPixmap pm = Blank(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0xA0, 0x44), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    return pm;
}

// The position of a picture in the returned vector is the image index callers use, so the order
// here must match the enum's comments. The same index can mean different colours: 2 is amber in
// Pick but salmon in SfPick and WidePick.
std::vector<QPixmap> DrawList(TRowImageList list)
{
    switch (list) {
    case TRowImageList::Pick:
        return {Blank(52, 27), PickTile(QColor(0x5A, 0xB1, 0xFF)), PickTile(QColor(0xFF, 0xCF, 0x5A)),
                PickTile(QColor(0xFE, 0xB1, 0xA6))};
    case TRowImageList::SfPick:
        return {Blank(52, 27), PickTile(QColor(0x5A, 0xB1, 0xFF)), PickTile(QColor(0xFE, 0xB1, 0xA6))};
    case TRowImageList::Result:
        return {Blank(16, 16), Dot(QColor(0x36, 0x62, 0xCF)), Dot(QColor(0xD8, 0xCB, 0x29)),
                Dot(QColor(0xED, 0x54, 0x27)), Dot(QColor(0xB1, 0xB1, 0xB1))};
    case TRowImageList::Level: {
        std::vector<QPixmap> v;
        for (int k = 0; k <= 7; ++k)
            v.push_back(LevelBar(k));
        return v;
    }
    case TRowImageList::Fold:
        return {FoldMark(false), FoldMark(true)};
    case TRowImageList::Tile310:
        return {Tile(QColor(0xE0, 0x3A, 0x2E), QStringLiteral("0")), Tile(QColor(0xF0, 0x8C, 0x1E), QStringLiteral("1")),
                Tile(QColor(0xE8, 0xE8, 0xE8), QString()), Tile(QColor(0x2F, 0x6C, 0xC4), QStringLiteral("3")),
                CrossMark(QColor(0xD0, 0x2B, 0x2B), 2.2), TickMark()};
    case TRowImageList::WidePick:
        return {Blank(90, 27), PickTile(QColor(0x5A, 0xB1, 0xFF), 90), PickTile(QColor(0xFE, 0xB1, 0xA6), 90),
                PickTile(QColor(0xFF, 0xCF, 0x5A), 90)};
    case TRowImageList::Icon16:
        // The four blank pictures hold the places 0 to 3, so that the cross lands on index 4.
        return {Blank(16, 16), Blank(16, 16), Blank(16, 16), Blank(16, 16), CrossMark(QColor(0xC8, 0x32, 0x32), 2.6)};
    }
    return {};
}
} // namespace

namespace MatchRowKit {
QLabel* SkinLabel(QWidget* parent, const char* name, const QString& skin, const QRect& geo, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setProperty("skin", skin);
    l->setTextFormat(Qt::PlainText);   // texts from the service are never rich text
    l->setAlignment(align);
    l->setGeometry(geo);
    // The parent sees the label's events before the label does, so its eventFilter can act on
    // clicks that land here.
    l->installEventFilter(parent);
    return l;
}

TPngView* PngView(QWidget* parent, const char* name, TRowImageList list, const QRect& geo)
{
    auto* v = new TPngView(list, parent);
    v->setObjectName(QLatin1String(name));
    v->setGeometry(geo);
    v->installEventFilter(parent);
    return v;
}

SkinCheckBox* PickBox(QWidget* parent, const char* name, const QString& skin, const QRect& geo)
{
    auto* b = new SkinCheckBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setProperty("skin", skin);
    b->setGeometry(geo);
    // Clicking the box leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Style sheet rules that select on a property are not evaluated again when the property changes,
// so the widget must be unpolished and polished to take the new look. The early return matters
// because re-polishing is costly across many rows.
void SetLook(QWidget* w, const char* property, const QVariant& value)
{
    if (w->property(property) == value)
        return;
    w->setProperty(property, value);
    // A widget that has not been polished yet is left alone: it picks up the property when it is
    // first shown.
    if (w->isVisible() || w->testAttribute(Qt::WA_WState_Polished)) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    w->update();
}

void SetRedCaption(QWidget* box, bool red)
{
    SetLook(box, "kjmark", red);
}

} // namespace MatchRowKit

const std::vector<QPixmap>& RowImages(TRowImageList list)
{
    // One slot for each TRowImageList value, indexed by the enum's number; a new list needs a
    // larger array as well as a case in DrawList.
    static std::vector<QPixmap> lists[8];
    auto& v = lists[int(list)];
    // An empty slot means not drawn yet. A filled slot is not changed again, so references and
    // pointers into it stay valid. The first call must come after the application object exists,
    // because QPixmap needs it.
    if (v.empty())
        v = DrawList(list);
    return v;
}

QColor LeagueColor(int64_t cl)
{
    // The mask drops everything above the RGB bits: 0x1FF8800 becomes 0xFF8800, that is red 255,
    // green 136, blue 0. This fromRgb overload ignores alpha, so the colour is opaque even though
    // the masked alpha byte is zero.
    return QColor::fromRgb(QRgb(uint64_t(cl) & 0xFFFFFF));
}

QString MatchRowStyleSheet()
{
    // If the resource cannot be opened the result is an empty string, so the rows get no rules
    // from here.
    QFile f(QStringLiteral(":/style/rows.qss"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

TPngView::TPngView(TRowImageList list, QWidget* parent) : QWidget(parent), m_list(list)
{
}

namespace {
// Picture index of a list, or null outside it.
const QPixmap* ListImage(TRowImageList list, int index)
{
    const auto& images = RowImages(list);
    // The range is checked before the cast to size_t, so the initial index of -1 gives null
    // instead of wrapping to a huge number. The pointer refers to the cache and must not be
    // deleted.
    return index >= 0 && index < int(images.size()) ? &images[size_t(index)] : nullptr;
}

// Draws a picture of a list centred in an area (nothing for an index outside the list).
void DrawCentred(QPainter& p, const QRect& area, TRowImageList list, int index)
{
    const QPixmap* pm = ListImage(list, index);
    if (!pm || pm->isNull())
        return;
    // Measured in device-independent pixels, the unit of the area, so a high-density picture would
    // still be centred. A 16 x 16 picture in a 52 x 27 area is offset by 18 and, after integer
    // division, 5.
    const QSize size = pm->deviceIndependentSize().toSize();
    p.drawPixmap(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2, *pm);
}
} // namespace

const QPixmap* TPngView::Current() const
{
    return ListImage(m_list, m_index);
}

QPixmap TPngView::pixmap() const
{
    const QPixmap* pm = Current();
    return pm ? *pm : QPixmap();
}

void TPngView::setImageIndex(int index)
{
    // No range check is needed here, since painting and pixmap() treat an index outside the list
    // as no picture.
    if (index == m_index)
        return;
    m_index = index;
    update();
}

void TPngView::setImageList(TRowImageList list)
{
    if (list == m_list)
        return;
    m_list = list;
    update();
}

void TPngView::paintEvent(QPaintEvent*)
{
    if (!Current())
        return;
    QPainter p(this);
    DrawCentred(p, rect(), m_list, m_index);
}

// =============================================================================================
// Drawn parts of the rows

namespace {

// How a text of each row skin looks (the rows' labels).
struct TTextLook {
    QColor colour;
    QColor disabled;
    int pixelSize = 0;   // 0: the row's font size
    bool bold = false;
};

// Initialisers follow the field order: colour, disabled colour, pixel size, bold. Skins that give
// the same colour twice look alike when disabled. An unknown skin falls back to the row's palette
// and font size.
TTextLook LookOf(const QString& skin, const QWidget* row)
{
    static const QColor grey(0xa8, 0xad, 0xb4);
    if (skin == QLatin1String("label"))
        return {QColor(0x33, 0x33, 0x33), grey};
    if (skin == QLatin1String("redlabel"))
        return {QColor(0xd4, 0x2a, 0x2a), grey};
    if (skin == QLatin1String("league"))
        return {Qt::white, Qt::white, 11};
    if (skin == QLatin1String("labelrank"))
        return {QColor(0x8a, 0x8f, 0x96), QColor(0x8a, 0x8f, 0x96), 10};
    if (skin == QLatin1String("whitelabel"))
        return {Qt::white, Qt::white, 11, true};
    const QPalette& pal = row->palette();
    return {pal.color(QPalette::Active, QPalette::WindowText), pal.color(QPalette::Disabled, QPalette::WindowText)};
}

} // namespace

// The row becomes the QObject parent and therefore deletes the part. This does not add the part to
// a TRowParts list; that takes a separate add().
TRowPart::TRowPart(QWidget* row, const char* name, const QRect& geo) : QObject(row), m_row(row), m_geo(geo)
{
    setObjectName(QLatin1String(name));
}

void TRowPart::setGeometry(const QRect& geo)
{
    if (geo == m_geo)
        return;
    // The first update() marks the old place, the second the new one. Without the first, a moved
    // part would leave its old picture behind in the row.
    update();
    m_geo = geo;
    update();
}

void TRowPart::setVisible(bool visible)
{
    if (visible == !m_hidden)
        return;
    m_hidden = !visible;
    // Asks the row directly because update() does nothing for a hidden part, and a part that has
    // just been hidden must still have its area repainted.
    m_row->update(m_geo);
}

void TRowPart::setEnabled(bool enabled)
{
    // Compares the part's own flag only; isEnabled() also depends on the row, so a part enabled
    // here still draws as disabled while its row is.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void TRowPart::setCursor(const QCursor& cursor)
{
    // Only stored: the mouse cursor changes at the next TRowParts::followCursor call.
    m_cursor = cursor;
    m_hasCursor = true;
}

void TRowPart::unsetCursor()
{
    m_cursor = QCursor();
    m_hasCursor = false;
}

void TRowPart::update()
{
    if (!m_hidden)
        m_row->update(m_geo);
}

TRowText::TRowText(QWidget* row, const char* name, const QString& skin, const QRect& geo, Qt::Alignment align)
    : TRowPart(row, name, geo), m_skin(skin), m_align(align)
{
}

void TRowText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void TRowText::setAlignment(Qt::Alignment align)
{
    m_align = align;
    update();
}

void TRowText::setSkin(const QString& skin)
{
    m_skin = skin;
    update();
}

void TRowText::setBackground(const QColor& colour)
{
    m_background = colour;
    update();
}

void TRowText::paint(QPainter& p) const
{
    const QRect r = geometry();
    // The fill comes before the test for empty text, so a part without text still shows its
    // background.
    if (m_background.isValid())
        p.fillRect(r, m_background);
    if (m_text.isEmpty())
        return;
    const TTextLook look = LookOf(m_skin, row());
    QFont f = row()->font();
    if (look.pixelSize > 0)
        f.setPixelSize(look.pixelSize);
    if (look.bold)
        f.setBold(true);
    // The parts of a row share one painter, so the clip, font and pen set here are undone before
    // the next part draws.
    p.save();
    // Intersecting keeps the clip the painter already has, while cutting a long text at the part's
    // edge instead of letting it run into its neighbours.
    p.setClipRect(r, Qt::IntersectClip);
    p.setFont(f);
    p.setPen(isEnabled() ? look.colour : look.disabled);
    p.drawText(r, int(m_align) | Qt::TextSingleLine, m_text);
    p.restore();
}

TRowPicture::TRowPicture(QWidget* row, const char* name, TRowImageList list, const QRect& geo)
    : TRowPart(row, name, geo), m_list(list)
{
}

void TRowPicture::setImageIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    update();
}

void TRowPicture::setImageList(TRowImageList list)
{
    if (list == m_list)
        return;
    m_list = list;
    update();
}

QPixmap TRowPicture::pixmap() const
{
    const QPixmap* pm = ListImage(m_list, m_index);
    return pm ? *pm : QPixmap();
}

void TRowPicture::paint(QPainter& p) const
{
    DrawCentred(p, geometry(), m_list, m_index);
}

TRowPart* TRowParts::at(const QPoint& pos) const
{
    // Walks the list backwards because later parts are drawn over earlier ones, so the first hit
    // is the one the user sees. Disabled parts count as hits too.
    for (auto it = m_parts.rbegin(); it != m_parts.rend(); ++it)
        if (!(*it)->isHidden() && (*it)->geometry().contains(pos))
            return *it;
    return nullptr;
}

void TRowParts::paint(QPainter& p, const QRect& area) const
{
    // Goes forwards, so the order of add() decides what lies on top. The list holds plain pointers
    // and has no removal, so a part must stay alive as long as the list is in use.
    for (const TRowPart* part : m_parts)
        if (!part->isHidden() && part->geometry().intersects(area))
            part->paint(p);
}

bool TRowParts::showToolTip(QEvent* event) const
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto* help = static_cast<QHelpEvent*>(event);
    // Only the topmost part is asked: one without a tip hides the tip of a part beneath it, and
    // the false result leaves the event to the caller.
    const TRowPart* part = at(help->pos());
    if (!part || part->toolTip().isEmpty())
        return false;
    // Passing the part's rectangle makes Qt hide the tip once the mouse leaves the part, even if
    // it is still over the same row.
    QToolTip::showText(help->globalPos(), part->toolTip(), m_row, part->geometry());
    return true;
}

void TRowParts::followCursor(const QPoint& pos)
{
    // A disabled part shows the row's cursor, as a disabled control would.
    const TRowPart* part = at(pos);
    if (part && part->hasCursor() && part->isEnabled()) {
        m_row->setCursor(part->cursor());
        m_partCursor = true;
    } else if (m_partCursor) {
        // Reached only after a part's cursor was set here, so moving over plain areas does not
        // reset the row's cursor each time.
        m_row->unsetCursor();
        m_partCursor = false;
    }
}
