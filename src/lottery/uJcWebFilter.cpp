/*
 * Turns chosen match rows and tickets into the texts of a filter form, and turns the filtered
 * answer back into tickets. Both builders first let RowValues check and format the rows, then
 * PutCodes packs the ticket list. They fill a local value and move it out at the end, so a refusal
 * leaves the caller's data as it was. Tickets travel with 3, 1 and 0 only, so RestoreJcHandicap
 * has to run after ReadJcWebFilterResult, with the expression that the tickets came from.
 */
#include "lottery/uJcWebFilter.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/CodeFilter.h"
#include "lottery/uDcList.h"
#include "lottery/uCalcTouZhuCode.h"
#include "lottery/uLotVocab.h"
#include "lottery/uSaveCode.h"

#include <algorithm>
#include <cmath>

namespace {

bool IsHandicapPick(QChar c)
{
    return c == u'7' || c == u'5' || c == u'4';
}

bool IsPlainPick(QChar c)
{
    return c == u'3' || c == u'1' || c == u'0';
}

// 7, 5, 4 as 3, 1, 0; anything else unchanged.
char16_t PlainOutcome(char16_t c)
{
    switch (c) {
    case u'7': return u'3';
    case u'5': return u'1';
    case u'4': return u'0';
    default: return c;
    }
}

// The inverse of PlainOutcome on 3, 1, 0. A 7, 5 or 4 falls to the default, so applying it twice
// changes nothing more.
char16_t HandicapOutcome(char16_t c)
{
    switch (c) {
    case u'3': return u'7';
    case u'1': return u'5';
    case u'0': return u'4';
    default: return c;
    }
}

QString Number(double v)
{
    // The comparison also catches negative zero; infinities and NaN become "0" too, so the form
    // holds plain numbers only.
    if (v == 0 || !std::isfinite(v))
        return QStringLiteral("0");
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written "0.3".
    return QString::number(v, 'g', 15);
}

// A "dataVal" item: the match's code, hosts, the handicap text, away, odds, the SP given and
// the picks.
QString DataItem(const QString& id, const TJcWebFilterMatch& match, const QString& handicap, const double* sp,
                 const QString& picks)
{
    QStringList f;
    f.reserve(11);
    // The id has to stay first, because RowValues cuts a banker's code out of the finished item at
    // the first comma.
    f << id << match.hosts << handicap << match.away;
    for (double v : match.pl)
        f << Number(v);
    for (int k = 0; k < 3; ++k)
        f << Number(sp[k]);
    f << picks;
    return f.join(u',');
}

// The values of the rows (itemOf gives a row's item, empty when it cannot be read) and of the
// codes sent; false, values untouched, when a row cannot be read, there is none or the first
// deadline is not a time.
template <typename ItemOf>
bool RowValues(const std::vector<TJcWebFilterMatch>& matches, ItemOf itemOf, TJcWebFilterValues& v)
{
    // Only the first row's deadline goes into the form, so only that one has to be a valid time.
    if (matches.empty() || !matches.front().deadline.isValid())
        return false;
    QStringList items, bankers;
    for (const TJcWebFilterMatch& m : matches) {
        const QString item = itemOf(m);
        if (item.isEmpty())
            return false;
        items << item;
        if (m.banker)
            bankers << item.left(item.indexOf(u','));
    }
    // One arg call fills both places: two bankers give "2-2", none gives "0-0" with an empty
    // danMatchs.
    v.danScope = QStringLiteral("%1-%1").arg(bankers.size());
    v.firstEndDate = matches.front().deadline.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    v.dataVal = items.join(QStringLiteral("--"));
    v.danMatchs = bankers.join(u',');
    return true;
}

void PutCodes(const QStringList& sent, TJcWebFilterValues& v)
{
    v.totalNum = QString::number(sent.size());
    v.singleCodes = EncodeCodeText(sent.join(u','));
}

// The tickets to send: the stored ones, or the expression's.
bool TicketsToSend(const QString& expression, int matchCount, const QStringList& stored, QStringList& fresh,
                   QStringList& sent)
{
    // Multiples are cut from copies, so the stored tickets keep theirs. fresh stays empty on this
    // path, which tells the caller that there is nothing new to store.
    if (!stored.isEmpty()) {
        sent.reserve(stored.size());
        for (const QString& t : stored)
            sent << JcTicketWithoutMultiple(t);
        return true;
    }
    if (!JcExpressionTickets(expression, matchCount, fresh))
        return false;
    sent = fresh;
    return true;
}

} // namespace

