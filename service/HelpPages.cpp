// The web site's help centre pages the help windows link to ("/help/index/<n>"; the filtering
// steps on page 4, the batch filtering steps on page 11).
#include "ServiceRoutes.h"

#include <map>

namespace {
struct HelpPage {
    const char* title;
    const char* body;
};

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
    };
    return pages;
}
}

VORNEX_SERVICE_MODULE(registerHelpPages)
{
    vsvc::registerGetRoute("/help/index/([0-9]{1,4})", [](const vsvc::GetRequest& req) {
        const auto it = HelpPages().find(req.matches[1]);
        if (it == HelpPages().end())
            return vsvc::GetReply::notFound();
        const std::string title = it->second.title;
        return vsvc::GetReply::bytes("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title
                                         + "</title></head><body><h2>" + title + "</h2>" + it->second.body
                                         + "</body></html>",
                                     "text/html; charset=utf-8");
    });
}
