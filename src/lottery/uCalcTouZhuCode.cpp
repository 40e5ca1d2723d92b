/*
 * Turns lottery selections into rows of match positions and works out the lowest and highest
 * prizes for each number of hits. The free functions build, join and filter such rows, and write
 * one jingcai bet out as single tickets. GetMatchsMinMaxSp has to run first in the calculator: it
 * reads the picks and fills the per-match SP arrays and the banker and other lists, which
 * SortOrders then ranks. CalcHitCodes expands the pass types over those lists, keeps the bets that
 * win for a given set of hits and has BonusDetail price them.
 */
#include "lottery/uCalcTouZhuCode.h"

#include "base/state/Money.h"
#include "lottery/uJcList.h"
#include "lottery/uLotVocab.h"
#include "lottery/uTouZhuCalc.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace {

// A negative most means no limit, and 0 gives an empty list. Empty parts are skipped before
// counting, while a part that is no number becomes 0 and still takes a place.
std::vector<int32_t> ParseIntList(const QString& text, int most = -1)
{
    std::vector<int32_t> out;
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (most >= 0 && int(out.size()) >= most)
            break;
        out.push_back(p.trimmed().toInt());
    }
    return out;
}

// The inverse of ParseIntList. The calculator keeps its position lists as comma texts in members,
// so each later step parses them again.
QString JoinIntList(const std::vector<int32_t>& items)
{
    QStringList parts;
    parts.reserve(qsizetype(items.size()));
    for (int32_t v : items)
        parts << QString::number(v);
    return parts.join(u',');
}

// The index patterns of every k-combination of 0..n-1 in lexicographic order, row after row.
std::vector<int32_t> CombinationPatterns(int n, int k)
{
    std::vector<int32_t> out;
    if (k <= 0 || k > n)
        return out;
    // The exact final size, so the inserts below do not reallocate. For n = 4, k = 2 that is 6 * 2
    // = 12 cells: 0,1 0,2 0,3 1,2 1,3 2,3.
    out.reserve(size_t(std::max<int64_t>(0, Choose(n, k))) * size_t(k));
    std::vector<int32_t> idx(static_cast<size_t>(k));
    std::iota(idx.begin(), idx.end(), 0);
    while (true) {
        out.insert(out.end(), idx.begin(), idx.end());
        int i = k - 1;
        // Slot i can hold at most n - k + i, because the slots to its right need larger values.
        // The scan finds the rightmost slot that can still grow: with n = 4, k = 2, the row 0,3
        // stops at i = 0 and becomes 1,2. No such slot means the last row has been written.
        while (i >= 0 && idx[size_t(i)] == n - k + i)
            --i;
        if (i < 0)
            break;
        ++idx[size_t(i)];
        for (int j = i + 1; j < k; ++j)
            idx[size_t(j)] = idx[size_t(j - 1)] + 1;
    }
    return out;
}

// Builds the k-match rows with fewest to most bankers (dan) in each, the rest filled from the
// others (tuo). The limits only count when both lists hold something; with one list empty the
// result is the plain k-combinations of the other. Note the argument order, most before fewest.
void DanTuoRows(const std::vector<int32_t>& dan, const std::vector<int32_t>& tuo, int k, int most, int fewest,
                TCombRows& rows)
{
    rows = TCombRows{};
    if (dan.empty()) {
        CombinationRows(tuo, k, rows);
        return;
    }
    if (tuo.empty()) {
        CombinationRows(dan, k, rows);
        return;
    }
    for (int b = fewest; b <= most; ++b) {
        TCombRows d;
        CombinationRows(dan, b, d);
        // At b == k the bankers fill the row alone and nothing is joined; a larger b cannot fit in
        // a row and adds nothing. With bankers 0,1, others 2,3,4 and k = 3, b = 2 gives 1 * 3 = 3
        // rows and b = 1 gives 2 * 3 = 6.
        if (b == k) {
            AppendRows(rows, d, rows);
        } else if (b < k) {
            TCombRows t, joined;
            CombinationRows(tuo, k - b, t);
            CrossJoinRows(d, t, joined);
            AppendRows(rows, joined, rows);
        }
    }
}

// M of a pass type of the table ("单关" is 1); 0 outside the table.
int PassTypeMatches(const QString& passType, std::vector<int>& sizes)
{
    if (!ParlaySubSizes(passType, sizes))
        return 0;
    if (passType == QStringLiteral("单关"))
        return 1;
    // The number before the star, so "4*11" gives 4.
    return passType.section(u'*', 0, 0).toInt();
}