TJcWebFilterMatch WebFilterMatchOf(const TDcItem& item, const QString& picks, bool banker)
{
    TJcWebFilterMatch m;
    m.index = item.Index;
    m.kickoff = item.MatchTime;
    m.deadline = ParseDateTime(JsonRead::Text(item.Js(), "dt_dg"), TDateTime());
    m.hosts = item.Hosts;
    m.away = item.Away;
    m.handicap = item.lotlose;
    // PL and SP are indexed by the outcome digit itself, so PL[3] lands in pl[0] and PL[0] in
    // pl[2]. rqsp keeps its zeros here; a caller with handicap picks has to fill it before
    // JcWebFilterDataItem reads it.
    const int outcomes[3] = {3, 1, 0};
    for (int k = 0; k < 3; ++k) {
        m.pl[k] = item.PL[size_t(outcomes[k])];
        m.sp[k] = item.SP[size_t(outcomes[k])];
    }
    m.picks = picks;
    m.banker = banker;
    return m;
}

QString JcWebFilterCountError(int64_t before, int64_t codes)
{
    // The lower limit is tested first, so 4 codes out of 2,000,000 bets are refused as too few.
    // Exactly 5 codes and exactly 1,000,000 bets pass.
    if (codes < JcWebFilterMinBets)
        return QStringLiteral("过滤后号码小于5注，不能进行后续过滤！");
    if (before > JcWebFilterMaxBets)
        return QStringLiteral("原复式最大注数不能超过100万注，请重新选择场次！");
    return QString();
}

QString JcWebFilterDataItem(const TJcWebFilterMatch& match)
{
    const QString id = JcMatchDateCode(match.index, match.kickoff);
    if (id.isEmpty() || match.picks.isEmpty())
        return QString();
    bool plain = false, handicap = false;
    QString picks = match.picks;
    // Works on a copy, so the row keeps its 7, 5, 4. Picks "74" with handicap -1 give letball
    // "-1", the three rqsp values and picks "30".
    for (QChar& c : picks) {
        if (IsPlainPick(c)) {
            plain = true;
        } else if (IsHandicapPick(c)) {
            handicap = true;
            c = QChar(PlainOutcome(c.unicode()));
        } else {
            return QString();
        }
    }
    if (plain && handicap)
        return QString();
    const QString letball = handicap ? QString::number(int64_t(std::trunc(match.handicap))) : QStringLiteral("0");
    return DataItem(id, match, letball, handicap ? match.rqsp : match.sp, picks);
}

QString DcWebFilterDataItem(const TJcWebFilterMatch& match)
{
    if (match.picks.isEmpty())
        return QString();
    for (QChar c : match.picks)
        if (!IsPlainPick(c))
            return QString();
    // Only an exact zero gives "-"; a handicap of -0.5 is truncated and gives "0".
    const QString handicap =
        match.handicap == 0 ? QStringLiteral("-") : QString::number(int64_t(std::trunc(match.handicap)));
    return DataItem(QString::number(match.index), match, handicap, match.sp, match.picks);
}

bool BuildDcWebFilterValues(const std::vector<TJcWebFilterMatch>& matches, const QStringList& codes,
                            TJcWebFilterValues& values)
{
    TJcWebFilterValues v;
    if (codes.isEmpty() || !RowValues(matches, DcWebFilterDataItem, v))
        return false;
    PutCodes(codes, v);
    values = std::move(v);
    return true;
}

