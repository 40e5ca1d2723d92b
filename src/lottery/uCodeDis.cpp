/*
 * Tallies the outcomes picked at each match position and keeps a text index of saved tallies. Two
 * paths fill the same table type: CalcCodeDis maps code bytes through a lookup table, while
 * R9CodeDistribution has JudgeR9Line judge each text line, tallies it into groups by its right
 * picks and derives the shares once the counts are final. The index functions hold nothing in
 * memory and reopen the file on each call, so a line index taken from ReadDisIndex is valid only
 * until the next removal or clearing.
 */
#include "lottery/uCodeDis.h"

#include "base/state/unt_ShareFunc.h"
#include "platform/AnsiCodec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

// =============================================================================================
// Counting

namespace {
// Slot of every byte value; 4 collects the bytes that count nowhere.
constexpr std::array<uint8_t, 256> makeSlots()
{
    std::array<uint8_t, 256> s{};
    // The fill has to come first: the array starts at 0, which is a real slot, so unlisted bytes
    // would otherwise count as outcome 0.
    for (auto& v : s)
        v = 4;
    s[0] = 0;
    s[1] = 1;
    s[3] = 3;
    s[4] = 0;
    s[5] = 1;
    s[7] = 3;
    return s;
}
constexpr std::array<uint8_t, 256> kSlots = makeSlots();
}

int CodeDisSlot(uint8_t b)
{
    const uint8_t s = kSlots[b];
    return s == 4 ? -1 : int(s);
}

void CalcCodeDis(std::span<const TCode> codes, int len, TCodeDisTable& out)
{
    out = TCodeDisTable{};
    len = std::clamp(len, 0, MaxCodeLen);
    if (codes.empty() || len == 0)
        return;
    // Counted without branches: the fifth slot takes the bytes that count nowhere.
    std::array<std::array<int32_t, 5>, MaxCodeLen> counts{};
    // Three codes with bytes 3, 7 and 99 at one position give slot 3 a count of 2 and slot 4 a
    // count of 1; the share is then 2/3, because n below includes the skipped code.
    for (const TCode& code : codes)
        for (int p = 0; p < len; ++p)
            ++counts[size_t(p)][kSlots[code[size_t(p)]]];
    const double n = double(codes.size());
    for (int p = 0; p < len; ++p)
        for (int s : {0, 1, 3}) {
            TOneCodeDis& d = out[size_t(p)][size_t(s)];
            d.CodeCount = counts[size_t(p)][size_t(s)];
            d.CodePercent = d.CodeCount / n;
        }
}

// =============================================================================================
// Choose-9 plans against the results

int R9ResultCode(const QString& rs)
{
    const QString t = rs.trimmed();
    if (t.isEmpty() || t == QLatin1String("*"))
        return -1;
    bool ok = false;
    const int v = t.toInt(&ok);
    // 4 differs from the picks 3, 1 and 0, so each of them is judged wrong against unreadable
    // text, whereas -1 would make them all right.
    return ok ? v : 4;
}

int OddsRankOfResult(int result, double oh, double od, double oa)
{
    double subject = 0, a = 0, b = 0;
    switch (result) {
    case 3: subject = oh; a = od; b = oa; break;
    case 1: subject = od; a = oh; b = oa; break;
    case 0: subject = oa; a = oh; b = od; break;
    default: return 0;
    }
    // Both comparisons are strict, so a tie with either other odds falls through to 1. Result 3
    // with odds 1.85, 3.2 and 4.1 is below both and gives 0.
    if (subject > a && subject > b)
        return 2;
    if (subject < a && subject < b)
        return 0;
    return 1;
}

// Walks the positions that code and results share. "3#10:2" against {3, 1, 0, -1} is cut to
// "3#10": 3 is right, "#" is skipped, 1 misses 0 and sets wrongPos to 3, and 0 is right as its
// match has no result; so picks is 3 and right is 2.
TR9LineHits JudgeR9Line(const QString& line, const std::vector<int>& kj)
{
    TR9LineHits h;
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    h.code = (colon < 0 ? line : line.left(colon)).trimmed();
    const int n = std::min({int(h.code.size()), int(kj.size()), MaxCodeLen});
    for (int k = 0; k < n; ++k) {
        const QChar c = h.code[k];
        if (c == u'#')
            continue;
        ++h.picks;
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && (kj[size_t(k)] == -1 || c.unicode() - u'0' == kj[size_t(k)]))
            ++h.right;
        else
            h.wrongPos = k + 1;
    }
    return h;
}

namespace {
// len must already be held to MaxCodeLen, since it bounds the index into dis. The test for 3, 1
// and 0 keeps the slot index within the row and slot 2 empty.
void countPicks(TCodeDisTable& dis, const QString& code, int len)
{
    const int n = std::min(int(code.size()), len);
    for (int k = 0; k < n; ++k) {
        const char16_t c = code[k].unicode();
        if (c == u'3' || c == u'1' || c == u'0')
            ++dis[size_t(k)][size_t(c - u'0')].CodeCount;
    }
}
}

