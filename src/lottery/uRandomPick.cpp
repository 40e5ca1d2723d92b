/*
 * Fills a vector with 0 to count - 1, swaps randomly chosen entries into its front and returns
 * that front sorted.
 */
#include "lottery/uRandomPick.h"

#include <algorithm>
#include <numeric>

std::vector<int> PickRandomPositions(int count, int wanted, QRandomGenerator& random)
{
    std::vector<int> positions(size_t(std::max(0, count)));
    std::iota(positions.begin(), positions.end(), 0);
    if (wanted <= 0)
        return {};
    if (size_t(wanted) >= positions.size())
        return positions;
    // The first wanted places of a partial Fisher-Yates shuffle.
    for (size_t i = 0; i < size_t(wanted); ++i) {
        // bounded excludes its argument, so j lies between i and the last index.
        const size_t j = i + size_t(random.bounded(quint64(positions.size() - i)));
        std::swap(positions[i], positions[j]);
    }
    positions.resize(size_t(wanted));
    std::sort(positions.begin(), positions.end());
    return positions;
}
