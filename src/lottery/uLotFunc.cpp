/*
 * Converts 14-match and choose-9 codes between their text forms, counts their bets and expands
 * them into lines or single codes. The 14-match counts work on the entries of the comma form.
 * Choose-9 selections are first split by CheckR9Code into item forms of bankers and others; the
 * number of items gives the most first prizes, and the picks per item give the bets. The functions
 * keep no state and hand further results back through reference parameters.
 */
#include "lottery/uLotFunc.h"

#include "lottery/uCombination.h"
#include "lottery/uLotVocab.h"

#include <vector>

namespace {

// Any digit counts, not just 3, 1, 0. "#" and "*" each count as one character.
bool IsCodeChar(QChar c)
{
    return c == u'#' || c == u'*' || (c >= u'0' && c <= u'9');
}

// The entries of a 14-match code: its comma form cut at ",", each trimmed.
QStringList CodeEntries(const QString& code)
{
    const QString comma = code.contains(u',') ? code : TZcFunc::ChangeFormatKH2DH(code);
    if (comma.isEmpty())
        return {};
    QStringList entries = comma.split(u',');
    for (QString& e : entries)
        e = e.trimmed();
    return entries;
}

// Picks of a choose-9 item "<position>=<picks>": the code characters among the picks.
int R9ItemPicks(const QString& item)
{
    // Without "=" the index is -1 and the whole text is counted. "4=31" gives 2 and "4=*" gives 1.
    const qsizetype eq = item.indexOf(u'=');
    int n = 0;
    for (QChar c : QStringView(item).mid(eq + 1))
        n += IsCodeChar(c);
    return n;
}

std::vector<int> R9Counts(const QString& itemForm)
{
    std::vector<int> counts;
    // Splitting an empty text would give one item with no picks; a selection without bankers must
    // give no items at all.
    if (itemForm.isEmpty())
        return counts;
    for (const QString& item : itemForm.split(u','))
        counts.push_back(R9ItemPicks(item));
    return counts;
}

// The choose-9 parts: bankers and others in item form, their counts and the banker choice.
struct R9Parts {
    QString bankers, others;
    // choice is 0 when the number after "|" is missing, unreadable or zero; with bankers present
    // this means that every bet holds all of them.
    int choice = 0, bankerCount = 0, otherCount = 0;
};

R9Parts SplitR9(const QString& selection)
{
    R9Parts p;
    // The count of the others comes before that of the bankers. Both are int references, so a swap
    // would still compile.
    TR9Func::CheckR9Code(selection, p.bankers, p.others, p.choice, p.otherCount, p.bankerCount);
    return p;
}

// Most first prizes of the selection, as the summary states them.
int64_t MaxFirstPrizes(const R9Parts& p)
{
    // Counts positions, not picks, in three cases. Ten others without bankers give Choose(10, 9) =
    // 10. Three bankers and 8 others with choice 0 give Choose(8, 6) = 28. Four bankers with
    // choice 3 and 8 others give 4 * 28 = 112.
    if (p.bankerCount == 0)
        return Choose(p.otherCount, 9);
    if (p.choice == 0)
        return Choose(p.otherCount, 9 - p.bankerCount);
    const int64_t a = Choose(p.bankerCount, p.choice);
    const int64_t b = Choose(p.otherCount, 9 - p.choice);
    int64_t r;
    // A product too large for 64 bits is reported as INT64_MAX instead of wrapping round.
    return __builtin_mul_overflow(a, b, &r) ? INT64_MAX : r;
}

}  // namespace

// ---- TZcFunc --------------------------------------------------------------------------------

QString TZcFunc::ChangeFormatKH2DH(const QString& code)
{
    if (code.contains(u','))
        return code;
    QString r;
    bool inBrackets = false;
    for (QChar c : code) {
        // Outside brackets each character is a position and gets its own comma; inside, the comma
        // waits for ")". "3(31)#" grows to "3,31,#," and loses the last comma below. Characters
        // such as blanks are dropped.
        if (IsCodeChar(c)) {
            r += c;
            if (!inBrackets)
                r += u',';
        } else if (c == u'(') {
            inBrackets = true;
        } else if (c == u')') {
            r += u',';
            inBrackets = false;
        }
    }
    if (r.size() >= 2)
        r.chop(1);
    return r;
}

QString TZcFunc::ChangeFormatDH2KH(const QString& code)
{
    if (!code.contains(u','))
        return code;
    QString r;
    for (const QString& raw : code.split(u',')) {
        const QString e = raw.trimmed();
        // An entry left empty becomes "#", so the positions after it keep their places.
        if (e.isEmpty())
            r += u'#';
        else if (e.size() > 1)
            r += u'(' + e + u')';
        else
            r += e;
    }
    return r;
}

