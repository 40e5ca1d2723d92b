/*
 * Builds the whole help dialog once, in the constructor: a tab bar and six panels stacked on the
 * same spot, filled with headings and text lines, many of them taken from THelpDialogBase.
 * helppageChange decides which panel shows; the tab bar's signal runs it, and the constructor runs
 * it once by hand at the end. ShowJcHelp makes a fresh dialog, picks the tab and runs it modally,
 * so nothing is kept between uses. Tabs and panels are paired by index alone, so the caption list
 * and the panels[n] blocks must keep the same order.
 */
#include "jingcai/frmJcHelp.h"

#include "ui/codes/frmDcHelp.h"
#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QPainter>
#include <QTabBar>

namespace {

constexpr int PanelLeft = 10;
constexpr int PanelTop = 66;
constexpr int PanelWidth = 625;
constexpr int PanelHeight = 297;

// The label belongs to panel, which deletes it. Its size is taken after the bold font is set,
// because a size fitted to the normal weight could cut the text off.
QLabel* Heading(const QString& text, QWidget* panel, int x, int y)
{
    auto* l = new QLabel(text, panel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1f63c6;"));
    l->adjustSize();
    l->move(x, y);
    return l;
}

// The small marker in front of each either-or line.
QPixmap Marker(const QColor& colour)
{
    QPixmap pm(14, 14);
    // A new pixmap has undefined content, so it is cleared first; otherwise the corners outside
    // the rounded square could show garbage. The white dot is centred: (14 - 4) / 2 = 5.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, 12, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(5, 5, 4, 4));
    return pm;
}

} // namespace

TfmJcHelp::TfmJcHelp(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmJcHelp"));
    setWindowTitle(QStringLiteral("帮助中心"));
    setClientSize(643, 406);
    QWidget* client = clientArea();

    helppage = new QTabBar(client);
    helppage->setObjectName(QStringLiteral("helppage"));
    for (const char* caption : {"  智能过滤  ", "  购买按钮  ", "  即时过关  ", "  竞彩过滤倍数  ", "  优先值  ",
                                "  二选一  "})
        helppage->addTab(QString::fromUtf8(caption));
    helppage->setDrawBase(false);
    helppage->setExpanding(false);
    helppage->move(PanelLeft, 42);
    helppage->adjustSize();

    for (int i = 0; i < 6; ++i) {
        auto* panel = new QWidget(client);
        panel->setObjectName(QStringLiteral("sknpnl%1").arg(i + 1));
        panel->setAttribute(Qt::WA_StyledBackground);
        // The selector names the panel itself, so the border and background don't spread to the
        // labels and links inside it, as a rule without a selector would.
        panel->setStyleSheet(QStringLiteral("#sknpnl%1 { background: #ffffff; border: 1px solid #d5dde8; }").arg(i + 1));
        panel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
        panels.push_back(panel);
    }

    // 智能过滤
    THelpDialogBase::AddLines(panels[0], THelpDialogBase::SmartFilterLines(), 20, 20, 34);
    lnkfilter = new SkinLinkLabel(QStringLiteral("详细过滤流程"), panels[0]);
    lnkfilter->setObjectName(QStringLiteral("splbl9"));
    lnkfilter->adjustSize();
    // Placed by its own width and height, so adjustSize has to come first. The link's right edge
    // lands at 625 - 20 = 605 and its bottom edge at 297 - 16 = 281.
    lnkfilter->move(PanelWidth - 20 - lnkfilter->width(), PanelHeight - 16 - lnkfilter->height());
    connect(lnkfilter, &SkinLinkLabel::clicked, this, [] { OpenSiteHelp(QStringLiteral("/help/index/4")); });

    // 购买按钮
    int y = 14;
    for (const auto& [heading, lines] : THelpDialogBase::BuyButtonSections()) {
        Heading(heading, panels[1], 20, y);
        // The next section starts 8 pixels below the y that AddLines returns, so sections may
        // differ in their number of lines. The first heading is at 14 and its lines start at 14 +
        // 22 = 36.
        y = THelpDialogBase::AddLines(panels[1], lines, 36, y + 22, 20) + 8;
    }

    // 即时过关
    THelpDialogBase::AddLines(panels[2], THelpDialogBase::InstantParlayLines(), 20, 20, 30);

    // 竞彩过滤倍数
    y = 20;
    const std::pair<const char*, const char*> multiples[] = {
        {"固定倍数", "传统倍数设定，方案内单注倍数相同。"},
        {"中奖金额设定倍数", "通过您给出的中奖金额来计算每注的倍数，购买后每注奖金大于等于所需奖金 。"},
        {"购彩金额设定倍数", "通过您给出的购彩金额，计算出最佳收益来分配倍数，每注的倍数各不相同。"},
    };
    for (const auto& [heading, line] : multiples) {
        Heading(QString::fromUtf8(heading), panels[3], 20, y);
        y = THelpDialogBase::AddLines(panels[3], {QString::fromUtf8(line)}, 36, y + 24, 24) + 16;
    }

    // 优先值
    THelpDialogBase::AddLines(panels[4],
                 {QStringLiteral("竞彩过滤优先数值：智能过滤通过掌握的赔率数据和资讯信息会结"),
                  QStringLiteral("合难易程度和收益风险衡量每场比赛的值博性，优先数值越高的代表值"),
                  QStringLiteral("博优先级越高。")},
                 20, 20, 26);

    // 二选一
    y = THelpDialogBase::AddLines(panels[5],
                     {QStringLiteral("二选一是结合胜平负和让球胜平负两个玩法的混合过关,将一场比赛转化成双选项的投注"),
                      QStringLiteral("方式。最终的彩果,依然会按照竞彩的实际选项来执行。"),
                      QStringLiteral("赛事只取让球胜平负玩法中让球值为(-1)和(+1)的比赛")},
                     14, 12, 22);
    const QColor colours[] = {QColor(0xd9, 0x3b, 0x3b), QColor(0x2f, 0x8f, 0x3f), QColor(0xe0, 0x8a, 0x1e),
                              QColor(0x2f, 0x6c, 0xc4)};
    const char* either[] = {"[主胜]   =  胜平负[主胜]", "[主败]   =  胜平负[客胜]", "[主不败]  =  让球胜平负(+1)下的[主胜]",
                            "[主不胜]  =  让球胜平负(-1)下的[客胜]"};
    y += 4;
    // colours and either are paired by index and both need four entries. Each row takes a fixed 24
    // pixels and the y that AddLines returns is ignored, so an entry must fit on one line; after
    // the loop y is 96 further down.
    for (int i = 0; i < 4; ++i) {
        auto* pic = new QLabel(panels[5]);
        pic->setPixmap(Marker(colours[i]));
        pic->setGeometry(30, y + 3, 14, 14);
        THelpDialogBase::AddLines(panels[5], {QString::fromUtf8(either[i])}, 52, y, 22);
        y += 24;
    }
    y = THelpDialogBase::AddLines(panels[5],
                     {QStringLiteral("二选一无论[主胜]、[主不胜]还是[主不败]、[主败]，以比赛90分钟内比分（含伤停补"),
                      QStringLiteral("时）结果为准，此时不再考虑让球因素。")},
                     14, y + 6, 22);
    lnkdetail = new SkinLinkLabel(QStringLiteral("详细"), panels[5]);
    lnkdetail->setObjectName(QStringLiteral("splbldetail"));
    lnkdetail->adjustSize();
    lnkdetail->move(PanelWidth - 20 - lnkdetail->width(), PanelHeight - 14 - lnkdetail->height());
    connect(lnkdetail, &SkinLinkLabel::clicked, this, [] { OpenSiteHelp(QStringLiteral("/help/index/12#tab12_1")); });

    btnok->setText(QStringLiteral("关 闭"));
    btnok->move(287, 372);
    btncancel->hide();

    // Connected only now, because adding the first tab already makes it current and would emit the
    // signal before the panels exist. That early change is missed here, so the call below sets the
    // first panel.
    connect(helppage, &QTabBar::currentChanged, this, [this] { helppageChange(); });
    helppageChange();
}

void TfmJcHelp::helppageChange()
{
    // The index is -1 when no tab is current; the panels then stay as they are.
    const int index = helppage->currentIndex();
    if (index < 0 || index >= int(panels.size()))
        return;
    for (int i = 0; i < int(panels.size()); ++i)
        panels[size_t(i)]->setVisible(i == index);
}

void ShowJcHelp(int tab)
{
    TfmJcHelp dialog;
    // A tab outside the range is ignored and the dialog opens on its first tab, so ShowJcHelp(7)
    // acts like ShowJcHelp(0).
    if (tab >= 0 && tab < dialog.helppage->count())
        dialog.helppage->setCurrentIndex(tab);
    dialog.helppageChange();
    UiServices::instance().execDialog(&dialog);
}
