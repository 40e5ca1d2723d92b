/*
 * Turns lists of codes into line texts. A routine first prepares what its lines share, such as
 * heads, separators and tails, then walks the codes and hands them to a Put... template. These
 * templates write to whichever output they get: BuildText runs them twice, counting and then
 * filling a string, while WriteJcCodes streams once to a device. A line is begun before it is
 * known to hold a pick, so mark comes first and rollback takes back a line without one. Merging
 * lines into compound codes and working out match dates stand apart from this path.
 */
#include "lottery/uSaveCode.h"

#include "lottery/uLotFunc.h"
#include "lottery/uTextOut.h"
#include "platform/AnsiCodec.h"

#include <QStringView>
#include <algorithm>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace textout;

namespace {

constexpr QStringView Arrow = u"→";

// Calls f with every entry of a comma list (see SplitCodeList); unquoted entries are views of
// the text, quoted ones of a buffer valid for the call.
template<class F>
void ForEachListEntry(QStringView text, F&& f)
{
    const qsizetype n = text.size();
    // NUL counts as a blank too: a stray one must not stop the walk.
    auto blank = [&](qsizetype i) { return i < n && text[i].unicode() <= u' '; };
    QString quoted;
    qsizetype i = 0;
    while (blank(i))
        ++i;
    while (i < n) {
        if (text[i] == u'"') {
            quoted.resize(0);
            ++i;
            // A doubled quote adds one quote and goes on; a single one ends the entry. Without a
            // closing quote the entry runs to the end of the text.
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        quoted += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += text[i++];
            }
            f(QStringView(quoted));
        } else {
            // The entry is empty only when a comma stands here, as at the second comma of "a,,b";
            // that comma is consumed below, so the loop still moves on.
            const qsizetype from = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            f(text.mid(from, i - from));
        }
        while (blank(i))
            ++i;
        // Only a comma that is the very last character adds the empty entry: "a," gives two
        // entries, but "a, " gives one, as the blank carries i to the end.
        if (i < n && text[i] == u',') {
            if (i + 1 == n)
                f(QStringView());
            do
                ++i;
            while (blank(i));
        }
    }
}

// The list entries, each as its own string.
std::vector<QString> ListEntries(const QString& text)
{
    std::vector<QString> out;
    ForEachListEntry(text, [&](QStringView entry) { out.push_back(entry.toString()); });
    return out;
}

QString Joined(std::initializer_list<QStringView> parts)
{
    QString out;
    for (QStringView p : parts)
        out += p;
    return out;
}

// Reading "#" past the end lets the writers loop over all heads without checking the length of the
// code.
QChar CharAt(QStringView code, qsizetype j) { return j < code.size() ? code[j] : QChar(u'#'); }

// The multiple after the last ":" of a jingcai code (1 when missing, not a number or below 1);
// code is cut to the part before the ":".
int64_t SplitMultiple(QStringView& code)
{
    const qsizetype colon = code.lastIndexOf(u':');
    if (colon < 0)
        return 1;
    const QStringView digits = code.mid(colon + 1);
    // The cut comes before the digits are judged, so "31#:x" also becomes "31#", with a multiple
    // of 1.
    code = code.left(colon);
    // Up to 18 digits never overflow; anything longer or else goes through the full reader.
    int64_t m = 0;
    bool plain = !digits.isEmpty() && digits.size() <= 18;
    for (qsizetype i = 0; plain && i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        plain = c >= u'0' && c <= u'9';
        if (plain)
            m = m * 10 + (c - u'0');
    }
    // Reached by an empty, signed, overlong or non-numeric multiple. One that does not fit 64 bits
    // fails here and counts 1; "-2" is read but raised to 1 below.
    if (!plain) {
        bool ok = false;
        m = digits.toLongLong(&ok);
        if (!ok)
            return 1;
    }
    return m >= 1 ? m : 1;
}

// Single-match item formats: per picked position number, head, pick, close; items separated.
// Kind 1 style lines end in tailHead + the number of picks + tailEnd.
struct DcFormat {
    std::vector<QString> heads;   // per position: number + "→", ":[" or "="
    // The views own nothing, so their text must outlive the format; string literals do.
    QStringView close;
    QChar separator;
    bool counted = false;
    QStringView tailHead;
    QStringView tailEnd;
};

