/*
 * Builds a one-row pager and turns its clicks into page requests for the owner. The page buttons,
 * the drop-down and the toggle go through GoTo, which sets CurPage and calls OnShowPage. SetCounts
 * has to run before ShowAllRight or DisableToggle, because both size the drop-down from the stored
 * counts. Neither of them draws or moves CurPage, so a GoTo must follow.
 */
#include "records/uCodeListPager.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

const QString TCodeListPager::OnlyAllRightText = QStringLiteral("仅显示全对");
const QString TCodeListPager::ShowAllText = QStringLiteral("显示全部");

// A page size below 1 becomes 1, so the division in FillPageList never has a zero divisor.
TCodeListPager::TCodeListPager(QWidget* parent, int pageSize) : QWidget(parent), PageSize(std::max(1, pageSize))
{
    setObjectName(QStringLiteral("pnl1"));
    const int y = 4, h = 22;
    int x = 8;
    AdvToolButton3 = MakePagerButton(this, "AdvToolButton3", QStringLiteral("首页"), QStringLiteral("首页"), QRect(x, y, 46, h));
    x += 50;
    AdvToolButton5 = MakePagerButton(this, "AdvToolButton5", QStringLiteral("<<"), QStringLiteral("上一页"), QRect(x, y, 36, h));
    x += 40;
    AdvToolButton4 = MakePagerButton(this, "AdvToolButton4", QStringLiteral(">>"), QStringLiteral("下一页"), QRect(x, y, 36, h));
    x += 40;
    AdvToolButton2 = MakePagerButton(this, "AdvToolButton2", QStringLiteral("末页"), QStringLiteral("末页"), QRect(x, y, 46, h));
    x += 54;
    lblPageOf = MakeLabel(this, QStringLiteral("第"), QRect(x, y, 16, h), "lblPageOf");
    x += 18;
    cb1 = new QComboBox(this);
    cb1->setObjectName(QStringLiteral("cb1"));
    cb1->setGeometry(x, y, 60, h);
    x += 64;
    lblPage = MakeLabel(this, QStringLiteral("页"), QRect(x, y, 16, h), "lblPage");
    x += 28;
    btnView = MakePagerButton(this, "btnView", OnlyAllRightText, QString(), QRect(x, y, 86, h));
    resize(x + 94, PanelHeight);

    connect(AdvToolButton3, &QPushButton::clicked, this, &TCodeListPager::FirstClick);
    connect(AdvToolButton5, &QPushButton::clicked, this, &TCodeListPager::PriorClick);
    connect(AdvToolButton4, &QPushButton::clicked, this, &TCodeListPager::NextClick);
    connect(AdvToolButton2, &QPushButton::clicked, this, &TCodeListPager::LastClick);
    // activated fires for a user's choice only, even of the entry already selected, so picking the
    // current page draws it again.
    connect(cb1, &QComboBox::activated, this, [this](int) { cb1Change(); });
    connect(btnView, &QPushButton::clicked, this, &TCodeListPager::btnViewClick);
}

void TCodeListPager::SetCounts(int64_t all, int64_t allRight)
{
    m_all = std::max<int64_t>(0, all);
    m_allRight = std::max<int64_t>(0, allRight);
}

void TCodeListPager::FillPageList(int64_t count)
{
    // Rounds up: 41 entries at 20 a page give (41 + 19) / 20 = 3 pages, and 0 entries give 0.
    APageCount = int((std::max<int64_t>(0, count) + PageSize - 1) / PageSize);
    const QSignalBlocker block(cb1);
    cb1->clear();
    for (int p = 1; p <= APageCount; ++p)
        cb1->addItem(QString::number(p));
    cb1->setCurrentIndex(APageCount > 0 ? 0 : -1);
}

void TCodeListPager::GoTo(int page)
{
    // PriorClick on page 1 and LastClick with no pages both ask for page 0 and stop here.
    if (page < 1 || page > APageCount)
        return;
    CurPage = page;
    {
        const QSignalBlocker block(cb1);
        cb1->setCurrentIndex(page - 1);
    }
    if (OnShowPage)
        OnShowPage(page, AllRightView());
}

void TCodeListPager::cb1Change()
{
    GoTo(cb1->currentIndex() + 1);
}

bool TCodeListPager::AllRightView() const
{
    // The caption is the only record of the view, so changing the button's text switches the list.
    return btnView->text() == ShowAllText;
}

void TCodeListPager::ShowAllRight(bool on)
{
    btnView->setText(on ? ShowAllText : OnlyAllRightText);
    FillPageList(on ? m_allRight : m_all);
}

void TCodeListPager::DisableToggle()
{
    btnView->setText(OnlyAllRightText);
    btnView->setToolTip(QStringLiteral("无全对记录"));
    btnView->setEnabled(false);
    FillPageList(m_all);
}

bool TCodeListPager::Wanted() const
{
    // isHidden tells whether the button itself was hidden, so the answer holds even before the
    // parent window is shown.
    return APageCount > 1 || !btnView->isHidden();
}

void TCodeListPager::btnViewClick()
{
    if (IgnoreEmptyToggle && m_allRight == 0)
        return;
    ShowAllRight(!AllRightView());
    GoTo(cb1->currentIndex() + 1);
}
