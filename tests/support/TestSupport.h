#pragma once
// Shared helpers for the test programs.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace TestSupport {
// Folder of checked-in test data (tests/data).
QString DataDir();

// A long-key body (correct check text, tag 5) whose JSON text is prefix, then `blanks` spaces,
// then suffix, compressed as it is made: a body of hundreds of megabytes of text costs only
// its compressed size here.
QByteArray PaddedLongKeyBody(const QByteArray& prefix, int64_t blanks, const QByteArray& suffix);

// The peak resident size of this process so far, in bytes.
int64_t PeakRss();
}
