#include "lottery/uLotVocab.h"

#include "base/state/unt_ShareFunc.h"
#include "lottery/uCombination.h"
#include "lottery/uTouZhuCalc.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr int64_t kSatMax = std::numeric_limits<int64_t>::max();

// Counts are never negative; a result beyond 64 bits saturates.
inline int64_t AddSat(int64_t a, int64_t b)
{
    int64_t r;
    return __builtin_add_overflow(a, b, &r) ? kSatMax : r;
}

inline int64_t MulSat(int64_t a, int64_t b)
{
    int64_t r;
    return __builtin_mul_overflow(a, b, &r) ? kSatMax : r;
}

// e_0 .. e_upTo of the counts: e_k is the sum over every k of them of their product.
std::vector<int64_t> ElementarySums(const std::vector<int>& counts, int upTo)
{
    upTo = std::max(0, std::min<int>(upTo, int(counts.size())));
    std::vector<int64_t> e(size_t(upTo) + 1, 0);
    e[0] = 1;
    int seen = 0;
    for (int c : counts) {
        ++seen;
        for (int k = std::min(seen, upTo); k >= 1; --k)
            e[k] = AddSat(e[k], MulSat(e[k - 1], c));
    }
    return e;
}

struct Pascal {
    static constexpr int kN = 67;  // C(66, 33) still fits 63 bits
    std::array<std::array<int64_t, kN>, kN> c{};
    Pascal()
    {
        for (int n = 0; n < kN; ++n) {
            c[n][0] = 1;
            for (int k = 1; k <= n; ++k)
                c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0);
        }
    }
};

// A whole decimal number, optionally signed; false for anything else (blanks included).
bool ReadInt(QStringView text, int& value)
{
    // toInt alone would take blanks around the number.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && (c == u'-' || c == u'+')))
            return false;
    }
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok)
        value = v;
    return ok;
}

QStringList SplitItems(const QString& part)
{
    return part.isEmpty() ? QStringList() : part.split(u',');
}

// The selection of a bet expression split into banker and other items.
struct Selection {
    QStringList bankers;
    QStringList others;
};

Selection SplitSelection(const QString& selection)
{
    Selection s;
    const qsizetype dollar = selection.indexOf(u'$');
    if (dollar < 0) {
        s.others = SplitItems(selection.trimmed());
    } else {
        s.bankers = SplitItems(selection.left(dollar).trimmed());
        s.others = SplitItems(selection.mid(dollar + 1).trimmed());
    }
    return s;
}

std::vector<int> PickCounts(const QStringList& items)
{
    std::vector<int> counts;
    counts.reserve(size_t(items.size()));
    for (const QString& item : items)
        counts.push_back(ItemPickCount(item));
    return counts;
}

// M and N of a ticket line's pass type as LineBetCount reads it; false when it counts nothing.
bool ReadLinePass(const QString& pass, int& M, int& N)
{
    if (pass == QStringLiteral("单关")) {
        M = N = 1;
        return true;
    }
    const qsizetype star = pass.indexOf(u'*');
    if (star <= 0)
        return false;
    if (!ReadInt(QStringView(pass).left(star), M) || !ReadInt(QStringView(pass).mid(star + 1), N))
        return false;
    return M > 0 && N > 0;
}

// The number of matches of one ticket of the pass type, as the expansion reads it: the number
// before "*", 1 for "单关" or when there is none.
int ExpansionSize(const QString& pass)
{
    if (pass == QStringLiteral("单关"))
        return 1;
    const qsizetype star = pass.indexOf(u'*');
    int M = 1;
    if (star < 0 || !ReadInt(QStringView(pass).left(star), M))
        return 1;
    return M;
}

// The sizes that a ticket line of M items under M*N is counted with (see ParlayBetCount).
uint32_t LineSizeMask(int M, int N)
{
    if (M == 1)
        return 1u << 1;
    if (N == 1)
        return M < 32 ? 1u << M : 0;
    return ParlaySubSizeMask(M, N);
}

