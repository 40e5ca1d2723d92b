#pragma once
// The machine pick's draw ("机选场次"): the rows to tick, drawn at random among the rows that may
// take a pick. Every page's machine pick draws through here.

#include <QList>
#include <QRandomGenerator>
#include <vector>

// wanted of count positions drawn without repetition, every choice of positions equally likely,
// in ascending order; all of them when wanted >= count, none when wanted <= 0.
std::vector<int> PickRandomPositions(int count, int wanted, QRandomGenerator& random);

// wanted of the eligible rows drawn without repetition (see PickRandomPositions), in their order.
template <typename T>
QList<T> PickRandomRows(const QList<T>& eligible, int wanted,
                        QRandomGenerator& random = *QRandomGenerator::global())
{
    QList<T> picked;
    for (int at : PickRandomPositions(int(eligible.size()), wanted, random))
        picked << eligible.at(at);
    return picked;
}