QString TZcFunc::GetChipInfo(const QString& code, int64_t& count)
{
    int threes = 0, twos = 0;
    const QStringList entries = CodeEntries(code);
    // Starts at 1 for the product, or 0 when there are no entries. "310,31,#" has one triple and
    // one double and counts 3 * 2 * 1 = 6; "#" and "*" are one character long and so multiply by
    // one.
    count = entries.isEmpty() ? 0 : 1;
    for (const QString& e : entries) {
        threes += e.size() == 3;
        twos += e.size() == 2;
        count *= e.size();
    }
    return QStringLiteral("%1 个三选，%2 个双选，共 %3 注").arg(threes).arg(twos).arg(count);
}

QString TZcFunc::GetChipInfo(const QString& code)
{
    int64_t count = 0;
    return GetChipInfo(code, count);
}

int64_t TZcFunc::GetCodeCount(const QString& code)
{
    // Tested first, because a ticket line in item form may hold commas too and would otherwise be
    // counted as a comma form.
    if (code.contains(u'='))
        return LineBetCount(code);
    const QStringList entries = CodeEntries(code);
    if (entries.isEmpty())
        return 0;
    int64_t count = 1;
    for (const QString& e : entries)
        count *= e.size();
    return count;
}

int TZcFunc::Zc9_ChipDanTuo2Std(const QString& selection, QStringList& lines, int betSize)
{
    lines.clear();
    const qsizetype dollar = selection.indexOf(u'$');
    if (dollar < 0) {
        lines << selection;
        return 1;
    }
    const QStringList bankers = selection.left(dollar).split(u',');
    const QStringList others = selection.mid(dollar + 1).split(u',');
    int b = 0;
    for (const QString& e : bankers)
        b += e.trimmed() != QStringLiteral("#");
    std::vector<int> candidates;  // positions of the others that are played
    for (int i = 0; i < others.size(); ++i)
        if (others[i].trimmed() != QStringLiteral("#"))
            candidates.push_back(i);
    // The bankers are in every line, so only the rest is chosen. Bankers "3,#,#,#" and others
    // "#,31,1,0" with betSize 3 leave need = 2 out of three candidates, giving three lines such as
    // "3,31,1,#".
    const int need = betSize - b;
    // No lines when there are more bankers than betSize or too few others. The limit of 255 keeps
    // the casts to uint8_t below from cutting the numbers.
    if (need < 0 || need > int(candidates.size()) || candidates.size() > 255)
        return 0;
    TCombination comb(uint8_t(candidates.size()), uint8_t(need), 0);
    const int64_t count = comb.GenerateCombination(TCombination::cmPlain);
    for (int64_t i = 0; i < count; ++i) {
        QStringList line = bankers;
        const uint8_t* row = comb.Combination(i);
        for (int j = 0; j < need; ++j) {
            // The rows hold 1-based numbers into candidates, not match positions, so each goes
            // through that list to find its place in the line.
            const int pos = candidates[size_t(row[j] - 1)];
            // A banker side with fewer entries than the position needs is filled up with "#"
            // before the write.
            while (line.size() <= pos)
                line << QStringLiteral("#");
            line[pos] = others[pos];
        }
        lines << line.join(u',');
    }
    return int(lines.size());
}

// ---- TR9Func --------------------------------------------------------------------------------

QString TR9Func::ToDcCode(const QString& commaForm, int& count)
{
    QStringList items;
    const QStringList entries = commaForm.split(u',');
    // i also counts the positions skipped, so the number before "=" stays the match position:
    // "3,#,31" gives "0=3,2=31" and count 2.
    for (int i = 0; i < entries.size(); ++i) {
        const QString e = entries[i].trimmed();
        // An empty entry is a position not played, as in the compact form.
        if (!e.isEmpty() && e != QStringLiteral("#"))
            items << QStringLiteral("%1=%2").arg(i).arg(e);
    }
    count = int(items.size());
    return items.join(u',');
}

bool TR9Func::CheckR9Code(const QString& selection, QString& bankers, QString& others, int& bankerChoice,
                          int& otherCount, int& bankerCount)
{
    QString head = selection;
    bankerChoice = 0;
    // The "|" part is cut off before "$" is looked for; left in place, the number would become
    // part of the last entry of the others.
    const qsizetype bar = selection.indexOf(u'|');
    if (bar >= 0) {
        head = selection.left(bar);
        bool ok = false;
        const int v = selection.mid(bar + 1).trimmed().toInt(&ok);
        bankerChoice = ok ? v : 0;
    }
    const qsizetype dollar = head.indexOf(u'$');
    if (dollar < 0) {
        // The output parameters may hold an earlier selection, so the banker side is emptied
        // explicitly.
        bankers.clear();
        bankerCount = 0;
        others = ToDcCode(head, otherCount);
    } else {
        bankers = ToDcCode(head.left(dollar), bankerCount);
        others = ToDcCode(head.mid(dollar + 1), otherCount);
    }
    return true;
}

int64_t TR9Func::GetR9CodeCount(const QString& selection)
{
    const R9Parts p = SplitR9(selection);
    // Every line holds 9 items; its bets are the product of their picks.
    const int b = p.bankerCount > 0 ? p.choice : 0;
    return ExpansionBetCount(R9Counts(p.bankers), R9Counts(p.others), b, 9, 1u << 9);
}

