/*
 * Answers which parlay sizes a pass type holds by a linear search through one constexpr table
 * whose rows carry the sizes as a bit set. A text is split into M and N, looked up by these
 * numbers and then compared with the text the numbers would print, so a row has one accepted
 * spelling. The vector form unpacks the same mask, and a mask of 0 stands for "not in the table"
 * on the whole way.
 */
#include "lottery/uTouZhuCalc.h"

namespace {

struct PassEntry {
    uint8_t M;
    uint16_t N;
    uint32_t Sizes;  // bit k: parlays of k matches
};

// Both ends are included: S(2, 3) sets bits 2 and 3, which is 12.
constexpr uint32_t S(int from, int to)
{
    uint32_t r = 0;
    for (int k = from; k <= to; ++k)
        r |= 1u << k;
    return r;
}

// The published table. N is always the sum of C(M, k) over the sizes k.
constexpr PassEntry PassTable[] = {
    {1, 1, S(1, 1)},
    {2, 1, S(2, 2)},   {3, 3, S(2, 2)},   {4, 6, S(2, 2)},  {5, 10, S(2, 2)}, {6, 15, S(2, 2)},
    {3, 1, S(3, 3)},   {4, 4, S(3, 3)},   {6, 20, S(3, 3)},
    {4, 1, S(4, 4)},   {5, 5, S(4, 4)},   {7, 35, S(4, 4)}, {8, 70, S(4, 4)},
    {5, 1, S(5, 5)},   {6, 6, S(5, 5)},   {7, 21, S(5, 5)}, {8, 56, S(5, 5)},
    {6, 1, S(6, 6)},   {7, 7, S(6, 6)},   {8, 28, S(6, 6)},
    {7, 1, S(7, 7)},   {8, 8, S(7, 7)},
    {8, 1, S(8, 8)},
    {3, 4, S(2, 3)},   {5, 20, S(2, 3)},  {6, 35, S(2, 3)},
    {4, 5, S(3, 4)},
    {4, 11, S(2, 4)},  {6, 50, S(2, 4)},
    {5, 6, S(4, 5)},
    {5, 16, S(3, 5)},
    {5, 26, S(2, 5)},
    {6, 7, S(5, 6)},
    {6, 22, S(4, 6)},
    {6, 42, S(3, 6)},
    {6, 57, S(2, 6)},
    {7, 8, S(6, 7)},
    {7, 120, S(2, 7)},
    {8, 9, S(7, 8)},
    {8, 247, S(2, 8)},
};

// Reads "M*N" with both parts plain decimal numbers (no sign, no blanks).
bool SplitPassText(const QString& text, int& M, int& N)
{
    const qsizetype star = text.indexOf(u'*');
    // Both sides of the star need a character. A second star ends up in the right part and fails
    // the digit test there.
    if (star <= 0 || star == text.size() - 1)
        return false;
    auto readPart = [](QStringView part, int& out) {
        // Four digits at most keep v below 10000, so it cannot overflow.
        if (part.size() > 4)
            return false;
        int v = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
            v = v * 10 + (c.unicode() - u'0');
        }
        out = v;
        return true;
    };
    return readPart(QStringView(text).left(star), M) && readPart(QStringView(text).mid(star + 1), N);
}

}  // namespace

uint32_t ParlaySubSizeMask(int M, int N)
{
    for (const PassEntry& e : PassTable)
        if (e.M == M && e.N == N)
            return e.Sizes;
    return 0;
}

uint32_t ParlaySubSizeMask(const QString& passType)
{
    if (passType == QStringLiteral("单关"))
        return S(1, 1);
    int M = 0, N = 0;
    if (!SplitPassText(passType, M, N))
        return 0;
    const uint32_t mask = ParlaySubSizeMask(M, N);
    // The table holds the texts themselves: "03*4" is not "3*4".
    if (mask == 0 || passType != QStringLiteral("%1*%2").arg(M).arg(N))
        return 0;
    return mask;
}

bool ParlaySubSizes(const QString& passType, std::vector<int>& sizes)
{
    sizes.clear();
    const uint32_t mask = ParlaySubSizeMask(passType);
    // 8 is the largest M in the table, so no mask has a higher bit.
    for (int k = 1; k <= 8; ++k)
        if (mask & (1u << k))
            sizes.push_back(k);
    return mask != 0;
}