void SetCodeDisShares(TCodeDisTable& dis, int total, int len)
{
    len = std::clamp(len, 0, MaxCodeLen);
    for (int p = 0; p < len; ++p) {
        auto& d = dis[size_t(p)];
        const int base = total > 0 ? total : d[3].CodeCount + d[1].CodeCount + d[0].CodeCount;
        if (base > 0)
            for (int s : {3, 1, 0})
                d[size_t(s)].CodePercent = double(d[size_t(s)].CodeCount) / base;
    }
}

TR9CodeDis R9CodeDistribution(const QStringList& lines, const std::vector<int>& kj, int len)
{
    TR9CodeDis r;
    len = std::clamp(len, 0, MaxCodeLen);
    for (const QString& line : lines) {
        const TR9LineHits h = JudgeR9Line(line, kj);
        // A line without a code is left out of r.lines too, so blank lines don't lower the shares.
        if (h.code.isEmpty())
            continue;
        ++r.lines;
        countPicks(r.all, h.code, len);
        if (h.right == 9) {
            ++r.passLines;
            countPicks(r.pass, h.code, len);
        } else if (h.right == 8) {
            ++r.error1Lines;
            countPicks(r.error1, h.code, len);
        }
    }
    // A group without lines passes total 0, but its counts are 0 as well, so the base is 0 and its
    // shares stay 0.
    SetCodeDisShares(r.all, r.lines, len);
    SetCodeDisShares(r.pass, r.passLines, len);
    SetCodeDisShares(r.error1, r.error1Lines, len);
    return r;
}

QString CodeDisCellText(const TOneCodeDis& d)
{
    return QString::asprintf("%d[%.2f%%]", d.CodeCount, d.CodePercent * 100);
}

double CodeDisShare(const QString& cellText)
{
    const qsizetype open = cellText.indexOf(QLatin1Char('['));
    if (open < 0)
        return 0;
    const qsizetype pct = cellText.indexOf(QLatin1Char('%'), open + 1);
    if (pct < 0)
        return 0;
    bool ok = false;
    const double v = cellText.mid(open + 1, pct - open - 1).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v / 100.0 : 0;
}

// =============================================================================================
// The history index

QString DisIndexFileName(const QString& flag)
{
    return GetTempDir() + flag + QStringLiteral("_disbtn");
}

QString NewDisFileName(const QString& folder, const QDateTime& now)
{
    const QString stem = QDir(folder).filePath(now.toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? stem + QStringLiteral(".txt") : stem + QStringLiteral("_%1.txt").arg(n);
        QFile f(path);
        // NewOnly tests for the name and creates the file in one step, so two saves in the same
        // millisecond cannot claim the same path.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        // A failed open with the file present means the name is taken, so the next number is
        // tried; without it, further numbers would fail the same way.
        if (!f.exists())
            return QString();   // the folder cannot be written
    }
    return QString();
}

bool AppendDisIndex(const QString& flag, const QDate& date, const QString& name, const QString& path)
{
    QFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // The file is opened without the Text flag, so this CR LF is written unchanged on every
    // platform.
    const QString line = date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(',') + name + QLatin1Char(',')
                         + QDir::toNativeSeparators(path) + QStringLiteral("\r\n");
    return f.write(ToAnsi(line)) >= 0;
}

TDisIndexEntry SplitDisIndexLine(const QString& line)
{
    const QString comma = QStringLiteral(",");
    TDisIndexEntry e;
    e.date = TShareFunc::GetLeftStr(line, comma);
    const QString rest = TShareFunc::GetRightStr(line, comma);
    e.name = TShareFunc::GetLeftStr(rest, comma);
    e.file = TShareFunc::GetRightStr(rest, comma);
    return e;
}

namespace {
QStringList allIndexLines(const QString& flag)
{
    QFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = FromAnsi(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The CR LF closing the last entry leaves an empty piece after the split. If kept,
    // RemoveDisIndexLine would write it back as a blank line, and ReadDisIndex would stop there
    // and miss entries appended later.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}

QStringList ReadDisIndex(const QString& flag)
{
    QStringList out;
    for (const QString& line : allIndexLines(flag)) {
        if (line.isEmpty())
            break;
        out << line;
    }
    return out;
}

// Indexes the full list, blank lines included; ReadDisIndex returns the start of that same list,
// so its positions match. An unreadable index yields no lines and is not rewritten.
bool RemoveDisIndexLine(const QString& flag, int index)
{
    QStringList lines = allIndexLines(flag);
    if (index < 0 || index >= lines.size())
        return false;
    lines.removeAt(index);
    QSaveFile f(DisIndexFileName(flag));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& l : lines)
        text += l + QStringLiteral("\r\n");
    f.write(ToAnsi(text));
    // QSaveFile replaces the index only here, and commit fails after a write error, so the old
    // index survives a failed rewrite.
    return f.commit();
}

void ClearDisIndex(const QString& flag)
{
    QFile::remove(DisIndexFileName(flag));
}