enum class DcItem { Arrow, Bracket, Equals };

DcFormat MakeDcFormat(const QString& matchNumbers, DcItem item)
{
    DcFormat f;
    const QStringView head = item == DcItem::Arrow ? Arrow : item == DcItem::Bracket ? u":[" : u"=";
    // An empty entry still makes a head, so the heads after it keep the index of their position in
    // the code.
    ForEachListEntry(matchNumbers, [&](QStringView number) { f.heads.push_back(Joined({number, head})); });
    f.close = item == DcItem::Bracket ? u"]" : u"";
    f.separator = item == DcItem::Bracket ? u'/' : u',';
    return f;
}

// Writes the picked positions of one code. With heads "12→", "20→", "31→" and code "3#1", position
// 1 is skipped without a separator, picks ends at 2, and the line is "12→3,31→1" plus the tail
// holding 2 if counted.
template<class Out>
void PutDcLine(Out& out, const DcFormat& f, QStringView code)
{
    const auto start = out.mark();
    int64_t picks = 0;
    for (size_t j = 0; j < f.heads.size(); ++j) {
        const QChar c = CharAt(code, qsizetype(j));
        if (c == u'#')
            continue;
        if (picks++ > 0)
            out.put(f.separator);
        out.put(f.heads[j]);
        out.put(c);
        out.put(f.close);
    }
    if (picks == 0) {
        out.rollback(start);
        return;
    }
    if (f.counted) {
        out.put(f.tailHead);
        out.putNumber(picks);
        out.put(f.tailEnd);
    }
    out.endLine();
}

QString FormatDcItems(const QString& codes, const QString& matchNumbers, DcItem item, bool counted,
                      QStringView tailHead, QStringView tailEnd)
{
    DcFormat f = MakeDcFormat(matchNumbers, item);
    f.counted = counted;
    f.tailHead = tailHead;
    f.tailEnd = tailEnd;
    // BuildText calls this twice, so both runs must put the same text; f is therefore finished
    // before and only read here.
    return BuildText([&](auto& out) {
        ForEachListEntry(codes, [&](QStringView code) { PutDcLine(out, f, code); });
    });
}

// An empty result tells PutDcBfLine to write the two characters themselves, as in "1:0".
QStringView ScoreText(QChar first, QChar second)
{
    if (second == u'A') {
        if (first == u'3')
            return u"胜其他";
        if (first == u'1')
            return u"平其他";
        if (first == u'0')
            return u"负其他";
    }
    return {};
}

// A score code walked with a character index and a match index: "#" takes one character, a
// score two; a score cut short at the end is left out.
template<class Out>
void PutDcBfLine(Out& out, const std::vector<QString>& numbers, int kind, QStringView code)
{
    const auto start = out.mark();
    int picks = 0;
    bool first = true;
    auto separate = [&](QChar separator) {
        if (!first)
            out.put(separator);
        first = false;
    };
    qsizetype i = 0;
    // i moves by one or two characters while m moves by one match. With numbers 12, 15, 20 and
    // code "10#21", the "#" at i = 2 uses up match 15, so "21" at i = 3 belongs to 20:
    // "12:[1:0]/20:[2:1]" in kind 2.
    for (size_t m = 0; i < code.size(); ++m) {
        // Kind 1 writes no match numbers, so their list does not limit it; the other kinds index
        // numbers[m] and must stop here.
        if (kind != 1 && m >= numbers.size())
            break;
        if (code[i] == u'#') {
            if (kind == 1) {
                separate(u',');
                out.put(QChar(u'#'));
            }
            ++i;
            continue;
        }
        // Leaving before separate() is called keeps a cut score from adding a separator with
        // nothing behind it.
        if (i + 1 >= code.size())
            break;
        const QChar a = code[i];
        const QChar b = code[i + 1];
        i += 2;
        ++picks;
        if (kind == 1) {
            separate(u',');
            out.put(a);
            out.put(b);
            continue;
        }
        separate(u'/');
        out.put(numbers[m]);
        out.put(u":[");
        const QStringView other = kind == 2 ? ScoreText(a, b) : QStringView();
        if (!other.isEmpty()) {
            out.put(other);
        } else {
            out.put(a);
            if (kind == 2)
                out.put(QChar(u':'));
            out.put(b);
        }
        out.put(QChar(u']'));
    }
    // picks counts scores only, so a kind 1 code "##", already written as "#,#", is taken back as
    // well.
    if (picks == 0) {
        out.rollback(start);
        return;
    }
    out.endLine();
}