// The parts of a stored or one-count bet expression.
struct Expression {
    QString tag;
    Selection sel;
    QStringList passes;
    QString range;
};

// A selection holds at most one "$" (bankers "$" others). One with more is malformed: it is
// neither counted nor expanded (0 bets, no lines), as its lines would be split at another "$"
// when they are counted than when they were made.
bool OneBankerMark(const QString& selection)
{
    return selection.count(u'$') <= 1;
}

bool SplitExpression(const QString& text, Expression& e)
{
    const QStringList fields = text.split(u'|');
    if (fields.size() < 3 || !OneBankerMark(fields[1]))
        return false;
    e.tag = fields[0];
    e.sel = SplitSelection(fields[1]);
    e.passes = fields[2].split(u',');
    e.range = fields.size() > 3 ? fields[3] : QStringLiteral("0");
    return true;
}

// The banker counts to expand or count. Counts above the number of bankers make no line, so
// the range is clamped there (an open upper bound must not loop two billion times); without
// bankers every count gives the same lines, so the range is one count.
bool ReadBankerRange(const Expression& e, int& lo, int& hi)
{
    try {
        ParseRange(e.range, lo, hi, QStringLiteral("-"));
    } catch (const std::invalid_argument&) {
        return false;
    }
    lo = std::max(lo, 0);
    hi = std::min(hi, std::max<int>(lo, int(e.sel.bankers.size())));
    return lo <= hi;
}

// The banker groups of one banker count: group size and whether the groups are every subset
// of that size (else one group of all bankers). False when the count makes no group.
bool BankerGroups(int nBankers, int b, int& groupSize, bool& subsets)
{
    subsets = false;
    if (nBankers == 0) {
        groupSize = 0;
        return true;
    }
    if (b > 0 && b < nBankers) {
        groupSize = b;
        subsets = true;
        return true;
    }
    groupSize = nBankers;
    // b above the number of bankers asks for more bankers than there are: no line.
    return b <= nBankers;
}

// The number of ticket lines of one banker count.
int64_t TicketLineCount(const Expression& e, int b)
{
    const int nB = int(e.sel.bankers.size());
    const int nO = int(e.sel.others.size());
    int g = 0;
    bool subsets = false;
    if (!BankerGroups(nB, std::max(b, 0), g, subsets))
        return 0;
    const int64_t groupCount = subsets ? Choose(nB, g) : 1;
    int64_t lines = 0;
    for (int p = 0; p < e.passes.size() && p < 256; ++p) {
        const int M = ExpansionSize(e.passes[p]);
        if (M >= 1 && M <= int(sizeof(TTicketRec::Item)) && M - g >= 0)
            lines = AddSat(lines, MulSat(groupCount, Choose(nO, M - g)));
    }
    return lines;
}

// Appends the ticket records of one banker count.
void AppendTickets(const Expression& e, int b, TTicketLines& out)
{
    const int nB = int(e.sel.bankers.size());
    const int nO = int(e.sel.others.size());
    int g = 0;
    bool subsets = false;
    if (!BankerGroups(nB, std::max(b, 0), g, subsets))
        return;
    for (int p = 0; p < e.passes.size() && p < 256; ++p) {
        const int M = ExpansionSize(e.passes[p]);
        const int r = M - g;
        if (M < 1 || M > int(sizeof(TTicketRec::Item)) || r < 0 || r > nO)
            continue;

        TTicketRec rec;
        std::memset(&rec, 0xFF, sizeof rec);
        rec.Pass = uint8_t(p);
        rec.Len = uint8_t(M);

        std::array<int, 32> grp{};
        for (int i = 0; i < g; ++i)
            grp[i] = i;
        while (true) {
            for (int i = 0; i < g; ++i)
                rec.Item[i] = uint8_t(grp[i]);
            // Every r of the others, in lexicographic order.
            std::array<int, 32> idx{};
            for (int i = 0; i < r; ++i) {
                idx[i] = i;
                rec.Item[g + i] = uint8_t(nB + i);
            }
            while (true) {
                out.Recs.push_back(rec);
                int i = r - 1;
                while (i >= 0 && idx[i] == nO - r + i)
                    --i;
                if (i < 0)
                    break;
                ++idx[i];
                rec.Item[g + i] = uint8_t(nB + idx[i]);
                for (int j = i + 1; j < r; ++j) {
                    idx[j] = idx[j - 1] + 1;
                    rec.Item[g + j] = uint8_t(nB + idx[j]);
                }
            }
            if (!subsets)
                break;
            int i = g - 1;
            while (i >= 0 && grp[i] == nB - g + i)
                --i;
            if (i < 0)
                break;
            ++grp[i];
            for (int j = i + 1; j < g; ++j)
                grp[j] = grp[j - 1] + 1;
        }
    }
}

