/*
 * Gives a JSON match row its demo facts, chosen by row number: two derived figures, the handicap
 * and, for a few rows, special states. A new handicap also settles the handicap result again from
 * the row's score, so the three fields agree. The row is changed in place and must already hold
 * its flags, score and SPs.
 */
#include "JcRowDemo.h"

#include <cmath>
#include <string>

namespace MatchDocs {
namespace {
double RoundCents(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// "3", "1" or "0" for the home side after the handicap.
const char* HandicapOutcome(int home, int away, int letball)
{
    const int h = home + letball;
    return h > away ? "3" : h == away ? "1" : "0";
}

bool ReadScore(const nlohmann::ordered_json& e, int& home, int& away)
{
    const auto it = e.find("score");
    if (it == e.end() || !it->is_string())
        return false;
    const std::string s = it->get<std::string>();
    const auto colon = s.find(':');
    // Both sides of the colon must be non-empty: "2:" and ":1" are refused here, while text that
    // is no number makes stoi throw.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size())
        return false;
    try {
        home = std::stoi(s.substr(0, colon));
        away = std::stoi(s.substr(colon + 1));
    } catch (...) {
        return false;
    }
    return true;
}

void SetHandicap(nlohmann::ordered_json& e, int letball)
{
    e["letball"] = letball;
    // A missing "spf_flag" counts as 2, which shows "let" as "0" while "letball" keeps the real
    // handicap.
    const bool plainOnSale = e.value("spf_flag", 2) == 2;
    e["let"] = plainOnSale ? "0" : std::to_string(letball);
    int home = 0, away = 0;
    const std::string rs = e.value("spf_rqrs", std::string());
    // An empty, "-1" or "*" result stays as it is. Otherwise 2:1 at -1 compares 1 with 1, giving
    // "1" and the SP from "spf_rqsp1".
    if (!rs.empty() && rs != "-1" && rs != "*" && ReadScore(e, home, away)) {
        const char* rq = HandicapOutcome(home, away, letball);
        e["spf_rqrs"] = rq;
        const std::string key = std::string("spf_rqsp") + rq;
        e["spf_rqsp"] = e[key];
    }
}
}

void AddJcRowFacts(nlohmann::ordered_json& e, int n, bool finished)
{
    // Read before row 7 zeroes "vo", so its figures use the old level. Level 1 in row 1 gives 1.62
    // and 1.41.
    const int vo = e.value("vo", 1);
    e["bftj"] = RoundCents(1.2 + 0.37 * vo + 0.05 * n);
    e["bfhhtj"] = RoundCents(1.05 + 0.29 * vo + 0.07 * n);
    switch (n) {
    case 1: SetHandicap(e, -1); break;   // both plays, the home side gives one goal
    case 2: SetHandicap(e, 1); break;    // both plays, the home side gets one goal
    case 3: SetHandicap(e, -1); break;   // handicap play only
    case 8: SetHandicap(e, 2); break;    // both plays, two goals
    case 10: SetHandicap(e, -2); break;
    case 5:                              // plain play only: no handicap
        e["letball"] = 0;
        e["let"] = "0";
        e["spf_flag"] = 1;
        e["rqspf_dg"] = 0;
        e["spf_rqrs"] = "";
        e["spf_rqsp"] = 0;
        break;
    case 7: e["vo"] = 0; break;          // no level
    default: break;
    }
    if (n == 4 && finished) {            // called off: both results void
        e["spf_rs"] = "*";
        e["spf_rqrs"] = "-1";
        e["spf_sp"] = 1;
        e["spf_rqsp"] = 1;
        e["score"] = "";
    }
}
}
