/*
 * Shows an issue's matches as a read-only table under an issue box and a summary line.
 * AddPageMatchView puts the view on a page's left panel, where an event filter keeps it sized, and
 * sends the user's issue choice to the page's RefreshIssue. Results come back through ShowIssues
 * and ShowMatches, or ShowLoadError, which copy text into the widgets and keep no reference to the
 * list.
 */
#include "ui/pages/frmMainPageView.h"

#include "ui/pages/fraLottery.h"
#include "lottery/uDcList.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

TPageMatchView::TPageMatchView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagematchview"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(8, 6, 8, 6);
    lay->setSpacing(6);

    auto* row = new QHBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("期号："), this);
    lbl->setProperty("skin", QStringLiteral("label"));
    cbbissue = new QComboBox(this);
    cbbissue->setObjectName(QStringLiteral("cbbissue"));
    cbbissue->setMinimumWidth(120);
    lblsummary = new QLabel(this);
    lblsummary->setObjectName(QStringLiteral("lblsummary"));
    lblsummary->setProperty("skin", QStringLiteral("label"));
    // Load errors are shown here too; plain text keeps any markup in them from being rendered.
    lblsummary->setTextFormat(Qt::PlainText);
    row->addWidget(lbl);
    row->addWidget(cbbissue);
    row->addSpacing(12);
    row->addWidget(lblsummary, 1);
    lay->addLayout(row);

    grdmatch = new QTableWidget(0, 5, this);
    grdmatch->setObjectName(QStringLiteral("grdmatch"));
    grdmatch->setHorizontalHeaderLabels({QStringLiteral("场次"), QStringLiteral("赛事"), QStringLiteral("主队"),
                                         QStringLiteral("客队"), QStringLiteral("比赛时间")});
    grdmatch->verticalHeader()->hide();
    grdmatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdmatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row, so several can be picked without a modifier key.
    grdmatch->setSelectionMode(QAbstractItemView::MultiSelection);
    grdmatch->horizontalHeader()->setStretchLastSection(true);
    grdmatch->setColumnWidth(0, 50);
    grdmatch->setColumnWidth(1, 90);
    grdmatch->setColumnWidth(2, 120);
    grdmatch->setColumnWidth(3, 120);
    lay->addWidget(grdmatch, 1);

    // activated fires only on a user's choice, not on setCurrentIndex, and also when the same
    // issue is chosen again, which therefore reloads it.
    connect(cbbissue, &QComboBox::activated, this, &TPageMatchView::issueChosen);
}

void TPageMatchView::ShowIssues(const QStringList& issues, const QString& current)
{
    // Refilling the box would otherwise emit currentIndexChanged for passing states.
    const QSignalBlocker block(cbbissue);
    cbbissue->clear();
    cbbissue->addItems(issues);
    const int at = issues.indexOf(current);
    cbbissue->setCurrentIndex(at >= 0 ? at : (issues.isEmpty() ? -1 : 0));
}

void TPageMatchView::ShowMatches(const QString& lotteryName, const QString& issue, const TDcItems& items)
{
    // The rows must exist before setItem fills them; setItem also frees the item a cell held
    // before.
    grdmatch->setRowCount(items.Count());
    int r = 0;
    for (const auto& item : items) {
        const QStringList cells = {QString::number(item->Index), item->Match, item->Hosts, item->Away,
                                   item->MatchTime.toString(QStringLiteral("MM-dd hh:mm"))};
        for (int c = 0; c < cells.size(); ++c)
            grdmatch->setItem(r, c, new QTableWidgetItem(cells[c]));
        ++r;
    }
    // The two-string arg fills %1 and %2 in one pass, leaving %3 for the count.
    lblsummary->setText(issue.isEmpty() ? QStringLiteral("%1  共%2场比赛").arg(lotteryName).arg(items.Count())
                                        : QStringLiteral("%1 第%2期  共%3场比赛").arg(lotteryName, issue).arg(items.Count()));
}

void TPageMatchView::ShowLoadError(const QString& error) { lblsummary->setText(error); }

void TPageMatchView::ClearPicks() { grdmatch->clearSelection(); }

namespace {
// Keeps the view filling its panel below the panel's 33-pixel top bar.
class TFillBelowTopBar : public QObject {
public:
    // Owned by the view, so it goes when the view does. It places the view at once rather than
    // waiting for the panel's first resize.
    TFillBelowTopBar(QWidget* panel, QWidget* view) : QObject(view), m_view(view)
    {
        panel->installEventFilter(this);
        place(panel);
    }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            place(static_cast<QWidget*>(watched));
        // The event is only observed; the panel still handles its own resize.
        return false;
    }

private:
    // A panel 300 by 500 gives a view 300 by 467; one lower than 33 gives height 0, not a negative
    // one.
    void place(QWidget* panel) { m_view->setGeometry(0, 33, panel->width(), std::max(0, panel->height() - 33)); }
    QWidget* m_view;
};
}

TPageMatchView* AddPageMatchView(TfaLottery* page)
{
    auto* view = new TPageMatchView(page->sknpnlL);
    new TFillBelowTopBar(page->sknpnlL, view);
    // With page as the context object, the connection ends when the page is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(view, &TPageMatchView::issueChosen, page, [page] { page->RefreshIssue(); });
    return view;
}
