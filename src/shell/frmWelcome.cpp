/*
 * Shows a frameless picture window in the middle of the primary screen and closes it by itself
 * after 300 ms. The picture is painted in code at the window's size, and closing also frees the
 * window, so it must be created with new and not be used after that.
 */
#include "shell/frmWelcome.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

TfmWelcome::TfmWelcome(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("fmWelcome"));
    setAttribute(Qt::WA_DeleteOnClose);   // close action "free"
    setFixedSize(480, 240);
    // primaryScreen can be null, and the window then keeps its default position. The available
    // geometry leaves out areas such as the task bar.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(SplashPicture(size()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TfmWelcome::Timer1Timer);
    // Counting begins at construction, not when the window is first shown.
    Timer1->start();
}

void TfmWelcome::Timer1Timer()
{
    // A QTimer repeats by default; stopping it first makes this a single shot.
    Timer1->stop();
    close();
}

QPixmap TfmWelcome::SplashPicture(const QSize& size)
{
    QPixmap pix(size);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));

    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, QColor(0x1d, 0x4f, 0x9c));
    bg.setColorAt(1, QColor(0x4a, 0x8a, 0xe0));
    p.fillRect(r, bg);

    // A football pitch in light lines on the right.
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    // At 480 x 240 the pitch spans x 278.4 to 451.2 and y 28 to 212. The texts are painted later
    // and lie over it.
    const QRectF pitch(r.width() * 0.58, 28, r.width() * 0.36, r.height() - 56);
    p.drawRect(pitch);
    p.drawLine(QPointF(pitch.center().x(), pitch.top()), QPointF(pitch.center().x(), pitch.bottom()));
    p.drawEllipse(pitch.center(), 22, 22);
    p.drawRect(QRectF(pitch.left(), pitch.center().y() - 30, 22, 60));
    p.drawRect(QRectF(pitch.right() - 22, pitch.center().y() - 30, 22, 60));

    // The ball.
    const QPointF ball(r.width() * 0.22, r.height() * 0.42);
    p.setPen(QPen(QColor(0x1d, 0x4f, 0x9c), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(ball, 34, 34);
    QPainterPath pent;
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, straight up as y grows downwards, and steps by 72 degrees. The
        // first corner is thus 13 px above the ball's centre.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF pt(ball.x() + 13 * std::cos(a), ball.y() + 13 * std::sin(a));
        i == 0 ? pent.moveTo(pt) : pent.lineTo(pt);
    }
    pent.closeSubpath();
    p.setBrush(QColor(0x1d, 0x4f, 0x9c));
    p.drawPath(pent);

    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(r.width() * 0.36, r.height() * 0.26, r.width() * 0.6, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vornex彩票软件"));
    QFont sub = p.font();
    sub.setPixelSize(15);
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRectF(r.width() * 0.36, r.height() * 0.26 + 46, r.width() * 0.6, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("北单 · 竞彩 · 任九  智能过滤"));
    p.setPen(QColor(255, 255, 255, 190));
    sub.setPixelSize(12);
    p.setFont(sub);
    p.drawText(QRectF(0, r.height() - 30, r.width() - 14, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动，请稍候..."));
    // Ends painting before the pixmap is handed out, as a pixmap should not be copied while a
    // painter is active on it.
    p.end();
    return pix;
}