bool JcExpressionTickets(const QString& expression, int matchCount, QStringList& tickets)
{
    // The output is emptied even when the call then fails. BuildJcWebFilterValues therefore passes
    // a list of its own and not the caller's stored tickets.
    tickets.clear();
    TTicketLines lines;
    if (matchCount <= 0 || !ExpandStoredCode(expression, lines))
        return false;
    QStringList out;
    for (qsizetype i = 0; i < lines.Count(); ++i)
        out += ExpandJcCodeToTickets(lines.Line(i), matchCount, 1);
    for (QString& t : out) {
        // data() detaches the string, so the in-place rewrite cannot reach another string that
        // shares its buffer.
        char16_t* p = reinterpret_cast<char16_t*>(t.data());
        for (qsizetype k = 0, n = t.size(); k < n; ++k)
            p[k] = PlainOutcome(p[k]);
    }
    if (out.isEmpty())
        return false;
    tickets = std::move(out);
    return true;
}

QString JcTicketWithoutMultiple(const QString& ticket)
{
    const qsizetype colon = ticket.indexOf(u':');
    return colon < 0 ? ticket : ticket.left(colon);
}

bool BuildJcWebFilterValues(const std::vector<TJcWebFilterMatch>& matches, const QString& expression,
                            QStringList& tickets, TJcWebFilterValues& values)
{
    TJcWebFilterValues v;
    if (!RowValues(matches, JcWebFilterDataItem, v))
        return false;
    QStringList fresh, sent;
    if (!TicketsToSend(expression, int(matches.size()), tickets, fresh, sent))
        return false;
    PutCodes(sent, v);
    values = std::move(v);
    // fresh is filled only when tickets came in empty. Storing it after the last possible refusal
    // keeps tickets unchanged on failure, and the next pass then starts from this list instead of
    // expanding the expression again.
    if (!fresh.isEmpty())
        tickets = std::move(fresh);
    return true;
}

bool ReadJcWebFilterResult(const QString& glResult, int matchCount, QStringList& tickets)
{
    if (matchCount <= 0)
        return false;
    QStringList read;
    // Reads into a local list, so a refused answer cannot leave tickets half replaced.
    if (!ReadReturnedCodes(DecodeCodeText(glResult), matchCount, u"310#", read))
        return false;
    tickets = std::move(read);
    return true;
}

std::vector<int> JcHandicapPositions(const QString& expression)
{
    std::vector<int> positions;
    const QStringList fields = expression.split(u'|');
    if (fields.size() < 2)
        return positions;
    // The second field holds bankers and others around "$", and both sides count.
    // "SPF|0=31,2=7$1=54|..." finds 2, then 1, and returns 1, 2.
    for (const QString& part : fields[1].split(u'$')) {
        for (const QString& item : part.split(u',', Qt::SkipEmptyParts)) {
            const qsizetype eq = item.indexOf(u'=');
            bool ok = false;
            // An item with no "=" or nothing before it leaves ok false and is skipped, as is a
            // position that is not a number.
            const int k = eq > 0 ? QStringView(item).left(eq).trimmed().toInt(&ok) : -1;
            if (!ok || k < 0)
                continue;
            bool handicap = false;
            for (QChar c : QStringView(item).mid(eq + 1))
                handicap = handicap || IsHandicapPick(c);
            if (handicap)
                positions.push_back(k);
        }
    }
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

void RestoreJcHandicap(QStringList& tickets, const QString& expression)
{
    const std::vector<int> positions = JcHandicapPositions(expression);
    if (positions.empty())
        return;
    for (QString& t : tickets) {
        char16_t* p = reinterpret_cast<char16_t*>(t.data());
        // A position beyond the end of a ticket is skipped. With positions 1 and 2, "310" becomes
        // "354", while a "#" there stays.
        for (int k : positions)
            if (k < t.size())
                p[k] = HandicapOutcome(p[k]);
    }
}
