#pragma once
// A saved plan's code list with one multiple per code, as the plan windows read it from a code
// file and write it back. A code is a text of one character per match position: "#" no pick, a
// digit the pick (3, 1, 0 plain win, draw, lose; 7, 5, 4 the same in the handicap play).
//
// Text, written: a text holding "," is a comma list (SplitCodeList: blanks and control
// characters separate too, double quotes group), any other text one entry a line. Each entry is
// split at ":": the code, then the multiple: 1 when there is none or it is no whole number,
// 999999 for 1000000 or more, any other value (0 and negatives included) as it is. Empty
// entries are skipped. Text, read: "code:multiple" lines, each ended by CR LF. GUI-free.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class TJcSaveCode {
public:
    virtual ~TJcSaveCode() = default;

    const QStringList& Code() const { return FCode; }
    std::vector<int32_t> Multiple;   // one per code, in code order

    void Clear();
    void Delete(int index);
    int64_t GetAllMultiple() const;
    // Coins a save of the list costs: 10 for a code's first multiple, 1 for each further one.
    int64_t GetCostFl() const;

    QString Text() const;
    void SetText(const QString& text);

protected:
    QStringList FCode;
};
