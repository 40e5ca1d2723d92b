/*
 * Turns lists of bet codes, one character per match (two for a score) with "#" for no pick, into
 * several text layouts, and folds single lines into compound ones. The formatters split their
 * inputs with SplitCodeList, pair a code position with the entry at the same index of the match
 * list, and drop codes without a pick. The jc layouts come from one generator, JcCodesTo, that
 * pushes lines into a sink, so the same code fills a string or streams GBK to a device.
 * MergeCodesToCompound stands apart and rewrites its list in place.
 */
#include "model/uSaveCode.h"

#include "model/uLotFunc.h"
#include "platform/AnsiCodec.h"

#include <QStringView>
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Arrow = QStringLiteral("→");

// Receives the output lines (without their CR LF), each possibly repeated.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void put(const QString& line, int64_t times) = 0;
};

// Collects everything in one QString and throws before the text would pass half the int range in
// characters.
class StringSink : public LineSink {
public:
    void put(const QString& line, int64_t times) override
    {
        // The room is divided by the line length instead of multiplying times by it, because that
        // product could overflow. The two characters of CR LF are counted in, so the divisor is at
        // least 2 even for an empty line.
        const int64_t room = int64_t(std::numeric_limits<int>::max() / 2) - text.size();
        const int64_t each = line.size() + 2;
        if (times > 0 && (times > room / each))
            throw std::length_error("code text too large for one string; write it to a file");
        for (int64_t i = 0; i < times; ++i) {
            text += line;
            text += CrLf;
        }
    }
    QString text;
};

// Writes GBK to a device in blocks, so that a text of any size never sits in memory at once.
class DeviceSink : public LineSink {
public:
    explicit DeviceSink(QIODevice& out) : m_out(out) {}
    void put(const QString& line, int64_t times) override
    {
        // After a failed write ok stays false and all later lines are dropped.
        if (times <= 0 || !ok)
            return;
        // Single lines are gathered as text and converted a block at a time; a repeated line is
        // converted once and its bytes are copied.
        if (times == 1) {
            m_buffer += line;
            m_buffer += CrLf;
            if (m_buffer.size() >= BlockChars)
                flush();
            return;
        }
        // The gathered lines must go out first, or the repeated ones would overtake them.
        flush();
        const QByteArray one = ToAnsi(line + CrLf);
        // A block of whole lines of about 64 KB, written as often as it fits, then the rest.
        const int64_t perBlock = std::max<int64_t>(1, BlockBytes / one.size());
        const QByteArray block = one.repeated(qsizetype(std::min(perBlock, times)));
        const int64_t blockLines = std::min(perBlock, times);
        int64_t left = times;
        while (left >= blockLines && ok) {
            write(block);
            left -= blockLines;
        }
        if (left > 0 && ok)
            write(one.repeated(qsizetype(left)));
    }
    // Has to be called once more after the last put(), as WriteJcCodes does; otherwise the lines
    // still below the block limit would be lost.
    void flush()
    {
        if (!m_buffer.isEmpty() && ok)
            write(ToAnsi(m_buffer));
        m_buffer.clear();
    }
    bool ok = true;

private:
    void write(const QByteArray& bytes)
    {
        // A short write counts as a failure just like an error result of -1.
        if (m_out.write(bytes) != bytes.size())
            ok = false;
    }
    static constexpr qsizetype BlockChars = 32 * 1024;
    static constexpr int64_t BlockBytes = 64 * 1024;
    // Held by reference: the device must outlive the sink, which neither opens nor closes it.
    QIODevice& m_out;
    QString m_buffer;
};

// A code shorter than the match list reads as "no pick" in the positions it lacks.
QChar CharAt(QStringView code, qsizetype j) { return j < code.size() ? code[j] : QChar(u'#'); }

// Uses the checked multiply of the compiler, since signed overflow is undefined in C++. An
// overflow gives the largest int64 instead of a wrapped number.
int64_t SaturatingMul(int64_t a, int64_t b)
{
    int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        return std::numeric_limits<int64_t>::max();
    return r;
}

// Per-code items of the single-match formats.
enum class DcItem { Arrow, Bracket, Equals };

