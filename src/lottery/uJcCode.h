#pragma once
// The jingcai code list: codes with a multiple each. Code bytes 3, 1, 0 are plain picks,
// 7, 5, 4 handicap picks (plain outcome plus 4). Text form: one code a line, "code:multiple".

#include "lottery/uDcCode.h"
#include "lottery/uJcList.h"

#include <QIODevice>

class TJcCode : public TDcCode {
public:
    TJcCode();
    ~TJcCode() override;

    // Multiple of each code (may be shorter than the codes; a missing entry counts 1).
    TLargeVector<int32_t> FoAmultiple;
    // The multiple of the code at an absolute index; 1 where there is none.
    int32_t MultipleAt(int32_t index) const;
    // Every code's multiple becomes value.
    void SetMultiple(int32_t value);
    void Multiple(int32_t value) { SetMultiple(value); }

    void Clear() override;
    // "code:multiple" lines, each ended by CR LF.
    QString GetText() const override;
    // Appends one code a line: "code:multiple" (a multiple that does not convert counts 1) or
    // a plain code with multiple 1. A line whose code is longer than 31 positions is refused
    // (skipped); false when any line was refused.
    bool SetText(const QString& value) override;

    // Export text of the codes. match: comma list of the nine-digit match codes of the
    // positions; ftp: the pass size written into the text.
    //   type 0: "[胜平负]<code>=<pick>,...|<ftp>*1_<multiple>", one line per code with picks;
    //   type 2: "<weekday code>→<pick>,..." repeated once per unit of the multiple;
    //   type 3: the full code text repeated once per unit of the multiple;
    //   other types: nothing. The multiple argument is not used.
    // Repeated lines can make a text far larger than memory: std::length_error when it would
    // not fit one string; save such a text with WriteSaveCode.
    QString GetSaveCode(const QString& match, int32_t type, int32_t multiple, int32_t ftp);
    // The same text written in GBK to the device as it is made; false on a write error.
    bool WriteSaveCode(QIODevice& out, const QString& match, int32_t type, int32_t ftp) const;

    // Replay check: matchId is the comma list of the 1-based positions of the code's matches in
    // items (a position outside the list never hits). A code wins when all ftp picks hit; sets
    // the hit flags; "总共中奖<n>注，总奖金<multiple x prize summed>元。".
    QString HitInfo(const TJcItems& items, const QString& matchId, int32_t ftp);

protected:
    void CompactExtra(std::span<const uint8_t> remove) override;
    void DeleteExtra(int32_t index) override;
};

// Hits of a jingcai code over the positions first..last: a position whose byte is not 99 hits
// when the plain result is void (42), or a plain pick equals the plain result, or a handicap
// pick less 4 equals the handicap result, or the handicap result is void.
int32_t CountJcCodeHits(const TCode& code, const TBinChipD& results, const TBinChipD& rqResults, int first,
                        int last);

// True when x lies in none of the ranges "a=b" (a <= x <= b; a text that is no number counts 0):
// what the code extraction removes by prize.
bool OutsideRanges(const QStringList& ranges, double x);

// The count text of a page bar (rich text, numbers only): "共计" n, the unit word ("注/" for
// codes, "组/" for the batch frame's groups), p "页".
QString JcCodeCountHtml(int64_t codes, int64_t pages, const QString& unit = QStringLiteral("注/"));
