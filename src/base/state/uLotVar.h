#pragma once
// Lottery kinds: the kind codes and their paths, names and selector positions.

#include <QString>
#include <cstdint>

namespace LotKind {
constexpr uint8_t DcSpf = 1;   // single match, win/draw/lose
constexpr uint8_t DcSf = 2;    // single match, win/lose parlay
constexpr uint8_t DcBf = 3;    // single match, correct score
constexpr uint8_t Jc = 10;     // jingcai
constexpr uint8_t JcDg = 11;   // jingcai single-match proxy buying (stored form only)
constexpr uint8_t R9 = 20;     // choose 9
constexpr uint8_t Zc = 21;     // 14-match pools
}

// Path segment of a kind in service addresses ("/dcsf", "/jc", "/jc/dg", "/r9", "/zc" or empty).
QString LotTypeToPath(uint8_t kind, bool proxy);
// Chinese name of a kind, chosen by its low seven bits.
QString LotTypeName(uint8_t kind);
// The kind that a list of kind's records holds beside kind itself: the single-match lists (1)
// hold the score plans (3), the jingcai lists (10) the proxy-buy plans kept as 11; any other
// kind holds only itself (the answer is kind).
int LotListCompanion(int kind);

struct LotTypeAndProxy {
    uint8_t kind;
    bool proxy;
    bool operator==(const LotTypeAndProxy&) const = default;
};
// Position in the record windows' lottery selector to a kind, and back.
LotTypeAndProxy LotIndexToType(int32_t index);
int32_t LotTypeToIndex(uint8_t kind, bool proxy);
