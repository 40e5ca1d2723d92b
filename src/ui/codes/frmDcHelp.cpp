/*
 * Builds tabbed help windows and opens the site's help pages. The base constructor makes one tab
 * and one panel per caption, a derived constructor then fills the panels by index with labels and
 * links, and ShowModalOn chooses the starting tab before the window runs. helppageChange keeps the
 * visible panel in step with the tab bar. The shared texts are static lists, so other windows can
 * lay them out themselves.
 */
#include "ui/codes/frmDcHelp.h"

#include "ui/kit/OpenInBrowser.h"
#include "base/net/uWebReq.h"
#include "base/state/unt_ShareFunc.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <memory>

// The two parts are joined as they are, so path brings its own leading slash, as the callers here
// do.
bool OpenSiteHelp(const QString& path)
{
    return OpenInBrowser(WebSite() + path);
}

// =============================================================================================
// THelpDialogBase

THelpDialogBase::THelpDialogBase(QWidget* owner, const char* name, int tabX, int tabWidth, int panelX,
                                 const QStringList& tabs)
    : TfrmBase(owner)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QStringLiteral("帮助中心"));
    setClientSize(643, 406);
    QWidget* client = clientArea();

    helppage = new QTabBar(client);
    helppage->setObjectName(QStringLiteral("helppage"));
    SetSkin(helppage, QStringLiteral("tab"));
    helppage->setDrawBase(false);
    helppage->setExpanding(false);
    for (const QString& t : tabs)
        helppage->addTab(t);
    helppage->setGeometry(tabX, 42, tabWidth, 24);

    // Panel i is stored at index i and belongs to tab i. Only the first starts visible, which
    // matches the tab a new bar selects by itself.
    for (int i = 0; i < tabs.size(); ++i) {
        auto* p = new QFrame(client);
        p->setObjectName(QStringLiteral("sknpnl%1").arg(i + 1));
        SetSkin(p, QStringLiteral("panelwhite"));
        p->setAttribute(Qt::WA_StyledBackground, true);
        // With the white palette below, this gives the panel a ground of its own even where no
        // style sheet rule paints one.
        p->setAutoFillBackground(true);
        QPalette pal = p->palette();
        pal.setColor(QPalette::Window, Qt::white);
        p->setPalette(pal);
        p->setGeometry(panelX, 66, 625, 297);
        p->setVisible(i == 0);
        panels << p;
    }

    btnok->setText(QStringLiteral("关 闭"));
    btnok->setGeometry(287, 372, 75, 25);
    btncancel->hide();
    // Connected last, because adding the first tab already changes the current index, and at that
    // moment no panel exists yet.
    connect(helppage, &QTabBar::currentChanged, this, [this] { helppageChange(); });
}

void THelpDialogBase::helppageChange()
{
    const int index = helppage->currentIndex();
    // currentIndex is -1 for a bar without tabs; returning early leaves the panels as they are
    // instead of hiding them all.
    if (index < 0 || index >= panels.size())
        return;
    for (int i = 0; i < panels.size(); ++i)
        panels[i]->setVisible(i == index);
}

void THelpDialogBase::splbl9Click()
{
    OpenSiteHelp(QStringLiteral("/help/index/4"));
}

// Advances by step, not by the height of a label, so step must exceed the line height. Three lines
// from top 36 with step 20 land at 36, 56 and 76, and the result is 96, where a fourth would go.
// An empty list returns top unchanged.
int THelpDialogBase::AddLines(QWidget* panel, const QStringList& lines, int left, int top, int step)
{
    int y = top;
    for (const QString& line : lines) {
        auto* l = new QLabel(line, panel);
        // Keeps Qt from guessing at rich text, so characters that look like markup are shown
        // literally.
        l->setTextFormat(Qt::PlainText);
        SetSkin(l, QStringLiteral("label"));
        l->adjustSize();
        l->move(left, y);
        y += step;
    }
    return y;
}

