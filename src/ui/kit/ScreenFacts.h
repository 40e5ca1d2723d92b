#pragma once
// The screen facts the client reports, read from the GUI application.

#include "platform/MachineFacts.h"

namespace MachineFacts {
// The primary screen; zeros when there is no screen (no GUI application).
ScreenInfo PrimaryScreen();
}