// Sets up the tables of out for the expression; false when it cannot be expanded.
bool StartTickets(const Expression& e, TTicketLines& out)
{
    out.Clear();
    if (e.sel.bankers.size() + e.sel.others.size() > 255 || e.passes.size() > 256)
        return false;
    out.Tag = e.tag;
    out.Items = e.sel.bankers + e.sel.others;
    out.BankerCount = int(e.sel.bankers.size());
    out.Passes = e.passes;
    return true;
}

// Weekday names of the days 1 (Monday) to 7 (Sunday).
const QStringList& WeekdayNames()
{
    static const QStringList names = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                      QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                      QStringLiteral("日")};
    return names;
}

}  // namespace

// ---- counts -------------------------------------------------------------------------------

int64_t Choose(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    static const Pascal table;
    if (n < Pascal::kN)
        return table.c[n][k];
    return TShareFunc::TotalListCount(n, k, 0);
}

int ItemPickCount(const QString& item)
{
    const QString t = item.trimmed();
    if (t.isEmpty() || t.endsWith(u'='))
        return 0;
    return int(t.count(u'/')) + 1;
}

int64_t JcPassBetCount(const std::vector<int>& counts, int M, int N)
{
    if (M <= 0 || M != int(counts.size()))
        return 0;
    if (N == 1) {
        int64_t product = 1;
        for (int c : counts)
            product = MulSat(product, c);
        return product;
    }
    const uint32_t sizes = ParlaySubSizeMask(M, N);
    if (sizes == 0)
        return 0;
    const std::vector<int64_t> e = ElementarySums(counts, M);
    int64_t total = 0;
    for (int k = 1; k <= M; ++k)
        if (sizes & (1u << k))
            total = AddSat(total, e[k]);
    return total;
}

int64_t ParlayBetCount(const QString& selection, int M, int N)
{
    if (selection.isEmpty() || M <= 0 || N <= 0)
        return 0;
    const std::vector<int> counts = PickCounts(selection.split(u','));
    const int n = int(counts.size());
    if (n < M)
        return 0;
    if (M == 1) {
        int64_t sum = 0;
        for (int c : counts)
            sum = AddSat(sum, c);
        return sum;
    }
    if (N != 1)
        return JcPassBetCount(counts, M, N);
    if (M == n)
        return JcPassBetCount(counts, M, 1);
    // Parlays of 8 matches and more are refused beyond 25 selected matches.
    if (M >= 8 && n > 25)
        return 0;
    return ElementarySums(counts, M)[size_t(M)];
}

int64_t LineBetCount(const QString& line)
{
    const QStringList fields = line.split(u'|');
    if (fields.size() != 3)
        return 0;
    int M = 0, N = 0;
    if (!ReadLinePass(fields[2], M, N))
        return 0;
    const QString& selection = fields[1];
    if (!OneBankerMark(selection))
        return 0;
    const qsizetype dollar = selection.indexOf(u'$');
    if (dollar < 0)
        return ParlayBetCount(selection.trimmed(), M, N);
    const QString bankers = selection.left(dollar).trimmed();
    const QString others = selection.mid(dollar + 1).trimmed();
    if (others.isEmpty())
        return 0;
    if (bankers.isEmpty())
        return ParlayBetCount(others, M, N);
    const int d = int(bankers.count(u',')) + 1;
    return MulSat(ParlayBetCount(bankers, d, 1), ParlayBetCount(others, M - d, N));
}

