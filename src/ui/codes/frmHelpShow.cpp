/*
 * Leads through a guide of three pictures whose buttons are part of the drawing, with transparent
 * buttons on top to take the clicks. Two tables indexed by guide give the button places and the
 * picture names. LoadGuide reads the pictures for Apage, which therefore has to be set first, and
 * shows step 1. From then on Fpage holds the current step: ShowStep changes it with the picture,
 * and PlaceStep fits picture and buttons to the window, also on each resize.
 */
#include "ui/codes/frmHelpShow.h"

#include "ui/kit/UiServices.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// In pixels of the full-size picture. An empty rectangle means the step has no such button: the
// first step has no previous, the last no next.
struct StepRects {
    QRect next, previous, close;
};

// Where each picture draws its buttons.
const StepRects GuideRects[HelpGuideCount][3] = {
    {{{697, 510, 90, 33}, {}, {818, 510, 90, 33}},
     {{360, 477, 83, 32}, {253, 477, 83, 32}, {464, 477, 83, 32}},
     {{}, {165, 636, 90, 33}, {286, 636, 90, 34}}},
    {{{746, 539, 90, 33}, {}, {866, 539, 90, 33}},
     {{319, 502, 90, 33}, {214, 502, 90, 33}, {426, 502, 90, 33}},
     {{}, {205, 571, 90, 33}, {307, 571, 90, 33}}},
    {{{656, 585, 90, 33}, {}, {776, 585, 90, 33}},
     {{306, 463, 90, 33}, {209, 463, 90, 33}, {405, 463, 90, 33}},
     {{}, {265, 656, 90, 34}, {386, 656, 90, 33}}},
    {{{731, 448, 90, 34}, {}, {830, 448, 90, 33}},
     {{410, 426, 90, 33}, {314, 426, 90, 33}, {504, 426, 90, 33}},
     {{}, {275, 619, 90, 33}, {373, 619, 90, 33}}},
    {{{720, 540, 84, 34}, {}, {816, 540, 84, 33}},
     {{418, 501, 84, 33}, {321, 501, 84, 33}, {510, 501, 84, 33}},
     {{}, {183, 641, 90, 33}, {283, 641, 90, 33}}},
    {{{753, 609, 90, 34}, {}, {860, 609, 90, 34}},
     {{330, 434, 90, 34}, {232, 434, 90, 34}, {430, 434, 90, 34}},
     {{}, {281, 555, 90, 34}, {380, 555, 90, 34}}},
};

// In the same guide order as GuideRects; a guide added or moved in one table must be changed in
// the other too.
const char* const GuidePrefix[HelpGuideCount] = {"kx", "rj", "jcgl", "jctz", "sfgg", "jcdg"};

constexpr int kHelpCornerRadius = 7;

// A rectangle of the picture at the scale it is shown.
QRect Scaled(const QRect& r, double scale)
{
    if (scale >= 1)
        return r;
    // Each value is rounded by itself: at scale 0.5, {697, 510, 90, 33} becomes {349, 255, 45,
    // 17}.
    return QRect(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale), qRound(r.height() * scale));
}

void Place(QPushButton* button, const QRect& r, double scale)
{
    // Buttons are reused from step to step, so one that the new step lacks has to be hidden, or it
    // would go on taking clicks at its old place.
    button->setVisible(!r.isEmpty());
    if (!r.isEmpty())
        button->setGeometry(Scaled(r, scale));
}

QPushButton* FlatButton(const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    // Keeps the keyboard focus off a button that has no visible face of its own.
    b->setFocusPolicy(Qt::NoFocus);
    // The picture draws the face; the button only takes the click.
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    return b;
}

} // namespace

QRect HelpGuideRect(int apage, int step, THelpButton button)
{
    // Guides count from 0 but steps from 1. The check keeps the table index below in range, and a
    // bad value gives an empty rectangle.
    if (apage < 0 || apage >= HelpGuideCount || step < 1 || step > 3)
        return {};
    const StepRects& r = GuideRects[apage][step - 1];
    switch (button) {
    case THelpButton::Next: return r.next;
    case THelpButton::Previous: return r.previous;
    case THelpButton::Close: return r.close;
    }
    return {};
}

QString HelpGuideName(int apage, int step)
{
    if (apage < 0 || apage >= HelpGuideCount || step < 1 || step > 3)
        return QString();
    return QString::fromLatin1(GuidePrefix[apage]) + u'_' + QString::number(step);
}

QString HelpGuidePath(int apage, int step)
{
    // Guide 0, step 1 gives ":/help/kx_1.jpg"; a guide or step out of range gives an empty path,
    // which LoadGuide treats as a failure.
    const QString name = HelpGuideName(apage, step);
    return name.isEmpty() ? QString() : QStringLiteral(":/help/") + name + QStringLiteral(".jpg");
}