// Jingcai formats: per position the heads of a plain and of a handicap item; an item is its head
// and the pick (a handicap pick less 4; kind 2 keeps the pick).
struct JcFormat {
    int kind = 0;
    QString prefix;
    QString tail;   // "|M*1:" or "|M*1_"
    // Both lists get one head per id, so a position of the code indexes either of them.
    std::vector<QString> plainHeads;
    std::vector<QString> rqHeads;
};

// Builds everything but picks and multiples. Kind 1 with id "140224001", handicap "-1" and pass
// size 2 gives the plain head "140224001=", the handicap head "140224001[-1]=" and the tail
// "|2*1:".
JcFormat MakeJcFormat(const QString& ids, const QString& handicaps, int kind, int passSize)
{
    JcFormat f;
    f.kind = kind;
    switch (kind) {
    case 0: f.prefix = QStringLiteral("[胜平负]"); break;
    case 1: case 4: f.prefix = QStringLiteral("SPF|"); break;
    case 5: case 7: f.prefix = QStringLiteral("HHGG|"); break;
    case 6: f.prefix = QStringLiteral("RQSPF|"); break;
    case 8: f.prefix = QStringLiteral("[NSPF]"); break;
    default: break;
    }
    const bool colonTail = kind == 1 || kind == 6 || kind == 7;
    f.tail = Joined({u"|", QString::number(passSize), colonTail ? u"*1:" : u"*1_"});
    const std::vector<QString> rq = ListEntries(handicaps);
    ForEachListEntry(ids, [&](QStringView id) {
        // Taken before the push, so j is the index of this id and finds its handicap. When there
        // are fewer handicaps than ids, the brackets stay empty.
        const size_t j = f.plainHeads.size();
        if (kind == 2) {
            f.plainHeads.push_back(Joined({id, Arrow}));
            f.rqHeads.push_back(f.plainHeads.back());
            return;
        }
        QString plain = kind == 8 ? Joined({u"20", id}) : id.toString();
        plain += kind == 7 ? u"[spf]=" : u"=";
        QString handicap = id.toString();
        if (kind == 7)
            handicap += u"[rqspf]";
        else if (kind != 6)
            handicap += u'[' + (j < rq.size() ? rq[j] : QString()) + u']';
        handicap += u'=';
        f.plainHeads.push_back(plain);
        f.rqHeads.push_back(handicap);
    });
    return f;
}

template<class Out>
void PutJcCode(Out& out, const JcFormat& f, int64_t factor, QStringView code)
{
    // SplitMultiple also cuts code, so it must run before code is tested or written. "31#:5" with
    // factor 2 leaves "31#" and n = 10; ":5" leaves nothing and gives no line. A product too large
    // stops at the 64-bit limit instead of wrapping.
    const int64_t n = SaturatingMul(SplitMultiple(code), factor);
    if (code.isEmpty())
        return;
    // The counter multiplies rather than loops, so BuildText can refuse a huge repeat before
    // making the string. This branch stays ahead of mark because the device writer's putLines may
    // flush its buffer, which would make an earlier mark useless.
    if (f.kind == 3) {
        out.putLines(code, n);
        return;
    }
    // Marked before the prefix, so that a code of "#" alone leaves no prefix behind.
    const auto start = out.mark();
    out.put(f.prefix);
    bool any = false;
    for (size_t j = 0; j < f.plainHeads.size(); ++j) {
        const QChar c = CharAt(code, qsizetype(j));
        if (c == u'#')
            continue;
        if (any)
            out.put(QChar(u','));
        any = true;
        // Picks 3, 1, 0 sort below "4" and take the plain head; 7, 5, 4 take the handicap head and
        // become 3, 1, 0. Kind 2 has a single head per id and writes 7 as 7.
        if (f.kind == 2 || c < u'4') {
            out.put(f.plainHeads[j]);
            out.put(c);
        } else {
            out.put(f.rqHeads[j]);
            out.put(QChar(c.unicode() - 4));
        }
    }
    if (!any) {
        out.rollback(start);
        return;
    }
    if (f.kind != 2) {
        out.put(f.tail);
        out.putNumber(n);
    }
    out.endLine();
}