int64_t ExpansionBetCount(const std::vector<int>& bankerCounts, const std::vector<int>& otherCounts, int b, int M,
                          uint32_t sizeMask)
{
    const int nB = int(bankerCounts.size());
    const int nO = int(otherCounts.size());
    int g = 0;
    bool subsets = false;
    if (M < 1 || sizeMask == 0 || !BankerGroups(nB, std::max(b, 0), g, subsets))
        return 0;
    const int r = M - g;
    if (r < 0 || r > nO)
        return 0;
    // Over all lines (group G, choice S of r others), the k-parlays of G+S that take j items
    // of G: every j bankers lie in C(nB - j, g - j) groups, every k - j others in
    // C(nO - (k - j), r - (k - j)) choices.
    const std::vector<int64_t> eb = ElementarySums(bankerCounts, g);
    const std::vector<int64_t> eo = ElementarySums(otherCounts, r);
    int64_t total = 0;
    for (int k = 1; k <= M && k < 32; ++k) {
        if (!(sizeMask & (1u << k)))
            continue;
        for (int j = std::max(0, k - r); j <= std::min(k, g); ++j) {
            const int64_t groups = subsets ? Choose(nB - j, g - j) : 1;
            const int64_t choices = Choose(nO - (k - j), r - (k - j));
            total = AddSat(total, MulSat(MulSat(groups, eb[size_t(j)]), MulSat(choices, eo[size_t(k - j)])));
        }
    }
    return total;
}

int64_t GetCodeBetCount(const QString& expression)
{
    Expression e;
    int lo = 0, hi = 0;
    if (!SplitExpression(expression, e) || !ReadBankerRange(e, lo, hi))
        return 0;
    const std::vector<int> bankers = PickCounts(e.sel.bankers);
    const std::vector<int> others = PickCounts(e.sel.others);
    int64_t total = 0;
    for (int b = lo; b <= hi; ++b) {
        for (const QString& pass : e.passes) {
            int M = 0, N = 0;
            // Each line is counted as LineBetCount reads its pass type.
            if (!ReadLinePass(pass, M, N) || M != ExpansionSize(pass))
                continue;
            total = AddSat(total, ExpansionBetCount(bankers, others, b, M, LineSizeMask(M, N)));
        }
    }
    return total;
}

// ---- expansions ---------------------------------------------------------------------------

