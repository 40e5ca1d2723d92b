/*
 * Gives the program its look and its borderless windows. ApplySkin sets style, font, palette and
 * the joined style sheets once; later SetSkin changes a control's "skin" property and polishes it
 * again so that the matching rules take effect. SkinFrame puts a SkinCaptionBar and a client area
 * into a window through a layout, and the bar follows the window's title as an event filter and
 * moves, minimises or closes the window. The buttons, link labels and check boxes add click
 * behaviour to their Qt bases, and DrawBoxIcon paints the message box pictures in code.
 */
#include "ui/kit/SkinKit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The glyph of a caption button, drawn in white.
QIcon CaptionGlyph(bool close)
{
    // The pixmap holds device pixels but is painted in logical ones: at a ratio of 1.5 it is 15x15
    // pixels, while the lines below still use a 10x10 grid.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(10, 10) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    if (close) {
        p.drawLine(QPointF(1.5, 1.5), QPointF(8.5, 8.5));
        p.drawLine(QPointF(8.5, 1.5), QPointF(1.5, 8.5));
    } else {
        p.drawLine(QPointF(1.5, 7.5), QPointF(8.5, 7.5));
    }
    return QIcon(pm);
}

} // namespace

QString SkinStyleSheet()
{
    // The program's sheet first, then every other sheet of the style folder (the rows add
    // theirs there), so later sheets refine the general rules.
    QStringList names = QDir(QStringLiteral(":/style")).entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name);
    // The folder list is sorted by name, so the main sheet is taken out and put in front: a,
    // vornex, z becomes vornex, a, z. Were it missing, its open() below would fail and it would be
    // skipped.
    names.removeAll(QStringLiteral("vornex.qss"));
    names.prepend(QStringLiteral("vornex.qss"));
    QString sheet;
    for (const QString& name : names) {
        QFile f(QStringLiteral(":/style/") + name);
        if (f.open(QIODevice::ReadOnly))
            sheet += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
    }
    return sheet;
}

void ApplySkin(QApplication& app)
{
    // One look on every desktop: Fusion under the style sheet, and a CJK face for the texts.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QFont font = app.font();
    // Qt takes the first family that is installed, so the order is the preference.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun"),
                      QStringLiteral("Sans Serif")});
    // A pixel size does not follow the screen's font DPI, so texts keep fitting controls placed at
    // fixed coordinates.
    font.setPixelSize(12);
    QApplication::setFont(font);
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, QColor(248, 248, 248));
    pal.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::Highlight, QColor(0x3a, 0x7a, 0xd4));
    // Must follow the line above, which sets the colour for all groups, the inactive one included.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xbf, 0xcd, 0xdb));
    QApplication::setPalette(pal);
    app.setStyleSheet(SkinStyleSheet());
}

// A null control is ignored. Setting the property alone would leave the old look, since Qt does
// not match the selectors again by itself.
void SetSkin(QWidget* w, const QString& skin)
{
    if (!w)
        return;
    w->setProperty("skin", skin);
    // Property selectors are matched when a widget is polished; polish again for a changed value.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// ---- caption bar ----------------------------------------------------------------------------

SkinCaptionBar::SkinCaptionBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("skinCaption"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(Height);

    m_title = new QLabel(this);
    // Names starting with "skin" mark parts of the frame: VisibleTexts in UiServices.cpp leaves
    // such labels out of a dialog's recorded texts.
    m_title->setObjectName(QStringLiteral("skinCaptionTitle"));
    m_min = new QToolButton(this);
    m_min->setObjectName(QStringLiteral("skinMinButton"));
    m_min->setIcon(CaptionGlyph(false));
    m_min->setToolTip(QStringLiteral("最小化"));
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("skinCloseButton"));
    m_close->setIcon(CaptionGlyph(true));
    m_close->setToolTip(QStringLiteral("关闭"));
    for (QToolButton* b : {m_min, m_close}) {
        b->setFixedSize(28, 22);
        b->setIconSize(QSize(10, 10));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
    }

    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(10, 0, 4, 0);
    lay->setSpacing(2);
    lay->addWidget(m_title, 1);
    lay->addWidget(m_min, 0, Qt::AlignVCenter);
    lay->addWidget(m_close, 0, Qt::AlignVCenter);

    // window() is looked up at the click, so the buttons act on whichever top-level window holds
    // the bar then.
    connect(m_min, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_close, &QToolButton::clicked, this, [this] { window()->close(); });
}