// Items of the picked positions joined by their separator (the last one removed); the number
// of picks in picks.
QString DcItems(QStringView code, const QStringList& numbers, DcItem form, int& picks)
{
    // Code "3#1" with the numbers 5, 6, 7 gives "5→3,7→1" in the arrow form and 2 picks. Code
    // characters beyond the last number are ignored.
    QString items;
    picks = 0;
    for (qsizetype j = 0; j < numbers.size(); ++j) {
        const QChar c = CharAt(code, j);
        if (c == u'#')
            continue;
        ++picks;
        items += numbers.at(j);
        switch (form) {
        case DcItem::Arrow: items += Arrow; items += c; items += u','; break;
        case DcItem::Bracket: items += u":["; items += c; items += u"]/"; break;
        case DcItem::Equals: items += u'='; items += c; items += u','; break;
        }
    }
    // Each form ends its items with a single separator character, so one chop fits all three; on
    // an empty string it does nothing.
    items.chop(1);
    return items;
}

// An "A" in second place marks the catch-all scores, and the first character (3, 1 or 0) picks
// which one. Anything else is printed around a colon: "21" becomes "2:1".
QString ScoreText(QChar first, QChar second)
{
    if (second == u'A') {
        if (first == u'3')
            return QStringLiteral("胜其他");
        if (first == u'1')
            return QStringLiteral("平其他");
        if (first == u'0')
            return QStringLiteral("负其他");
    }
    return QString(first) + u':' + second;
}

// A line is a prefix, the picks and a tail with pass size and multiple. An entry may carry its own
// multiple after a colon, which factor then multiplies. With kind 1, ids A, B, C, passSize 2 and
// factor 3, the entry "3#0:2" becomes "SPF|A=3,C=0|2*1:6". A kind outside 0 to 8 writes nothing.
void JcCodesTo(LineSink& sink, const QString& ids, const QString& handicaps, int kind, int passSize, int64_t factor,
               const QString& codes)
{
    if (kind < 0 || kind > 8)
        return;
    const QStringList idList = SplitCodeList(ids);
    const QStringList rqList = SplitCodeList(handicaps);
    const QString tail1 = QStringLiteral("|") + QString::number(passSize) + QStringLiteral("*1:");
    const QString tail2 = QStringLiteral("|") + QString::number(passSize) + QStringLiteral("*1_");
    QString prefix;
    switch (kind) {
    case 0: prefix = QStringLiteral("[胜平负]"); break;
    case 1: case 4: prefix = QStringLiteral("SPF|"); break;
    case 5: case 7: prefix = QStringLiteral("HHGG|"); break;
    case 6: prefix = QStringLiteral("RQSPF|"); break;
    case 8: prefix = QStringLiteral("[NSPF]"); break;
    default: break;
    }
    const bool colonTail = kind == 1 || kind == 6 || kind == 7;
    QString line;
    for (const QString& entry : SplitCodeList(codes)) {
        QStringView code(entry);
        int64_t multiple = 1;
        const qsizetype colon = entry.lastIndexOf(u':');
        if (colon >= 0) {
            bool ok = false;
            const qlonglong m = QStringView(entry).mid(colon + 1).toLongLong(&ok);
            // A suffix that is no number, or one below 1, leaves the multiple at 1, but it is cut
            // off the code all the same.
            if (ok && m >= 1)
                multiple = m;
            code = code.left(colon);
        }
        if (code.isEmpty())
            continue;
        const int64_t n = SaturatingMul(multiple, factor);
        // Kind 3 passes the code through unchanged and expresses the multiple by repeating the
        // line, which is why put() takes a count. The other kinds write one line per code.
        if (kind == 3) {
            sink.put(code.toString(), n);
            continue;
        }
        line.clear();
        line += prefix;
        bool any = false;
        for (qsizetype j = 0; j < idList.size(); ++j) {
            const QChar c = CharAt(code, j);
            if (c == u'#')
                continue;
            any = true;
            const QString& id = idList.at(j);
            if (kind == 2) {
                line += id; line += Arrow; line += c;
            } else if (c < u'4') {
                if (kind == 8)
                    line += u"20";
                line += id;
                line += kind == 7 ? QStringLiteral("[spf]=") : QStringLiteral("=");
                line += c;
            } else {
                line += id;
                if (kind == 7)
                    line += u"[rqspf]";
                else if (kind != 6) {
                    line += u'[';
                    // A handicap list shorter than the ids gives empty brackets, so the pick
                    // itself is kept.
                    line += j < rqList.size() ? rqList.at(j) : QString();
                    line += u']';
                }
                line += u'=';
                // Four is taken off the character, so "7" prints as 3 and "4" as 0. The bracket
                // written before it keeps these picks apart from those below "4"; kind 6 writes no
                // bracket.
                line += QChar(c.unicode() - 4);
            }
            line += u',';
        }
        // Without a pick the line would be a bare prefix and tail, and the chop below would take a
        // character of the prefix instead of a comma.
        if (!any)
            continue;
        line.chop(1);
        if (kind != 2) {
            line += colonTail ? tail1 : tail2;
            line += QString::number(n);
        }
        sink.put(line, 1);
    }
}