QString PositionLabel(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

void CombineItems(int B, int M, int minimum, const QString& bankerLabels, QStringList& out)
{
    out.clear();
    if (B < 1 || B > 255 || M < 1 || M > B)
        return;
    const QString labels = bankerLabels.trimmed();
    const int d = int((labels.size() + 1) / 3);
    TCombination comb(uint8_t(B), uint8_t(M), d);
    QStringList lines{QString()};
    for (int i = 1; i <= B; ++i)
        lines << PositionLabel(i);
    comb.SetChipFS(lines.join(QStringLiteral("\r\n")));
    if (d == 0) {
        comb.GenerateCombination(TCombination::cmPlain);
    } else {
        if (!comb.SetDanVal(labels))
            return;
        comb.SetDanBound(minimum == 0 ? d : minimum, d);
        comb.GenerateCombination(TCombination::cmDanCount);
    }
    comb.SaveToStrs(out);
}

void TTicketLines::Clear()
{
    Tag.clear();
    Items.clear();
    BankerCount = 0;
    Passes.clear();
    Recs.clear();
}

QString TTicketLines::Line(qsizetype i) const
{
    const TTicketRec& rec = Recs[size_t(i)];
    QString s;
    s.reserve(Tag.size() + 2 + rec.Len * 8 + 8);
    s += Tag;
    s += u'|';
    for (int j = 0; j < rec.Len; ++j) {
        if (j)
            s += u',';
        s += Items[rec.Item[j]];
    }
    s += u'|';
    s += Passes[rec.Pass];
    return s;
}

namespace {

// Writes the texts of many lines of one table by whole chunks of 8 characters. Every part of a
// line lies in a slot of whole chunks in one pool: the tag with "|", each item after ",", each
// pass type after "|". A chunk may run past its part's end: what follows in the line overwrites
// it, so the buffer written into needs kSlack characters after its end.
class TBulkLineWriter {
public:
    static constexpr qsizetype kChunk = 8;
    static constexpr qsizetype kSlack = kChunk;

    TBulkLineWriter(const QString& tag, const QStringList& items, const QStringList& passes)
    {
        FTag = Add(QString(), tag, u'|');
        FItems.reserve(size_t(items.size()));
        for (const QString& item : items)
            FItems.push_back(Add(QStringLiteral(","), item, 0));
        FPasses.reserve(size_t(passes.size()));
        for (const QString& pass : passes)
            FPasses.push_back(Add(QStringLiteral("|"), pass, 0));
        FPool.resize(FPool.size() + size_t(kChunk), 0);
    }

    // The characters of a line.
    qsizetype Size(const TTicketRec& rec) const
    {
        qsizetype n = FTag.size + FPasses[rec.Pass].size - (rec.Len > 0 ? 1 : 0);
        for (int j = 0; j < rec.Len; ++j)
            n += FItems[rec.Item[j]].size;
        return n;
    }

    // Writes a line at out; returns the end of its text (slack characters after it may be
    // overwritten).
    char16_t* Write(const TTicketRec& rec, char16_t* out) const
    {
        out = Copy(FTag, 0, out);
        for (int j = 0; j < rec.Len; ++j)
            out = Copy(FItems[rec.Item[j]], j == 0 ? 1 : 0, out);   // the first item without ","
        return Copy(FPasses[rec.Pass], 0, out);
    }

private:
    struct Part {
        qsizetype at;
        qsizetype size;
    };

    Part Add(const QString& before, const QString& text, char16_t after)
    {
        const Part p{qsizetype(FPool.size()), before.size() + text.size() + (after ? 1 : 0)};
        FPool.insert(FPool.end(), before.utf16(), before.utf16() + before.size());
        FPool.insert(FPool.end(), text.utf16(), text.utf16() + text.size());
        if (after)
            FPool.push_back(after);
        FPool.resize(size_t((p.at + p.size + kChunk - 1) / kChunk * kChunk), 0);
        return p;
    }

    char16_t* Copy(Part p, qsizetype skip, char16_t* out) const
    {
        const char16_t* from = FPool.data() + p.at + skip;
        const qsizetype n = p.size - skip;
        for (qsizetype k = 0; k < n; k += kChunk)
            std::memcpy(out + k, from + k, size_t(kChunk) * sizeof(char16_t));
        return out + n;
    }

    std::vector<char16_t> FPool;
    Part FTag{};
    std::vector<Part> FItems;
    std::vector<Part> FPasses;
};

}  // namespace

void TTicketLines::AppendTo(QStringList& list) const
{
    const qsizetype n = Count();
    if (n == 0)
        return;
    // Every line with its closing 0 (as every string's data ends) in one buffer sized beforehand;
    // each entry of the list is a string over its own part of that buffer, holding one reference
    // to it, so a million lines cost one allocation instead of a million. Changing an entry
    // copies it out first (the buffer is shared); the buffer goes with the last entry.
    const TBulkLineWriter writer(Tag, Items, Passes);
    qsizetype total = 0;
    for (const TTicketRec& rec : Recs)
        total += writer.Size(rec) + 1;
    QString buffer(total + TBulkLineWriter::kSlack, Qt::Uninitialized);
    QString::DataPointer& shared = buffer.data_ptr();
    char16_t* out = shared.data();
    AdviseHugePages(out, size_t(total) * sizeof(char16_t));
    list.reserve(list.size() + n);
    AdviseHugePages(list.data() + list.size(), size_t(n) * sizeof(QString));
    for (const TTicketRec& rec : Recs) {
        char16_t* line = out;
        out = writer.Write(rec, out);
        *out = 0;
        shared.d_ptr()->ref();
        list.append(QString(QString::DataPointer(shared.d_ptr(), line, out - line)));
        ++out;
    }
}

QString TTicketLines::Text() const
{
    if (Recs.empty())
        return QString();
    const TBulkLineWriter writer(Tag, Items, Passes);
    qsizetype total = 0;
    for (const TTicketRec& rec : Recs)
        total += writer.Size(rec) + 2;
    QString s(total + TBulkLineWriter::kSlack, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    for (const TTicketRec& rec : Recs) {
        out = writer.Write(rec, out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    s.truncate(total);
    return s;
}

namespace {

// The tickets of the banker counts lo..hi, refused beyond MaxTicketLines.
bool ExpandCounts(const Expression& e, int lo, int hi, TTicketLines& out)
{
    if (!StartTickets(e, out))
        return false;
    int64_t lines = 0;
    for (int b = lo; b <= hi; ++b)
        lines = AddSat(lines, TicketLineCount(e, b));
    if (lines > MaxTicketLines) {
        out.Clear();
        return false;
    }
    out.Recs.reserve(size_t(lines));
    for (int b = lo; b <= hi; ++b)
        AppendTickets(e, b, out);
    return true;
}

}  // namespace

bool ExpandBetExpression(const QString& expression, TTicketLines& out)
{
    Expression e;
    int b = 0;
    out.Clear();
    return SplitExpression(expression, e) && ReadInt(e.range, b) && ExpandCounts(e, b, b, out);
}

bool ExpandStoredCode(const QString& expression, TTicketLines& out)
{
    Expression e;
    int lo = 0, hi = 0;
    out.Clear();
    return SplitExpression(expression, e) && ReadBankerRange(e, lo, hi) && ExpandCounts(e, lo, hi, out);
}

void ExpandBetExpression(const QString& expression, QStringList& out)
{
    out.clear();
    TTicketLines lines;
    ExpandBetExpression(expression, lines);
    lines.AppendTo(out);
}

void ExpandStoredCode(const QString& expression, QStringList& out)
{
    out.clear();
    TTicketLines lines;
    ExpandStoredCode(expression, lines);
    lines.AppendTo(out);
}

// ---- match numbers ------------------------------------------------------------------------

QString WeekMatchNoToCode(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("周(.*?)(\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QString();
    const QString name = m.captured(1);
    const qsizetype day = WeekdayNames().indexOf(name);
    return (day >= 0 ? QString::number(day + 1) : QString()) + m.captured(2);
}

QString CodeToWeekMatchNo(const QString& code)
{
    if (code.isEmpty() || code[0] < u'1' || code[0] > u'7')
        return QString();
    return QStringLiteral("周") + WeekdayNames()[code[0].unicode() - u'1'] + code.mid(1, 7);
}

QString MatchCodeWeekday(const QString& datedCode)
{
    int yy = 0, mm = 0, dd = 0;
    QDate date;
    if (datedCode.size() >= 6 && ReadInt(QStringView(datedCode).mid(0, 2), yy) &&
        ReadInt(QStringView(datedCode).mid(2, 2), mm) && ReadInt(QStringView(datedCode).mid(4, 2), dd))
        date = QDate(2000 + yy, mm, dd);
    if (!date.isValid())
        date = QDate(1899, 12, 30);
    return QString::number(date.dayOfWeek()) + datedCode.mid(6);
}

// ---- prizes and score codes ---------------------------------------------------------------

double JcPriceRound(double spProduct)
{
    double x = spProduct * 2;
    if (x > 10000)
        x = x * 0.8;
    return x;
}

const QStringList& ScoreCodes()
{
    static const QStringList codes = {
        QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("30"), QStringLiteral("31"),
        QStringLiteral("32"), QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("3A"),
        QStringLiteral("00"), QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33"), QStringLiteral("1A"),
        QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("12"), QStringLiteral("03"), QStringLiteral("13"),
        QStringLiteral("23"), QStringLiteral("04"), QStringLiteral("14"), QStringLiteral("24"), QStringLiteral("0A")};
    return codes;
}

QString ScoreTextToCode(const QString& text)
{
    if (text.isEmpty())
        return QString();
    if (text == QStringLiteral("延期"))
        return QStringLiteral("*");
    if (text == QStringLiteral("胜其他"))
        return QStringLiteral("3A");
    if (text == QStringLiteral("平其他"))
        return QStringLiteral("1A");
    if (text == QStringLiteral("负其他"))
        return QStringLiteral("0A");
    QString code = text;
    code.remove(u':');
    return code;
}

int ScoreCodeIndex(const QString& code)
{
    return int(std::max<qsizetype>(ScoreCodes().indexOf(code), 0));
}

// ---- banker rewritings --------------------------------------------------------------------

std::optional<QHash<int, TPastedPick>> ReadPastedPicks(const QString& text, const QString& outcomes)
{
    const QRegularExpression itemRule(
        QStringLiteral("\\A\\s*(\\d+)\\s*=\\s*([%1]+)(T?)\\s*\\z").arg(QRegularExpression::escape(outcomes)));
    QHash<int, TPastedPick> picks;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = itemRule.match(item);
        bool ok = false;
        const int number = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
        if (!ok)
            return std::nullopt;
        picks.insert(number, {m.captured(2), !m.captured(3).isEmpty()});
    }
    return picks;
}

QString MarkDanTuoItems(const QString& selection)
{
    const Selection s = SplitSelection(selection);
    QStringList all;
    for (const QString& item : s.bankers)
        all << item + QStringLiteral("/T");
    for (const QString& item : s.others)
        all << item + QStringLiteral("/F");
    std::stable_sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return all.join(u',');
}

QString SelectionToDanTuoText(const QString& selection)
{
    QStringList bankers, others;
    for (const QString& item : selection.split(u',')) {
        if (item.contains(QStringLiteral("/T")))
            bankers << item.left(item.size() - 2);
        else
            others << (item.contains(QStringLiteral("/F")) ? item.left(item.size() - 2) : item);
    }
    if (bankers.isEmpty())
        return others.join(u',');
    return bankers.join(u',') + u'$' + others.join(u',');
}

QString MergeDanTuoCode(const QString& text, QString& rest)
{
    QString head;
    const qsizetype bar = text.indexOf(u'|');
    if (bar >= 0) {
        head = text.left(bar);
        rest = text.mid(bar + 1);
    } else {
        head = text.trimmed();
        rest.clear();
    }
    const qsizetype dollar = head.indexOf(u'$');
    if (dollar < 0)
        return head;
    QStringList merged = head.left(dollar).split(u',');
    for (QString& entry : merged)
        if (entry != QStringLiteral("#"))
            entry += u'9';
    const QStringList others = head.mid(dollar + 1).split(u',');
    for (qsizetype i = 0; i < others.size(); ++i) {
        if (others[i] == QStringLiteral("#"))
            continue;
        // An entry beyond the bankers' positions is kept as it is.
        if (i < merged.size())
            merged[i] += others[i];
        else
            merged << others[i];
    }
    return merged.join(u',');
}

// ---- sale deadlines -----------------------------------------------------------------------

TDateTime SaleDeadlineInWindows(int day, const QTime& start, const QTime& end, const QTime& otherStart,
                                const QTime& otherEnd, const TDateTime& kickoff)
{
    const bool weekday = day >= 1 && day <= 5;
    const QTime s = weekday ? start : otherStart;
    const QTime e = weekday ? end : otherEnd;
    const QTime t = kickoff.time();
    const QTime endOfDay(23, 59, 0);
    const QTime midnight(0, 0, 0);
    const bool withinDay = s < e;
    const bool crossing = s > e;
    const QTime early = crossing ? e : midnight;
    auto at = [&](int dayOffset) {
        TDateTime r = kickoff;
        r.setDate(kickoff.date().addDays(dayOffset));
        r.setTime(e);
        return r;
    };
    if (withinDay && t > e && t < endOfDay)
        return at(0);
    if (withinDay && t >= midnight && t < s)
        return at(-1);
    if (crossing && t > early && t < s)
        return at(0);
    return kickoff;
}

TDateTime JcSaleDeadline(int day, const TDateTime& kickoff)
{
    static const QTime start = ParseTime(QStringLiteral("9:00:00"), QTime(9, 0));
    static const QTime end = ParseTime(QStringLiteral("22:15:00"), QTime(22, 15));
    static const QTime otherEnd = ParseTime(QStringLiteral("0:15:00"), QTime(0, 15));
    return SaleDeadlineInWindows(day, start, end, start, otherEnd, kickoff);
}

TJcSaleState JcSaleState(const TJcSaleWindows& windows, const QDateTime& now)
{
    struct Window {
        QDateTime opens, closes;
    };
    const auto windowOf = [&](const QDate& day) {
        const int k = day.dayOfWeek() >= 6 ? 1 : 0;
        const QDate last = windows.start[k] >= windows.end[k] ? day.addDays(1) : day;
        return Window{QDateTime(day, windows.start[k]), QDateTime(last, windows.end[k])};
    };
    const QDate today = now.date();
    const Window own = windowOf(today);
    const Window previous = windowOf(today.addDays(-1));
    const auto inside = [&](const Window& w) { return now >= w.opens && now <= w.closes; };
    if (inside(own) || inside(previous))
        return TJcSaleState::Open;
    // The sale day: today once its own window has started, else yesterday.
    const Window& sale = now < own.opens ? previous : own;
    return now < sale.opens ? TJcSaleState::NotYetOpen : TJcSaleState::Closed;
}

QString JcSaleScheduleText(const TJcSaleWindows& windows, int deadlineMinutes)
{
    const auto span = [&](int k) {
        const QString fmt = QStringLiteral("hh:mm");
        return windows.start[k].toString(fmt) + u'~' +
               (windows.start[k] > windows.end[k] ? QStringLiteral("次日") : QString()) +
               windows.end[k].toString(fmt);
    };
    return QStringLiteral("我们销售时间：\r\n") + span(0) + QStringLiteral("（周一至周五），") + span(1) +
           QStringLiteral("（周末），") + QStringLiteral("\r\n") + QStringLiteral("每场比赛开赛前") +
           QString::number(deadlineMinutes) + QStringLiteral("分钟停止投注.");
}

// ---- results ------------------------------------------------------------------------------

int NormalizeResultCode(int code)
{
    return code == -1 ? 2 : code;
}

QChar NormalizeResultChar(const QString& text)
{
    if (text == QStringLiteral("-1"))
        return u'2';
    return text.isEmpty() ? QChar(0) : text[0];
}

QString ResultText(int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("负");
    case 1:
        return QStringLiteral("平");
    case 2:
        return QStringLiteral("延");
    case 3:
        return QStringLiteral("胜");
    default:
        return QString();
    }
}

QString ResultCodeText(const QString& code)
{
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? ResultText(NormalizeResultCode(value)) : QString();
}

QString SpfResultText(const QString& code)
{
    return code.trimmed() == QLatin1String("*") ? ResultText(2) : ResultCodeText(code);
}