void TR9Func::GetR9DanChipFsCode(const QString& stored, QStringList& lines)
{
    lines.clear();
    const QStringList fields = stored.split(u'|');
    // A second field has to be present, but its content is not used: the pass is always written as
    // "9*1". "0=3$1=31|9|1" is expanded as "R9|0=3$1=31|9*1|1".
    if (fields.size() < 2)
        return;
    const QString range = fields.size() > 2 ? fields[2] : QStringLiteral("0");
    // The same expansion as a stored bet expression of 9-item tickets.
    TTicketLines tickets;
    ExpandStoredCode(QStringLiteral("R9|") + fields[0] + QStringLiteral("|9*1|") + range, tickets);
    lines.reserve(tickets.Count());
    for (const TTicketRec& rec : tickets.Recs) {
        QString line;
        for (int j = 0; j < rec.Len; ++j) {
            if (j)
                line += u',';
            // A record holds indexes into the shared list tickets.Items, so the texts are looked
            // up there and joined again.
            line += tickets.Items[rec.Item[j]];
        }
        lines << line;
    }
}

QString TR9Func::GetChipInfo(const QString& selection, int64_t& count)
{
    count = GetR9CodeCount(selection);
    const R9Parts p = SplitR9(selection);
    const QString prizes = QString::number(MaxFirstPrizes(p));
    // The three texts follow the three cases of MaxFirstPrizes and have to change together with
    // it. Three bankers and 8 others with choice 0 read 3+8选6 with 28 prizes.
    if (p.bankerCount == 0)
        return QStringLiteral("您选择的%1转9模式，理论最多可以中%2个一等奖").arg(p.otherCount).arg(prizes);
    if (p.choice == 0)
        return QStringLiteral("您选择的是%1+%2选%3模式，理论最多可以中%4个一等奖")
            .arg(p.bankerCount)
            .arg(p.otherCount)
            .arg(9 - p.bankerCount)
            .arg(prizes);
    return QStringLiteral("您选择的是%1选%2+%3选%4模式，理论最多可以中%5个一等奖")
        .arg(p.bankerCount)
        .arg(p.choice)
        .arg(p.otherCount)
        .arg(9 - p.choice)
        .arg(prizes);
}

QString TR9Func::GetChipInfo(const QString& selection)
{
    int64_t count = 0;
    return GetChipInfo(selection, count);
}

// The two results differ once a position has several picks. Ten positions without bankers, one of
// them with two picks, give 9 * 2 + 1 = 19 bets but at most 10 first prizes.
int64_t TR9Func::GetMaxHit(const QString& selection, int64_t& count)
{
    count = GetR9CodeCount(selection);
    return MaxFirstPrizes(SplitR9(selection));
}

// ---- compound codes -------------------------------------------------------------------------

void ExpandCompoundCode(const QString& code, QStringList& list, bool starForAll)
{
    list.clear();
    QStringList entries;
    if (code.contains(u',')) {
        entries = code.split(u',');
    } else if (!code.contains(u'(') && code.size() <= 3) {
        entries << code;
    } else {
        for (qsizetype i = 0; i < code.size(); ++i) {
            QString entry;
            if (code[i] == u'(') {
                // i moves to the closing bracket and the loop steps past it. In "3(10)#" the
                // bracket at 1 closes at 4, so the entry is "10". Without a closing bracket the
                // rest of the text is the entry.
                const qsizetype close = code.indexOf(u')', i + 1);
                const qsizetype end = close < 0 ? code.size() : close;
                entry = code.mid(i + 1, end - i - 1);
                i = end;
            } else {
                entry = code[i];
            }
            if (starForAll && entry == QStringLiteral("*"))
                entry = QStringLiteral("013");
            entries << entry;
        }
    }
    if (entries.isEmpty())
        return;
    // One position without picks means no single codes at all, so the list stays empty. The code
    // below also relies on each entry having a first character.
    for (const QString& e : entries)
        if (e.isEmpty())
            return;
    // Odometer over the entries, the last one turning fastest.
    std::vector<qsizetype> at(size_t(entries.size()), 0);
    QString single(entries.size(), u' ');
    for (qsizetype i = 0; i < entries.size(); ++i)
        single[i] = entries[i][0];
    while (true) {
        list << single;
        qsizetype i = entries.size() - 1;
        // Positions at their last pick go back to the first and pass the step to the left. For
        // "3(10)#" the first code is "31#"; then "#" wraps and the middle steps to give "30#";
        // next all three wrap, i falls to -1 and the loop ends.
        while (i >= 0 && at[size_t(i)] + 1 == entries[i].size()) {
            at[size_t(i)] = 0;
            single[i] = entries[i][0];
            --i;
        }
        if (i < 0)
            break;
        ++at[size_t(i)];
        single[i] = entries[i][at[size_t(i)]];
    }
}