// A choose-9 line as positions: one character, or the characters of a parenthesised group.
using Positions = std::vector<QString>;

// "3(10)#" becomes the three positions "3", "10" and "#". A group that is never closed runs to the
// end of the line.
Positions ToPositions(const QString& line)
{
    Positions out;
    out.reserve(size_t(line.size()));
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'(') {
            const qsizetype close = line.indexOf(u')', i + 1);
            const qsizetype end = close < 0 ? line.size() : close;
            out.push_back(line.mid(i + 1, end - i - 1));
            // Stands on the closing parenthesis; the loop's own step moves past it.
            i = end;
        } else {
            out.emplace_back(line[i]);
        }
    }
    return out;
}

// True when other differs from base in exactly one position holding no "#" in either; the first
// such line fixes the position (at), later ones must differ at that same position.
bool DiffersInOne(const Positions& base, const Positions& other, int& at)
{
    if (base.size() != other.size())
        return false;
    int found = -1;
    // Groups are compared as texts, so "31" and "13" count as different.
    for (size_t k = 0; k < base.size(); ++k) {
        if (base[k] == other[k])
            continue;
        if (found >= 0)
            return false;
        found = int(k);
    }
    // Equal rows leave found at -1 and are refused here too; the caller removes duplicates before
    // it asks.
    if (found < 0 || base[size_t(found)].contains(u'#') || other[size_t(found)].contains(u'#'))
        return false;
    if (at >= 0 && at != found)
        return false;
    at = found;
    return true;
}

} // namespace

// Commas and blanks (characters 1 to 32, so line breaks too) both separate entries. Quotes keep
// separators inside an entry, and a doubled quote inside them stands for one. "a,,b" gives three
// entries with an empty one in the middle, which keeps lists that are matched by index in step.
// Empty or blank text gives an empty list.
QStringList SplitCodeList(const QString& text)
{
    QStringList out;
    const qsizetype n = text.size();
    auto blank = [&](qsizetype i) { return i < n && text[i].unicode() >= 1 && text[i].unicode() <= u' '; };
    qsizetype i = 0;
    while (blank(i))
        ++i;
    while (i < n) {
        QString entry;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        entry += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
        } else {
            const qsizetype from = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            entry = text.mid(from, i - from);
        }
        out << entry;
        while (blank(i))
            ++i;
        if (i < n && text[i] == u',') {
            // A comma at the very end announces one more, empty entry. The outer loop ends before
            // it could add that, so it is added here: "3,1," has three entries.
            if (i + 1 == n)
                out << QString();
            do
                ++i;
            while (blank(i));
        }
    }
    return out;
}

QString CodesToArrowText(const QString& codes, const QString& matchNumbers)
{
    const QStringList numbers = SplitCodeList(matchNumbers);
    QStringList lines;
    for (QStringView line : QStringView(codes).split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines << line.toString();
    }
    // A lone line with parentheses is expanded to single codes first. DcItems reads one character
    // per match, so an unexpanded group would shift all positions after it.
    if (lines.size() == 1 && lines.first().contains(u'(')) {
        QStringList singles;
        ExpandCompoundCode(lines.first(), singles, false);
        lines = singles;
    }
    QString text;
    for (const QString& code : lines) {
        int picks = 0;
        const QString items = DcItems(code, numbers, DcItem::Arrow, picks);
        if (picks == 0)
            continue;
        text += items + QStringLiteral("\t1\t2\t") + QString::number(picks) + QStringLiteral("_1") + CrLf;
    }
    return text;
}

