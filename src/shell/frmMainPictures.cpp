// Pictures of the main window, drawn for this program: the lottery picture bar, the menu
// buttons, the mail pictures and the "new" badge (the VIP levels: ui/kit/VipPicture).
#include "shell/frmMain.h"
#include "shell/frmMainPictures.h"

#include "ui/kit/VipPicture.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QPainterPath>
#include <array>

namespace MainPictures {
namespace {
// These four colours are shared by the lottery bar's items: the first two make the gradient of the
// item on show, kHover and kIdle fill the others.
const QColor kBlue(0x2f, 0x6c, 0xc4);
const QColor kBlueLight(0x5b, 0x9b, 0xea);
const QColor kHover(0xd6, 0xe6, 0xfa);
const QColor kIdle(0xee, 0xf2, 0xf7);

// Pixel rows of one item in the bar, counted from the top of the picture. Both ends belong to the
// item, so its height is bottom - top + 1.
struct ItemSpan {
    int top;
    int bottom;   // inclusive
};

// The five items of the bar while item `shown` is on show (it is drawn taller).
std::array<ItemSpan, 5> Spans(int shown)
{
    // Each row of the table lists items 1 to 5 in order, and the last bottom is 556 because the
    // bar is 557 high. With item 3 on show, it takes rows 196 to 355 (160 rows) while item 2
    // shrinks to 108 to 195 (88 rows). Values outside 2 to 5 get the layout in which item 1 is
    // tall.
    switch (shown) {
    case 2: return {{{0, 106}, {107, 267}, {268, 362}, {364, 451}, {453, 556}}};
    case 3: return {{{0, 106}, {108, 195}, {196, 355}, {356, 451}, {453, 556}}};
    case 4: return {{{0, 106}, {108, 195}, {197, 287}, {288, 446}, {447, 556}}};
    case 5: return {{{0, 106}, {108, 195}, {197, 286}, {288, 379}, {380, 556}}};
    default: return {{{0, 173}, {175, 266}, {268, 362}, {364, 451}, {453, 556}}};
    }
}

// Draws a white disc with a filled pentagon in its middle. It sets the painter's pen and brush and
// does not restore them, so a caller must choose its own pen before drawing text afterwards.
void DrawBall(QPainter& p, const QPointF& c, double r, const QColor& line)
{
    p.setPen(QPen(line, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    QPainterPath pent;
    for (int i = 0; i < 5; ++i) {
        // Qt's y axis points down, so -90 degrees puts the first corner at the top; the others
        // follow at 72 degree steps. With r = 11 the corners lie 4.62 from the centre.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF pt(c.x() + r * 0.42 * std::cos(a), c.y() + r * 0.42 * std::sin(a));
        i == 0 ? pent.moveTo(pt) : pent.lineTo(pt);
    }
    pent.closeSubpath();
    p.setBrush(line);
    p.drawPath(pent);
}

// Text written top to bottom, one character a line, centred in r.
void DrawVerticalText(QPainter& p, const QRectF& r, const QString& text, int pixelSize)
{
    // The font change stays on the painter, while the text colour is whatever pen the caller set
    // before the call.
    QFont f = p.font();
    f.setPixelSize(pixelSize);
    f.setBold(true);
    p.setFont(f);
    const double step = pixelSize + 3;
    // Starts half the text's height above the centre. Four characters at size 14 have a step of 17
    // and a total of 68, so the first cell begins 34 above the centre.
    double y = r.center().y() - step * text.size() / 2.0;
    for (const QChar c : text) {
        p.drawText(QRectF(r.left(), y, r.width(), step), Qt::AlignCenter, QString(c));
        y += step;
    }
}
}

// Items outside 1 to 5 give a null string, for which DrawVerticalText draws nothing.
QString BarItemName(int item)
{
    switch (item) {
    case 1: return QStringLiteral("北京单场");
    case 2: return QStringLiteral("胜负过关");
    case 3: return QStringLiteral("竞彩足球");
    case 4: return QStringLiteral("任选九场");
    case 5: return QStringLiteral("竞彩代购");
    default: return QString();
    }
}

QPixmap LotteryBar(int shown, int hover)
{
    QPixmap pix(40, 557);
    pix.fill(QColor(0xdd, 0xe5, 0xef));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const auto spans = Spans(shown);
    for (int i = 0; i < 5; ++i) {
        const int item = i + 1;
        // Insets the slot by one pixel on each side, since top and bottom are inclusive. The slot
        // 0 to 173 becomes a rectangle at y = 1 with height 172, which leaves a strip of
        // background around each item.
        const QRectF r(1, spans[i].top + 1, 38, spans[i].bottom - spans[i].top - 1);
        QPainterPath path;
        path.addRoundedRect(r, 4, 4);
        // The shown test comes first, so hovering over the item on show changes nothing. When
        // shown is 0, no item takes this branch and all five are drawn as outlines.
        if (item == shown) {
            QLinearGradient g(r.topLeft(), r.topRight());
            g.setColorAt(0, kBlue);
            g.setColorAt(1, kBlueLight);
            p.fillPath(path, g);
            // The ball's centre is 18 below the top and its radius 11, so it ends near 29; the
            // text area starts at 34 to stay clear of it.
            DrawBall(p, QPointF(r.center().x(), r.top() + 18), 11, kBlue);
            // DrawBall leaves a blue pen behind, so white has to be set after it or the name would
            // vanish into the gradient.
            p.setPen(Qt::white);
            DrawVerticalText(p, r.adjusted(0, 34, 0, -4), BarItemName(item), 14);
        } else {
            // Outlined only: the ball of an item above leaves the painter's brush blue.
            p.fillPath(path, item == hover ? kHover : kIdle);
            p.strokePath(path, QPen(QColor(0xb8, 0xc6, 0xd8), 1));
            p.setPen(item == hover ? kBlue : QColor(0x44, 0x4c, 0x58));
            DrawVerticalText(p, r.adjusted(0, 4, 0, -4), BarItemName(item), 13);
        }
    }
    // The painter is ended before the pixmap is returned, so that no painter is still active on it
    // when the caller receives it. The other picture functions do the same.
    p.end();
    return pix;
}

QPixmap MenuButtonPicture(const QString& skin, const QString& caption, const QColor& captionColour)
{
    // Built on the first call and kept for later ones. The key is the skin element's name, the
    // value the character on the icon and the icon's base colour.
    static const std::map<QString, std::pair<QString, QColor>> glyphs = {
        {QStringLiteral("buttonwdzh"), {QStringLiteral("账"), QColor(0x2f, 0x6c, 0xc4)}},
        {QStringLiteral("buttondzjl"), {QStringLiteral("记"), QColor(0x1f, 0x9d, 0x8a)}},
        {QStringLiteral("buttonzjcx"), {QStringLiteral("查"), QColor(0xe0, 0x8a, 0x1e)}},
        {QStringLiteral("buttonzjph"), {QStringLiteral("榜"), QColor(0xd4, 0x3c, 0x3c)}},
        {QStringLiteral("buttonzjjy"), {QStringLiteral("专"), QColor(0x7b, 0x4f, 0xc4)}},
        {QStringLiteral("buttonxtsz"), {QStringLiteral("设"), QColor(0x55, 0x66, 0x7a)}},
        {QStringLiteral("buttonbzzx"), {QStringLiteral("帮"), QColor(0x2a, 0x9d, 0xd4)}},
        {QStringLiteral("buttongfwz"), {QStringLiteral("网"), QColor(0x2f, 0x6c, 0xc4)}},
        {QStringLiteral("buttongflt"), {QStringLiteral("论"), QColor(0x3f, 0xa3, 0x4d)}},
        {QStringLiteral("buttonbfzb"), {QStringLiteral("播"), QColor(0xd4, 0x3c, 0x3c)}},
        {QStringLiteral("buttonyjrw"), {QStringLiteral("奖"), QColor(0xe0, 0x8a, 0x1e)}},
        {QStringLiteral("buttonzqsj"), {QStringLiteral("数"), QColor(0x1f, 0x9d, 0x8a)}},
        {QStringLiteral("buttonzqzl"), {QStringLiteral("料"), QColor(0x7b, 0x4f, 0xc4)}},
        {QStringLiteral("buttongdgn"), {QStringLiteral("+"), QColor(0x55, 0x66, 0x7a)}},
    };
    QPixmap pix(60, 58);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const auto it = glyphs.find(skin);
    // A skin name without an entry still gives a usable button: a question mark on grey, with the
    // caption as usual.
    const QString glyph = it != glyphs.end() ? it->second.first : QStringLiteral("?");
    const QColor colour = it != glyphs.end() ? it->second.second : QColor(0x88, 0x88, 0x88);
    // The 34 pixel square is centred in the 60 pixel width (13 + 34 + 13) and ends at row 38,
    // above the caption area that begins at 40.
    const QRectF icon(13, 4, 34, 34);
    QLinearGradient g(icon.topLeft(), icon.bottomLeft());
    g.setColorAt(0, colour.lighter(130));
    g.setColorAt(1, colour);
    QPainterPath path;
    path.addRoundedRect(icon, 8, 8);
    p.fillPath(path, g);
    p.setPen(Qt::white);
    QFont f = p.font();
    // The plus sign is drawn larger than the other glyphs because it fills much less of its em
    // square than a Chinese character does.
    f.setPixelSize(glyph == QStringLiteral("+") ? 26 : 18);
    f.setBold(true);
    p.setFont(f);
    p.drawText(icon, Qt::AlignCenter, glyph);
    // Changing f alone does not affect the painter, which holds its own copy, so setFont is needed
    // again for the caption.
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.setPen(captionColour);
    p.drawText(QRectF(0, 40, 60, 18), Qt::AlignCenter, caption);
    p.end();
    return pix;
}

QPixmap MailPicture(bool hasNew)
{
    QPixmap pix(24, 24);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF env(2, 6, 20, 14);
    p.setPen(QPen(QColor(0x2f, 0x6c, 0xc4), 1.4));
    p.setBrush(QColor(0xf4, 0xf8, 0xfd));
    p.drawRoundedRect(env, 2, 2);
    // Both flap lines end at the same point, (12, 14), which forms the V of the envelope.
    p.drawLine(env.topLeft() + QPointF(1, 1), QPointF(env.center().x(), env.top() + 8));
    p.drawLine(env.topRight() + QPointF(-1, 1), QPointF(env.center().x(), env.top() + 8));
    if (hasNew) {
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(0xe0, 0x2b, 0x2b));
        // Drawn last so that the dot covers the envelope's upper right corner; its white outline
        // separates it from the blue lines.
        p.drawEllipse(QPointF(19, 6), 5, 5);
    }
    p.end();
    return pix;
}

// Strokes are white on a transparent ground, so the picture needs a dark background. A kind other
// than "close" or "min" gives the three menu bars.
QPixmap WindowButtonPicture(const QString& kind)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 1.8));
    if (kind == QLatin1String("close")) {
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else if (kind == QLatin1String("min")) {
        p.drawLine(QPointF(3, 11), QPointF(13, 11));
    } else {   // the window menu
        p.drawLine(QPointF(3, 5), QPointF(13, 5));
        p.drawLine(QPointF(3, 8.5), QPointF(13, 8.5));
        p.drawLine(QPointF(3, 12), QPointF(13, 12));
    }
    p.end();
    return pix;
}

