/*
 * Holds the refusal texts, status names, save prices and match-list reading that both ends of the
 * plan exchange rely on. RepeatText supplies a refusal and IsRepeatError recognises it by exact
 * comparison with the same table, so a changed wording must reach both ends together. The cost
 * functions only calculate and charge nothing. Match data is read by first locating the list
 * inside the result and then copying its numbers out.
 */
#include "lottery/uPlanProtocol.h"

#include "base/state/uEndSellVar.h"
#include <algorithm>
#include <iterator>

#include "base/state/uAppVar.h"
#include "lottery/uJcCode.h"

namespace PlanProtocol {
namespace {
struct TRepeat {
    int type;
    const char* text;
};
// A type without a row has no repeat text, so its errors are never taken for repeats.
constexpr TRepeat kRepeats[] = {
    {ptNode, "该单子已保存，无需再做单"},
    {ptTest, "该方案已经保存！"},
    {PtBuy, "该方案已经购买，请到投注记录保存！"},
    {ptPurchase, "该方案已经购买，请到投注记录保存！"},
    {ptEntrust, "该方案已经购买，请到投注记录保存！"},
    {ptContBuy, "该方案已经购买，请到投注记录保存！"},
    {ptDuplexPurchase, "方案异常!重复代购!"},
};
}

QString PlanStatusText(int64_t status)
{
    // The status code is the index, so the order is fixed and a new text belongs at the end.
    static const char* const texts[] = {"非代购", "等待做单", "待出票", "做单失败", "送票失败", "出票中",
                                        "出票失败", "出票成功", "已撤单", "待派送", "已结算"};
    return status >= 0 && status < int64_t(std::size(texts)) ? QString::fromUtf8(texts[status]) : QString();
}

QString RepeatText(int type)
{
    for (const TRepeat& r : kRepeats)
        if (r.type == type)
            return QString::fromUtf8(r.text);
    return QString();
}

bool IsRepeatError(int type, const QString& error)
{
    const QString text = RepeatText(type);
    // The empty check matters for types without a row: their text is empty and would otherwise
    // equal an empty error.
    return !text.isEmpty() && error == text;
}

QString NoTicketsText()
{
    return QStringLiteral("没有符合要求的注数，请选择优先值更高的场次！");
}

int64_t JcSaveCost(int64_t codes, int64_t multiples)
{
    // Two codes with multiples 1 and 3 cost 4 + 9 * 2 = 22, that is 10 for the first and 12 for
    // the second.
    return multiples + 9 * codes;
}

int64_t JcSaveCost(const TJcCode& codes)
{
    int64_t multiples = 0;
    for (int32_t i = 0; i < codes.Count(); ++i)
        multiples += codes.MultipleAt(i);
    return JcSaveCost(codes.Count(), multiples);
}

int64_t DcSaveCost(int64_t codes, bool free)
{
    return free ? 0 : 10 * codes;
}

bool WelfareFree(const REndSellTimes& times, const TDateTime& userDate, const TDateTime& registered,
                 const TDateTime& now)
{
    // Registration at exactly the welfare user date still qualifies; only a later one is refused.
    if (times.empty() || !userDate.isValid() || !registered.isValid() || registered > userDate)
        return false;
    return std::any_of(times.begin(), times.end(), [&now](const REndSellTime& t) { return InEndSellTime(t, now); });
}

const Json* JcMatchList(const Json& result)
{
    // The result is a pointer into the document, not a copy, so the document must outlive its use.
    return JsonRead::Array(JsonRead::At(JsonRead::At(result, "matchs"), "C"), "list");
}

std::vector<TJcMatchData> ReadJcMatchData(const Json& result)
{
    std::vector<TJcMatchData> out;
    const Json* list = JcMatchList(result);
    if (!list)
        return out;
    for (const Json& m : *list) {
        TJcMatchData d;
        d.id = JsonRead::Whole(m, "i");
        d.sp3 = JsonRead::Number(m, "spf_sp3");
        d.sp1 = JsonRead::Number(m, "spf_sp1");
        d.sp0 = JsonRead::Number(m, "spf_sp0");
        d.rq3 = JsonRead::Number(m, "spf_rqsp3");
        d.rq1 = JsonRead::Number(m, "spf_rqsp1");
        d.rq0 = JsonRead::Number(m, "spf_rqsp0");
        d.oh = JsonRead::Number(m, "oh");
        d.od = JsonRead::Number(m, "od");
        d.oa = JsonRead::Number(m, "oa");
        d.letball = int(JsonRead::Whole(m, "letball"));
        out.push_back(d);
    }
    return out;
}
}