void SkinCaptionBar::setTitle(const QString& title) { m_title->setText(title); }
QString SkinCaptionBar::title() const { return m_title->text(); }
void SkinCaptionBar::setMinimizeVisible(bool visible) { m_min->setVisible(visible); }
void SkinCaptionBar::setCloseVisible(bool visible) { m_close->setVisible(visible); }

// Installed on the window by SkinFrame. The event is only observed: the base filter returns false,
// so the window still handles it.
bool SkinCaptionBar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == window() && e->type() == QEvent::WindowTitleChange)
        setTitle(window()->windowTitle());
    return QWidget::eventFilter(watched, e);
}

void SkinCaptionBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    // Let the window manager move the window where it can (needed on Wayland); else move it here.
    if (QWindow* handle = window()->windowHandle(); handle && handle->startSystemMove()) {
        e->accept();
        return;
    }
    m_dragging = true;
    // Keeps the grab point under the pointer. A press at (510, 310) on a window at (500, 300)
    // gives the offset (10, 10); moving to (610, 350) then puts the window at (600, 340).
    m_dragOffset = e->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    e->accept();
}

void SkinCaptionBar::mouseMoveEvent(QMouseEvent* e)
{
    // The button state is checked too, so a release that did not arrive here does not leave the
    // window stuck to the pointer.
    if (m_dragging && (e->buttons() & Qt::LeftButton)) {
        window()->move(e->globalPosition().toPoint() - m_dragOffset);
        e->accept();
        return;
    }
    QWidget::mouseMoveEvent(e);
}

void SkinCaptionBar::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
    QWidget::mouseReleaseEvent(e);
}

// ---- frame ----------------------------------------------------------------------------------

SkinFrame::SkinFrame(QWidget* window) : m_window(window)
{
    // Changing a window flag hides a visible window, so this belongs in construction, before the
    // first show. The window must already be a built QWidget here, hence SkinFrame comes after the
    // Qt base in the class lists.
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setAttribute(Qt::WA_StyledBackground);
    window->setProperty("skinFrame", true);   // the frame colour shows as the 1-pixel border
    // The bar, the client area and the layout are children of the window, which deletes them;
    // SkinFrame keeps plain pointers.
    m_caption = new SkinCaptionBar(window);
    m_client = new QWidget(window);
    m_client->setObjectName(QStringLiteral("skinClient"));
    m_client->setAttribute(Qt::WA_StyledBackground);
    auto* lay = new QVBoxLayout(window);
    lay->setContentsMargins(Border, Border, Border, Border);
    lay->setSpacing(0);
    lay->addWidget(m_caption);
    lay->addWidget(m_client, 1);
    // The filter sees only later title changes, so the present title is copied once.
    m_caption->setTitle(window->windowTitle());
    window->installEventFilter(m_caption);
}

// Fixes both sizes, so the user cannot resize the window. A client area of 400x300 needs a window
// of 402x330: a border of 1 on each side and 28 for the caption.
void SkinFrame::setClientSize(int width, int height)
{
    m_window->setFixedSize(width + 2 * Border, height + SkinCaptionBar::Height + 2 * Border);
    m_client->setFixedSize(width, height);
}

// Worked out backwards from the window's size, so it does not depend on the layout having run:
// 402x330 gives 400x300.
QSize SkinFrame::clientSize() const
{
    return {m_window->width() - 2 * Border, m_window->height() - SkinCaptionBar::Height - 2 * Border};
}

SkinDialog::SkinDialog(QWidget* parent) : QDialog(parent), SkinFrame(this)
{
    captionBar()->setMinimizeVisible(false);
}

SkinWindow::SkinWindow(QWidget* parent) : QWidget(parent, Qt::Window), SkinFrame(this) {}

// ---- controls -------------------------------------------------------------------------------

SkinButton::SkinButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Connected in the constructor, so it runs before handlers that callers connect to clicked
    // later: those find the dialog already finished with the result. Outside a QDialog the modal
    // result has no effect.
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_modalResult == mrNone)
            return;
        if (auto* dlg = qobject_cast<QDialog*>(window()))
            dlg->done(m_modalResult);
    });
}

