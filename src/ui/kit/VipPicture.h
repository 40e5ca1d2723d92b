#pragma once
// The VIP level pictures (levels 0 to 7), drawn for this program: the main window's status bar
// and the account centre draw from the same set. Main thread (QPixmap).

#include <QPixmap>

// The 24 x 24 picture of a level; a level outside 0 to 7 gets level 0's colour and "V0".
QPixmap VipPicture(int level);
