/*
 * Turns one stored plan into a file name and a code text and hands both to the save function of
 * its lottery. SavePlanCodes picks the path by lottery; the jingcai path also looks up the plan's
 * ids in a match document, so that its lists follow the plan's order. The downloads go through
 * Fetch, which waits and then checks that the owner still exists. SaveBetLogCodes and
 * SaveBatchPlanCodes only translate their records into a TPlanCodeRow and then take the same
 * route.
 */
#include "records/uPlanCodeSave.h"

#include "api/ApiEvent.h"
#include "api/Records.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "lottery/uSaveCode.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/kit/frmMessageBox.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString DownloadFailedText = QStringLiteral("号码下载失败！");
// What follows the user name in the records' file names.
const QString UserTail = QStringLiteral("【优】投注号码");

// The options every save from a record row gives the save path.
TCodeSaveOptions RecordOptions()
{
    TCodeSaveOptions o;
    o.partsInChosenFolder = true;
    o.failText = DownloadFailedText;
    return o;
}

// Runs one GET of the saver to its end; nullopt when no answer came or the owner has gone
// meanwhile (the action then ends without a word).
template <typename Result, typename Call>
std::optional<Result> Fetch(QWidget* owner, Call call)
{
    // The message loop runs during the wait, so the owner can be destroyed in it and the QPointer
    // turns null. An owner that was null from the start does not count as gone, and its result is
    // kept.
    const QPointer<QWidget> alive(owner);
    std::optional<Result> r = Api::RunAndGet<Result>(call);
    if (owner && !alive)
        return std::nullopt;
    return r;
}

// The plan's code file; nullopt after a failure (shown) and for an empty file (silent).
std::optional<QString> DownloadCodes(QWidget* owner, const QString& hash, const QString& suffix)
{
    const std::optional<TPlanCodeResult> r = Fetch<TPlanCodeResult>(
        owner, [&](auto done) { return Records::PlanCodeText(owner, hash, suffix, done); });
    if (!r)
        return std::nullopt;
    if (!r->ok) {
        ShowErrorBox(owner, DownloadFailedText);
        return std::nullopt;
    }
    // The emptiness test trims, but the text is returned untrimmed; splitting and cleaning it is
    // left to the path of each lottery.
    if (r->text.trimmed().isEmpty())
        return std::nullopt;
    return r->text;
}

// Splitting at the line feed and trimming afterwards also copes with Windows line ends:
// "31\r\n\r\n10\r\n" gives "31" and "10", because the middle line is empty once its "\r" is
// trimmed.
QStringList CodeLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString code = line.trimmed();
        if (!code.isEmpty())
            lines << code;
    }
    return lines;
}

bool SaveDcPlan(QWidget* owner, const TPlanCodeRow& row)
{
    // The lottery decides before the filter kind: a DcSf row is saved as win/lose even if its
    // filterKind says Score.
    const bool sf = row.lot == TRecordLot::DcSf;
    const bool score = !sf && row.filterKind == TFilterKind::Score;
    const TDcSaveKind kind = sf ? TDcSaveKind::Sf : score ? TDcSaveKind::Bf : TDcSaveKind::Spf;
    const QString word = sf ? QStringLiteral("胜负") : score ? QStringLiteral("比分") : QStringLiteral("北单");
    const QString base = SaveCodeBaseName(word, row.issue, row.userName, row.count, UserTail);
    const std::optional<QString> text = DownloadCodes(owner, row.hash, QStringLiteral("F"));
    if (!text)
        return false;
    return SaveDcCodes(owner, kind, CodeLines(*text), row.ids, base, RecordOptions());
}

bool SaveR9Plan(QWidget* owner, const TPlanCodeRow& row, const TPlanCodeChoices& choices)
{
    const QString base = SaveCodeBaseName(QStringLiteral("任选9场"), row.issue, row.userName, row.count, UserTail);
    const std::optional<QString> text = DownloadCodes(owner, row.hash, QStringLiteral("F"));
    if (!text)
        return false;
    // Empty entries of the split are dropped here, so that they do not reach SaveR9Codes as codes.
    QStringList codes;
    for (const QString& code : SplitCodeList(*text))
        if (!code.isEmpty())
            codes << code;
    TCodeSaveOptions options = RecordOptions();
    options.r9SeparatorKind = choices.r9DialogSeparator ? -1 : 0;
    return SaveR9Codes(owner, codes, base, options);
}

