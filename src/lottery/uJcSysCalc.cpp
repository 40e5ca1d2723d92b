/*
 * Turns match odds and SPs into weighted two-match tickets, and rates an existing plan against the
 * same tickets. MatchesFor picks the matches, Slots gives each one three possible picks, and
 * Candidates combines the slots of every pair. Lines then shares the units out by weight, while
 * the two risk functions match the plan's codes to the candidates and sum return and spread over
 * them. No state is kept between calls.
 */
#include "lottery/uJcSysCalc.h"

#include "lottery/uLotVocab.h"

#include <QHash>
#include <cmath>

TJcSysCalcParams TJcSysCalcParams::FromConfig(const std::array<double, 8>& values)
{
    // The indexes follow the order of the configured values: 1 is mzlr, 5 is smzlr and 6 is
    // smzlr2.
    return {values[1], values[5], values[6]};
}

bool TJcSysCalcCount::MatchesFor(const QString& ids, const std::vector<TJcMatchData>& list,
                                 std::vector<TJcMatchData>& chosen)
{
    chosen.clear();
    // The map points into list, so list must stay unchanged while it is used. When an id occurs
    // twice in list, the later entry wins.
    QHash<int64_t, const TJcMatchData*> byId;
    for (const TJcMatchData& m : list)
        byId.insert(m.id, &m);
    for (QStringView part : QStringView(ids).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int64_t id = part.trimmed().toLongLong(&ok);
        const auto at = byId.constFind(id);
        if (!ok || at == byId.constEnd()) {
            // One bad id drops the matches found so far, so a caller never sees a partial choice.
            // An empty ids text is no failure: it returns true with nothing chosen.
            chosen.clear();
            return false;
        }
        chosen.push_back(**at);
    }
    return true;
}

std::array<TJcSysSlot, 3> TJcSysCalcCount::Slots(Variant variant, const TJcMatchData& m)
{
    const auto plain = [](char16_t digit, double sp, double odds) { return TJcSysSlot{digit, sp / odds, odds, sp}; };
    if (variant == Variant::Spf)
        return {plain(u'3', m.sp3, m.oh), plain(u'1', m.sp1, m.od), plain(u'0', m.sp0, m.oa)};
    // Mixed: one side always plain; the side two results cover takes either the single handicap
    // pick or the two plain picks, whichever has the higher SP (a tie keeps the plain picks). The
    // handicap slot's SP for the plan risk is the combined SP of the two plain picks it replaces.
    if (m.letball == -1) {
        // This is the SP of covering both results with one evened-out stake. With sp1 3 and sp0 6,
        // b is 1 / (1/3 + 1/6) = 2, so an rq0 of 2.2 takes the handicap pick. With od and oa both
        // 4, inv is 0.5, giving that slot odds 2 and ratio 1.1.
        const double b = 1 / (1 / m.sp1 + 1 / m.sp0);
        if (m.rq0 > b) {
            const double inv = 1 / m.od + 1 / m.oa;
            return {plain(u'3', m.sp3, m.oh), TJcSysSlot{u'4', m.rq0 * inv, 1 / inv, b}, TJcSysSlot{}};
        }
        return {plain(u'3', m.sp3, m.oh), plain(u'1', m.sp1, m.od), plain(u'0', m.sp0, m.oa)};
    }
    // Every letball other than -1 comes here, where home win and draw are the two results that can
    // be merged.
    const double b = 1 / (1 / m.sp3 + 1 / m.sp1);
    if (m.rq3 > b) {
        const double inv = 1 / m.oh + 1 / m.od;
        return {plain(u'0', m.sp0, m.oa), TJcSysSlot{u'7', m.rq3 * inv, 1 / inv, b}, TJcSysSlot{}};
    }
    return {plain(u'0', m.sp0, m.oa), plain(u'3', m.sp3, m.oh), plain(u'1', m.sp1, m.od)};
}

