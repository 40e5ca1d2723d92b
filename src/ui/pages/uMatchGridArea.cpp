/*
 * Builds the scroll area and fixed-width panel that hold a page's match rows, and keeps an
 * optional blank panel under the last row. The constructor puts one event filter on both the
 * viewport and the scroll bar, so a wheel turn over either goes to ScrollGridByWheel. PlaceFiller
 * takes the bottom of the rows and sets the grid's height from it; Clear uses it with 0.
 * TGridTitles separately makes the titles for such a grid.
 */
#include "ui/pages/uMatchGridArea.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/uPageCommands.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

QScrollArea* MakeGridScroll(QWidget* parent, int step)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("scbgrid"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The grid keeps the size given by resize; a resizable one would be fitted to the viewport and
    // lose the height PlaceFiller sets.
    scroll->setWidgetResizable(false);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->verticalScrollBar()->setSingleStep(step);
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("pnlgrid"));
    grid->resize(TMatchStapGrd::PanelWidth, 0);
    scroll->setWidget(grid);
    return scroll;
}

QWidget* MakeFiller(QWidget* grid, const char* name)
{
    if (!name)
        return nullptr;
    auto* filler = new QWidget(grid);
    filler->setObjectName(QLatin1String(name));
    filler->setGeometry(0, 0, TMatchStapGrd::PanelWidth, 30);
    return filler;
}

} // namespace

// Members initialise in the header's order: scroll, then grid, which reads scroll, then filler,
// which reads grid. Reordering the declarations would break this.
TMatchGridArea::TMatchGridArea(QWidget* parent, int step, int positions, const char* fillerName)
    : QObject(parent), scroll(MakeGridScroll(parent, step)), grid(scroll->widget()),
      filler(MakeFiller(grid, fillerName)), m_positions(positions)
{
    scroll->viewport()->installEventFilter(this);
    scroll->verticalScrollBar()->installEventFilter(this);
}

void TMatchGridArea::PlaceFiller(int bottom)
{
    // With no blank panel the grid's height is left alone; it starts at 0.
    if (!filler)
        return;
    filler->move(0, bottom);
    // Rows ending at 300 with the 30-pixel blank panel make the grid 330 high; after Clear it is
    // 30.
    grid->resize(TMatchStapGrd::PanelWidth, bottom + filler->height());
}

void TMatchGridArea::Clear()
{
    MatchGrdList.FreeAll();
    GroupNameCounter = 0;
    PlaceFiller(0);
}

bool TMatchGridArea::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Wheel && (watched == scroll->viewport() || watched == scroll->verticalScrollBar())) {
        ScrollGridByWheel(scroll, static_cast<QWheelEvent*>(e), m_positions);
        e->accept();
        // Returning true stops the event here, so the scroll area does not add its own scrolling
        // to the move just made.
        return true;
    }
    return QObject::eventFilter(watched, e);
}

TGridTitles::TGridTitles(QWidget* parent, int height)
    : panel(MakePanel(parent, "pnltitle", QStringLiteral("level3panel"))), m_height(height)
{
}

QLabel* TGridTitles::Title(const char* name, const QString& text, int left, int width) const
{
    QLabel* l = MakeLabel(panel, text, {left, 0, width, m_height}, name, QStringLiteral("level3panel"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

SkinLinkLabel* TGridTitles::Toggle(const char* name, const QString& text, int left, int width) const
{
    auto* l = new SkinLinkLabel(text, panel);
    l->setObjectName(QString::fromLatin1(name));
    SetSkin(l, QStringLiteral("level3panel"));
    l->setGeometry(left, 0, width, m_height);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