// Works in two stages: first the tickets of M matches, then from each ticket its combinations of
// every size in sizes, one list entry per size. Bets shared by several tickets are kept as
// repeats, since each ticket pays on its own. With M = 3 and size 2, four matches give 4 tickets
// and 12 pairs, each of the 6 different pairs twice.
void PassTypeRows(const std::vector<int32_t>& dan, const std::vector<int32_t>& tuo, const QString& passType,
                  TReturnCodes& list, int most, int fewest)
{
    std::vector<int> sizes;
    const int M = PassTypeMatches(passType, sizes);
    if (M <= 0)
        return;
    TCombRows tickets;
    DanTuoRows(dan, tuo, M, most, fewest, tickets);
    for (int k : sizes) {
        TReturnCode rc;
        rc.ggtype = k;
        rc.codes.Cols = k;
        if (tickets.Cols > 0) {
            // The pattern indexes into a ticket, not into the match list, so one pattern serves
            // every ticket and is translated through ticket[at].
            const std::vector<int32_t> pattern = CombinationPatterns(tickets.Cols, k);
            rc.codes.Cells.reserve(tickets.Rows() * pattern.size());
            for (size_t t = 0; t < tickets.Rows(); ++t) {
                const int32_t* ticket = tickets.Row(t);
                for (int32_t at : pattern)
                    rc.codes.Cells.push_back(ticket[at]);
            }
        }
        // The entry is added even when there are no tickets, so callers must expect an entry
        // without rows.
        list.push_back(std::move(rc));
    }
}

// The set of a row's positions as bits; false when a position lies outside 0..63.
bool RowMask(const int32_t* row, int cols, uint64_t& mask)
{
    // Order and repeats within a row are lost: 2,0 and 0,2 both give 5. After a false return the
    // mask holds only the positions before the bad one and must not be used.
    mask = 0;
    for (int c = 0; c < cols; ++c) {
        if (row[c] < 0 || row[c] > 63)
            return false;
        mask |= uint64_t(1) << row[c];
    }
    return true;
}

// Reads rows.Cols cells from row, so Cols has to be set before the first call and match the width
// of the source.
void AppendRow(TCombRows& rows, const int32_t* row)
{
    rows.Cells.insert(rows.Cells.end(), row, row + rows.Cols);
}

// Without a format or precision, to_chars writes the fewest digits that read back as the same
// double, so 2.10 becomes "2.1". SpText differs in padding to two decimals.
std::string ShortestText(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

QString SpText(double v)
{
    return QString::number(v, 'f', 2);
}

// Handicap picks 7, 5 and 4 take their names from here too, by the same index.
constexpr const char* PlainNames[] = {"胜", "平", "负"};  // 3, 1, 0

}  // namespace

// ---- combinations ----------------------------------------------------------------------------

int64_t CombinationCount(int n, int k)
{
    // Nothing to choose from, or nothing chosen, counts as no bet here, although mathematically
    // C(n, 0) is 1.
    if (n == 0 || k == 0)
        return 0;
    return Choose(n, k);
}

void CombinationRows(const std::vector<int32_t>& items, int k, TCombRows& rows)
{
    // A k of 0 or less leaves rows exactly as it was, without clearing it. A k above the item
    // count does clear it: Cols becomes k and there are no cells.
    if (k <= 0)
        return;
    rows.Cols = k;
    // Cleared before the items are read, so items must not be the Cells of the same rows object.
    rows.Cells.clear();
    const int n = int(items.size());
    const std::vector<int32_t> pattern = CombinationPatterns(n, k);
    rows.Cells.reserve(pattern.size());
    for (int32_t at : pattern)
        rows.Cells.push_back(items[size_t(at)]);
}

void CombinationRows(const QString& items, int n, int k, TCombRows& rows)
{
    // Only the first n numbers of the text take part: "5,6,7,8" with n = 3 and k = 2 gives 5,6 5,7
    // 6,7.
    CombinationRows(ParseIntList(items, std::max(0, n)), k, rows);
}

void CrossJoinRows(const TCombRows& A, const TCombRows& B, TCombRows& rows)
{
    // Built apart and moved in at the end, so rows may be the same object as A or B.
    TCombRows out;
    out.Cols = A.Cols + B.Cols;
    out.Cells.reserve(A.Rows() * B.Rows() * size_t(std::max(0, out.Cols)));
    for (size_t a = 0; a < A.Rows(); ++a)
        for (size_t b = 0; b < B.Rows(); ++b) {
            out.Cells.insert(out.Cells.end(), A.Row(a), A.Row(a) + A.Cols);
            out.Cells.insert(out.Cells.end(), B.Row(b), B.Row(b) + B.Cols);
        }
    rows = std::move(out);
}

