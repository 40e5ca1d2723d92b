#include "ui/codes/CodeFilterSet.h"

#include "base/wire/DcFun.h"
#include "ui/kit/frmMessageBox.h"
#include "base/state/uAppVar.h"
#include "ui/codes/frmCFseniorSet.h"   // the hit-match editor ("命中场次")
#include "ui/codes/frmwebfilter.h"
#include "ui/rows/uMatchPanel.h"
#include "lottery/uR9List.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

constexpr int mrBack = 8;

bool Outside(int value, int lo, int hi)
{
    return value < lo || value > hi;
}

// ---- conditions prepared once for a whole list -------------------------------------------------

int IntOrZero(QStringView text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// One hit-match item as written: the picks of each position and the bounds (a bound that is no
// number, or a missing one, reads 0).
struct THitItemText {
    QStringList entries;
    int min = 0;
    int max = 0;
};

std::vector<THitItemText> SplitHitConditions(const QString& conditions)
{
    std::vector<THitItemText> items;
    QStringList parts = conditions.split(QLatin1Char(';'));
    parts.removeLast();   // the text after the last ";" is no item
    items.reserve(size_t(parts.size()));
    for (const QString& part : parts) {
        THitItemText item;
        const QString range = part.section(QLatin1Char('|'), 1);
        item.min = IntOrZero(range.section(QLatin1Char('-'), 0, 0));
        item.max = range.contains(QLatin1Char('-')) ? IntOrZero(range.section(QLatin1Char('-'), 1, 1)) : 0;
        item.entries = part.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(','));
        items.push_back(std::move(item));
    }
    return items;
}

// How often each digit occurs in an entry; other characters never hit.
std::array<int, 10> DigitCounts(QStringView entry)
{
    std::array<int, 10> n{};
    for (QChar c : entry)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++n[size_t(c.unicode() - u'0')];
    return n;
}

// An order text as code bytes per position (-1: never equal to a code byte).
std::array<int, MaxCodeLen> OrderDigits(const QStringList& texts, int k)
{
    std::array<int, MaxCodeLen> at;
    at.fill(-1);
    if (k >= texts.size())
        return at;
    const QString& t = texts[k];
    for (int i = 0; i < MaxCodeLen && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9')
            at[size_t(i)] = c - u'0';
    }
    return at;
}

// Sixteen byte lanes; 64-bit halves for moving bytes across the vector.
using TByteVec = uint8_t __attribute__((vector_size(16)));
using TWordVec = uint64_t __attribute__((vector_size(16)));

bool AnyByte(TByteVec v)
{
    uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) != 0;
}

// The bytes moved S positions up (toward the end of the code); the S lowest become 255.
template <int S>
TByteVec ShiftUp(TByteVec bytes)
{
    const TWordVec x = TWordVec(bytes);
    if constexpr (S == 8) {
        return TByteVec(TWordVec{~uint64_t(0), x[0]});
    } else {
        const TWordVec carry = x >> (64 - 8 * S);
        TWordVec y = x << (8 * S);
        y[1] |= carry[0];
        y[0] |= (uint64_t(1) << (8 * S)) - 1;
        return TByteVec(y);
    }
}

// Breaks of a code of at most sixteen positions (positions past the code read as "#"): a break
// is a byte other than "#" that differs from the latest outcome (0, 1, 3) before it.
int BreaksOf16(TByteVec v)
{
    const TByteVec none = TByteVec{} + 255;
    const TByteVec outcome = TByteVec((v == 0) | (v == 1) | (v == 3));
    // latest[i]: the latest outcome at or before position i, 255 for none yet.
    TByteVec latest = v | ~outcome;
    auto fill = [&](TByteVec shifted) {
        const TByteVec open = TByteVec(latest == none);
        latest = (shifted & open) | (latest & ~open);
    };
    fill(ShiftUp<1>(latest));
    fill(ShiftUp<2>(latest));
    fill(ShiftUp<4>(latest));
    fill(ShiftUp<8>(latest));
    const TByteVec before = ShiftUp<1>(latest);
    const TByteVec breaks = TByteVec((v != CodeByteNone) & (before != none) & (v != before)) & 1;
    uint64_t half[2];
    std::memcpy(half, &breaks, sizeof half);
    return int(((half[0] + half[1]) * 0x0101010101010101ull) >> 56);   // sum of the sixteen bytes
}

// The conditions of a run, prepared so that testing one code costs a few table look-ups.
//
// Every counted condition (wins, draws, losses, sum, the odds and pick ranks, each hit-match
// item) is a lane: per position and code byte the table holds what the byte adds to each lane,
// sixteen byte-wide lanes to a vector, so a code's counts are one vector sum over its positions
// and its range checks one vector compare. The prize, the breaks and hit items whose counts
// could pass a byte are tested on their own.
class TCodeTester {
public:
    TCodeTester(const ReturnPMT& pmt, int len, const QStringList& oddsOrder, const QStringList& pickOrder);

    // True when the code fails a condition; prize is the code's prize.
    bool Fails(const uint8_t* code, double prize) const;
    // True when some condition is on.
    bool Any() const { return FBonus || FBreaks || FVecs > 0 || !FWideItems.empty(); }

private:
    using TLaneVec = TByteVec;
    struct TLanes {
        TLaneVec v;
    };
    static constexpr int kLanesPerVec = 16;
    static constexpr int kClasses = 11;   // the digits 0..9, then any other byte
    static constexpr int kTop = 254;      // the highest count a lane reaches; 255 is never reached

    // One lane being built: what each byte class adds at each position, and the bounds.
    struct TLane {
        std::array<std::array<int, kClasses>, MaxCodeLen> add{};
        int min = 0;
        int max = 0;
    };
    struct TWideItem {
        std::vector<std::array<int, 10>> hits;   // per position, per digit
        int min = 0;
        int max = 0;
    };

