#pragma once
// Shared helpers for the test programs.

#include "lottery/uDcCode.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace TestSupport {
// Folder of checked-in test data (tests/data).
QString DataDir();
// Codes from their texts, one character per position ("#": the match is not in the code).
TCode CodeOf(const char* text);
std::vector<TCode> CodesOf(std::initializer_list<const char*> texts);

// A long-key body (correct check text, tag 5) whose JSON text is prefix, then `blanks` spaces,
// then suffix, compressed as it is made: a body of hundreds of megabytes of text costs only
// its compressed size here.
QByteArray PaddedLongKeyBody(const QByteArray& prefix, int64_t blanks, const QByteArray& suffix);

// The peak resident size of this process so far, in bytes.
int64_t PeakRss();
}
