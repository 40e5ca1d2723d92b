#pragma once
// What the jingcai match rows show beyond the plain list: fixed handicaps on some match
// numbers (one and two goals either way, a match sold only in the plain play without
// handicap), the recommendation values "bftj" and "bfhhtj", a match without a level and a
// finished match called off. Applied to every generated jingcai match element.

#include <nlohmann/json.hpp>

namespace MatchDocs {
// n: the match's number on its sale day (1..); finished: its sale day is over.
void AddJcRowFacts(nlohmann::ordered_json& e, int n, bool finished);
}
