#pragma once
// The system recommendation of jingcai two-match tickets worked out straight from its
// description, apart from the core (lottery/uJcSysCalc), to hold the core's lines against.
#include "lottery/uJcSysCalc.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Half to even done by hand.
inline int64_t JcSysRoundHalfEven(double x)
{
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5)
        return int64_t(f) + 1;
    if (d < 0.5)
        return int64_t(f);
    return int64_t(f) % 2 == 0 ? int64_t(f) : int64_t(f) + 1;
}

// The lines "code:units" of the recommendation for the matches in their order. Mixed play: the
// home side giving one goal (L = -1) always offers the plain win; its draw-or-loss side is the
// handicap loss "4" when h0 is above B = 1 / (1/s1 + 1/s0), else the plain draw and loss. Any
// other handicap mirrors: the plain loss always, the handicap win "7" when h3 is above
// B' = 1 / (1/s3 + 1/s1), else the plain win and draw.
inline QStringList JcSysReference(TJcSysCalcCount::Variant variant, const std::vector<TJcMatchData>& ms, int64_t units,
                                  const TJcSysCalcParams& p)
{
    using V = TJcSysCalcCount::Variant;
    struct Slot {
        QChar d;
        double ratio, odds;
    };
    std::vector<std::vector<Slot>> matchSlots;
    for (const auto& m : ms) {
        const Slot w{'3', m.sp3 / m.oh, m.oh}, dr{'1', m.sp1 / m.od, m.od}, l{'0', m.sp0 / m.oa, m.oa};
        if (variant == V::Spf) {
            matchSlots.push_back({w, dr, l});
        } else if (m.letball == -1) {
            const double b = 1 / (1 / m.sp1 + 1 / m.sp0);
            if (m.rq0 > b)
                matchSlots.push_back({w, {'4', m.rq0 * (1 / m.od + 1 / m.oa), 1 / (1 / m.od + 1 / m.oa)}, {QChar(), 0, 0}});
            else
                matchSlots.push_back({w, dr, l});
        } else {
            const double b = 1 / (1 / m.sp3 + 1 / m.sp1);
            if (m.rq3 > b)
                matchSlots.push_back({l, {'7', m.rq3 * (1 / m.oh + 1 / m.od), 1 / (1 / m.oh + 1 / m.od)}, {QChar(), 0, 0}});
            else
                matchSlots.push_back({l, w, dr});
        }
    }
    const int n = int(ms.size());
    std::vector<std::pair<QString, double>> cands;
    for (int k = 0; k < n; ++k)
        for (int i = k + 1; i < n; ++i)
            for (const Slot& a : matchSlots[k])
                for (const Slot& b : matchSlots[i]) {
                    QString code(n, '#');
                    double weight = 0;
                    if (!a.d.isNull() && !b.d.isNull()) {
                        code[k] = a.d;
                        code[i] = b.d;
                        const double e = a.odds * b.odds, m = a.ratio * b.ratio;
                        if (variant == V::Mixed) {
                            weight = std::max(0.0, e * (m - p.mzlr));
                        } else {
                            const double pp = 1 / e;
                            weight = std::max(0.0, (pp * (m * e) * p.smzlr - p.smzlr2) * pp);
                        }
                    }
                    cands.push_back({code, weight});
                }
    double sum = 0;
    for (auto& c : cands)
        sum += c.second;
    QStringList out;
    if (sum <= 0)
        return out;
    for (auto& c : cands)
        if (c.second > 0)
            if (const int64_t u = JcSysRoundHalfEven(c.second / sum * double(units)); u > 0)
                out << c.first + ':' + QString::number(u);
    return out;
}

// Whether a match of mixed play offers the plain pair (rather than the single handicap pick) on
// the side two results cover.
inline bool JcSysPlainPair(const TJcMatchData& m)
{
    return m.letball == -1 ? !(m.rq0 > 1 / (1 / m.sp1 + 1 / m.sp0)) : !(m.rq3 > 1 / (1 / m.sp3 + 1 / m.sp1));
}