    // True when a lane of vector v of the sums lies outside its bounds.
    bool OutsideLanes(TLaneVec sum, int v) const;
    // The lane test of a code of any length, one vector after the other.
    bool LanesFail(const uint8_t* code) const;

    int FLen = 0;
    int FVecs = 0;
    std::array<uint8_t, 256> FClass{};
    std::array<uint8_t, 256> FOutcome{};       // 1 for the bytes 0, 1 and 3
    TByteVec FKeep{}, FPad{};                  // the code's positions kept, the others read as "#"
    TByteVec FOtherClass{}, FRowStart{};       // codes of up to 16 positions: class 10, table row of each position
    std::vector<TLanes> FTable;                // [position][class][vector]
    std::vector<TLanes> FMin, FMax;            // per vector
    bool FBonus = false;
    double FMinBonus = 0, FMaxBonus = 0;
    bool FBreaks = false;
    int FMinBreaks = 0, FMaxBreaks = 0;
    std::vector<TWideItem> FWideItems;
};

TCodeTester::TCodeTester(const ReturnPMT& pmt, int len, const QStringList& oddsOrder, const QStringList& pickOrder)
    : FLen(std::clamp(len, 0, MaxCodeLen))
{
    for (int b = 0; b < 256; ++b) {
        FClass[size_t(b)] = uint8_t(b < 10 ? b : 10);
        FOutcome[size_t(b)] = b == 0 || b == 1 || b == 3;
    }
    FBonus = pmt.boolBonus;
    FMinBonus = pmt.minBonus;
    FMaxBonus = pmt.MaxBonus;
    FBreaks = pmt.boolBPnt;
    FMinBreaks = pmt.minBPnt;
    FMaxBreaks = pmt.MaxBPnt;
    for (int i = 0; i < 16; ++i) {
        FKeep[i] = i < FLen ? 255 : 0;
        FPad[i] = i < FLen ? 0 : CodeByteNone;
        FOtherClass[i] = 10;
        FRowStart[i] = uint8_t(i * kClasses);   // 15 * 11 + 10 fits a byte
    }

    std::vector<TLane> lanes;
    auto digitLane = [&](bool on, int min, int max, auto weight) {
        if (!on)
            return;
        TLane lane;
        lane.min = min;
        lane.max = max;
        for (int i = 0; i < FLen; ++i)
            for (int d = 0; d < 10; ++d)
                lane.add[size_t(i)][size_t(d)] = weight(i, d);
        lanes.push_back(lane);
    };
    digitLane(pmt.boolS, pmt.minS, pmt.MaxS, [](int, int d) { return d == 3 ? 1 : 0; });
    digitLane(pmt.boolP, pmt.minP, pmt.MaxP, [](int, int d) { return d == 1 ? 1 : 0; });
    digitLane(pmt.boolF, pmt.minF, pmt.MaxF, [](int, int d) { return d == 0 ? 1 : 0; });
    digitLane(pmt.boolSum, pmt.minSum, pmt.MaxSum, [](int, int d) { return d == 3 ? 3 : d == 1 ? 1 : 0; });
    // The odds ranks count only with all three rank texts.
    const bool odds = oddsOrder.size() >= 3;
    const bool oddsOn[3] = {pmt.sp, pmt.cp, pmt.mp};
    const int oddsMin[3] = {pmt.msp, pmt.mcp, pmt.mmp};
    const int oddsMax[3] = {pmt.xsp, pmt.xcp, pmt.xmp};
    const bool pickOn[3] = {pmt.sx, pmt.cx, pmt.mx};
    const int pickMin[3] = {pmt.msx, pmt.mcx, pmt.mmx};
    const int pickMax[3] = {pmt.xsx, pmt.xcx, pmt.xmx};
    for (int k = 0; k < 3; ++k) {
        const auto oddsAt = OrderDigits(oddsOrder, k);
        digitLane(odds && oddsOn[k], oddsMin[k], oddsMax[k], [&](int i, int d) { return oddsAt[size_t(i)] == d ? 1 : 0; });
        const auto pickAt = OrderDigits(pickOrder, k);
        digitLane(pickOn[k], pickMin[k], pickMax[k], [&](int i, int d) { return pickAt[size_t(i)] == d ? 1 : 0; });
    }
    if (pmt.boolHit) {
        for (const THitItemText& item : SplitHitConditions(pmt.CheckHit)) {
            TWideItem wide;
            wide.min = item.min;
            wide.max = item.max;
            int top = 0;
            for (int i = 0; i < FLen; ++i) {
                const auto n = i < item.entries.size() ? DigitCounts(item.entries[i]) : std::array<int, 10>{};
                wide.hits.push_back(n);
                top += *std::max_element(n.begin(), n.end());
            }
            if (top > kTop) {   // entries with many repeated digits: counted at full width
                FWideItems.push_back(std::move(wide));
                continue;
            }
            digitLane(true, item.min, item.max, [&](int i, int d) { return wide.hits[size_t(i)][size_t(d)]; });
        }
    }

    // The lanes into vectors. A bound below 0 or above any count makes every code fail: the
    // lane's range is then 255..255, which no count reaches.
    FVecs = int((lanes.size() + kLanesPerVec - 1) / kLanesPerVec);
    FTable.assign(size_t(FLen) * kClasses * size_t(FVecs), TLanes{});
    FMin.assign(size_t(FVecs), TLanes{});
    FMax.assign(size_t(FVecs), TLanes{});
    for (int v = 0; v < FVecs; ++v)
        for (int j = 0; j < kLanesPerVec; ++j)
            FMax[size_t(v)].v[j] = 255;   // lanes left over never fail
    for (size_t l = 0; l < lanes.size(); ++l) {
        const TLane& lane = lanes[l];
        const size_t v = l / kLanesPerVec;
        const int j = int(l % kLanesPerVec);
        const bool never = lane.max < 0 || lane.min > kTop;
        FMin[v].v[j] = uint8_t(never ? 255 : std::max(lane.min, 0));
        FMax[v].v[j] = uint8_t(never ? 255 : std::min(lane.max, 255));
        for (int i = 0; i < FLen; ++i)
            for (int c = 0; c < kClasses; ++c)
                FTable[(size_t(i) * kClasses + size_t(c)) * size_t(FVecs) + v].v[j] = uint8_t(lane.add[size_t(i)][size_t(c)]);
    }
}

