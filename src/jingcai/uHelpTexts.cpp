#include "jingcai/uHelpTexts.h"

#include "core/SkinKit.h"
#include "core/unt_ShareFunc.h"
#include "platform/DeploySettings.h"

#include <QLabel>

const QStringList& HelpSmartFilterLines()
{
    static const QStringList lines{
        QStringLiteral("国内首创，技术领先，唯一足彩第 二代软件；"),
        QStringLiteral("业内最优数据库支持，数据最全、 最准确；"),
        QStringLiteral("全智能化一键式过滤，不懂足彩者 也可使用，一分钟完成做单，省时、 省力；"),
        QStringLiteral("多种玩法、多种盈利模式选择，提 高中奖率，轻松中大奖；"),
        QStringLiteral("方便安全，派奖、提款迅速到账。"),
    };
    return lines;
}

const std::vector<std::pair<QString, QStringList>>& HelpBuyButtonSections()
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

const QStringList& HelpInstantParlayLines()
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

bool OpenHelpPage(const QString& path)
{
    QString site = Deploy::value(QStringLiteral("WebUrl"));
    while (site.endsWith(u'/'))
        site.chop(1);
    return OpenInBrowser(site + path);
}

int AddHelpLines(QWidget* panel, const QStringList& lines, int left, int top, int step)
{
    int y = top;
    for (const QString& line : lines) {
        auto* l = new QLabel(line, panel);
        l->setTextFormat(Qt::PlainText);
        SetSkin(l, QStringLiteral("label"));
        l->adjustSize();
        l->move(left, y);
        y += step;
    }
    return y;
}