std::vector<TJcSysCandidate> TJcSysCalcCount::Candidates(Variant variant, const std::vector<TJcMatchData>& chosen,
                                                         const TJcSysCalcParams& params)
{
    std::vector<TJcSysCandidate> out;
    const int n = int(chosen.size());
    if (n < 2)
        return out;
    std::vector<std::array<TJcSysSlot, 3>> matchSlots;
    matchSlots.reserve(n);
    for (const TJcMatchData& m : chosen) {
        // Slots divides by these six values, so the check must come first; written as a negation
        // it also stops NaN. The handicap SPs need no check, because an rq value of 0 merely loses
        // the comparison in Slots.
        if (!(m.sp3 > 0 && m.sp1 > 0 && m.sp0 > 0 && m.oh > 0 && m.od > 0 && m.oa > 0))
            return out;
        matchSlots.push_back(Slots(variant, m));
    }
    const QString blank(n, u'#');
    // Four matches make 6 pairs and 54 candidates.
    out.reserve(size_t(Calcute_C(n, 2)) * 9);
    for (int k = 0; k < n - 1; ++k)
        for (int i = k + 1; i < n; ++i)
            for (const TJcSysSlot& a : matchSlots[k])
                for (const TJcSysSlot& b : matchSlots[i]) {
                    TJcSysCandidate c;
                    c.code = blank;
                    if (a.digit)
                        c.code[k] = QChar(a.digit);
                    if (b.digit)
                        c.code[i] = QChar(b.digit);
                    // A pair with an empty slot keeps zero odds and weight but is still pushed, so
                    // the count stays at nine per pair.
                    if (a.digit && b.digit) {
                        c.ratio = a.ratio * b.ratio;
                        c.odds = a.odds * b.odds;
                        c.sp = a.sp * b.sp;
                        if (variant == Variant::Mixed) {
                            // With ratio 0.95, odds 4 and mzlr 0.87 the weight is 4 * 0.08 = 0.32.
                            // A ratio below the threshold turns it negative, and it is set to 0
                            // further down.
                            c.weight = c.odds * (c.ratio - params.mzlr);
                        } else {
                            const double p = 1 / c.odds;
                            // With odds 4, SP 3.8 and the default parameters, p is 0.25 and the
                            // weight is (0.95 * 1.1 - 0.93) * 0.25 = 0.02875.
                            c.weight = (p * c.sp * params.smzlr - params.smzlr2) * p;
                        }
                        if (!(c.weight > 0))
                            c.weight = 0;
                    }
                    out.push_back(std::move(c));
                }
    return out;
}

QStringList TJcSysCalcCount::Lines(Variant variant, const std::vector<TJcMatchData>& chosen, int64_t units,
                                   const TJcSysCalcParams& params)
{
    const std::vector<TJcSysCandidate> candidates = Candidates(variant, chosen, params);
    double sum = 0;
    for (const TJcSysCandidate& c : candidates)
        sum += c.weight;
    QStringList lines;
    // Leaving here also avoids dividing by a zero sum.
    if (!(sum > 0))
        return lines;
    for (const TJcSysCandidate& c : candidates) {
        if (c.weight <= 0)
            continue;
        // Half to even: the default rounding of nearbyint.
        const double share = std::nearbyint(c.weight / sum * double(units));
        // A share of 0.5 rounds to 0 and gives no line. As each share is rounded by itself, the
        // lines need not add up to units exactly.
        if (share >= 1)
            lines << c.code + u':' + QString::number(int64_t(share));
    }
    return lines;
}

namespace {
int CountLines(TJcSysCalcCount::Variant variant, const QString& ids, const std::vector<TJcMatchData>& list,
               int64_t units, const TJcSysCalcParams& params)
{
    std::vector<TJcMatchData> chosen;
    if (!TJcSysCalcCount::MatchesFor(ids, list, chosen))
        return 0;
    return int(TJcSysCalcCount::Lines(variant, chosen, units, params).size());
}
}

int TJcSysCalcCount::CalcSysCountHH(const QString& ids, const std::vector<TJcMatchData>& list, int64_t units,
                                    const TJcSysCalcParams& params)
{
    return CountLines(Variant::Mixed, ids, list, units, params);
}

int TJcSysCalcCount::CalcSysCountSPF(const QString& ids, const std::vector<TJcMatchData>& list, int64_t units,
                                     const TJcSysCalcParams& params)
{
    return CountLines(Variant::Spf, ids, list, units, params);
}

int64_t TJcSysCalcCount::Calcute_C(int value1, int value2)
{
    if (value1 == 0 || value2 == 0)
        return 0;
    return Choose(value1, value2);
}

// ---- plan risk ------------------------------------------------------------------------------

bool CodeMatchesText(const TCode& code, QStringView text)
{
    // A code may be longer than the text, as only the text's length is compared.
    if (text.size() > qsizetype(code.size()))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (CodeCharToByte(text[i]) != code[size_t(i)])
            return false;
    return true;
}

namespace {
// The weight of each candidate from the plan's codes.
std::vector<double> PlanWeights(const std::vector<TJcSysCandidate>& candidates, std::span<const TCode> codes,
                                std::span<const int32_t> multiples)
{
    const auto multipleAt = [&](size_t i) { return i < multiples.size() ? multiples[i] : 1; };
    double total = 0;
    for (size_t i = 0; i < codes.size(); ++i)
        total += multipleAt(i);
    std::vector<double> w(candidates.size(), 0.0);
    // Multiples can be zero or negative, so the sum is tested before it divides.
    if (total <= 0)
        return w;
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t c = 0; c < candidates.size(); ++c)
            if (CodeMatchesText(codes[i], candidates[c].code))
                w[c] = multipleAt(i) / total;
    // The weight is assigned, not added, so equal codes do not accumulate: with multiples 1 and 3
    // as the whole plan, the candidate ends at 0.75.
    return w;
}

