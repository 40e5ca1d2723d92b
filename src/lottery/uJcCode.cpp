/*
 * Keeps a multiple beside each code of the base list, reads and writes both as text, exports them
 * as bet lines and works out the wins of a replay. FoAmultiple runs parallel to FCode by index, so
 * appending, clearing and removing have to treat both alike. MultipleAt covers the case where the
 * multiples are the shorter list. HitInfo first lays the results out by position, then has
 * CountJcCodeHits judge each code against them.
 */
#include "lottery/uJcCode.h"

#include "lottery/uLotVocab.h"
#include "lottery/uTextOut.h"

#include <algorithm>

TJcCode::TJcCode() = default;

TJcCode::~TJcCode() = default;

int32_t TJcCode::MultipleAt(int32_t index) const
{
    return index >= 0 && size_t(index) < FoAmultiple.size() ? FoAmultiple[size_t(index)] : 1;
}

void TJcCode::SetMultiple(int32_t value)
{
    FoAmultiple.assign(FCode.size(), value);
}

void TJcCode::Clear()
{
    TDcCode::Clear();
    FoAmultiple.clear();
}

QString TJcCode::GetText() const
{
    QString s;
    s.reserve(qsizetype(FCode.size()) * (Len + 6));
    for (size_t i = 0; i < FCode.size(); ++i) {
        for (int32_t k = 0; k < Len; ++k)
            s += CodeByteToChar(FCode[i][size_t(k)]);
        s += u':';
        s += QString::number(MultipleAt(int32_t(i)));
        s += QLatin1String("\r\n");
    }
    return s;
}

bool TJcCode::SetText(const QString& value)
{
    if (value.isEmpty())
        return true;
    // Multiples of the codes before this text that had none stay 1.
    if (FoAmultiple.size() < FCode.size())
        FoAmultiple.resize(FCode.size(), 1);
    bool firstLine = true;
    bool allTaken = true;
    int32_t len = Len;
    ForEachTextLine(value, [&](QStringView line) {
        if (firstLine) {
            // The size of the first line serves as code length until a line with a colon sets a
            // new one. With "310:2" first, len starts at 5, the colon at index 3 makes it 3, and a
            // plain "31" after it is still passed on with length 3.
            len = int32_t(std::min<qsizetype>(line.size(), INT32_MAX));
            firstLine = false;
        }
        if (line.isEmpty())
            return;
        QStringView code = line;
        int32_t multiple = 1;
        int32_t codeLen = len;
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 1) {
            code = line.first(colon);
            codeLen = int32_t(colon);
            bool ok = false;
            const int v = line.sliced(colon + 1).toInt(&ok);
            multiple = ok ? v : 1;
        }
        // The test comes before Len changes, so a refused line leaves the length and both lists as
        // they were; the return ends only this call of the lambda.
        if (codeLen > MaxCodeLen) {
            allTaken = false;
            return;
        }
        len = codeLen;
        Len = codeLen;
        AppendCode(code, codeLen);
        // Pushed right after AppendCode so that the multiple gets the same index as its code.
        FoAmultiple.push_back(multiple);
    });
    RecountPages();
    return allTaken;
}

namespace {

// The export lines of GetSaveCode through one of the text outputs; a code is repeated by its
// multiple in 64 bits, never one copy a unit in memory.
template <class Out>
void PutSaveCodes(Out& out, const TJcCode& list, const QString& match, int32_t type, int32_t ftp)
{
    QStringList matches = match.split(u',');
    if (type == 2)
        for (QString& m : matches)
            m = MatchCodeWeekday(m);
    const QString sep = type == 2 ? QStringLiteral("→") : QStringLiteral("=");
    const std::span<const TCode> codes = list.AllCodes();
    QString items;
    for (size_t i = 0; i < codes.size(); ++i) {
        const TCode& code = codes[i];
        const int64_t multiple = list.MultipleAt(int32_t(i));
        // Type 3 writes the whole code, unpicked positions included, so it leaves before the items
        // are built.
        if (type == 3) {
            out.putLines(CodeToStr(code, list.Len), multiple);
            continue;
        }
        items.clear();
        for (int32_t k = 0; k < list.Len; ++k) {
            if (code[size_t(k)] == CodeByteNone)
                continue;
            if (!items.isEmpty())
                items += u',';
            // A position past the end of the match list gets an empty match code instead of an
            // access out of range. For type 0 with the matches "a,b" and the picks 3 and 1, items
            // ends as "a=3,b=1".
            items += (k < matches.size() ? matches.at(k) : QString()) + sep + CodeByteToChar(code[size_t(k)]);
        }
        if (type == 2) {
            out.putLines(items, multiple);
        } else if (!items.isEmpty()) {
            // The multiple is written as a number here, not as repeated lines: "a=3,b=1" with ftp
            // 2 and multiple 5 gives "[胜平负]a=3,b=1|2*1_5". A code without picks gives no line.
            out.put(u"[胜平负]");
            out.put(items);
            out.put(QChar(u'|'));
            out.putNumber(ftp);
            out.put(u"*1_");
            out.putNumber(multiple);
            out.endLine();
        }
    }
}

}  // namespace

QString TJcCode::GetSaveCode(const QString& match, int32_t type, int32_t, int32_t ftp)
{
    if (type != 0 && type != 2 && type != 3)
        return QString();
    return textout::BuildText([&](auto& out) { PutSaveCodes(out, *this, match, type, ftp); });
}

