// The jingcai purchase bought at once (request "4", "ltid" LotKind::Jc, Type 5 ptDuplexPurchase)
// on the plan store: the bet expression "code" ("SPF|selection|N*1[|...]") is counted again and
// must give "number"; with "bcode" (tickets "code:multiple", one a line; with "fs" false the
// tickets the web follow-up filter kept, as a comma list, at most the expression's bets) and
// "bcount" the bets are the tickets' multiples and the plan keeps the tickets, else the bets are
// the expression's and the plan keeps its ticket lines; either way times "multiple". The price
// goes through the one charge routine (service/PlanCharge.h) with no coin fee, and the plan is
// stored as bought. Without "cover" true the same plan again is refused with "方案异常!重复代购!"
// (PlanProtocol::RepeatText of Type 5); the check, the charge and the plan are one transaction
// (buyPlan). The reply carries "id", "hash", "Info" and what was taken: "fl", "rmb", "cj".
#include "JcPlans.h"
#include "PlanCharge.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"

namespace vsvc {
namespace {

// The most a code row and the betting panel accept.
constexpr int64_t kMaxJcMultiple = 999999;

MethodResult jcBuyNow(MethodCall& call, int ltid, int type)
{
    const Json& p = call.params;
    const QString mid = JsonRead::Text(p, "mid");
    const QString issue = JsonRead::Text(p, "issue");
    const QString expression = DecodeCodeText(JsonRead::Text(p, "code")).trimmed();
    const int64_t number = JsonRead::Whole(p, "number", -1);
    const int64_t multiple = JsonRead::Whole(p, "multiple", 1);
    const int positions = int(mid.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    if (positions < 1)
        return MethodResult::failure(QStringLiteral("场次信息有误！"));
    if (multiple < 1 || multiple > kMaxJcMultiple)
        return MethodResult::failure(QStringLiteral("投注倍数有误！"));
    const int64_t bets = expression.startsWith(QStringLiteral("SPF|")) ? GetCodeBetCount(expression) : 0;
    if (bets < 1 || bets != number)
        return MethodResult::failure(QStringLiteral("投注注数与号码不符！"));

    // The codes kept with the plan: the tickets, or the expression's own lines once each.
    CodeList codes;
    int64_t units = bets;
    if (const Json* bcode = JsonRead::Member(p, "bcode")) {
        // "fs" false: the tickets the web follow-up filter kept of the expression's, sent as a
        // comma list; they may be fewer than its bets. Otherwise every bet has its ticket.
        const bool filtered = !JsonRead::Boolean(p, "fs", true);
        QString text = DecodeCodeText(JsonRead::AsText(*bcode));
        if (filtered)
            text.replace(QLatin1Char(','), QLatin1Char('\n'));
        if (!normaliseJcCodes(text, positions, codes) || codes.count < 1
            || (filtered ? codes.count > bets : codes.count != bets)
            || codes.count != JsonRead::Whole(p, "bcount", -1))
            return MethodResult::failure(QStringLiteral("投注号码有误！"));
        units = codes.multiples;
    } else {
        // Without tickets the plan keeps the expression's ticket lines, one a line.
        QStringList lines;
        ExpandStoredCode(expression, lines);
        if (lines.isEmpty())
            return MethodResult::failure(QStringLiteral("投注号码有误！"));
        for (const QString& line : lines)
            codes.text += line + QStringLiteral("\r\n");
        codes.count = bets;
    }
    const QString key = Utf8Md5Hex(QStringList{issue, mid, expression, codeTextHash(codes.text),
                                               QString::number(multiple)}
                                       .join(QLatin1Char('|')));
    PlanPurchase purchase;
    purchase.plan = {call.user.id, ltid, type, issue, mid, expression, codes.text, key, codes.count, 0, {}};
    // The bet log lists it among the plans bought at once, its pass types in "ggt".
    PlanFacts facts;
    facts.pass = expression.section(QLatin1Char('|'), 2, 2);
    facts.selectionBets = bets;
    facts.units = units;
    facts.multiple = multiple;
    facts.sp = jcSpList(mid, call.now.date());
    facts.mkt = QStringLiteral("竞彩投注");
    purchase.plan.record = planRecordOf(purchase.plan, facts, call.now.date());
    purchase.cover = JsonRead::Boolean(p, "cover");
    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = units;
    purchase.charge.multiple = multiple;
    purchase.charge.lottery = ltid;
    purchase.charge.note = purchaseNote(ltid, QStringLiteral("代购"));
    purchase.charge.fee = 0;
    return buyPlan(call.db, purchase, call.now);
}
}
}

VORNEX_SERVICE_MODULE(registerJcPurchase)
{
    vsvc::registerPlanHandler(LotKind::Jc, ptDuplexPurchase, vsvc::jcBuyNow);
}