void THelpDialogBase::AddLink(QFrame* panel, const char* name, const QString& text, void (THelpDialogBase::*click)())
{
    auto* link = new SkinLinkLabel(text, panel);
    link->setObjectName(QString::fromLatin1(name));
    link->setStyleSheet(QStringLiteral("color: #0000FF;"));
    link->adjustSize();
    // Uses the link's final size, hence adjustSize first. On a 625 by 297 panel a link of 80 by 16
    // lands at (525, 269).
    link->move(panel->width() - link->width() - 20, panel->height() - link->height() - 12);
    // The handler is a pointer to a base class member called on this, so a derived class must cast
    // its own handler to that type.
    connect(link, &SkinLinkLabel::clicked, this, [this, click] { (this->*click)(); });
}

const QStringList& THelpDialogBase::SmartFilterLines()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QStringList lines{
        QStringLiteral("国内首创，技术领先，唯一足彩第 二代软件；"),
        QStringLiteral("业内最优数据库支持，数据最全、 最准确；"),
        QStringLiteral("全智能化一键式过滤，不懂足彩者 也可使用，一分钟完成做单，省时、 省力；"),
        QStringLiteral("多种玩法、多种盈利模式选择，提 高中奖率，轻松中大奖；"),
        QStringLiteral("方便安全，派奖、提款迅速到账。"),
    };
    return lines;
}

const std::vector<std::pair<QString, QStringList>>& THelpDialogBase::BuyButtonSections()
{
    static const std::vector<std::pair<QString, QStringList>> sections{
        {QStringLiteral("我要测试"),
         {QStringLiteral("测试订单非实际购买，不需要支付彩金，中奖后不计算中奖金额！"),
          QStringLiteral("测试后可在用户投注记录中可查询。")}},
        {QStringLiteral("我要保存"),
         {QStringLiteral("下载过滤结果（TXT文本文档）与计算机方便在其他平台中进行投注。"),
          QStringLiteral("下载过滤结果需要支付过滤服务费，具体费用视过滤后注数而定。 "),
          QStringLiteral("注：每注10Fenlo币、100Fenlo币=￥1")}},
        {QStringLiteral("我要代购"),
         {QStringLiteral("委托代购即真实购买彩票，中奖后由被委托方代发奖金。"),
          QStringLiteral("可在用户投注记录中查询代购内容。"),
          QStringLiteral("注：每注收取5Fenlo币￥2彩金，倍投不收取额外Fenlo币。")}},
    };
    return sections;
}

const QStringList& THelpDialogBase::InstantParlayLines()
{
    static const QStringList lines{
        QStringLiteral("即时过关中用户可以对比分直播状态进行切换。"),
        QStringLiteral("直播开启中：根据当前比分做即时过关。"),
        QStringLiteral("直播已关闭：允许用户手动输入彩果后即时过关。"),
        QStringLiteral("存活注数：当前彩果所有可能中奖的注。"),
        QStringLiteral("最多中奖注数：当前彩果最多可能中奖的注数。"),
        QStringLiteral("中奖金额：当前彩果最高可以获得的总奖。"),
    };
    return lines;
}

// Needs at least three panels: Panel returns null for a tab that does not exist, and AddLink reads
// the panel's size.
void THelpDialogBase::FillCommonPanels()
{
    AddLines(Panel(0), SmartFilterLines(), 30, 30, 36);
    AddLink(Panel(0), "splbl9", QStringLiteral("详细过滤流程"), &THelpDialogBase::splbl9Click);

    int y = 14;
    for (const auto& [heading, lines] : BuyButtonSections()) {
        auto* h = new QLabel(heading, Panel(1));
        h->setTextFormat(Qt::PlainText);
        SetSkin(h, QStringLiteral("label"));
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
        h->adjustSize();
        h->move(20, y);
        // Each section starts where the previous one ended, plus a gap of 10. The first heading is
        // at 14, its two lines at 36 and 56, AddLines returns 76, and the next heading goes to 86.
        // The third heading then falls at 178, so added lines push down everything after them.
        y = AddLines(Panel(1), lines, 40, y + 22, 20) + 10;
    }

    AddLines(Panel(2), InstantParlayLines(), 30, 30, 36);
}

// =============================================================================================
// TfmDcHelp