void AppendRows(const TCombRows& A, const TCombRows& B, TCombRows& rows)
{
    // rows may be A or B here. An empty side takes no part, whatever its width, which lets a loop
    // start from an empty result and collect into it.
    if (A.IsEmpty()) {
        if (&rows != &B)
            rows = B;
        return;
    }
    // Rows of different widths cannot share one table, so on a mismatch the result is A alone and
    // B is dropped.
    if (A.Cols != B.Cols || B.IsEmpty()) {
        if (&rows != &A)
            rows = A;
        return;
    }
    // Collecting in place is the common case and avoids copying all earlier rows at each step.
    if (&rows == &A) {
        rows.Cells.insert(rows.Cells.end(), B.Cells.begin(), B.Cells.end());
        return;
    }
    // rows may be B at this point, so its cells are copied out before it is replaced.
    TCombRows out;
    out.Cols = A.Cols;
    out.Cells.reserve(A.Cells.size() + B.Cells.size());
    out.Cells = A.Cells;
    out.Cells.insert(out.Cells.end(), B.Cells.begin(), B.Cells.end());
    rows = std::move(out);
}

void DanTuoCombinations(const QString& bankers, const QString& others, int k, int most, int fewest,
                        TCombRows& rows)
{
    DanTuoRows(ParseIntList(bankers), ParseIntList(others), k, most, fewest, rows);
}

void PassTypeBets(const QString& bankers, const QString& others, const QString& passType, TReturnCodes& list,
                  int most, int fewest)
{
    PassTypeRows(ParseIntList(bankers), ParseIntList(others), passType, list, most, fewest);
}

void RowsInHitSet(const TCombRows& hits, const TCombRows& bets, TCombRows& rows)
{
    // Rows are compared as sets of positions, so a bet 3,1 matches a hit 1,3. Sorting the masks
    // makes each lookup a binary search. Bets keep their order and repeats, and a row with a
    // position outside 0..63 is left out on either side.
    std::vector<uint64_t> hitMasks;
    hitMasks.reserve(hits.Rows());
    for (size_t i = 0; i < hits.Rows(); ++i) {
        uint64_t m;
        if (RowMask(hits.Row(i), hits.Cols, m))
            hitMasks.push_back(m);
    }
    std::sort(hitMasks.begin(), hitMasks.end());
    TCombRows out;
    out.Cols = bets.Cols;
    // A bet of another width cannot equal a hit row, so the result is then empty.
    if (bets.Cols == hits.Cols)
        for (size_t i = 0; i < bets.Rows(); ++i) {
            uint64_t m;
            if (RowMask(bets.Row(i), bets.Cols, m) && std::binary_search(hitMasks.begin(), hitMasks.end(), m))
                AppendRow(out, bets.Row(i));
        }
    rows = std::move(out);
}

double SpProductOfText(const QString& text)
{
    double product = 1;
    // "1.85*2.10" gives 3.885. One factor that is no number makes the whole result 0, and so does
    // an empty text, because the split still yields one empty part.
    for (const QString& part : text.split(u'*')) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (!ok)
            return 0;
        product *= v;
    }
    return product;
}