bool TCodeTester::OutsideLanes(TLaneVec sum, int v) const
{
    return AnyByte(TLaneVec((sum < FMin[size_t(v)].v) | (sum > FMax[size_t(v)].v)));
}

bool TCodeTester::LanesFail(const uint8_t* code) const
{
    const TLanes* table = FTable.data();
    uint32_t at[MaxCodeLen];
    for (int i = 0; i < FLen; ++i)
        at[i] = (uint32_t(i) * kClasses + FClass[code[i]]) * uint32_t(FVecs);
    for (int v = 0; v < FVecs; ++v) {
        TLaneVec sum{};
        for (int i = 0; i < FLen; ++i)
            sum += table[at[i] + uint32_t(v)].v;
        if (OutsideLanes(sum, v))
            return true;
    }
    return false;
}

bool TCodeTester::Fails(const uint8_t* code, double prize) const
{
    if (FBonus) {
        const double whole = std::trunc(prize);
        if (!(FMinBonus < whole && whole < FMaxBonus))
            return true;
    }
    int breaks = 0;
    if (FLen <= 16) {
        // The code's sixteen bytes at once (a code holds 31), positions past it read as "#".
        static_assert(sizeof(TCode) >= sizeof(TByteVec));
        TByteVec bytes;
        std::memcpy(&bytes, code, sizeof bytes);
        bytes = (bytes & FKeep) | FPad;
        if (FVecs == 1) {
            // Table rows of the positions: the row start plus the byte's class.
            const TByteVec digit = TByteVec(bytes < 10);
            const TByteVec rows = ((bytes & digit) | (FOtherClass & ~digit)) + FRowStart;
            uint8_t at[16];
            std::memcpy(at, &rows, sizeof at);
            const TLanes* table = FTable.data();
            TLaneVec even{}, odd{};
            int i = 0;
            for (; i + 1 < FLen; i += 2) {
                even += table[at[i]].v;
                odd += table[at[i + 1]].v;
            }
            if (i < FLen)
                even += table[at[i]].v;
            if (OutsideLanes(even + odd, 0))
                return true;
        } else if (FVecs > 1 && LanesFail(code)) {
            return true;
        }
        if (FBreaks)
            breaks = BreaksOf16(bytes);
    } else {
        if (FVecs > 0 && LanesFail(code))
            return true;
        if (FBreaks) {
            int last = -1;
            for (int i = 0; i < FLen; ++i) {
                const int b = code[i];
                breaks += (b != CodeByteNone) & (last >= 0) & (b != last);
                last = FOutcome[size_t(b)] ? b : last;
            }
        }
    }
    if (FBreaks && Outside(breaks, FMinBreaks, FMaxBreaks))
        return true;
    for (const TWideItem& item : FWideItems) {
        int hits = 0;
        for (int i = 0; i < FLen; ++i)
            if (code[i] < 10)
                hits += item.hits[size_t(i)][code[i]];
        if (Outside(hits, item.min, item.max))
            return true;
    }
    return false;
}

} // namespace

// ---- the tests of one code -----------------------------------------------------------------------

bool CheckCountConditions(const uint8_t* code, int len, const ReturnPMT& pmt, double bonus)
{
    int wins = 0, draws = 0, losses = 0, breaks = 0;
    int last = -1;   // the byte of the latest position holding 0, 1 or 3
    for (int i = 0; i < len; ++i) {
        const uint8_t b = code[i];
        if (b == 3)
            ++wins;
        else if (b == 1)
            ++draws;
        else if (b == 0)
            ++losses;
        if (b != CodeByteNone && last >= 0 && b != last)
            ++breaks;
        if (b == 0 || b == 1 || b == 3)
            last = b;
    }
    const int sum = 3 * wins + draws;
    if ((pmt.boolS && Outside(wins, pmt.minS, pmt.MaxS)) || (pmt.boolP && Outside(draws, pmt.minP, pmt.MaxP))
        || (pmt.boolF && Outside(losses, pmt.minF, pmt.MaxF)) || (pmt.boolSum && Outside(sum, pmt.minSum, pmt.MaxSum))
        || (pmt.boolBPnt && Outside(breaks, pmt.minBPnt, pmt.MaxBPnt)))
        return true;
    if (pmt.boolBonus) {
        const double whole = std::trunc(bonus);
        if (!(pmt.minBonus < whole && whole < pmt.MaxBonus))
            return true;
    }
    return false;
}

