#pragma once
// What the score rows show beyond the plain score list: matches whose list lacks some score
// SPs (or has one at 0), a result of any other home win ("胜其他") and a postponed match
// ("延期"). Applied to each generated score list.

#include <nlohmann/json.hpp>

namespace MatchDocs {
void AddScoreRowFacts(nlohmann::ordered_json& list);
}
