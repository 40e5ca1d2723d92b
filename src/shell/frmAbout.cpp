/*
 * Shows a small modal box with a drawn logo, the version and the release date. Execute creates the
 * dialog, runs it through UiServices and deletes it; the constructor lays out the controls and
 * leaves the texts to FormCreate. The logo is painted in code, so no image file is needed.
 */
#include "shell/frmAbout.h"

#include "ui/kit/UiServices.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

const QString TfmAbout::Version = QStringLiteral("2.5.5");
// Fixed text like Version, not taken from the build; both are edited by hand.
const QString TfmAbout::ReleaseDate = QStringLiteral("2015-01-28 14:20:32");

namespace {
constexpr int kCloseResult = 8;

QLabel* newLabel(QWidget* parent, const char* name, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Plain text keeps Qt from reading markup into a label's content.
    l->setTextFormat(Qt::PlainText);
    SetSkin(l, QStringLiteral("label"));
    l->setGeometry(r);
    return l;
}
}

TfmAbout::TfmAbout(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("关于"));
    captionBar()->setCloseVisible(true);
    setClientSize(362, 200);
    QWidget* client = clientArea();

    imglogo = new QLabel(client);
    imglogo->setObjectName(QStringLiteral("imglogo"));
    imglogo->setGeometry(24, 28, 96, 96);
    // Needs the geometry set above, since the logo is drawn to the label's size.
    imglogo->setPixmap(DrawLogo(imglogo->size()));

    newLabel(client, "lblVersion", QStringLiteral("软件版本"), QRect(146, 46, 64, 22));
    AdvEdit2 = newLabel(client, "AdvEdit2", QString(), QRect(214, 46, 130, 22));
    newLabel(client, "lblDate", QStringLiteral("发布日期"), QRect(146, 80, 64, 22));
    AdvEdit1 = newLabel(client, "AdvEdit1", QString(), QRect(214, 80, 140, 22));

    btnok->hide();
    btncancel->setText(QStringLiteral("关闭"));
    btncancel->setModalResult(kCloseResult);
    btncancel->setGeometry(143, 150, 75, 25);
    btncancel->setDefault(true);

    // Comes last because it fills labels that must exist and appends the application name to the
    // title set above.
    FormCreate();
}

void TfmAbout::FormCreate()
{
    setWindowTitle(windowTitle() + QLatin1Char('-') + QGuiApplication::applicationDisplayName());
    AdvEdit1->setText(ReleaseDate);
    AdvEdit2->setText(Version);
}

void TfmAbout::Execute(QWidget* owner)
{
    // If the owner is destroyed while the dialog runs, the dialog goes with it; the QPointer is
    // then null and the delete does nothing.
    QPointer<TfmAbout> dlg = new TfmAbout(owner);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

QPixmap TfmAbout::DrawLogo(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin keeps the outline inside the pixmap: a 96 pixel square leaves a 90 pixel ball.
    const QRectF r = QRectF(pm.rect()).adjusted(3, 3, -3, -3);
    // A ball in the program's blue with a red "V" across it.
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    // For that ball the light spot is centred at (30, 30), 18 pixels up and left of the middle.
    g.setColorAt(0, QColor(0x6f, 0xa8, 0xf0));
    g.setColorAt(1, QColor(0x1f, 0x5f, 0xb5));
    p.setPen(QPen(QColor(0x17, 0x46, 0x87), 2));
    p.setBrush(g);
    p.drawEllipse(r);
    QPainterPath v;
    const qreal w = r.width(), h = r.height(), x = r.left(), y = r.top();
    // Fractions of the ball let the letter scale with it; at 90 pixels it runs from (22.8, 28.2)
    // down to (48, 73.2) and up to (73.2, 28.2).
    v.moveTo(x + w * 0.22, y + h * 0.28);
    v.lineTo(x + w * 0.50, y + h * 0.78);
    v.lineTo(x + w * 0.78, y + h * 0.28);
    p.setPen(QPen(QColor(0xe8, 0x3a, 0x2f), w * 0.12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return pm;
}