bool CheckOddsRankConditions(const uint8_t* code, int len, const ReturnPMT& pmt, const QStringList& oddsOrder,
                             const QStringList& pickOrder)
{
    // Digit of text k at position i; -1 for anything else.
    auto digit = [](const QStringList& texts, int k, int i) {
        if (k >= texts.size() || i >= texts[k].size())
            return -1;
        const QChar c = texts[k][i];
        return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : -1;
    };
    int odds[3] = {0, 0, 0};
    int picks[3] = {0, 0, 0};
    for (int i = 0; i < len; ++i) {
        if (code[i] == CodeByteNone)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (digit(oddsOrder, k, i) == code[i])
                ++odds[k];
            if (digit(pickOrder, k, i) == code[i])
                ++picks[k];
        }
    }
    if (oddsOrder.size() >= 3) {
        if ((pmt.sp && Outside(odds[0], pmt.msp, pmt.xsp)) || (pmt.cp && Outside(odds[1], pmt.mcp, pmt.xcp))
            || (pmt.mp && Outside(odds[2], pmt.mmp, pmt.xmp)))
            return true;
    }
    return (pmt.sx && Outside(picks[0], pmt.msx, pmt.xsx)) || (pmt.cx && Outside(picks[1], pmt.mcx, pmt.xcx))
           || (pmt.mx && Outside(picks[2], pmt.mmx, pmt.xmx));
}

bool CheckHitConditions(const uint8_t* code, int len, const QString& conditions)
{
    for (const THitItemText& item : SplitHitConditions(conditions)) {
        int hits = 0;
        for (int i = 0; i < len && i < item.entries.size(); ++i)
            for (QChar c : item.entries[i])
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && c.unicode() - u'0' == code[i])
                    ++hits;
        if (Outside(hits, item.min, item.max))
            return true;
    }
    return false;
}

QString GetOddsOrder(double odds3, double odds1, double odds0)
{
    auto above = [](double a, double b) { return a - b > 0.001; };
    if (!above(odds3, odds1) && !above(odds3, odds0))
        return above(odds1, odds0) ? QStringLiteral("301") : QStringLiteral("310");
    if (!above(odds1, odds3) && !above(odds1, odds0))
        return above(odds3, odds0) ? QStringLiteral("103") : QStringLiteral("130");
    return above(odds3, odds1) ? QStringLiteral("013") : QStringLiteral("031");
}

void ShowFilterMessage(const QString& text)
{
    ShowConfirmBox(nullptr, text);
}

int32_t FilterCodeList(TDcCode& codes, const ReturnPMT& pmt, const QStringList& oddsOrder, const QStringList& pickOrder)
{
    codes.SetCurCodePage(1);
    const TCodeTester tester(pmt, codes.Len, oddsOrder, pickOrder);
    if (!tester.Any())
        return 0;
    const std::span<const TCode> all = codes.AllCodes();
    const size_t n = all.size();
    const double* prizes = codes.FoBonus.data();
    const size_t prizeCount = std::min(codes.FoBonus.size(), n);
    TLargeVector<uint8_t> marks(n);
    // Codes are tested in consecutive ranges, one per thread; each range writes only its own
    // marks, so the compaction afterwards keeps the list's order.
    auto markRange = [&](size_t begin, size_t end) {
        size_t count = 0;
        for (size_t i = begin; i < end; ++i) {
            const uint8_t fails = tester.Fails(all[i].data(), i < prizeCount ? prizes[i] : 0.0);
            marks[i] = fails;
            count += fails;
        }
        return count;
    };
    constexpr size_t kMinRange = 32768;   // smaller lists are not worth a thread
    const size_t ranges = std::clamp<size_t>(std::min<size_t>(n / kMinRange, std::thread::hardware_concurrency()), 1, 8);
    std::vector<size_t> failingIn(ranges, 0);
    {
        std::vector<std::jthread> workers;
        workers.reserve(ranges - 1);
        for (size_t r = 1; r < ranges; ++r) {
            auto work = [&, r] { failingIn[r] = markRange(n * r / ranges, n * (r + 1) / ranges); };
            try {
                workers.emplace_back(work);
            } catch (const std::system_error&) {   // no thread to be had: this one does it
                work();
            }
        }
        failingIn[0] = markRange(0, n / ranges);
    }   // the workers are joined here
    size_t failing = 0;
    for (size_t f : failingIn)
        failing += f;
    if (failing == 0)
        return 0;
    return codes.DeleteMarked(std::span<const uint8_t>(marks.data(), n));
}

void BuildFilterOrders(QStringList& pickOrder, QStringList& oddsOrder)
{
    QString picks[3];
    QString odds[3];
    bool oddsComplete = true;
    auto addRow = [&](const TDetailRowGrd* row) {
        QString order = row->sort310value().trimmed();
        if (order.isEmpty())
            return;
        while (order.size() < 3)
            order += QLatin1Char('2');
        for (int k = 0; k < 3; ++k)
            picks[k] += order[k];
        double v[3];
        const int digits[3] = {3, 1, 0};
        for (int k = 0; k < 3; ++k) {
            const SkinCheckBox* box = row->BoxOf(digits[k]);
            bool ok = false;
            v[k] = box ? box->text().trimmed().toDouble(&ok) : 0;
            if (!ok)
                v[k] = -1;
            if (v[k] <= 0.01)
                oddsComplete = false;
        }
        const QString rank = GetOddsOrder(v[0], v[1], v[2]);
        for (int k = 0; k < 3; ++k)
            odds[k] += rank[k];
    };
    for (int g = 0; g < MatchGrdList.Count(); ++g) {
        QWidget* w = MatchGrdList.Objects(g);
        if (auto* panel = qobject_cast<TMatchStapGrd*>(w)) {
            for (const TDetailRowGrd* row : panel->lstRow)
                if (row)
                    addRow(row);
        } else if (auto* row = qobject_cast<TDetailRowGrd*>(w)) {
            addRow(row);
        }
    }
    pickOrder = {picks[0], picks[1], picks[2]};
    oddsOrder.clear();
    if (oddsComplete)
        oddsOrder = {odds[0], odds[1], odds[2]};
}

// ---- the dialog ------------------------------------------------------------------------------

namespace {
QComboBox* NumberCombo(QWidget* parent, const char* name, int last, int preset, const QRect& geometry)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    for (int k = 0; k <= last; ++k)
        c->addItem(QString::number(k));
    c->setCurrentIndex(preset);
    c->setGeometry(geometry);
    c->setEnabled(false);
    return c;
}

