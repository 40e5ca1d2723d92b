// The web site's help centre pages the help windows link to ("/help/index/<n>"; the filtering
// steps on page 4, the batch filtering steps on page 11, the choose-9 combined parameters on
// page 13, the VIP levels on page 14).
#include "ServiceRoutes.h"

#include <map>

namespace {
// Both pointers refer to string literals, which last as long as the program, so nothing here is
// owned or freed. The body goes into the page unescaped, so text added to it must already be valid
// HTML.
struct HelpPage {
    const char* title;
    const char* body;
};

// The table is built once, on the first call, and handed out by reference. It is const and static,
// so the iterator and pointers the route takes from it stay valid while the reply is put together.
const std::map<std::string, HelpPage>& HelpPages()
{
    static const std::map<std::string, HelpPage> pages{
        {"4",
         {"详细过滤流程",
          "<ol><li>选择期号和要过滤的场次。</li><li>为每场比赛勾选投注选项，设置胆码。</li>"
          "<li>选择过关方式和过滤条件，点击智能过滤。</li><li>查看过滤结果，测试、保存或代购。</li></ol>"}},
        {"11",
         {"批量过滤详细流程",
          "<div id=\"tab11_1\"><ol><li>勾选“选择所有场次”或手动选择场次。</li>"
          "<li>选择过关方式（4串1到12串1）、过滤类型和过滤比例或结果注数。</li>"
          "<li>设置组内跳场、组间跳场和场次间隔时间。</li><li>点击批量过滤，查看各组号码。</li></ol></div>"}},
        {"13",
         {"组合参数详细使用方法",
          "<div id=\"tab13_1\"><ol><li>在任九过滤页选择要过滤的场次和投注选项。</li>"
          "<li>在组合参数中添加参数组，为每组设置奖金段、过滤类型（中奖优先或奖金优先）、注数和倍数。</li>"
          "<li>不同的参数组可以博取不同的奖金段，分散风险。</li>"
          "<li>点击智能过滤，各参数组的号码合在一起成为方案。</li></ol></div>"}},
        {"14",
         {"VIP等级说明",
          "<p>VIP等级共分为七级，每一级都有相应的优惠幅度。经验值随购彩累积，达到条件后自动升级。</p>"
          "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
          "<tr><th>等级</th><th>获得条件</th><th>享受福利</th></tr>"
          "<tr><td>VIP等级一</td><td>经验值500</td><td>Fenlo币购买附赠（5%）</td></tr>"
          "<tr><td>VIP等级二</td><td>经验值2,000</td><td>Fenlo币购买附赠（10%）</td></tr>"
          "<tr><td>VIP等级三</td><td>经验值5,000</td><td>Fenlo币购买附赠（15%）；短信提醒中奖</td></tr>"
          "<tr><td>VIP等级四</td><td>经验值20,000</td><td>Fenlo币购买附赠（20%）；服务费收取优惠（10%）；短信提醒中奖</td></tr>"
          "<tr><td>VIP等级五</td><td>经验值50,000</td><td>Fenlo币购买附赠（25%）；服务费收取优惠（15%）；短信提醒中奖</td></tr>"
          "<tr><td>VIP等级六</td><td>经验值100,000</td><td>Fenlo币购买附赠（30%）；服务费收取优惠（20%）；短信提醒中奖</td></tr>"
          "<tr><td>VIP等级七</td><td>经验值500,000</td><td>Fenlo币购买附赠（40%）；服务费收取优惠（25%）；短信提醒中奖</td></tr>"
          "</table>"}},
    };
    return pages;
}
}

VORNEX_SERVICE_MODULE(registerHelpPages)
{
    vsvc::registerGetRoute("/help/index/([0-9]{1,4})", [](const vsvc::GetRequest& req) {
        // The number is looked up as captured, without conversion: "4" finds its page, while "04"
        // matches the route but no key and gets the not-found reply.
        const auto it = HelpPages().find(req.matches[1]);
        if (it == HelpPages().end())
            return vsvc::GetReply::notFound();
        // Copied into a std::string because the first "+" below needs a string operand; two char
        // pointers cannot be added.
        const std::string title = it->second.title;
        return vsvc::GetReply::bytes("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
                                         + "</title></head><body><h2>" + title + "</h2>" + it->second.body
                                         + "</body></html>",
                                     "text/html; charset=utf-8");
    });
}
