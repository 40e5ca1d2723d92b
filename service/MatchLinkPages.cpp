// The web site pages the match rows link to: match analysis, league and team pages of the demo
// data, each a small HTML page.
#include "ServiceRoutes.h"

namespace {
std::string Page(const std::string& title, const std::string& body)
{
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><h2>" + title
           + "</h2><p>" + body + "</p></body></html>";
}
}

VORNEX_SERVICE_MODULE(registerMatchLinkPages)
{
    // Ids are digits, letters and "-" only, so they go into the page as they are.
    vsvc::registerGetRoute("/web/(fenxi|league|team)/([A-Za-z0-9-]{1,40})", [](const vsvc::GetRequest& req) {
        const std::string& kind = req.matches[1];
        const std::string& id = req.matches[2];
        const std::string title = kind == "fenxi" ? "比赛分析 " + id : kind == "league" ? "联赛资料 " + id : "球队资料 " + id;
        return vsvc::GetReply::bytes(Page(title, "演示数据"), "text/html; charset=utf-8");
    });
}