QPixmap LogoPicture()
{
    QPixmap pix(210, 60);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // The ball reaches x = 46, and the two lines of text start at 52 and 53.
    DrawBall(p, QPointF(26, 30), 20, QColor(0x1d, 0x4f, 0x9c));
    // The text colour must be set after DrawBall, which leaves its own dark blue pen on the
    // painter.
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(52, 8, 158, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vornex彩票"));
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0xd6, 0xe6, 0xfa));
    p.drawText(QRectF(53, 36, 158, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("足球彩票智能过滤软件"));
    p.end();
    return pix;
}
}

QPixmap LoadPngResource(const QString& name)
{
    // Read and decoded once: the badge asks for its two pictures at every blink.
    const QString path = QStringLiteral(":/main/%1.png").arg(name);
    QPixmap pix;
    // The resource path doubles as the cache key, and a picture found in the cache skips the load.
    // A failed load is not cached: the caller gets a null pixmap and the next call tries again.
    // QPixmapCache may also drop entries, after which the picture is simply loaded anew.
    if (!QPixmapCache::find(path, &pix) && pix.load(path))
        QPixmapCache::insert(path, pix);
    return pix;
}

// The leading :: is needed: without it the name would resolve to this member and the call would
// recurse without end.
QPixmap TfrmMain::VipPicture(int level) { return ::VipPicture(level); }
