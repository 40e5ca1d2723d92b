#include "ScoreRowDemo.h"

#include <string>

namespace MatchDocs {
namespace {
using Json = nlohmann::ordered_json;

std::string Str(const Json& e, const char* key)
{
    const auto it = e.find(key);
    return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Every sixth match lacks some SPs.
bool LacksSps(size_t k)
{
    return k % 6 == 4;
}
}

void AddScoreRowFacts(Json& list)
{
    if (!list.is_array())
        return;
    bool other = false;
    bool postponed = false;
    for (size_t k = 0; k < list.size(); ++k)
        postponed = postponed || Str(list[k], "cbf_rs") == "延期";
    for (size_t k = 0; k < list.size(); ++k) {
        Json& e = list[k];
        if (LacksSps(k)) {
            e.erase("cbf_s3");   // no SP for any other home win or away win
            e.erase("cbf_s0");
            e["cbf_s22"] = 0;    // and one not on sale
            continue;
        }
        const std::string rs = Str(e, "cbf_rs");
        if (k < 6 || rs.empty() || rs == "延期")   // the first day's matches stay as drawn
            continue;
        if (!other && Str(e, "spf_rs") == "3") {
            other = true;
            e["score"] = "5:1";
            e["cbf_rs"] = "胜其他";
            e["cbf_sp"] = e.value("cbf_s3", 0.0);
        } else if (!postponed) {
            postponed = true;
            e["st"] = 2;
            e["spf_rs"] = "-1";
            e["spf_sp"] = 1;
            e["score"] = "";
            e["cbf_rs"] = "延期";
            e["cbf_sp"] = 1;
        }
    }
}
}