QLabel* Caption(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    return l;
}

// A framed panel with its title strip.
QFrame* TitledPanel(QWidget* parent, const char* name, const QString& title, const QRect& geometry)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(geometry);
    Caption(panel, title, QRect(1, 1, geometry.width() - 2, 22))
        ->setStyleSheet(QStringLiteral("font-weight: bold; background: #e8eef6;"));
    return panel;
}
}

TCodeFilterSetForm::TCodeFilterSetForm(QWidget* AOwner, const TDcItems* curitms, const QStringList& SelMatchID,
                                       int playType)
    : TfrmBase(AOwner), I_PlayType(playType), tempcuritms(curitms), tempSelMatchID(SelMatchID)
{
    Build();
    LoadFamily(playType);
}

TCodeFilterSetForm::TCodeFilterSetForm(QWidget* AOwner, const TR9Items* curitms)
    : TfrmBase(AOwner), I_PlayType(3), tempcuritmsR9(curitms)
{
    Build();
    LoadFamily(3);
}

void TCodeFilterSetForm::LoadFamily(int playType)
{
    Fcount = 0;   // the choose-9 family sets it again from its stored conditions
    if (playType == 1)
        SyncConditions(QStringLiteral("Dc"), false);
    else if (playType == 2)
        SyncConditions(QStringLiteral("Jc"), false);
    else if (playType == 3)
        SyncConditions(QStringLiteral("R9"), false);
}

void TCodeFilterSetForm::AddRow(int column, int row, SkinCheckBox*& box, QComboBox*& from, const QString& caption,
                                QComboBox*& to, int top, int preset1, int preset2, const char* name,
                                const char* fromName, const char* toName)
{
    const int x = 10 + column * 292;
    const int y = 30 + row * 28;
    box = new SkinCheckBox(pnlsimple);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y + 2, 20, 20);
    from = NumberCombo(pnlsimple, fromName, top, preset1, QRect(x + 24, y, 56, 24));
    Caption(pnlsimple, caption, QRect(x + 86, y, 120, 24))->setAlignment(Qt::AlignCenter);
    to = NumberCombo(pnlsimple, toName, top, preset2, QRect(x + 210, y, 56, 24));
}

