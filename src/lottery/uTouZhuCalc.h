#pragma once
// Pass types of jingcai parlays: which parlay sizes one ticket of a pass type holds.
// Every bet count of the program goes through this one table.

#include <QString>
#include <cstdint>
#include <vector>

// The parlay sizes (ascending) that one ticket of the pass type contains: "3*4" gives 2 and 3,
// "单关" and "1*1" give 1. The sizes are always replaced: a pass type outside the table leaves
// them empty and answers false.
bool ParlaySubSizes(const QString& passType, std::vector<int>& sizes);

// The same table as a bit set over the sizes (bit k set when size k is included); 0 for a pass
// type outside the table. M and N are the numbers of "M*N".
uint32_t ParlaySubSizeMask(int M, int N);
// The bit set of a pass type text ("单关" is 1*1); 0 outside the table.
uint32_t ParlaySubSizeMask(const QString& passType);