// Kind 1 writes arrows and a tail, kind 2 arrows alone, kind 3 brackets alone. "3#1" with the
// numbers 5, 6, 7 gives "5→3,7→1 1 2 2_1" in kind 1 and "5:[3]/7:[1]" in kind 3. Another kind
// gives an empty text.
QString FormatDcSpfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    if (kind < 1 || kind > 3)
        return QString();
    const QStringList numbers = SplitCodeList(matchNumbers);
    QString text;
    for (const QString& code : SplitCodeList(codes)) {
        int picks = 0;
        const QString items = DcItems(code, numbers, kind == 3 ? DcItem::Bracket : DcItem::Arrow, picks);
        if (picks == 0)
            continue;
        text += items;
        if (kind == 1)
            text += QStringLiteral(" 1 2 ") + QString::number(picks) + QStringLiteral("_1");
        text += CrLf;
    }
    return text;
}

// Unlike the SPF form, all three kinds carry a tail here. "3#1" with the numbers 5, 6, 7 gives
// "5=3,7=1|2*1:1" in kind 3; kind 2 has the same tail after arrows.
QString FormatDcSfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    if (kind < 1 || kind > 3)
        return QString();
    const QStringList numbers = SplitCodeList(matchNumbers);
    QString text;
    for (const QString& code : SplitCodeList(codes)) {
        int picks = 0;
        const QString items = DcItems(code, numbers, kind == 3 ? DcItem::Equals : DcItem::Arrow, picks);
        if (picks == 0)
            continue;
        text += items;
        if (kind == 1)
            text += QStringLiteral(" 1 2 ") + QString::number(picks) + QStringLiteral("_1");
        else
            text += QStringLiteral("|") + QString::number(picks) + QStringLiteral("*1:1");
        text += CrLf;
    }
    return text;
}

// The match index m and the character index i run apart, because a score takes two characters and
// "#" takes one. "21#00" is a score for the first match, none for the second and 00 for the third:
// "21,#,00" in kind 1, and "5:[21]/7:[00]" in kind 3 with the numbers 5, 6, 7.
QString FormatDcBfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    if (kind < 1 || kind > 3)
        return QString();
    const QStringList numbers = SplitCodeList(matchNumbers);
    QString text;
    for (const QString& code : SplitCodeList(codes)) {
        QString items;
        int picks = 0;
        qsizetype i = 0;
        for (int m = 0; i < code.size(); ++m) {
            // Kind 1 prints no match numbers and so runs to the end of the code; the other kinds
            // must stop where the number list ends.
            if (kind != 1 && m >= numbers.size())
                break;
            if (code[i] == u'#') {
                if (kind == 1)
                    items += u"#,";
                ++i;
                continue;
            }
            if (i + 1 >= code.size())
                break;   // a score cut short
            const QChar a = code[i];
            const QChar b = code[i + 1];
            i += 2;
            ++picks;
            if (kind == 1) {
                items += a; items += b; items += u',';
            } else {
                items += numbers.at(m);
                items += u":[";
                if (kind == 2)
                    items += ScoreText(a, b);
                else {
                    items += a; items += b;
                }
                items += u"]/";
            }
        }
        if (picks == 0)
            continue;
        items.chop(1);
        text += items + CrLf;
    }
    return text;
}

// Tests for picks from "4" up, the range JcCodesTo shifts down by four. "#" and the multiple after
// the last colon are left out, so a text without any pick answers true, and so does an empty one.
bool IsAllRqCode(const QString& codes)
{
    for (const QString& entry : SplitCodeList(codes)) {
        const qsizetype colon = entry.lastIndexOf(u':');
        const QStringView code = colon >= 0 ? QStringView(entry).left(colon) : QStringView(entry);
        for (QChar c : code)
            if (c != u'#' && c < u'4')
                return false;
    }
    return true;
}

// Can throw std::length_error from StringSink; WriteJcCodes takes the same arguments and has no
// such limit.
QString FormatJcCodes(const QString& ids, const QString& handicaps, int kind, int passSize, int64_t factor,
                      const QString& codes)
{
    StringSink sink;
    JcCodesTo(sink, ids, handicaps, kind, passSize, factor, codes);
    return sink.text;
}

