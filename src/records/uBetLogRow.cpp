/*
 * Works out what the bet log shows and offers for one plan. MakeBetLogRow copies the service's
 * record into a row and derives the pass text, filter kind, prize and action from it. The row's
 * methods compute further values on demand from rec, lot, dg and passText, so those have to be set
 * first. The mapping functions translate between lottery kinds, lists and filter names.
 */
#include "records/uBetLogRow.h"

#include "base/state/Money.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanRecord.h"

#include <cmath>

// Unknown kinds fall to the single-match list, so going on through LotKindOf gives the same kind
// back only for the four known ones.
TRecordLot RecordLotOf(uint8_t clot)
{
    switch (clot) {
    case LotKind::DcSf: return TRecordLot::DcSf;
    case LotKind::Jc: return TRecordLot::Jc;
    case LotKind::R9: return TRecordLot::R9;
    default: return TRecordLot::DcSpf;
    }
}

uint8_t LotKindOf(TRecordLot lot)
{
    switch (lot) {
    case TRecordLot::DcSf: return LotKind::DcSf;
    case TRecordLot::Jc: return LotKind::Jc;
    case TRecordLot::R9: return LotKind::R9;
    case TRecordLot::DcSpf: break;
    }
    return LotKind::DcSpf;
}

TFilterKind JcFilterKindOf(const QString& name)
{
    if (name == QStringLiteral("胜平负过滤"))
        return TFilterKind::WinDrawLoseFilter;
    if (name == QStringLiteral("混合过滤"))
        return TFilterKind::Mixed;
    return TFilterKind::Plain;
}

bool TBetLogRow::SinglePass() const
{
    return passText == QStringLiteral("单关");
}

// An amount of 2 makes one bet, so 11 gives 5; a negative amount counts as 0.
int64_t TBetLogRow::BetsBefore() const
{
    return std::max<int64_t>(rec.co, 0) / 2;
}

int64_t TBetLogRow::BetsAfter() const
{
    const double v = std::floor(rec.ca);
    // The cast to int64_t is defined only for values in its range, which the 9.0e18 bound ensures;
    // NaN and infinity give 0. An amount of 7.9 is floored to 7 and gives 3 bets.
    return std::isfinite(v) && v > 0 && v < 9.0e18 ? int64_t(v) / 2 : 0;
}

double TBetLogRow::Invested() const
{
    if (lot != TRecordLot::Jc)
        return 0;
    // Only the proxy-bet list works out a missing cb: multiple 3 and ca 20.5 give 61.5.
    const double v = dg && rec.cb == 0 ? double(rec.tm) * rec.ca : rec.cb;
    return std::isfinite(v) ? RoundMoney(v, 2) : 0;
}

QString TBetLogRow::IssueText() const
{
    return lot == TRecordLot::Jc ? QString() : rec.i;
}

QString TBetLogRow::SpText() const
{
    return lot == TRecordLot::Jc || lot == TRecordLot::R9 ? rec.sp : QString();
}

QString TBetLogRow::FilterTypeText() const
{
    if (lot == TRecordLot::Jc)
        return rec.sctd;
    return lot == TRecordLot::R9 ? QString() : rec.mkt;
}

bool TBetLogRow::Deleted() const
{
    // On the proxy-bet list a cb of 0 leaves nothing to compare; with a positive one, a difference
    // in either direction counts.
    return rec.dl || (dg && rec.cb > 0 && rec.ca != rec.cb);
}

QString TBetLogRow::CodeMode() const
{
    // Commas plus one give the matches: "1,2,3" with "2串1" becomes "3转2". Without "串" the whole
    // pass text is used.
    return QStringLiteral("%1转%2").arg(rec.m.count(QLatin1Char(',')) + 1).arg(passText.section(QStringLiteral("串"), 0, 0));
}

TBetLogRow MakeBetLogRow(const TPlanRecord& rec, TRecordLot lot, bool dg, int saleStop)
{
    TBetLogRow row;
    row.rec = rec;
    row.lot = lot;
    row.dg = dg;
    const bool jc = lot == TRecordLot::Jc;
    const bool comb = lot == TRecordLot::R9 && JsonRead::IsJsonArrayText(rec.cm);
    // Read from fkt alone, while row.kind below can come from mkt; the actions go by this one.
    const TFilterKind jcFilter = JcFilterKindOf(rec.fkt);

    row.passText = rec.cm;
    if (jc && rec.cat == 5) {
        const QString g = PlanRecordText::GgtPassText(rec.ggt);
        if (!g.isEmpty())
            row.passText = g;
    }
    if (comb)
        row.passText = QStringLiteral("---");

    switch (lot) {
    case TRecordLot::DcSpf:
    case TRecordLot::DcSf:
        row.kind = rec.dctype == 3 ? TFilterKind::Score : TFilterKind::Plain;
        row.kindText = row.kind == TFilterKind::Score ? QStringLiteral("比分") : QStringLiteral("胜平负");
        break;
    case TRecordLot::Jc:
        row.kindText = dg ? rec.mkt : (rec.fkt.isEmpty() ? rec.mkt : rec.fkt);
        row.kind = JcFilterKindOf(row.kindText);
        break;
    case TRecordLot::R9:
        row.kind = comb ? TFilterKind::Combination : TFilterKind::Plain;
        row.kindText = comb ? QStringLiteral("组合参数") : rec.mkt;
        break;
    }

    const bool unknown = rec.p == 1;
    const bool dc = lot == TRecordLot::DcSpf || lot == TRecordLot::DcSf;
    // A p of 1 hides the prize on every list, a p of 3 only on the two DC lists; prize then stays
    // 0. Otherwise multiple 3 with ra 50 gives 150, unless a positive proxy-bet tb replaces it.
    if (unknown || (dc && rec.p == 3)) {
        row.prizeText = QStringLiteral("---");
    } else {
        row.prize = dg && rec.tb > 0 ? rec.tb : double(rec.tm) * rec.ra;
        row.prizeText = FormatMoneyText(row.prize);
    }

    switch (rec.ps) {
    case 1: row.action = TRowAction::Live; break;
    case 3:
        row.action = rec.dctype == 3 || (jc && jcFilter == TFilterKind::Mixed) ? TRowAction::None
                                                                                : TRowAction::ModifyMatches;
        break;
    case 4: row.action = saleStop == 1 ? TRowAction::Details : TRowAction::BuyPlan; break;
    case 5: row.action = TRowAction::Details; break;
    default:
        row.action = jc && rec.ts == 1 && jcFilter == TFilterKind::Mixed ? TRowAction::None : TRowAction::Guog;
    }
    switch (row.action) {
    case TRowAction::None: row.actionText = QStringLiteral("---"); break;
    case TRowAction::Live: row.actionText = QStringLiteral("正在直播"); break;
    case TRowAction::ModifyMatches: row.actionText = QStringLiteral("修改对阵"); break;
    case TRowAction::BuyPlan: row.actionText = QStringLiteral("购买方案"); break;
    case TRowAction::Details: row.actionText = QStringLiteral("方案详情"); break;
    case TRowAction::Guog: row.actionText = QStringLiteral("即时过关"); break;
    }
    return row;
}
