#pragma once
// Shared helpers for the test programs.

#include "lottery/uDcCode.h"

#include <QByteArray>
#include <QTest>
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

// Waits with the message loop running until cond holds, at most timeoutMs, and fails the test
// (and returns from it) when it does not. Qt's QTRY_ macros cannot serve here: they report to
// Qt's own test log and return, which GoogleTest never sees.
#define ASSERT_EVENTUALLY(cond, timeoutMs)                                              \
    ASSERT_TRUE(QTest::qWaitFor([&]() -> bool { return bool(cond); }, (timeoutMs)))  \
        << "still false after " << (timeoutMs) << " ms: " #cond