void TCodeFilterSetForm::Build()
{
    setObjectName(QStringLiteral("CodeFilterSetForm"));
    setWindowTitle(QStringLiteral("后续过滤"));
    setClientSize(601, 421);
    QWidget* client = clientArea();

    lblnote = new QLabel(QStringLiteral("若选择后上传(Vornex代上传)模式，后续过滤设置无效。"), client);
    lblnote->setObjectName(QStringLiteral("lblnote"));
    lblnote->setStyleSheet(QStringLiteral("color: #e00000;"));
    lblnote->setGeometry(12, 6, 577, 18);

    pnlsimple = TitledPanel(client, "pnlsimple", QStringLiteral("      简易版"), QRect(8, 28, 585, 232));

    AddRow(0, 0, Tmschkbx_S, cbb_minS, QStringLiteral("≤ 胜   场数 ≤"), cbb_maxS, 14, 3, 7, "Tmschkbx_S", "cbb_minS", "cbb_maxS");
    AddRow(0, 1, Tmschkbx_P, cbb_minP, QStringLiteral("≤平   场数 ≤"), cbb_maxP, 14, 2, -1, "Tmschkbx_P", "cbb_minP", "cbb_maxP");
    AddRow(0, 2, Tmschkbx_F, cbb_minF, QStringLiteral("≤ 负   场数 ≤"), cbb_maxF, 14, 2, 6, "Tmschkbx_F", "cbb_minF", "cbb_maxF");
    AddRow(0, 3, Tmschkbx_sum, cbb_minsum, QStringLiteral("≤ 号码和值 ≤"), cbb_maxsum, 42, 10, 20, "Tmschkbx_sum",
           "cbb_minsum", "cbb_maxsum");
    AddRow(0, 4, Tmschkbx_breakpoint, cbb_minbreakpoint, QStringLiteral("≤ 断点个数 ≤"), cbb_maxbreakpoint, 13, 2, 6,
           "Tmschkbx_breakpoint", "cbb_minbreakpoint", "cbb_maxbreakpoint");
    AddRow(1, 0, Tmschkbx_sp, cbb_msp, QStringLiteral("≤ 首赔命中 ≤"), cbb_xsp, 14, 3, 7, "Tmschkbx_sp", "cbb_msp", "cbb_xsp");
    AddRow(1, 1, Tmschkbx_cp, cbb_mcp, QStringLiteral("≤ 次赔命中 ≤"), cbb_xcp, 14, 2, 5, "Tmschkbx_cp", "cbb_mcp", "cbb_xcp");
    AddRow(1, 2, Tmschkbx_mp, cbb_mmp, QStringLiteral("≤ 末赔命中 ≤"), cbb_xmp, 14, -1, 6, "Tmschkbx_mp", "cbb_mmp", "cbb_xmp");
    AddRow(1, 3, Tmschkbx_sx, cbb_msx, QStringLiteral("≤ 首选命中 ≤"), cbb_xsx, 14, 3, 7, "Tmschkbx_sx", "cbb_msx", "cbb_xsx");
    AddRow(1, 4, Tmschkbx_cx, cbb_mcx, QStringLiteral("≤ 次选命中 ≤"), cbb_xcx, 14, 2, 5, "Tmschkbx_cx", "cbb_mcx", "cbb_xcx");
    AddRow(1, 5, Tmschkbx_mx, cbb_mmx, QStringLiteral("≤ 末选命中 ≤"), cbb_xmx, 14, 2, 6, "Tmschkbx_mx", "cbb_mmx", "cbb_xmx");

    // The prize row: two edits.
    {
        const int x = 10, y = 30 + 5 * 28;
        Tmschkbx_bonus = new SkinCheckBox(pnlsimple);
        Tmschkbx_bonus->setObjectName(QStringLiteral("Tmschkbx_bonus"));
        Tmschkbx_bonus->setGeometry(x, y + 2, 20, 20);
        edt_minbonus = new QLineEdit(QStringLiteral("1"), pnlsimple);
        edt_minbonus->setObjectName(QStringLiteral("edt_minbonus"));
        edt_minbonus->setGeometry(x + 24, y, 56, 24);
        edt_minbonus->setEnabled(false);
        Caption(pnlsimple, QStringLiteral("< 预估奖金 <"), QRect(x + 86, y, 120, 24))->setAlignment(Qt::AlignCenter);
        edt_maxbonus = new QLineEdit(QStringLiteral("10000"), pnlsimple);
        edt_maxbonus->setObjectName(QStringLiteral("edt_maxbonus"));
        edt_maxbonus->setGeometry(x + 210, y, 56, 24);
        edt_maxbonus->setEnabled(false);
    }
    // The hit-match row.
    {
        const int y = 30 + 6 * 28;
        Tmschkbx_Hit = new SkinCheckBox(QStringLiteral("命中场次"), pnlsimple);
        Tmschkbx_Hit->setObjectName(QStringLiteral("Tmschkbx_Hit"));
        Tmschkbx_Hit->setGeometry(10, y + 2, 90, 20);
        edt_Hit = new QLineEdit(pnlsimple);
        edt_Hit->setObjectName(QStringLiteral("edt_Hit"));
        edt_Hit->setReadOnly(true);
        edt_Hit->setGeometry(104, y, 386, 24);
        btnHit = new SkinButton(QStringLiteral("设置"), pnlsimple);
        btnHit->setObjectName(QStringLiteral("btnHit"));
        btnHit->setGeometry(498, y, 75, 24);
        connect(btnHit, &QPushButton::clicked, this, &TCodeFilterSetForm::btnHitClick);
    }

    pnlfull = TitledPanel(client, "pnlfull", QStringLiteral("      完整版"), QRect(8, 268, 585, 70));
    btnfilter = new SkinButton(QStringLiteral("进入完整版"), pnlfull);
    btnfilter->setObjectName(QStringLiteral("btnfilter"));
    btnfilter->setGeometry(20, 34, 100, 25);
    Caption(pnlfull, QStringLiteral("(  完整版包含主流网站过滤助手的所有功能  )"), QRect(132, 34, 440, 25));
    connect(btnfilter, &QPushButton::clicked, this, &TCodeFilterSetForm::btnfilterClick);

    btnok->setModalResult(mrNone);
    connect(btnok, &QPushButton::clicked, this, &TCodeFilterSetForm::btnOKClick);
    btncancel->setModalResult(mrBack);

    FConditions = {
        {Tmschkbx_S, cbb_minS, cbb_maxS, "胜场数", &ReturnPMT::boolS, &ReturnPMT::minS, &ReturnPMT::MaxS, "boolS", "minS", "maxS"},
        {Tmschkbx_P, cbb_minP, cbb_maxP, "平场数", &ReturnPMT::boolP, &ReturnPMT::minP, &ReturnPMT::MaxP, "boolP", "minP", "MaxP"},
        {Tmschkbx_F, cbb_minF, cbb_maxF, "负场数", &ReturnPMT::boolF, &ReturnPMT::minF, &ReturnPMT::MaxF, "boolF", "minF", "MaxF"},
        {Tmschkbx_sum, cbb_minsum, cbb_maxsum, "号码和值", &ReturnPMT::boolSum, &ReturnPMT::minSum, &ReturnPMT::MaxSum,
         "boolSum", "minSum", "MaxSum"},
        {Tmschkbx_breakpoint, cbb_minbreakpoint, cbb_maxbreakpoint, "断点个数", &ReturnPMT::boolBPnt, &ReturnPMT::minBPnt,
         &ReturnPMT::MaxBPnt, "boolBPnt", "minBPnt", "MaxBPnt"},
        {Tmschkbx_sp, cbb_msp, cbb_xsp, "首赔命中", &ReturnPMT::sp, &ReturnPMT::msp, &ReturnPMT::xsp, "sp", "msp", "xsp"},
        {Tmschkbx_cp, cbb_mcp, cbb_xcp, "次赔命中", &ReturnPMT::cp, &ReturnPMT::mcp, &ReturnPMT::xcp, "cp", "mcp", "xcp"},
        {Tmschkbx_mp, cbb_mmp, cbb_xmp, "末赔命中", &ReturnPMT::mp, &ReturnPMT::mmp, &ReturnPMT::xmp, "mp", "mmp", "xmp"},
        {Tmschkbx_sx, cbb_msx, cbb_xsx, "首选命中", &ReturnPMT::sx, &ReturnPMT::msx, &ReturnPMT::xsx, "sx", "msx", "xsx"},
        {Tmschkbx_cx, cbb_mcx, cbb_xcx, "次选命中", &ReturnPMT::cx, &ReturnPMT::mcx, &ReturnPMT::xcx, "cx", "mcx", "xcx"},
        {Tmschkbx_mx, cbb_mmx, cbb_xmx, "末选命中", &ReturnPMT::mx, &ReturnPMT::mmx, &ReturnPMT::xmx, "mx", "mmx", "xmx"},
    };
    for (const Condition& c : FConditions)
        connect(c.box, &QCheckBox::clicked, this, [this, c] { EnableCombo(c); });
    connect(Tmschkbx_bonus, &QCheckBox::clicked, this, [this] {
        edt_minbonus->setEnabled(Tmschkbx_bonus->isChecked());
        edt_maxbonus->setEnabled(Tmschkbx_bonus->isChecked());
    });
}

