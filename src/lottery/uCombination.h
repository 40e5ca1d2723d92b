#pragma once
// TCombination: every choice of n of the elements 1..m, optionally with bounds per position,
// with repetition, with a number of bankers that each choice must hold, or with several banker
// sets each with its own range. The choices are kept in memory as one contiguous byte matrix
// (n bytes a choice, in generation order) and written out as lines of labels.

#include "lottery/uLargeAlloc.h"

#include <QIODevice>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

using TByteArray = std::vector<uint8_t>;

// A set of banker elements and how many of them a choice must hold.
struct TDanSet {
    int32_t DanCount = 0;     // number of banker values
    TByteArray DanVal;        // banker element numbers, ascending
    int32_t DanCountMin = 0;  // a choice holds DanCountMin..DanCountMax of them
    int32_t DanCountMax = 0;
};
using TArrDanSet = std::vector<TDanSet>;

class TCombination {
public:
    enum Mode { cmPlain = 0, cmBounded = 1, cmDanCount = 2, cmDanSets = 3 };

    // Elements 1..m, choices of n, d bankers (set them with SetDanVal).
    TCombination(uint8_t m, uint8_t n, int32_t danCount = 0);

    // Sets or clears elements (numbers outside 1..m are ignored).
    void Enable(int element);
    void Enable(int first, int last);
    void Disable(int element);
    void Disable(int first, int last);
    // Bounds of position i (1..n) in the bounded mode; ignored unless low > 0 and high <= m.
    void SetBound(int i, int low, int high);
    void ResetAllBound();
    void SetRepeatable(bool repeatable);
    // Line k of the text labels element k (line 0 labels none); true when there are more than m lines.
    bool SetChipFS(const QString& text);
    // Appended to every output line.
    void SetAttachFS(const QString& text);
    // The d banker labels, two characters each, one separator character between them ("01 03");
    // false at the first label that names no element.
    bool SetDanVal(const QString& labels);
    // The range of bankers a choice must hold in the banker-count mode.
    void SetDanBound(int minimum, int maximum);
    // Banker sets "labels:min-max" separated by ";" (an entry without ":" accepts everything);
    // false when a label names no element or no entry has ":".
    bool SetDanSet(const QString& text);

    // Clears the store and generates in the given mode; returns the number of choices stored.
    int64_t GenerateCombination(int mode);

    // Number of stored choices and the n elements of choice i.
    int64_t Count() const { return FCurID; }
    const uint8_t* Combination(int64_t i) const { return FByteArray.data() + i * n; }
    // The whole store: Count() rows of n bytes.
    const uint8_t* Data() const { return FByteArray.data(); }
    uint8_t M() const { return m; }
    uint8_t N() const { return n; }
    const TArrDanSet& DanSets() const { return FArrDanSet; }

    // Output line of choice i: the labels of its elements joined by blanks, then the suffix.
    // An element without a label line is written as its number.
    QString Line(int64_t i) const;
    // Appends one line per stored choice; returns the number of lines.
    int64_t SaveToStrs(QStringList& list) const;
    // Writes the lines in GBK, each followed by CR LF, to a new file (replaced atomically);
    // returns the number of lines, -1 when the file cannot be written.
    int64_t SaveToFile(const QString& fileName) const;
    // Writes the same bytes to the stream; returns the number of lines, -1 on a write error.
    int64_t SaveToStream(QIODevice& stream) const;

private:
    void Reserve(int64_t choices);
    void Store();
    void Grow();
    void WalkPlain(int pos, int from);
    void WalkBounded(int pos);
    bool PassesDanCount() const;
    bool PassesDanSets() const;
    int ElementOfLabel(QStringView label) const;
    QByteArray LinesAsAnsi() const;

    uint8_t m;
    uint8_t n;
    std::vector<bool> FEnabled;  // 0..m
    TByteArray FLowBound;
    TByteArray FHighBound;
    bool FRepeatable = false;
    int64_t FCurID = 0;
    TByteArray FDanVal;
    int32_t FDanCount;
    int32_t FDanCountMin;
    int32_t FDanCountMax;
    TArrDanSet FArrDanSet;
    TLargeVector<uint8_t> FByteArray;  // FCurID rows of n bytes, FStoreRows rows of room
    TByteArray FOneResult;
    QStringList FChipFS;
    QString FAttachFS;

    int64_t FStoreRows = 0;
    int64_t FRoom = 0;  // rows to make room for before a generation
    int FMode = cmPlain;
    int FHeld = 0;                // bankers in the choice being built
    std::vector<uint8_t> FIsDan;  // per element: is a banker of FDanVal
};
