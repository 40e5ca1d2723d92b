// The batch task of the single-match pages ("batchfilter.dcspf", short key, signed in): every
// group of the batch ("mid" the match numbers of the issue, "code" the group's bet expression
// over them, "count" the codes to keep, 1 to the expression's bets) is thinned by the
// single-match rule (the issue's SPs, "make_type" 0 likeliest codes first, 1 highest prize
// first) and becomes one proxy-bought plan (Type 3, or 4 for "upload_mode" 1) at
// "make_multiple". "ltid" 1 is the win/draw/lose play (groups "SPF|form|N*1" over "/dz/spf"),
// 2 the win/lose play (groups "SF|form|N*1", picks "3" and "0" over "/dz/dcsf"; its plans keep
// the "SPF|" form its page's own plans have). The task is charged as one purchase (buyPlans,
// service/PlanCharge.h): the total of the counts x 2 x multiple yuan, and a coin fee of the
// counts of the groups the filtering reduces (ProxyCoinFee at the proxy rate; none for
// "make_charge" 1, the profit share, or when no group is reduced). The task row and its plans
// (service/BatchTasks.h), the plans' "proxy_buys" rows and the charge are kept in one
// transaction. Answers {"fl", "rmb", "cj"}: what was taken.
#include "BatchTasks.h"
#include "DcPlans.h"
#include "PlanCharge.h"
#include "PlanStore.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uDcList.h"
#include "lottery/uLotVocab.h"

namespace vsvc {
namespace {

constexpr int64_t kMaxBatchMultiple = 9999;
constexpr size_t kMaxGroups = 1000;
const QString kBadBatch = QStringLiteral("批量过滤参数有误！");

// The number of match items of an expression's form ("0=3/1$1=3,2=0": 3).
int formItems(const QString& form)
{
    int n = 0;
    for (const QString& part : form.split(QLatin1Char('$')))
        n += int(part.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
    return n;
}

MethodResult batchFilter(MethodCall& call)
{
    const Json& p = call.params;
    const int ltid = int(JsonRead::Whole(p, "ltid"));
    if (ltid != LotKind::DcSpf && ltid != LotKind::DcSf)
        return MethodResult::failure(QStringLiteral("暂不支持该彩种的批量过滤！"));
    const QString groupTag = ltid == LotKind::DcSf ? QStringLiteral("SF|") : QStringLiteral("SPF|");
    const QString issue = JsonRead::Text(p, "issue");
    const int64_t multiple = JsonRead::Whole(p, "make_multiple");
    const int64_t mode = JsonRead::Whole(p, "make_mode");
    const int64_t makeType = JsonRead::Whole(p, "make_type");
    const int64_t makeCharge = JsonRead::Whole(p, "make_charge");
    const int64_t upload = JsonRead::Whole(p, "upload_mode");
    const Json* batch = JsonRead::Array(p, "batch");
    if (multiple < 1 || multiple > kMaxBatchMultiple)
        return MethodResult::failure(QStringLiteral("倍数设置有误！"));
    if (!batch || batch->empty() || batch->size() > kMaxGroups || mode < 4 || mode > 12 || makeType < 0
        || makeType > 1 || makeCharge < 0 || makeCharge > 1 || upload < 0 || upload > 1)
        return MethodResult::failure(kBadBatch);

    const int ct = makeType == 0 ? ThinOrder::Likeliest : ThinOrder::HighestPrize;
    const int type = upload == 1 ? ptEntrust : ptPurchase;
    const QString passText = QStringLiteral("%1串1").arg(mode);
    PlansPurchase purchase;
    int64_t total = 0;
    int64_t charged = 0;
    for (const Json& group : *batch) {
        const QString mid = JsonRead::Text(group, "mid");
        const QString groupCode = JsonRead::Text(group, "code");
        const int64_t count = JsonRead::Whole(group, "count");
        if (!groupCode.startsWith(groupTag))
            return MethodResult::failure(kBadBatch);
        const QString code = QStringLiteral("SPF|") + groupCode.mid(groupTag.size());
        QString form;
        int lten = 0;
        std::vector<JcMatchSp> sps;
        if (!splitDcExpression(code, form, lten, ltid) || lten != mode
            || formItems(form) != mid.split(QLatin1Char(',')).size())
            return MethodResult::failure(kBadBatch);
        if (!dcMatchSps(mid, issue, call.now.date(), sps, ltid))
            return MethodResult::failure(QStringLiteral("场次信息有误！"));
        const int64_t bets = GetCodeBetCount(code);
        if (count < 1 || count > bets)
            return MethodResult::failure(kBadBatch);
        const ThinResult thin = thinJcCodes(form, lten, sps, count, ct, dcThinRule(ltid));
        if (!thin.ok)
            return MethodResult::failure(thin.error);
        if (thin.kept != count)
            return MethodResult::failure(kBadBatch);
        total += count;
        if (count < bets)
            charged += count;

        const QString key = Utf8Md5Hex(QStringList{QStringLiteral("batch"), issue, mid, code, QString::number(count),
                                                   QString::number(call.now.toMSecsSinceEpoch()),
                                                   QString::number(purchase.plans.size())}
                                           .join(QLatin1Char('|')));
        StoredPlan plan{call.user.id, ltid, type, issue, mid, code, thin.codes, key, count, 0, {}};
        PlanFacts facts;
        facts.pass = QStringLiteral("%1*1").arg(mode);
        facts.selectionBets = bets;
        facts.multiple = multiple;
        facts.fkt = QStringLiteral("批量过滤");
        facts.filterChoice = 2;
        facts.mkt = makeType == 0 ? QStringLiteral("中奖优先") : QStringLiteral("奖金优先");
        plan.record = planRecordOf(plan, facts, call.now.date());
        purchase.plans.push_back(std::move(plan));
    }

    purchase.charge.accountId = call.user.id;
    purchase.charge.bets = total;
    purchase.charge.multiple = multiple;
    purchase.charge.lottery = ltid;
    purchase.charge.note = purchaseNote(ltid, QStringLiteral("批量代购"));
    purchase.charge.fee = makeCharge == 1 || charged == 0 ? 0 : ProxyCoinFee(charged, proxyFeeRate(call.db));

    BatchTask task;
    task.accountId = call.user.id;
    task.ltid = ltid;
    task.issue = issue;
    task.cm = passText;
    task.mkt = int(makeType) + 1;
    task.mm = multiple;
    task.ca = total * 2 * multiple;
    task.gc = int64_t(purchase.plans.size());
    task.gil = JsonRead::Text(p, "group_intleap");
    task.gl = JsonRead::Whole(p, "group_leap");
    task.mi = JsonRead::Whole(p, "match_interval");
    task.um = int(upload);
    task.mc = int(makeCharge);
    purchase.extra = [&](const std::vector<int64_t>& ids) {
        for (size_t k = 0; k < ids.size(); ++k) {
            const int64_t amount = purchase.plans[k].count * 2 * multiple;
            storeProxyBuy(call.db, ids[k], ltid, ProxyBuy{amount, 0, multiple, 0, 0});
        }
        storeBatchTask(call.db, task, ids, call.now);
    };
    return buyPlans(call.db, purchase, call.now);
}
}
}

VORNEX_SERVICE_MODULE(registerDcBatch)
{
    vsvc::registerShortKeyMethod(QStringLiteral("batchfilter.dcspf"), vsvc::batchFilter);
}