QStringList ExpandJcCodeToTickets(const QString& bet, int count, int multiple)
{
    QStringList lines;
    const QStringList fields = bet.trimmed().split(u'|');
    // The second field holds the picks and the third the pass type; the first is not read. With
    // count 3 and a pass type of size 2, picks "0=3/1,2=0" give the lines "3#0" and "1#0".
    if (fields.size() < 3 || count <= 0)
        return lines;
    std::vector<int> sizes;
    if (!ParlaySubSizes(fields[2].trimmed(), sizes))
        return lines;

    struct Item {
        int k;
        QStringList picks;
    };
    std::vector<Item> items;
    std::vector<bool> used(size_t(count), false);
    for (const QString& entry : fields[1].split(u',', Qt::SkipEmptyParts)) {
        const qsizetype eq = entry.indexOf(u'=');
        bool ok = false;
        const int k = eq > 0 ? entry.left(eq).trimmed().toInt(&ok) : -1;
        // A bad, out-of-range or repeated position refuses the whole bet instead of yielding part
        // of its tickets. Leaving out the used test would let two items write to the same
        // character of a line.
        if (!ok || k < 0 || k >= count || used[size_t(k)])
            return {};
        used[size_t(k)] = true;
        const QStringList picks = entry.mid(eq + 1).split(u'/', Qt::SkipEmptyParts);
        // A line has exactly one character per match, so a longer pick could not be placed.
        for (const QString& p : picks)
            if (p.size() != 1)
                return {};
        items.push_back({k, picks});
    }
    // The combinations then run in match order, however the entries were written.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.k < b.k; });

    const QString suffix = multiple > 1 ? QStringLiteral(":%1").arg(multiple) : QString();
    for (int s : sizes) {
        const std::vector<int32_t> pattern = CombinationPatterns(int(items.size()), s);
        for (size_t r = 0; r < pattern.size(); r += size_t(s)) {
            const int32_t* chosen = pattern.data() + r;
            // An entry such as "1=" is accepted but has no picks. Combinations with it are skipped
            // here, which also keeps picks[0] below from reading an empty list.
            bool empty = false;
            for (int j = 0; j < s; ++j)
                empty = empty || items[size_t(chosen[j])].picks.isEmpty();
            if (empty)
                continue;
            // Odometer over the picks of the chosen items, the last item turning fastest.
            std::vector<qsizetype> at(size_t(s), 0);
            QString line(count, u'#');
            for (int j = 0; j < s; ++j)
                line[items[size_t(chosen[j])].k] = items[size_t(chosen[j])].picks[0][0];
            while (true) {
                lines << line + suffix;
                int j = s - 1;
                while (j >= 0) {
                    const Item& it = items[size_t(chosen[j])];
                    if (++at[size_t(j)] < it.picks.size()) {
                        line[it.k] = it.picks[at[size_t(j)]][0];
                        break;
                    }
                    // This item has run through its picks: it returns to its first one, in the
                    // line as well, and the item to its left moves on. When j falls below 0 all
                    // have wrapped and the combination is finished.
                    at[size_t(j)] = 0;
                    line[it.k] = it.picks[0][0];
                    --j;
                }
                if (j < 0)
                    break;
            }
        }
    }
    return lines;
}

// ---- the calculator --------------------------------------------------------------------------