void TCodeFilterSetForm::EnableCombo(const Condition& c)
{
    c.from->setEnabled(c.box->isChecked());
    c.to->setEnabled(c.box->isChecked());
}

void TCodeFilterSetForm::showEvent(QShowEvent* e)
{
    FormShow();
    TfrmBase::showEvent(e);
}

void TCodeFilterSetForm::FormShow()
{
    const bool full = !FXML.isEmpty();
    pnlfull->setVisible(full);
    btnfilter->setVisible(full);
    const int height = full ? 421 : 345;
    setClientSize(601, height);
    btnok->setGeometry(200, height - 40, 75, 25);
    btncancel->setGeometry(326, height - 40, 75, 25);
}

bool TCodeFilterSetForm::ValidateConditions()
{
    auto rangeWrong = [this](const Condition& c) {
        if (c.box->isChecked() && c.to->currentIndex() < c.from->currentIndex()) {
            ShowErrorBox(this, QString::fromUtf8(c.label) + QStringLiteral("设置不正确！"));
            return true;
        }
        return false;
    };
    for (size_t k = 0; k < 5; ++k)
        if (rangeWrong(FConditions[k]))
            return false;
    if (Tmschkbx_bonus->isChecked()) {
        const double lo = edt_minbonus->text().trimmed().toDouble();
        const double hi = edt_maxbonus->text().trimmed().toDouble();
        if (!(lo < hi)) {
            ShowErrorBox(this, QStringLiteral("预估奖金设置不正确！"));
            return false;
        }
    }
    for (size_t k = 5; k < FConditions.size(); ++k)
        if (rangeWrong(FConditions[k]))
            return false;
    bool any = Tmschkbx_bonus->isChecked();
    for (const Condition& c : FConditions)
        any = any || c.box->isChecked();
    if (!any && (!Tmschkbx_Hit->isChecked() || Fcount == 0)) {
        ShowErrorBox(this, QStringLiteral("请设置过滤条件！"));
        return false;
    }
    return true;
}

void TCodeFilterSetForm::SyncConditions(const QString& prefix, bool save)
{
    const std::string key = (prefix + QStringLiteral("filterSet")).toStdString();
    const bool r9 = prefix == QLatin1String("R9");
    if (save) {
        if (!UserSettings.is_object())
            UserSettings = Json::object();
        Json& obj = UserSettings[key];
        if (!obj.is_object())
            obj = Json::object();
        ReturnPMT p;
        for (const Condition& c : FConditions) {
            p.*c.on = c.box->isChecked();
            p.*c.min = c.from->currentIndex();
            p.*c.max = c.to->currentIndex();
        }
        p.boolBonus = Tmschkbx_bonus->isChecked();
        bool ok = false;
        p.minBonus = edt_minbonus->text().trimmed().toInt(&ok);
        if (!ok)
            p.minBonus = 0;
        p.MaxBonus = edt_maxbonus->text().trimmed().toInt(&ok);
        if (!ok)
            p.MaxBonus = 0;
        p.boolHit = Tmschkbx_Hit->isChecked();
        p.CheckHit = Hitstr;
        MainPMT = p;
        // Every field under its key, in the record's order.
        auto put = [&](const Condition& c) {
            obj[c.onKey] = p.*c.on;
            obj[c.minKey] = p.*c.min;
            obj[c.maxKey] = p.*c.max;
        };
        for (size_t k = 0; k < 5; ++k)
            put(FConditions[k]);
        obj["boolBonus"] = p.boolBonus;
        obj["minBonus"] = p.minBonus;
        obj["MaxBonus"] = p.MaxBonus;
        for (size_t k = 5; k < FConditions.size(); ++k)
            put(FConditions[k]);
        obj["boolHit"] = p.boolHit;
        if (r9)
            obj["CheckHit"] = p.CheckHit.toStdString();
        return;
    }

    if (!UserSettings.is_object() || !UserSettings.contains(key) || !UserSettings[key].is_object())
        return;
    const Json& obj = UserSettings[key];
    auto boolOf = [&](const char* k) {
        auto it = obj.find(k);
        return it != obj.end() && it->is_boolean() && it->get<bool>();
    };
    auto intOf = [&](const char* k) {
        auto it = obj.find(k);
        return it != obj.end() && it->is_number() ? it->get<int>() : 0;
    };
    for (const Condition& c : FConditions) {
        SkinCheckBox::ClickGuard guard(c.box);
        c.box->setChecked(boolOf(c.onKey));
        c.from->setCurrentIndex(intOf(c.minKey) < c.from->count() ? intOf(c.minKey) : -1);
        c.to->setCurrentIndex(intOf(c.maxKey) < c.to->count() ? intOf(c.maxKey) : -1);
        EnableCombo(c);
    }
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_bonus);
        Tmschkbx_bonus->setChecked(boolOf("boolBonus"));
    }
    edt_minbonus->setText(QString::number(intOf("minBonus")));
    edt_maxbonus->setText(QString::number(intOf("MaxBonus")));
    edt_minbonus->setEnabled(Tmschkbx_bonus->isChecked());
    edt_maxbonus->setEnabled(Tmschkbx_bonus->isChecked());
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_Hit);
        Tmschkbx_Hit->setChecked(boolOf("boolHit"));
    }
    if (boolOf("boolHit") && r9) {
        auto it = obj.find("CheckHit");
        Hitstr = it != obj.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        const int n = int(Hitstr.count(QLatin1Char(';')));
        if (n > 0) {
            edt_Hit->setText(QStringLiteral("共设置了%1个条件！").arg(n));
            Fcount = n;
        }
    }
}

