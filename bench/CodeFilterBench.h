#pragma once
// What the benchmarks of the local follow-up filter share: a million codes of 15 positions with
// their prizes, the conditions of a filter run (every condition on) and the odds and pick
// orders of the page. A program including this header also includes the filter's own header
// directly, so that it links the GUI-side library.
#include "lottery/CodeFilter.h"

#include <QStringList>
#include <random>

namespace filterbench {

constexpr int kCodes = 1'000'000;
constexpr int kLen = 15;

// kCodes codes of kLen positions over "3", "1", "0", one a line.
inline QString CodeText(uint32_t start)
{
    std::mt19937 rng(start);
    QString s;
    s.reserve(qsizetype(kCodes) * (kLen + 1));
    for (int i = 0; i < kCodes; ++i) {
        for (int k = 0; k < kLen; ++k)
            s += QChar("310"[rng() % 3]);
        s += u'\n';
    }
    return s;
}

// kCodes prizes of 0.00 .. 19999.99 as a comma list.
inline QString PrizeText(uint32_t start)
{
    std::mt19937 rng(start);
    QStringList prizes;
    prizes.reserve(kCodes);
    for (int i = 0; i < kCodes; ++i)
        prizes << QString::number((rng() % 2'000'000) / 100.0, 'f', 2);
    return prizes.join(u',');
}

// Every condition on; narrow deletes about 60 % of the codes, else every code passes.
inline ReturnPMT EveryCondition(bool narrow)
{
    ReturnPMT p;
    const int lo = narrow ? 3 : 0;
    const int hi = narrow ? 8 : kLen;
    p.boolS = p.boolP = p.boolF = p.boolBPnt = p.sp = p.cp = p.mp = p.sx = p.cx = p.mx = p.boolBonus = p.boolSum = true;
    p.minS = p.minP = p.minF = p.msp = p.mcp = p.mmp = p.msx = p.mcx = p.mmx = lo;
    p.MaxS = p.MaxP = p.MaxF = p.xsp = p.xcp = p.xmp = p.xsx = p.xcx = p.xmx = hi;
    p.minBPnt = narrow ? 4 : 0;
    p.MaxBPnt = 14;
    p.minSum = 0;
    p.MaxSum = narrow ? 30 : 45;
    p.minBonus = narrow ? 0 : -1;
    p.MaxBonus = narrow ? 15000 : 100000;
    p.boolHit = true;
    p.CheckHit = narrow ? QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|1-5;#,#,#,#,#,0,0,0,0,0,#,#,#,#,#|0-4;")
                        : QStringLiteral("31,31,31,31,31,#,#,#,#,#,#,#,#,#,#|0-5;");
    return p;
}

// The odds order (favourite, second, outsider) and pick order texts of kLen matches.
inline void Orders(QStringList& odds, QStringList& picks)
{
    std::mt19937 rng(99);
    odds = {QString(), QString(), QString()};
    picks = {QString(), QString(), QString()};
    for (int i = 0; i < kLen; ++i) {
        const QString order = GetOddsOrder(1 + rng() % 500 / 100.0, 1 + rng() % 500 / 100.0, 1 + rng() % 500 / 100.0);
        for (int k = 0; k < 3; ++k) {
            odds[k] += order[k];
            picks[k] += order[2 - k];
        }
    }
}

}  // namespace filterbench