bool TJcCode::WriteSaveCode(QIODevice& out, const QString& match, int32_t type, int32_t ftp) const
{
    // A type without an export counts as success with nothing written, in step with the empty
    // string from GetSaveCode.
    if (type != 0 && type != 2 && type != 3)
        return true;
    textout::DeviceWriter writer(out);
    PutSaveCodes(writer, *this, match, type, ftp);
    writer.flush();
    // Read after the flush, so that a failure while writing the remaining buffer counts too.
    return writer.ok;
}

int32_t CountJcCodeHits(const TCode& code, const TBinChipD& results, const TBinChipD& rqResults, int first,
                        int last)
{
    first = std::max(first, 0);
    // Clamping to the code length and both result arrays lets a caller pass a last that is too
    // large. An empty array makes last -1, and the loop does not run.
    last = std::min({last, MaxCodeLen - 1, int(results.size()) - 1, int(rqResults.size()) - 1});
    int32_t hits = 0;
    for (int k = first; k <= last; ++k) {
        const uint8_t c = code[size_t(k)];
        if (c == CodeByteNone)
            continue;
        const uint8_t r = results[size_t(k)];
        const uint8_t q = rqResults[size_t(k)];
        // Byte 7 hits when q is 3, byte 5 when q is 1. A void result on either side makes any pick
        // here a hit, even a plain pick on a void handicap result. The 255 that HitInfo leaves for
        // a missing result can equal neither c nor c - 4.
        if (r == CodeByteVoid || (c < 4 && c == r) || (c >= 4 && c - 4 == q) || q == CodeByteVoid)
            ++hits;
    }
    return hits;
}

QString TJcCode::HitInfo(const TJcItems& items, const QString& matchId, int32_t ftp)
{
    QStringList ids = matchId.split(u',', Qt::SkipEmptyParts);
    if (ids.size() > MaxCodeLen)
        ids.resize(MaxCodeLen);
    // A position outside the match list, or whose match has no result yet, never hits.
    TBinChipD results(size_t(ids.size()), 255);
    TBinChipD rqResults(size_t(ids.size()), 255);
    for (qsizetype i = 0; i < ids.size(); ++i) {
        bool ok = false;
        const int p = ids.at(i).trimmed().toInt(&ok);
        if (!ok || p < 1 || p > items.Count())
            continue;
        const TJcItem* item = items.Items(p - 1);
        if (!item || item->MatchEnd())
            continue;
        results[size_t(i)] = item->Results;
        rqResults[size_t(i)] = item->RqResults;
    }
    const size_t n = FCode.size();
    // One flag per code, all reset, so that no hit of an earlier replay remains.
    HitIndex.assign(n, 0);
    int64_t wins = 0;
    double sum = 0;
    const int last = int(ids.size()) - 1;
    for (size_t i = 0; i < n; ++i) {
        // The hits must equal ftp exactly: with ftp 2, a code with three hits is not counted.
        if (CountJcCodeHits(FCode[i], results, rqResults, 0, last) == ftp) {
            ++wins;
            // The multiple weighs the prize but not the number of wins: a prize of 10 with
            // multiple 3 adds one win and 30 to the sum.
            sum += double(MultipleAt(int32_t(i))) * Bonus(int32_t(i));
            HitIndex[i] = 1;
        }
    }
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 is shown as 0.3.
    return QStringLiteral("总共中奖%1注，总奖金%2元。").arg(wins).arg(QString::number(sum, 'g', 15));
}

void TJcCode::CompactExtra(std::span<const uint8_t> remove)
{
    CompactByMarks(FoAmultiple, remove);
}

void TJcCode::DeleteExtra(int32_t index)
{
    // The multiples may be shorter than the codes, so an index past their end has nothing to
    // erase.
    if (index >= 0 && size_t(index) < FoAmultiple.size())
        FoAmultiple.erase(FoAmultiple.begin() + index);
}

QString JcCodeCountHtml(int64_t codes, int64_t pages, const QString& unit)
{
    // Each arg call fills the lowest marker left, so the unit goes to %3 although that stands
    // before %2. Being filled last, a percent sign in the unit cannot be taken for a marker.
    return QStringLiteral("<font color=\"#666666\">共计</font><b><font color=\"#CE0000\">%1</font></b>"
                          "<font color=\"#666666\">%3</font><b><font color=\"#CE0000\">%2</font></b>"
                          "<font color=\"#666666\">页</font>")
        .arg(codes)
        .arg(pages)
        .arg(unit.toHtmlEscaped());
}

bool OutsideRanges(const QStringList& ranges, double x)
{
    const auto number = [](QStringView text) {
        bool ok = false;
        const double v = text.trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    };
    for (const QString& range : ranges) {
        const qsizetype eq = range.indexOf(u'=');
        // Without "=" the upper end is empty and counts 0: "5" becomes 5 to 0 and holds no x,
        // while "=5" becomes 0 to 5.
        const QStringView a = eq < 0 ? QStringView(range) : QStringView(range).left(eq);
        const QStringView b = eq < 0 ? QStringView() : QStringView(range).mid(eq + 1);
        if (number(a) <= x && x <= number(b))
            return false;
    }
    return true;
}