Json TCalcTouZhuCode::GetMatchsMinMaxSp()
{
    Json result = Json::array();
    SelCount = int32_t(SelMatchs.size());
    DanCount = 0;
    dansc = Dans;
    danec = Dane;
    // Empty parts are kept, because an entry belongs to the match at the same index; dropping them
    // would shift the later picks to the wrong matches.
    const QStringList entries = ACode.split(u',');

    for (int i = 0; i < SelCount; ++i) {
        const TJcItem& m = *SelMatchs[i];
        const QString entry = i < entries.size() ? entries[i] : QString();
        // An entry may be written with or without a "position=" prefix, but the prefix is not
        // evaluated; only the order of the entries counts.
        const QString value = entry.contains(u'=') ? entry.section(u'=', 1) : entry;
        bool plain[3] = {false, false, false};  // 3, 1, 0
        bool rq[3] = {false, false, false};     // 7, 5, 4
        for (const QString& pick : value.split(u'/', Qt::SkipEmptyParts)) {
            const QString p = pick.trimmed();
            if (p == u"3") plain[0] = true;
            else if (p == u"1") plain[1] = true;
            else if (p == u"0") plain[2] = true;
            else if (p == u"7") rq[0] = true;
            else if (p == u"5") rq[1] = true;
            else if (p == u"4") rq[2] = true;
        }
        // SP and RQSP are indexed by outcome digit, while the local arrays run 3, 1, 0 to line up
        // with the pick flags and PlainNames.
        const double sp[3] = {m.SP[3], m.SP[1], m.SP[0]};
        const double rqsp[3] = {m.RQSP[3], m.RQSP[1], m.RQSP[0]};

        Json o = Json::object();
        o["index"] = m.Index;
        o["matchname"] = CodeToWeekMatchNo(QString::number(m.Index)).toStdString();
        o["host"] = m.Hosts.toStdString();
        o["away"] = m.Away.toStdString();
        o["lotlose"] = int(m.lotlose);
        o["sp3"] = sp[0];
        o["sp1"] = sp[1];
        o["sp0"] = sp[2];
        o["rqsp3"] = rqsp[0];
        o["rqsp1"] = rqsp[1];
        o["rqsp0"] = rqsp[2];
        std::string msc, mscrq;
        for (int j = 0; j < 3; ++j) {
            if (plain[j])
                msc += "310"[j];
            if (rq[j])
                mscrq += "754"[j];
        }
        o["msc"] = msc;
        o["mscrq"] = mscrq;
        // A T anywhere in the value marks the match as a banker. The key "dan" is written only
        // then, and its mere presence splits the two lists further down.
        if (value.contains(u'T')) {
            o["dan"] = true;
            ++DanCount;
        }

        // Names with SPs, and the extremes, of one kind of picks.
        auto describe = [](const bool picked[3], const double sps[3], QString& text, double& lo, double& hi) {
            lo = hi = 0;
            bool any = false;
            for (int j = 0; j < 3; ++j) {
                if (!picked[j])
                    continue;
                text += QString::fromUtf8(PlainNames[j]) + u'(' + SpText(sps[j]) + u')';
                lo = any ? std::min(lo, sps[j]) : sps[j];
                hi = any ? std::max(hi, sps[j]) : sps[j];
                any = true;
            }
        };
        QString mscd, mscdrq;
        double pmin, pmax, hmin, hmax;
        describe(plain, sp, mscd, pmin, pmax);
        describe(rq, rqsp, mscdrq, hmin, hmax);
        if (!msc.empty())
            o["mscd"] = mscd.toStdString();
        o["spfminsp"] = pmin;
        o["spfmaxsp"] = pmax;
        if (!mscrq.empty())
            o["mscdrq"] = mscdrq.toStdString();
        o["rqminsp"] = hmin;
        o["rqmaxsp"] = hmax;
        // asptype is 2 for a match with both kinds of picks, 0 for plain picks only and 1
        // otherwise, which includes a match without picks, whose extremes are 0. The mixed values
        // set here are provisional; the pair search below replaces them with sums.
        if (!msc.empty() && !mscrq.empty()) {
            o["minsp"] = std::min(pmin, hmin);
            o["maxsp"] = std::max(pmax, hmax);
            o["asptype"] = 2;
        } else if (!msc.empty()) {
            o["minsp"] = pmin;
            o["maxsp"] = pmax;
            o["asptype"] = 0;
        } else {
            o["minsp"] = hmin;
            o["maxsp"] = hmax;
            o["asptype"] = 1;
        }
        result.push_back(std::move(o));
    }

    TuoCount = SelCount - DanCount;
    // 0 stands for "not set" and means all bankers, so with both limits unset each ticket must
    // hold every banker. CalcHitCodes passes danec as the most and dansc as the fewest.
    if (dansc == 0)
        dansc = DanCount;
    if (danec == 0)
        danec = DanCount;

    const size_t n = size_t(SelCount);
    for (auto* v : {&aminsp, &amaxsp, &spfminsp, &spfmaxsp, &rqminsp, &rqmaxsp, &spfmaxsphh, &rqmaxsphh,
                    &spfminsphh, &rqminsphh})
        v->assign(n, 0.0);
    asptype.assign(n, 0);
    std::vector<int32_t> dan, tuo;
    for (size_t i = 0; i < n; ++i) {
        const Json& o = result[i];
        (o.contains("dan") ? dan : tuo).push_back(int32_t(i));
        aminsp[i] = o["minsp"].get<double>();
        amaxsp[i] = o["maxsp"].get<double>();
        spfminsp[i] = o["spfminsp"].get<double>();
        spfmaxsp[i] = o["spfmaxsp"].get<double>();
        rqminsp[i] = o["rqminsp"].get<double>();
        rqmaxsp[i] = o["rqmaxsp"].get<double>();
        asptype[i] = o["asptype"].get<int32_t>();
        if (asptype[i] != 2)
            continue;

        // The pick pairs one result of a mixed match can win together (0 for a pair not picked).
        const std::string msc = o["msc"].get<std::string>(), mscrq = o["mscrq"].get<std::string>();
        const TJcItem& m = *SelMatchs[int(i)];
        // An unpicked outcome counts as 0, so a pair's sum is what the match really returns for
        // that result. With lotlose -1, a home win by one goal is plain 3 and handicap 5.
        auto P = [&](char c, int b) { return msc.find(c) != std::string::npos ? m.SP[size_t(b)] : 0.0; };
        auto H = [&](char c, int b) { return mscrq.find(c) != std::string::npos ? m.RQSP[size_t(b)] : 0.0; };
        const double P3 = P('3', 3), P1 = P('1', 1), P0 = P('0', 0);
        const double H3 = H('7', 3), H1 = H('5', 1), H0 = H('4', 0);
        std::vector<std::pair<double, double>> pairs;
        if (m.lotlose < 0)
            pairs = {{P3, H3}, {P3, H1}, {P1, H0}, {P0, H0}};
        else if (m.lotlose > 0)
            pairs = {{P3, H3}, {P1, H3}, {P0, H1}, {P0, H0}};
        const std::pair<double, double>* best = nullptr;
        const std::pair<double, double>* least = nullptr;
        // Both bets of a pair can win, so they are ranked by sum. With lotlose -1 and picks 3 at
        // 1.80, 5 at 3.40 and 4 at 2.10, the sums are 1.80, 5.20, 2.10 and 2.10: the best is 5.20
        // and the least 1.80. A sum of 0 means nothing picked and is no candidate for the least.
        for (const auto& p : pairs) {
            const double sum = p.first + p.second;
            if (!best || sum > best->first + best->second)
                best = &p;
            if (sum > 0 && (!least || sum < least->first + least->second))
                least = &p;
        }
        if (best) {
            // The two parts are kept beside their sum: SortOrders ranks by the sum, while
            // BonusDetail writes a separate line for each part.
            spfmaxsphh[i] = best->first;
            rqmaxsphh[i] = best->second;
            amaxsp[i] = best->first + best->second;
        }
        if (least) {
            spfminsphh[i] = least->first;
            rqminsphh[i] = least->second;
            aminsp[i] = least->first + least->second;
        }
    }
    strsdan = JoinIntList(dan);
    strstuo = JoinIntList(tuo);
    // Needs the final aminsp and amaxsp, so it has to follow the pair search.
    SortOrders();
    return result;
}