// The pass size of a jingcai pass type: 2 when it holds "2", else 3, else 4, else the text read
// as a number; 0 when none comes of it.
int JcPassSize(const QString& passType)
{
    // The digits are tried in the order 2, 3, 4, not in the order they stand in the text:
    // "3x1,2x1" gives 2. "5" falls through to the number and gives 5, while "5x1" is not a number
    // and gives 0.
    for (QChar d : {u'2', u'3', u'4'})
        if (passType.contains(d))
            return d.digitValue();
    bool ok = false;
    const int n = passType.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

bool SaveJcPlan(QWidget* owner, const TPlanCodeRow& row, const TPlanCodeChoices& choices)
{
    // The match document comes before the code file, so a plan whose matches cannot be resolved
    // ends without a second download.
    const std::optional<TPlanMatchSet> set = Fetch<TPlanMatchSet>(
        owner, [&](auto done) { return Records::PlanMatchData(owner, Records::KindJc, QString(), row.ids, done); });
    if (!set)
        return false;
    if (!set->ok || set->matches.empty()) {
        ShowErrorBox(owner, Records::PlanInfoFailedText);
        return false;
    }
    // The lists follow the plan's positions: dated match codes, plain ids, handicaps.
    QHash<QString, const TPlanMatch*> byId;
    // The map holds pointers into set->matches, so that list must stay unchanged while the map is
    // in use. If two matches carry the same "i", the later one replaces the earlier.
    for (const TPlanMatch& m : set->matches)
        byId.insert(m.i.trimmed(), &m);
    QStringList dated, plain, handicaps;
    // The three lists grow together, one entry per id, so the same index means the same match in
    // each. An id without a match ends the save, because skipping it would shift the positions
    // after it.
    for (const QString& id : row.ids.split(u',', Qt::SkipEmptyParts)) {
        const TPlanMatch* m = byId.value(id.trimmed());
        if (!m) {
            ShowErrorBox(owner, Records::PlanInfoFailedText);
            return false;
        }
        // An id that is no number goes in as 0, and a time that cannot be parsed has TDateTime()
        // as its fallback; an empty code coming back stops the save.
        const QString code = JcMatchDateCode(m->id.trimmed().toInt(), ParseDateTime(m->dt, TDateTime()));
        if (code.isEmpty()) {
            ShowErrorBox(owner, DownloadFailedText);
            return false;
        }
        dated << code;
        plain << m->id.trimmed();
        // Going through an integer evens out the text: "+1" becomes "1", "-1" stays, and a blank
        // becomes "0".
        handicaps << QString::number(m->letball.trimmed().toInt());
    }
    const std::optional<QString> codes = DownloadCodes(owner, row.hash, choices.jcSuffix);
    if (!codes)
        return false;
    const bool mixed = row.filterKind == TFilterKind::Mixed;
    const QString word = mixed && choices.jcMixedName ? QStringLiteral("竞彩混合") : QStringLiteral("竞彩胜平负");
    // The extension is added here for jingcai only; the other two paths hand over the bare base
    // name.
    const QString name =
        SaveCodeBaseName(word, row.issue, row.userName, row.count, UserTail) + QStringLiteral(".txt");
    TCodeSaveOptions options = RecordOptions();
    if (choices.jcPlainIdsFor204)
        options.plainIds = plain.join(u',');
    return SaveJcCodes(owner, mixed, dated.join(u','), handicaps.join(u','), JcPassSize(row.passType), row.multiple,
                       *codes, name, nullptr, options);
}

} // namespace

// Starts from the defaults, which are what BetLog returns, and changes each of the four. Turning
// jcMixedName off affects only the file name: SaveJcCodes is still told whether the plan is mixed.
TPlanCodeChoices TPlanCodeChoices::WinningQuery()
{
    TPlanCodeChoices c;
    c.jcSuffix = QStringLiteral("F");
    c.jcMixedName = false;
    c.jcPlainIdsFor204 = false;
    c.r9DialogSeparator = true;
    return c;
}