Tfmhelpshow::Tfmhelpshow(QWidget* owner) : THelpFrame(owner, kHelpCornerRadius)
{
    setObjectName(QStringLiteral("fmhelpshow"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // A small picture of one colour is enough, as stretching it over the window changes nothing in
    // its look.
    QPixmap back(8, 8);
    back.fill(QColor(0x1c, 0x26, 0x33));
    Image1->setPixmap(back);

    imghelp = new QLabel(this);
    imghelp->setObjectName(QStringLiteral("imghelp"));
    imghelp->setScaledContents(true);
    imghelp->setGeometry(0, 0, HelpGuideSize[0], HelpGuideSize[1]);

    spstep = FlatButton(QStringLiteral("spstep"), this);
    spantestep = FlatButton(QStringLiteral("spantestep"), this);
    spclose = FlatButton(QStringLiteral("spclose"), this);
    connect(spstep, &QPushButton::clicked, this, &Tfmhelpshow::NextStep);
    connect(spantestep, &QPushButton::clicked, this, &Tfmhelpshow::PreviousStep);
    connect(spclose, &QPushButton::clicked, this, &QDialog::reject);
    // A QLabel has no clicked signal, so the mouse releases on both labels are caught in
    // eventFilter.
    Image1->installEventFilter(this);
    imghelp->installEventFilter(this);
    resize(HelpGuideSize[0], HelpGuideSize[1]);
}

bool Tfmhelpshow::LoadGuide()
{
    // Stays false until all three pictures are in. A failure at step 2 has already replaced the
    // first picture, but NextStep then closes the guide instead of showing a mixed set.
    m_loaded = false;
    for (int step = 1; step <= 3; ++step) {
        QPixmap picture;
        const QString path = HelpGuidePath(Apage, step);
        if (path.isEmpty() || !picture.load(path) || picture.isNull())
            return false;
        target_image[size_t(step - 1)] = picture;
    }
    m_loaded = true;
    ShowStep(1);
    return true;
}

void Tfmhelpshow::ShowStep(int step)
{
    // Set before PlaceStep, which looks up the button places by Fpage.
    Fpage = step;
    imghelp->setPixmap(target_image[size_t(step - 1)]);
    PlaceStep();
}

void Tfmhelpshow::PlaceStep()
{
    // The picture at the top left, made smaller (never larger) to fit a window smaller than
    // itself, so that none of it is cut off; its buttons follow it.
    const double scale = std::min({1.0, width() / double(HelpGuideSize[0]), height() / double(HelpGuideSize[1])});
    // Width and height share one scale, so the picture keeps its shape: a window of 920 x 768
    // gives 0.8 and a picture of 920 x 614.
    imghelp->setGeometry(Scaled(QRect(0, 0, HelpGuideSize[0], HelpGuideSize[1]), scale));
    Place(spstep, HelpGuideRect(Apage, Fpage, THelpButton::Next), scale);
    Place(spantestep, HelpGuideRect(Apage, Fpage, THelpButton::Previous), scale);
    Place(spclose, HelpGuideRect(Apage, Fpage, THelpButton::Close), scale);
    // The buttons are siblings of the picture and have to lie above it, or the picture would take
    // their clicks and every click would mean "next".
    spstep->raise();
    spantestep->raise();
    spclose->raise();
}

void Tfmhelpshow::NextStep()
{
    if (!m_loaded || Fpage >= 3) {
        reject();
        return;
    }
    ShowStep(Fpage + 1);
}

void Tfmhelpshow::PreviousStep()
{
    if (m_loaded && Fpage > 1)
        ShowStep(Fpage - 1);
}

void Tfmhelpshow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // ShowHelpGuide has loaded the pictures by now; this covers a window shown directly. The
    // reject waits for the event loop, so that the window is not closed in the middle of being
    // shown.
    if (!m_loaded && !LoadGuide())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void Tfmhelpshow::resizeEvent(QResizeEvent* e)
{
    THelpFrame::resizeEvent(e);
    Image1->setGeometry(rect());
    PlaceStep();
}

bool Tfmhelpshow::eventFilter(QObject* watched, QEvent* e)
{
    // Image1 counts too, so a click beside a picture that does not fill the window also goes one
    // step on. Returning true ends the handling of the release here.
    if ((watched == imghelp || watched == Image1) && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        NextStep();
        return true;
    }
    return THelpFrame::eventFilter(watched, e);
}

void ShowHelpGuide(QWidget* mainWindow, int apage)
{
    Tfmhelpshow guide(mainWindow);
    guide.Apage = apage;
    // Loaded before the window is shown, so missing pictures do not make an empty window flash up.
    if (!guide.LoadGuide())
        return;
    // The guide lies over the inside of the main window (in screen co-ordinates, whatever
    // widget is given), its pictures on the window's own controls.
    if (mainWindow)
        guide.setGeometry(QRect(mainWindow->mapToGlobal(QPoint(0, 0)), mainWindow->size()));
    UiServices::instance().execDialog(&guide);
}