QString Percent2(double v)
{
    return QString::number(v, 'f', 2);
}
}

TJcRiskResult JcMixedRisk(const std::vector<TJcMatchData>& chosen, std::span<const TCode> codes,
                          std::span<const int32_t> multiples, const TJcSysCalcParams& params, double qwlr)
{
    TJcRiskResult r;
    const int n = int(chosen.size());
    if (n < 2)
        return r;
    // Slots merges two results only as a one-goal handicap does, so other handicaps are not rated.
    for (const TJcMatchData& m : chosen)
        if (m.letball != -1 && m.letball != 1)
            return r;
    const auto candidates = TJcSysCalcCount::Candidates(TJcSysCalcCount::Variant::Mixed, chosen, params);
    if (candidates.empty())
        return r;   // a match without odds or SP: nothing to rate
    double sumW = 0;
    for (const TJcSysCandidate& c : candidates)
        sumW += c.weight;
    if (!(sumW > 0)) {
        r.kind = TJcRiskResult::Kind::Error;
        r.text = QStringLiteral("没有符合要求的注数，请选择优先值更高的场次！");
        return r;
    }
    const std::vector<double> w = PlanWeights(candidates, codes, multiples);
    double t = 0, inverse = 0, risk = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
        // The ratio is SP times market probability, so t is the expected return per unit staked. A
        // single ticket of ratio 0.95 gives t = 0.95, and with qwlr 0.9 the text shows 5.00%.
        t += w[c] * candidates[c].ratio;
        // Candidates with an empty slot have odds 0, and a plan code with a single pick can still
        // match one. This test and the one in the next loop keep them out of the divisions.
        if (w[c] > 0 && candidates[c].odds > 0)
            inverse += 1 / candidates[c].odds;
    }
    for (size_t c = 0; c < candidates.size(); ++c)
        if (candidates[c].odds > 0) {
            // The distance between what the plan pays if this ticket wins and the expected return;
            // its square is weighted by the ticket's market probability.
            const double d = candidates[c].sp * w[c] - t;
            risk += d * d / candidates[c].odds;
        }
    // The probabilities were summed over all pairs, so dividing by the number of pairs gives the
    // average for one. It is at least 1, since n is at least 2.
    const double pairs = double(TJcSysCalcCount::Calcute_C(n, 2));
    const double rootN = std::sqrt(double(n));
    const double ret = (t - qwlr) * 100;
    // With no spread the ratio has no value: it shows 0.00.
    const double ratio = risk > 0 ? rootN * (ret / risk) : 0;
    r.kind = TJcRiskResult::Kind::Info;
    r.text = QStringLiteral("本方案平均概率和：%1%，预期收益：%2%，预期风险：%3；收益风险比：%4")
                 .arg(Percent2(inverse / pairs * 100), Percent2(ret), QString::number(risk / rootN, 'f', 3),
                      Percent2(ratio));
    return r;
}

TJcRiskResult JcSpfRisk(const std::vector<TJcMatchData>& chosen, std::span<const TCode> codes,
                        std::span<const int32_t> multiples, double sqwlr)
{
    TJcRiskResult r;
    const int n = int(chosen.size());
    if (n < 2 || n > 12)
        return r;
    // Default parameters are enough, because they affect only the candidates' weight, which is not
    // read here.
    const auto candidates = TJcSysCalcCount::Candidates(TJcSysCalcCount::Variant::Spf, chosen, TJcSysCalcParams{});
    if (candidates.empty())
        return r;   // a match without odds or SP: nothing to rate
    const std::vector<double> w = PlanWeights(candidates, codes, multiples);
    double t = 0, o = 0, v = 0;
    for (size_t c = 0; c < candidates.size(); ++c) {
        // All three slots are filled in this variant and Candidates has refused zero odds, so this
        // division needs no test, unlike in the mixed rating.
        const double p = 1 / candidates[c].odds;
        t += w[c] * p * candidates[c].sp;
        if (w[c] > 0)
            o += p;
    }
    for (size_t c = 0; c < candidates.size(); ++c) {
        const double p = 1 / candidates[c].odds;
        const double d = candidates[c].sp * w[c] - t;
        v += p * d * d;
    }
    const double pairs = double(TJcSysCalcCount::Calcute_C(n, 2));
    r.kind = TJcRiskResult::Kind::Info;
    r.text = QStringLiteral("本方案平均概率和：%1%，预期收益：%2%，预期风险：%3；")
                 .arg(Percent2(o / pairs * 100), Percent2((t - sqwlr) * 100), QString::number(v / std::sqrt(double(n)), 'f', 3));
    return r;
}
