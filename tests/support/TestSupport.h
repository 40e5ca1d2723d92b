#pragma once
// Shared helpers for the test programs.

#include "lottery/uDcCode.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace TestSupport {
// Folder of checked-in test data (tests/data).
QString DataDir();
// Codes from their texts, one character per position ("#": the match is not in the code).
TCode CodeOf(const char* text);
std::vector<TCode> CodesOf(std::initializer_list<const char*> texts);
}