// On false the device may already hold the lines written before the failure.
bool WriteJcCodes(QIODevice& out, const QString& ids, const QString& handicaps, int kind, int passSize,
                  int64_t factor, const QString& codes)
{
    DeviceSink sink(out);
    JcCodesTo(sink, ids, handicaps, kind, passSize, factor, codes);
    sink.flush();
    return sink.ok;
}

// The thousands of number are a weekday, 1 for Monday to 7 for Sunday as QDate counts. The result
// is the date of the chosen day with that weekday, then the last three digits. For 6012 and a
// kickoff on a Sunday, b is 7 and c is 6; the day before is that Saturday, so its date is followed
// by 012.
QString JcMatchDateCode(int number, const TDateTime& kickoff)
{
    const int c = number / 1000;
    if (c < 1 || c > 7 || number < 0 || !kickoff.isValid())
        return QString();
    const QDate day = kickoff.date();
    const int b = day.dayOfWeek();
    QDate sale = day;
    if (b < c) {
        // Sunday and Monday are neighbours across the end of the week. Without the special case a
        // Monday kickoff with a Sunday number would land c - b = 6 days ahead instead of one day
        // back.
        sale = (b == 1 && c == 7) ? day.addDays(-1) : day.addDays(c - b);
    } else if (b > c) {
        if (day.addDays(-1).dayOfWeek() == c) {
            sale = day.addDays(-1);
        } else {
            // Seven days in a row hold each weekday once, so the loop finds a day.
            for (int k = 1; k <= 7; ++k)
                if (day.addDays(k).dayOfWeek() == c) {
                    sale = day.addDays(k);
                    break;
                }
        }
    }
    return sale.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(number % 1000, 3, 10, QLatin1Char('0'));
}

// The merge is greedy, so its result depends on the order of the rows; sorting first makes it less
// dependent on the order the lines came in. separatorKind 0 skips merging, and mode 0 turns "#"
// into "*" at the end. False means an empty list.
bool MergeCodesToCompound(QStringList& lines, int mode, int separatorKind)
{
    if (lines.isEmpty())
        return false;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (separatorKind == 0 && mode == 1)
        return true;

    std::vector<Positions> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        rows.push_back(ToPositions(line));

    if (separatorKind != 0) {
        const size_t passes = rows.front().size();
        // A row merged in one pass can merge at another position in the next. From 10, 11, 30, 31
        // the first pass makes 1(01) and 3(01), the second (13)(01).
        for (size_t pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < rows.size(); ++i) {
                int at = -1;
                int merged = 0;
                QString collected;
                for (size_t j = i + 1; j < rows.size();) {
                    // A duplicate is dropped without counting as a merge. After an erase the next
                    // row moves to index j, so j must not advance.
                    if (rows[j] == rows[i]) {
                        rows.erase(rows.begin() + std::ptrdiff_t(j));
                        continue;
                    }
                    // rows[i] stays unchanged until the inner loop ends, so all partners are
                    // compared with the same base. At most two join it per pass, and at holds them
                    // to one position.
                    if (merged < 2 && DiffersInOne(rows[i], rows[j], at)) {
                        collected += rows[j][size_t(at)];
                        rows.erase(rows.begin() + std::ptrdiff_t(j));
                        ++merged;
                        continue;
                    }
                    ++j;
                }
                // Groups may overlap: "31" joined by "10" becomes "310", with the 1 kept once.
                if (merged > 0) {
                    QString& group = rows[i][size_t(at)];
                    for (QChar ch : collected)
                        if (!group.contains(ch))
                            group += ch;
                }
            }
        }
    }

    QString separator;
    switch (separatorKind) {
    case 1: separator = QStringLiteral("-"); break;
    case 3: separator = QStringLiteral(","); break;
    case 4: separator = QStringLiteral(" "); break;
    default: break;
    }
    lines.clear();
    for (const Positions& row : rows) {
        QString line;
        for (const QString& p : row) {
            // With a separator a group needs no parentheses, and the separator also follows the
            // last position: "3(10)" becomes "3-10-" for kind 1.
            if (!separator.isEmpty())
                line += p + separator;
            else if (p.size() > 1)
                line += u'(' + p + u')';
            else
                line += p;
        }
        if (mode == 0)
            line.replace(u'#', u'*');
        lines << line;
    }
    return true;
}