TfmDcHelp::TfmDcHelp(QWidget* owner)
    : THelpDialogBase(owner, "fmDcHelp", 10, 553, 10,
                      {QStringLiteral("  智能过滤  "), QStringLiteral("  购买按钮  "), QStringLiteral("  即时过关  "),
                       QStringLiteral("  批量过滤  "), QStringLiteral("  预估奖金  "), QStringLiteral("    优先值    ")})
{
    FillCommonPanels();
    // Long sentences are cut by hand into separate strings, since each label is a single unwrapped
    // line; editing a text can mean moving its breaks. The twelve lines run from y 10 to 241,
    // which leaves room for the link below.
    AddLines(Panel(3),
             {QStringLiteral("选择所有场次：勾选后选择当期的所有场次来进行分组。"),
              QStringLiteral("过关方式：从4串1到12串1。"),
              QStringLiteral("过滤类型：分为中奖优先和奖金优先。"),
              QStringLiteral("过滤比例：从1%至100%，默认显示10%（和结果注数2者选1）。"),
              QStringLiteral("结果注数：可输入想要购买的注数，默认显示1注（和过滤比例2者选1）。"),
              QStringLiteral("组内跳场：根据选择的过关方式来决定跳场次数，如选择4串1，可选择第一场之前、 第"),
              QStringLiteral(" 一第二场之间、第二第三场之间、第三第四场之间比赛之间的跳场，默认跳"),
              QStringLiteral("场数为0（例：所有跳场都选择0，分出一组为 1、2、3、4场，所有跳场都选"),
              QStringLiteral("择1，分出一组为 2、4、6、8场）。"),
              QStringLiteral("组间跳场：组与组之间的跳场，默认显示0（如跳场1，第一组比赛场次1、2、3场，第"),
              QStringLiteral("二组比赛场次3、4、5）。"),
              QStringLiteral("场次间隔时间：每组内第一场比赛和最后一场比赛间隔的时间。")},
             14, 10, 21);
    // The cast is valid because AddLink calls the handler on this, which is a TfmDcHelp here.
    AddLink(Panel(3), "splbl23", QStringLiteral("详细流程"),
            static_cast<void (THelpDialogBase::*)()>(&TfmDcHelp::splbl23Click));

    auto* estimate = new QLabel(Panel(4));
    estimate->setObjectName(QStringLiteral("lblestimate"));
    estimate->setTextFormat(Qt::PlainText);
    SetSkin(estimate, QStringLiteral("label"));
    // One label holds the whole text; the empty strings become blank lines once the list is joined
    // with line feeds.
    estimate->setText(QStringList{QStringLiteral("预估奖金：比赛全部结束后官方公布开奖SP之前，方案若过关， 根据即时的"),
                                  QString(), QStringLiteral("                参考SP计算出的奖金即预估奖金。"), QString(),
                                  QStringLiteral("                用户根据预估奖金和实际奖金的变化规律，可以更合理的进行"),
                                  QString(), QStringLiteral("                过滤方案的分布。"), QString(),
                                  QStringLiteral("备       注：蓝色过滤金额为用户自己删除过号码方案。")}
                          .join(QLatin1Char('\n')));
    estimate->adjustSize();
    estimate->move(20, 30);

    AddLines(Panel(5),
             {QStringLiteral("优先数值：智能过滤通过掌握的赔率数据和资讯信息会结合难易程度"),
              QStringLiteral("和收益风险衡量每场比赛的值博性，优先数值越高的代表值博优先级越高。")},
             20, 30, 26);
}

void TfmDcHelp::splbl23Click()
{
    OpenSiteHelp(QStringLiteral("/help/index/11#tab11_1"));
}

void THelpDialogBase::ShowModalOn(int tab)
{
    helppage->setCurrentIndex(tab);
    // setCurrentIndex signals only a real change, so this call covers a tab that is already
    // current. A tab number outside the bar leaves the current tab and its panel showing.
    helppageChange();
    UiServices::instance().execDialog(this);
}

void ShowDcHelp(int tab)
{
    TfmDcHelp(nullptr).ShowModalOn(tab);
}