// A choose-9 line as positions: one character, or the characters of a parenthesised group.
using Positions = std::vector<QString>;

// "(31)#0" gives "31", "#", "0". A group without its closing parenthesis takes the rest of the
// line.
Positions ToPositions(const QString& line)
{
    Positions out;
    out.reserve(size_t(line.size()));
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'(') {
            const qsizetype close = line.indexOf(u')', i + 1);
            const qsizetype end = close < 0 ? line.size() : close;
            out.push_back(line.mid(i + 1, end - i - 1));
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
    for (size_t k = 0; k < base.size(); ++k) {
        if (base[k] == other[k])
            continue;
        if (found >= 0)
            return false;
        found = int(k);
    }
    // Equal rows fail here too; the caller drops duplicates itself before asking.
    if (found < 0 || base[size_t(found)].contains(u'#') || other[size_t(found)].contains(u'#'))
        return false;
    // Without a fixed position, a base "00" could take in "10" and "01" at once and come to stand
    // for codes that were not in the list.
    if (at >= 0 && at != found)
        return false;
    at = found;
    return true;
}

} // namespace

QStringList SplitCodeList(const QString& text)
{
    QStringList out;
    ForEachListEntry(text, [&](QStringView entry) { out << entry.toString(); });
    return out;
}

QString CodesToArrowText(const QString& codes, const QString& matchNumbers)
{
    QStringList lines;
    // Splits at line breaks only, so a comma inside a line counts as a character of the code.
    // Trimming also removes the CR of a CR LF.
    for (QStringView line : QStringView(codes).split(u'\n')) {
        line = line.trimmed();
        if (!line.isEmpty())
            lines << line.toString();
    }
    if (lines.size() == 1 && lines.first().contains(u'(')) {
        QStringList singles;
        ExpandCompoundCode(lines.first(), singles, false);
        lines = singles;
    }
    DcFormat f = MakeDcFormat(matchNumbers, DcItem::Arrow);
    f.counted = true;
    f.tailHead = u"\t1\t2\t";
    f.tailEnd = u"_1";
    return BuildText([&](auto& out) {
        for (const QString& code : lines)
            PutDcLine(out, f, code);
    });
}

// Kind 1 lines of both: items, " 1 2 ", the number of picks, "_1".
QString FormatDcSpfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    switch (kind) {
    case 1: return FormatDcItems(codes, matchNumbers, DcItem::Arrow, true, u" 1 2 ", u"_1");
    case 2: return FormatDcItems(codes, matchNumbers, DcItem::Arrow, false, {}, {});
    case 3: return FormatDcItems(codes, matchNumbers, DcItem::Bracket, false, {}, {});
    default: return QString();
    }
}

QString FormatDcSfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    switch (kind) {
    case 1: return FormatDcItems(codes, matchNumbers, DcItem::Arrow, true, u" 1 2 ", u"_1");
    case 2: return FormatDcItems(codes, matchNumbers, DcItem::Arrow, true, u"|", u"*1:1");
    case 3: return FormatDcItems(codes, matchNumbers, DcItem::Equals, true, u"|", u"*1:1");
    default: return QString();
    }
}

QString FormatDcBfCodes(const QString& codes, const QString& matchNumbers, int kind)
{
    if (kind < 1 || kind > 3)
        return QString();
    const std::vector<QString> numbers = ListEntries(matchNumbers);
    return BuildText([&](auto& out) {
        ForEachListEntry(codes, [&](QStringView code) { PutDcBfLine(out, numbers, kind, code); });
    });
}

bool IsAllRqCode(const QString& codes)
{
    bool all = true;
    ForEachListEntry(codes, [&](QStringView code) {
        // The multiple must go first, or the "1" of "75:1" would be taken for a plain pick.
        const qsizetype colon = code.lastIndexOf(u':');
        if (colon >= 0)
            code = code.left(colon);
        for (QChar c : code)
            if (c != u'#' && c < u'4')
                all = false;
    });
    return all;
}

QString FormatJcCodes(const QString& ids, const QString& handicaps, int kind, int passSize, int64_t factor,
                      const QString& codes)
{
    if (kind < 0 || kind > 8)
        return QString();
    const JcFormat f = MakeJcFormat(ids, handicaps, kind, passSize);
    return BuildText([&](auto& out) {
        ForEachListEntry(codes, [&](QStringView code) { PutJcCode(out, f, factor, code); });
    });
}