// The value decides; at equal values a single-play match comes first for the minimum and a
// mixed one first for the maximum, then the lower position.
void TCalcTouZhuCode::SortOrders()
{
    // Relies on the position lists and on aminsp, amaxsp and asptype from the same
    // GetMatchsMinMaxSp run, as the comparisons index those arrays unchecked. Ending on the
    // position leaves no two entries equal, which makes the order repeatable although std::sort is
    // not stable.
    const std::vector<int32_t> dan = ParseIntList(strsdan), tuo = ParseIntList(strstuo);
    auto byMin = [this](int32_t a, int32_t b) {
        if (aminsp[size_t(a)] != aminsp[size_t(b)])
            return aminsp[size_t(a)] < aminsp[size_t(b)];
        const bool ma = asptype[size_t(a)] == 2, mb = asptype[size_t(b)] == 2;
        if (ma != mb)
            return mb;
        return a < b;
    };
    auto byMax = [this](int32_t a, int32_t b) {
        if (amaxsp[size_t(a)] != amaxsp[size_t(b)])
            return amaxsp[size_t(a)] > amaxsp[size_t(b)];
        const bool ma = asptype[size_t(a)] == 2, mb = asptype[size_t(b)] == 2;
        if (ma != mb)
            return ma;
        return a < b;
    };
    auto sorted = [](std::vector<int32_t> v, const auto& less) {
        std::sort(v.begin(), v.end(), less);
        return JoinIntList(v);
    };
    strmindan = sorted(dan, byMin);
    strmintuo = sorted(tuo, byMin);
    strmaxdan = sorted(dan, byMax);
    strmaxtuo = sorted(tuo, byMax);
}

