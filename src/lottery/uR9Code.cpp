/*
 * Normalises typed choose-9 code lines and replays the stored codes against the match results,
 * counting the winners. The replay rewrites HitIndex, which runs parallel to FCode.
 */
#include "lottery/uR9Code.h"

QString TR9Code::AddSelfStr(const QString& value)
{
    // Works on a copy, changed in place. An empty line also returns empty, so it looks the same as
    // a rejected one.
    QString s = value;
    for (QChar& c : s) {
        switch (c.unicode()) {
        case u'*':
            c = u'#';
            break;
        case u'#':
        case u'0':
        case u'1':
        case u'3':
            break;
        default:
            return QString();
        }
    }
    return s;
}

QString TR9Code::HitInfo(const TDcItems& items, int32_t)
{
    constexpr int Matches = 14;
    TBinChipD results(Matches, 255);
    // Positions without an item, or whose match has no result yet, never hit.
    for (int i = 0; i < Matches && i < items.Count(); ++i)
        if (!items.Items(i)->MatchEnd())
            results[size_t(i)] = items.Items(i)->Results;
    const size_t n = FCode.size();
    // Resets the flags of an earlier replay and fits them to the present number of codes.
    HitIndex.assign(n, 0);
    int64_t wins = 0;
    for (size_t i = 0; i < n; ++i) {
        // The bounds 0 and 13 are inclusive, covering all 14 positions; eight hits earn nothing.
        if (CountCodeHits(FCode[i], results, 0, Matches - 1) == 9) {
            ++wins;
            HitIndex[i] = 1;
        }
    }
    return QStringLiteral("总共中奖%1注。").arg(wins);
}