SkinLinkLabel::SkinLinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Counts as a click only when the left button is released inside the label, so dragging off it
// before letting go cancels.
void SkinLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

SkinCheckBox::SkinCheckBox(QWidget* parent) : QCheckBox(parent) {}
SkinCheckBox::SkinCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

// Setting the state it already has emits nothing. An active ClickGuard holds back only clicked;
// the box still changes and toggled is still emitted.
void SkinCheckBox::setCheckedByCode(bool checked)
{
    if (isChecked() == checked)
        return;
    setChecked(checked);
    if (m_suspend == 0)
        emit clicked(checked);
}

// Guards count rather than set a flag: two nested ones take the counter 0, 1, 2, 1, 0, and clicks
// resume only after the last. A null box is accepted, and the QPointer covers a box destroyed
// before its guard.
SkinCheckBox::ClickGuard::ClickGuard(SkinCheckBox* box) : m_box(box)
{
    if (m_box)
        ++m_box->m_suspend;
}

SkinCheckBox::ClickGuard::~ClickGuard()
{
    if (m_box)
        --m_box->m_suspend;
}

// ---- pictures -------------------------------------------------------------------------------

QPixmap DrawBoxIcon(BoxIcon kind, const QSize& size)
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);

    QColor light, dark;
    switch (kind) {
    case BoxIcon::Success: light = QColor(0x5c, 0xc8, 0x6e); dark = QColor(0x2e, 0x9a, 0x48); break;
    case BoxIcon::Error: light = QColor(0xff, 0xa0, 0x3c); dark = QColor(0xe8, 0x6a, 0x10); break;
    case BoxIcon::Question:
    case BoxIcon::Information: light = QColor(0x5a, 0xa6, 0xf0); dark = QColor(0x25, 0x74, 0xd0); break;
    }

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a margin of 5 around the disc, which also holds the shadow moved down by 2. A 58x58
    // picture gives d = 48 and u = 1; 34x34 gives d = 24 and u = 0.5. The smaller side must exceed
    // 10 for a disc to appear.
    const qreal d = std::min(size.width(), size.height()) - 10;
    const QRectF circle((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    // A soft shadow under the disc, then the disc with a gentle top-down shade.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 28));
    p.drawEllipse(circle.translated(0, 2));
    QLinearGradient g(circle.topLeft(), circle.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setBrush(g);
    p.drawEllipse(circle);

    const QPointF c = circle.center();
    const qreal u = d / 48.0;   // the glyphs are laid out on a 48-unit disc
    QPen pen(Qt::white, 5.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (kind) {
    case BoxIcon::Success: {
        // The tick: a short stroke down to the right, then a long one up.
        QPainterPath path;
        path.moveTo(c + QPointF(-11 * u, 1 * u));
        path.lineTo(c + QPointF(-3 * u, 9 * u));
        path.lineTo(c + QPointF(12 * u, -8 * u));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        break;
    }
    case BoxIcon::Error:
        p.setPen(pen);
        p.drawLine(c + QPointF(-9 * u, -9 * u), c + QPointF(9 * u, 9 * u));
        p.drawLine(c + QPointF(9 * u, -9 * u), c + QPointF(-9 * u, 9 * u));
        break;
    case BoxIcon::Question: {
        QPainterPath path;
        // The hook of the question mark: one curve over the top from left to right, a second back
        // to the middle. With its round cap it ends at 7.5 units, and the dot below starts at 9.3,
        // which keeps them apart.
        path.moveTo(c + QPointF(-7.5 * u, -6 * u));
        path.cubicTo(c + QPointF(-7.5 * u, -14 * u), c + QPointF(8 * u, -14.5 * u), c + QPointF(8 * u, -6 * u));
        path.cubicTo(c + QPointF(8 * u, 0), c + QPointF(0, -0.5 * u), c + QPointF(0, 5 * u));
        p.setPen(QPen(Qt::white, 5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(0, 12.5 * u), 3.2 * u, 3.2 * u);
        break;
    }
    case BoxIcon::Information:
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c + QPointF(0, -11 * u), 3.4 * u, 3.4 * u);
        // The corner radius is half the bar's width of 5.8, so its ends are half circles.
        p.drawRoundedRect(QRectF(c.x() - 2.9 * u, c.y() - 4 * u, 5.8 * u, 18 * u), 2.9 * u, 2.9 * u);
        break;
    }
    return pm;
}