Json TCalcTouZhuCode::CalcHitCodes()
{
    Json result = Json::array();
    // Only the number of matches is compared. After a change of picks, SPs or banker limits with
    // the same number of matches, GetMatchsMinMaxSp has to be called again for it to take effect.
    if (aminsp.size() != size_t(SelMatchs.size()))
        GetMatchsMinMaxSp();
    // Sets of matches are held as 64-bit masks, one bit per position.
    if (SelCount <= 0 || SelCount > 64)
        return result;

    // Bets of every pass type, merged by parlay size in the order each size is first met.
    const std::vector<int32_t> dan = ParseIntList(strsdan), tuo = ParseIntList(strstuo);
    TReturnCodes merged;
    for (const QString& type : Asms.split(u',', Qt::SkipEmptyParts)) {
        TReturnCodes list;
        PassTypeRows(dan, tuo, type.trimmed(), list, danec, dansc);
        for (TReturnCode& rc : list) {
            auto same = std::find_if(merged.begin(), merged.end(),
                                     [&](const TReturnCode& m) { return m.ggtype == rc.ggtype; });
            if (same == merged.end())
                merged.push_back(std::move(rc));
            else
                AppendRows(same->codes, rc.codes, same->codes);
        }
    }
    if (merged.empty())
        return result;
    // With fewer hits than the smallest parlay size no bet can win, so the loop over hits ends
    // there.
    int low = merged.front().ggtype;
    for (const TReturnCode& rc : merged)
        low = std::min(low, rc.ggtype);

    std::vector<std::vector<uint64_t>> masks(merged.size());
    for (size_t e = 0; e < merged.size(); ++e) {
        const TCombRows& bets = merged[e].codes;
        masks[e].resize(bets.Rows());
        // The result can be ignored because the positions come from 0..SelCount - 1, which is at
        // most 63.
        for (size_t r = 0; r < bets.Rows(); ++r)
            RowMask(bets.Row(r), bets.Cols, masks[e][r]);
    }

    const std::vector<int32_t> minDan = ParseIntList(strmindan), minTuo = ParseIntList(strmintuo);
    const std::vector<int32_t> maxDan = ParseIntList(strmaxdan), maxTuo = ParseIntList(strmaxtuo);
    // Picks which h matches are taken as hit: bankers first, then others, each from the front of
    // its ranked list. With 1 banker and h = 3 that is the banker and the first two others. The
    // min lists give the lowest case and the max lists the highest.
    auto hitMask = [this](const std::vector<int32_t>& d, const std::vector<int32_t>& t, int h) {
        uint64_t m = 0;
        auto take = [&m](const std::vector<int32_t>& from, int count) {
            for (int i = 0; i < count && i < int(from.size()); ++i)
                m |= uint64_t(1) << from[size_t(i)];
        };
        if (DanCount > 0 && h <= DanCount) {
            take(d, h);
        } else {
            take(d, DanCount);
            take(t, h - DanCount);
        }
        return m;
    };
    auto winners = [](const TCombRows& bets, const std::vector<uint64_t>& rowMasks, uint64_t hit) {
        TCombRows out;
        out.Cols = bets.Cols;
        for (size_t r = 0; r < rowMasks.size(); ++r)
            if ((rowMasks[r] & ~hit) == 0)
                AppendRow(out, bets.Row(r));
        return out;
    };

    for (int h = SelCount; h >= low; --h) {
        const uint64_t minHit = hitMask(minDan, minTuo, h), maxHit = hitMask(maxDan, maxTuo, h);
        Json details = Json::array();
        double minTotal = 0, maxTotal = 0;
        for (size_t e = 0; e < merged.size(); ++e) {
            const TReturnCode& rc = merged[e];
            if (rc.ggtype > h || rc.codes.IsEmpty())
                continue;
            TResultCode hit;
            hit.hitcount = h;
            hit.ggtype = rc.ggtype;
            // With every match hit every bet wins: the bets themselves, not a copy.
            const TCombRows* minRows = &rc.codes;
            const TCombRows* maxRows = &rc.codes;
            if (h != SelCount) {
                hit.zjmincodes = winners(rc.codes, masks[e], minHit);
                // Testing the min side is enough. Both hit sets hold equally many bankers and
                // others, and the bets treat all bankers alike and all others alike, so equally
                // many rows win on each side.
                if (hit.zjmincodes.IsEmpty())
                    continue;
                hit.zjmaxcodes = winners(rc.codes, masks[e], maxHit);
                minRows = &hit.zjmincodes;
                maxRows = &hit.zjmaxcodes;
            }
            Json mindis, maxdis;
            const double minbonus = MinBonusDetail(*minRows, mindis);
            const double maxbonus = MaxBonusDetail(*maxRows, maxdis);
            // Counts prize lines, not bet rows: a mixed match with two winning picks splits a row
            // into two lines.
            hit.zjcount = int32_t(mindis.size());
            // Every key first: a key added later would copy the line arrays when the object grows.
            Json d = {{"ggtype", hit.ggtype}, {"zjcount", hit.zjcount}, {"minbonus", minbonus},
                      {"maxbonus", maxbonus},  {"mindis", nullptr},      {"maxdis", nullptr}};
            d["mindis"] = std::move(mindis);
            d["maxdis"] = std::move(maxdis);
            details.push_back(std::move(d));
            minTotal += minbonus;
            maxTotal += maxbonus;
        }
        if (details.empty())
            continue;
        Json o = {{"hitnum", h}, {"hitdetail", nullptr}, {"minbonustotal", minTotal}, {"maxbonustotal", maxTotal}};
        o["hitdetail"] = std::move(details);
        result.push_back(std::move(o));
    }
    return result;
}