bool WriteJcCodes(QIODevice& out, const QString& ids, const QString& handicaps, int kind, int passSize,
                  int64_t factor, const QString& codes)
{
    // An unknown kind writes nothing and is no write error, in line with the empty text of
    // FormatJcCodes.
    if (kind < 0 || kind > 8)
        return true;
    const JcFormat f = MakeJcFormat(ids, handicaps, kind, passSize);
    DeviceWriter writer(out);
    ForEachListEntry(codes, [&](QStringView code) {
        // After a failed write the walk still runs to the end of the list, but writes nothing
        // more.
        if (writer.ok)
            PutJcCode(writer, f, factor, code);
    });
    // Lines short of a full block are still in the buffer; ok is read after this because this last
    // write can fail as well.
    writer.flush();
    return writer.ok;
}

QString JcMatchDateCode(int number, const TDateTime& kickoff)
{
    // c is the weekday in the number and b below that of the kick-off, both 1 for Monday to 7 for
    // Sunday, so they compare directly.
    const int c = number / 1000;
    if (c < 1 || c > 7 || number < 0 || !kickoff.isValid())
        return QString();
    const QDate day = kickoff.date();
    const int b = day.dayOfWeek();
    QDate sale = day;
    if (b < c) {
        // Sunday is 7 but comes right before Monday, so this pair steps back: 7003 kicking off on
        // Monday 2014-02-24 gives "140223003". Other later weekdays lie ahead in the same week.
        sale = (b == 1 && c == 7) ? day.addDays(-1) : day.addDays(c - b);
    } else if (b > c) {
        // A kick-off on the day after weekday c belongs to the day before it, as with matches past
        // midnight.
        if (day.addDays(-1).dayOfWeek() == c) {
            sale = day.addDays(-1);
        } else {
            // Otherwise the next such weekday is taken; seven days in a row hold every weekday, so
            // one is found.
            for (int k = 1; k <= 7; ++k)
                if (day.addDays(k).dayOfWeek() == c) {
                    sale = day.addDays(k);
                    break;
                }
        }
    }
    return sale.toString(QStringLiteral("yyMMdd")) + QStringLiteral("%1").arg(number % 1000, 3, 10, QLatin1Char('0'));
}

bool MergeCodesToCompound(QStringList& lines, int mode, int separatorKind)
{
    if (lines.isEmpty())
        return false;
    // The order matters beyond the output: the earliest row becomes the base of a merge, and later
    // rows add their characters to its group in this order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (separatorKind == 0 && mode == 1)
        return true;

    std::vector<Positions> rows;
    rows.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        rows.push_back(ToPositions(line));

    if (separatorKind != 0) {
        // Later passes join groups made by earlier ones. "0#0", "0#1", "1#0", "1#1" become
        // "0#(01)" and "1#(01)" in the first pass and "(01)#(01)" in the second.
        const size_t passes = rows.front().size();
        for (size_t pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < rows.size(); ++i) {
                int at = -1;
                int merged = 0;
                QString collected;
                for (size_t j = i + 1; j < rows.size();) {
                    // Duplicates are dropped even when the base has taken its two rows. Erasing
                    // moves the next row to j, so j stays.
                    if (rows[j] == rows[i]) {
                        rows.erase(rows.begin() + std::ptrdiff_t(j));
                        continue;
                    }
                    // A base takes at most two rows per pass. It is left unchanged until the loop
                    // ends, so that all candidates are compared with the same row.
                    if (merged < 2 && DiffersInOne(rows[i], rows[j], at)) {
                        collected += rows[j][size_t(at)];
                        rows.erase(rows.begin() + std::ptrdiff_t(j));
                        ++merged;
                        continue;
                    }
                    ++j;
                }
                if (merged > 0) {
                    // at is valid here, as merged only grows after DiffersInOne has set it.
                    // Characters already in the group are skipped: "01" and "13" give "013".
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
        // With a separator every position is followed by it, the last one too, and groups lose
        // their parentheses: "013", "#", "1" give "013-#-1-" for kind 1 and "(013)#1" for kind 2.
        for (const QString& p : row) {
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
