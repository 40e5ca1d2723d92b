#pragma once
// Shared helpers for the test programs.

#include <QString>

namespace TestSupport {
// Folder of checked-in test data (tests/data).
QString DataDir();
}