void TCodeFilterSetForm::SetHidden(bool hidden)
{
    // Hiding a dialog would end its own modal loop: it is made invisible instead.
    setWindowOpacity(hidden ? 0.0 : 1.0);
}

void TCodeFilterSetForm::btnOKClick()
{
    if (!ValidateConditions())
        return;
    SyncConditions(I_PlayType == 2 ? QStringLiteral("Jc") : I_PlayType == 3 ? QStringLiteral("R9") : QStringLiteral("Dc"),
                   true);
    done(mrOk);
}

void TCodeFilterSetForm::btnHitClick()
{
    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_Hit);
        Tmschkbx_Hit->setChecked(true);
    }
    Fcount = 0;
    TfmCFseniorSet* editor = I_PlayType == 3
                                 ? new TfmCFseniorSet(this, Sz_MzCc, tempcuritmsR9)
                                 : new TfmCFseniorSet(this, I_PlayType, Sz_MzCc, tempSelMatchID, tempcuritms);
    editor->SetResultStr(Hitstr);
    SetHidden(true);
    if (UiServices::instance().execDialog(editor) == mrOk) {
        Fcount = editor->setcount;
        Hitstr = editor->SetResultStr();
    }
    delete editor;
    SetHidden(false);
    edt_Hit->setText(QStringLiteral("共设置了%1个条件！").arg(Fcount));
}

void TCodeFilterSetForm::btnfilterClick()
{
    glResult_value_code.clear();
    glKey_value_code.clear();
    auto* web = new Tfmwebfilter(this);
    web->SetXMLFilterName(FXML);
    SetHidden(true);
    const int result = UiServices::instance().execDialog(web);
    if (result == mrOk) {
        glResult_value_code = web->glResult();
        glKey_value_code = web->glkey();
    }
    delete web;
    SetHidden(false);
    if (result == mrBack)
        return;   // back to the simple version: this dialog stays open
    done(!glResult_value_code.isEmpty() && !glKey_value_code.isEmpty() ? mrBack : mrCancel);
}

// ---- the local filter run ----------------------------------------------------------------------

bool ReplaceCodesFromWebFilter(TLocalFilterPage& page, const QString& glResult)
{
    TDcCode& codes = page.FilterCodes();
    const QString text = DecodeCodeText(glResult);
    // The full version's codes come from outside: every code must have the list's length and
    // only outcome characters before the list is touched.
    const QStringList list = text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    const int len = list.isEmpty() ? 0 : int(list.first().size());
    bool valid = !list.isEmpty() && len <= MaxCodeLen && (codes.Len <= 0 || len == codes.Len);
    for (const QString& code : list) {
        if (!valid)
            break;
        valid = code.size() == len;
        for (QChar c : code)
            valid = valid && QStringView(u"013457#").contains(c);
    }
    if (!valid) {
        ShowErrorBox(nullptr, QStringLiteral("完整版过滤结果有误，号码未改变！"));
        return false;
    }

    const int32_t before = codes.Count();
    // Positions of a code are the selected matches (all of the page's matches when none are
    // named).
    const TDcItems* items = page.FilterItems();
    TDcItems selected;
    if (items) {
        for (const QString& id : page.FilterSelMatchID()) {
            const int k = id.trimmed().toInt() - 1;
            if (k >= 0 && k < items->Count())
                selected.Add(items->ItemPtr(k));
        }
        if (selected.Count() > 0)
            items = &selected;
    }
    QStringList prizes;
    prizes.reserve(list.size());
    for (const QString& code : list) {
        TCode c;
        c.fill(CodeByteNone);
        for (int i = 0; i < len; ++i)
            c[size_t(i)] = code[i] == QLatin1Char('#') ? CodeByteNone : uint8_t(code[i].unicode() - u'0');
        prizes << QString::number(items ? items->DcBonus(c) : 0.0, 'f', 2);
    }
    page.SetChangefilter(true);
    codes.Clear();
    codes.Fill(list.join(QLatin1Char(',')), prizes.join(QLatin1Char(',')));
    if (codes.Count() != before)
        page.SetBeforeDelCount(before - codes.Count());
    page.RedrawCodes();
    return true;
}

void RunLocalFilter(TLocalFilterPage& page)
{
    static bool open = false;   // one dialog at a time
    TDcCode& codes = page.FilterCodes();
    if (codes.Count() == 0 || open)
        return;
    open = true;
    const int playType = page.FilterPlayType();
    auto* dialog = playType == 3 ? new TCodeFilterSetForm(nullptr, page.FilterR9Items())
                                 : new TCodeFilterSetForm(nullptr, page.FilterItems(), page.FilterSelMatchID(), playType);
    dialog->SetglXML_HTML(page.FullVersionFile());
    const int result = UiServices::instance().execDialog(dialog);
    const ReturnPMT pmt = dialog->MainPMT;
    const QString glResult = dialog->glResult_code();
    const QString glKey = dialog->glkey_code();
    delete dialog;
    open = false;

    if (result == mrBack && playType == 1) {
        page.SetChangefilter(false);
        if (!glResult.isEmpty() && !glKey.isEmpty())
            ReplaceCodesFromWebFilter(page, glResult);
        return;
    }
    if (result != mrOk)
        return;
    page.SetChangefilter(false);

    QStringList pickOrder, oddsOrder;
    BuildFilterOrders(pickOrder, oddsOrder);
    if (oddsOrder.size() < 3 && (pmt.sp || pmt.cp || pmt.mp))
        ShowFilterMessage(QStringLiteral("赔率数据不全！(首次末)赔过滤将失效！"));

    const int32_t before = codes.Count();
    if (FilterCodeList(codes, pmt, oddsOrder, pickOrder) > 0) {
        page.SetBeforeDelCount(before - codes.Count());
        page.RedrawCodes();
    }
}