bool SavePlanCodes(QWidget* owner, const TPlanCodeRow& row, const TPlanCodeChoices& choices)
{
    // The two single-match lotteries leave the switch for the call below it, which also keeps a
    // return on every path.
    switch (row.lot) {
    case TRecordLot::Jc: return SaveJcPlan(owner, row, choices);
    case TRecordLot::R9: return SaveR9Plan(owner, row, choices);
    case TRecordLot::DcSpf:
    case TRecordLot::DcSf: break;
    }
    return SaveDcPlan(owner, row);
}

QString PlanDayText(const QString& made)
{
    // The year must have exactly four or two digits, and a space or the end must follow the day.
    // "24-3-5 10:00:00" gives "20240305". "2024-13-01" fits the pattern but is no valid date, so
    // it comes back unchanged.
    static const QRegularExpression date(QStringLiteral("^\\s*(\\d{4}|\\d{2})-(\\d{1,2})-(\\d{1,2})(?:\\s|$)"));
    const QRegularExpressionMatch m = date.match(made);
    if (m.hasMatch()) {
        const int year = m.captured(1).toInt();
        const QDate day(m.captured(1).size() == 2 ? 2000 + year : year, m.captured(2).toInt(), m.captured(3).toInt());
        if (day.isValid())
            return day.toString(QStringLiteral("yyyyMMdd"));
    }
    return made;
}

namespace {
// A row of the signed-in user's own plan.
TPlanCodeRow OwnRow(TRecordLot lot, const QString& issue, int64_t count, const QString& hash, const QString& ids)
{
    // filterKind, passType and multiple keep their defaults here. SaveBetLogCodes sets what it
    // needs of them afterwards; a batch plan is saved with the defaults.
    TPlanCodeRow r;
    r.lot = lot;
    r.issue = issue;
    r.userName = CurUser.UserName;
    r.count = count;
    r.hash = hash;
    r.ids = ids;
    return r;
}
} // namespace

bool SaveBetLogCodes(QWidget* owner, const TBetLogRow& plan)
{
    const TPlanRecord& rec = plan.rec;
    TPlanCodeRow r;
    // Each case replaces r as a whole, so other fields may only be set after OwnRow, and
    // filterKind follows the switch. For jingcai an invested total of 101.5 is floored to 101 and
    // halved to 50 bets.
    switch (plan.lot) {
    case TRecordLot::Jc:
        // Jingcai files are named by the day the plan was made and the bets of its total invested.
        r = OwnRow(TRecordLot::Jc, PlanDayText(rec.d), int64_t(std::floor(plan.Invested())) / 2, rec.h, rec.m);
        r.passType = plan.passText;
        r.multiple = std::max<int64_t>(rec.tm, 1);
        break;
    // The id list is left empty because SaveR9Plan does not read it.
    case TRecordLot::R9: r = OwnRow(TRecordLot::R9, rec.i, plan.BetsAfter(), rec.h, QString()); break;
    case TRecordLot::DcSpf:
    case TRecordLot::DcSf: r = OwnRow(plan.lot, rec.i, plan.BetsAfter(), rec.h, rec.m); break;
    }
    r.filterKind = plan.kind;
    return SavePlanCodes(owner, r, TPlanCodeChoices::BetLog());
}

bool SaveBatchPlanCodes(QWidget* owner, TRecordLot lot, const TPlanRecord& plan)
{
    // The bets after filtering as the panel shows them: of the whole amount.
    const double ca = std::floor(plan.ca);
    // Converting a double that does not fit int64_t is undefined, so NaN, infinity and amounts
    // from 9.0e18 up give 0 bets, as do zero and negative ones. An amount of 1001.7 gives 1001 / 2
    // = 500.
    const int64_t bets = std::isfinite(ca) && ca > 0 && ca < 9.0e18 ? int64_t(ca) / 2 : 0;
    return SavePlanCodes(owner,
                         OwnRow(lot, plan.i, bets, plan.h, plan.m),
                         TPlanCodeChoices::BetLog());
}