void TCalcTouZhuCode::TouzhuCalc(Json& object)
{
    // Also leaves the arrays and ranked lists filled, so a CalcHitCodes that follows does not
    // build them again.
    object["mstzfb"] = GetMatchsMinMaxSp();
}

double TCalcTouZhuCode::MinBonusDetail(const TCombRows& bets, Json& lines) const
{
    return BonusDetail(bets, false, lines);
}

double TCalcTouZhuCode::MaxBonusDetail(const TCombRows& bets, Json& lines) const
{
    return BonusDetail(bets, true, lines);
}

// Each bet row becomes one line per combination of its mixed matches' pick values: the SPs
// multiplied, the stake and the prize. Texts are put together from pieces made once per match.
double TCalcTouZhuCode::BonusDetail(const TCombRows& bets, bool maximum, Json& lines) const
{
    lines = Json::array();
    const size_t n = aminsp.size();
    struct Piece {
        int count = 0;  // alternatives (a mixed match may have two, or none)
        double value[2] = {0, 0};
        std::string text[2];
    };
    std::vector<Piece> pieces(n);
    for (size_t i = 0; i < n; ++i) {
        Piece& p = pieces[i];
        auto add = [&p](double v) {
            p.value[p.count] = v;
            p.text[p.count] = ShortestText(v);
            ++p.count;
        };
        // A mixed match contributes its plain and handicap parts as alternatives, and an unpicked
        // part, held as 0, gives none. The lines of both add up to the same prize as the sum used
        // for ranking, since a*x + b*x = (a + b)*x.
        if (asptype[i] == 2) {
            const double a = maximum ? spfmaxsphh[i] : spfminsphh[i];
            const double b = maximum ? rqmaxsphh[i] : rqminsphh[i];
            if (a > 0)
                add(a);
            if (b > 0)
                add(b);
        } else {
            add(maximum ? amaxsp[i] : aminsp[i]);
        }
    }
    // The multiple is left out of the text when it is 1; with 3 the piece reads "*3倍*2元=".
    const std::string stake = AMulit == 1 ? std::string("*2元=") : "*" + std::to_string(AMulit) + "倍*2元=";
    static const std::string fontOpen = "<font class=\"red\">", fontClose = "</font>";

    auto& out = lines.get_ref<Json::array_t&>();
    // A lower estimate, as rows with mixed matches produce more lines than one.
    out.reserve(bets.Rows());
    double sum = 0;
    std::vector<const Piece*> used;
    std::vector<int> at;
    // Each line is put together in one scratch text and stored as an exact-size copy: the
    // result holds hundreds of thousands of lines, and spare capacity in each would be memory
    // the system has to hand out page by page.
    std::string line;
    for (size_t r = 0; r < bets.Rows(); ++r) {
        used.clear();
        const int32_t* row = bets.Row(r);
        for (int c = 0; c < bets.Cols; ++c)
            if (row[c] >= 0 && size_t(row[c]) < n && pieces[size_t(row[c])].count > 0)
                used.push_back(&pieces[size_t(row[c])]);
        if (used.empty())
            continue;
        // One line per choice of alternatives, the last match turning fastest.
        at.assign(used.size(), 0);
        while (true) {
            line.clear();
            double product = 1;
            for (size_t u = 0; u < used.size(); ++u) {
                if (u > 0)
                    line += '*';
                line += used[u]->text[at[u]];
                product = u == 0 ? used[u]->value[at[u]] : product * used[u]->value[at[u]];
            }
            // Each unit stake is 2 yuan: SPs 1.85 and 2.10 at multiple 3 give 3.885 * 3 * 2 =
            // 23.31.
            const double prize = product * AMulit * 2;
            line += stake;
            line += fontOpen;
            AppendMoney(line, prize, 2, false);
            line += fontClose;
            out.emplace_back(line);
            // The total adds the computed prizes, not the amounts as written in the lines.
            sum += prize;

            // Matches at their last alternative go back to the first, from the right, until one
            // can still move on. Two matches with two alternatives each run 00, 01, 10, 11;
            // reaching u = 0 means all choices are written.
            size_t u = used.size();
            while (u > 0 && at[u - 1] + 1 == used[u - 1]->count)
                at[--u] = 0;
            if (u == 0)
                break;
            ++at[u - 1];
        }
    }
    return sum;
}
