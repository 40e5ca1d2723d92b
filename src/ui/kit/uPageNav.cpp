/*
 * Lets the user step through a list page by page, with cb1 holding the current position. Every
 * move ends in cb1Change, which takes CurPage from the drop-down and then calls OnPageChange: the
 * buttons get there through select, the user's own choice through activated. The owner loads the
 * page and reports the answer to changestate, which updates the label and, on page 1, the
 * drop-down. Since changestate does not call OnPageChange, an answer cannot start another load.
 */
#include "ui/kit/uPageNav.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

SkinButton* MakePagerButton(QWidget* parent, const char* name, const QString& text, const QString& hint,
                            const QRect& r)
{
    SkinButton* b = MakeButton(parent, name, text, r, QString(), hint);
    b->setFocusPolicy(Qt::TabFocus);
    // An auto-default button in a dialog could be pressed by Enter.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

TPageNav::TPageNav(QWidget* parent, const QPoint& pos, const QString& format, int pageSize,
                   const TPageNavCaptions& captions)
    : QObject(parent), PageSize(std::max(1, pageSize)), m_format(format)
{
    const int h = 22;
    l1 = new QLabel(parent);
    l1->setObjectName(QStringLiteral("l1"));
    l1->setTextFormat(Qt::PlainText);
    l1->setGeometry(pos.x(), pos.y(), 250, h);
    l1->setText(CountText(0, 1, 1));

    int x = pos.x() + 258;
    AdvToolButton3 = MakePagerButton(parent, "AdvToolButton3", captions.first, QStringLiteral("首页"), QRect(x, pos.y(), 46, h));
    x += 50;
    AdvToolButton5 = MakePagerButton(parent, "AdvToolButton5", captions.prior, QStringLiteral("上一页"), QRect(x, pos.y(), 36, h));
    x += 40;
    AdvToolButton4 = MakePagerButton(parent, "AdvToolButton4", captions.next, QStringLiteral("下一页"), QRect(x, pos.y(), 36, h));
    x += 40;
    AdvToolButton2 = MakePagerButton(parent, "AdvToolButton2", captions.last, QStringLiteral("末页"), QRect(x, pos.y(), 46, h));
    x += 54;
    lblGoto = new QLabel(captions.gotoText, parent);
    lblGoto->setObjectName(QStringLiteral("lblGoto"));
    // A caption wider than 52 pixels pushes the drop-down and the last label to the right.
    const int gotoWidth = std::max(52, lblGoto->sizeHint().width());
    lblGoto->setGeometry(x, pos.y(), gotoWidth, h);
    x += gotoWidth + 2;
    cb1 = new QComboBox(parent);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setGeometry(x, pos.y(), 60, h);
    x += 64;
    lblPage = new QLabel(QStringLiteral("页"), parent);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setGeometry(x, pos.y(), 16, h);

    connect(AdvToolButton3, &QPushButton::clicked, this, &TPageNav::FirstClick);
    connect(AdvToolButton5, &QPushButton::clicked, this, &TPageNav::PriorClick);
    connect(AdvToolButton4, &QPushButton::clicked, this, &TPageNav::NextClick);
    connect(AdvToolButton2, &QPushButton::clicked, this, &TPageNav::LastClick);
    // Only the user's choice: an index set by code loads nothing.
    connect(cb1, &QComboBox::activated, this, [this](int) { cb1Change(); });
}

QString TPageNav::CountText(int c, int cur, int p) const
{
    return m_format.arg(c).arg(cur).arg(p);
}

void TPageNav::SetFormat(const QString& format, int pageSize)
{
    m_format = format;
    // At least 1, as BoundedPages divides by it.
    PageSize = std::max(1, pageSize);
}

int TPageNav::BoundedPages(int p, int c) const
{
    // The service's page count fills a list the user scrolls through: never more pages than its
    // own entry count needs, nor an absurd number.
    const long long byCount = c > 0 ? (static_cast<long long>(c) + PageSize - 1) / PageSize : 1;
    // With 23 entries, 5 a page and p = 50, byCount is (23 + 4) / 5 = 5, so 5 pages are allowed;
    // no entries give 1.
    long long pages = std::min<long long>(p, byCount);
    pages = std::clamp<long long>(pages, 1, MaxPages);
    return static_cast<int>(pages);
}

void TPageNav::changestate(int p, int c)
{
    c = std::max(0, c);
    const int pages = ReplyPages ? std::clamp(p, 0, MaxPages) : BoundedPages(p, c);
    // Later pages leave the list alone, so the selected entry survives the answer.
    if (CurPage == 1) {
        const QSignalBlocker block(cb1);
        cb1->clear();
        const int listed = KeepFirstPage ? std::max(pages, 1) : pages;
        QStringList items;
        items.reserve(listed);
        for (int i = 1; i <= listed; ++i)
            items << QString::number(i);
        cb1->addItems(items);
        if (listed > 0)
            cb1->setCurrentIndex(std::min(CurPage, listed) - 1);
    }
    // Both only grow until Reset, so a smaller answer on a later page does not lower the counts in
    // the label.
    fp = std::max(fp, pages);
    fc = std::max(fc, c);
    l1->setText(CountText(fc, CurPage, fp));
}

void TPageNav::select(int index)
{
    if (cb1->count() == 0) {
        cb1Change();   // no page listed: page 1
        return;
    }
    {
        const QSignalBlocker block(cb1);
        cb1->setCurrentIndex(std::clamp(index, 0, cb1->count() - 1));
    }
    // Called even when the index did not change, so a button at either end loads its page again.
    cb1Change();
}

void TPageNav::FirstClick() { select(0); }
void TPageNav::PriorClick() { select(std::max(0, cb1->currentIndex() - 1)); }
// With an empty list this passes -1; select handles that case before its clamp, whose upper bound
// would otherwise fall below 0.
void TPageNav::NextClick() { select(std::min(cb1->count() - 1, cb1->currentIndex() + 1)); }
void TPageNav::LastClick() { select(cb1->count() - 1); }

void TPageNav::cb1Change()
{
    // An empty drop-down has index -1, which becomes page 1.
    CurPage = std::max(1, cb1->currentIndex() + 1);
    if (OnPageChange)
        OnPageChange();
}
