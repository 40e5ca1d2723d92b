// The system recommendation of jingcai two-match tickets ("JcRateSetMulti", short key): the
// client's own core (lottery/uJcSysCalc) over the service's match data, with the thresholds of
// the configuration entry "jc_calcparams".

#include "ConfigDocs.h"
#include "MatchDocs.h"
#include "ServiceDb.h"
#include "ServiceRoutes.h"

#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "lottery/uJcSysCalc.h"
#include "lottery/uPlanProtocol.h"

#include <QRegularExpression>

namespace vsvc {
namespace {

// Without a configuration row, or when its text does not parse, the defaults of TJcSysCalcParams
// stand. Once it parses, all three fields are overwritten, with 0 handed over as the fallback for
// each.
TJcSysCalcParams CalcParams(ServiceDb& db)
{
    TJcSysCalcParams params;
    const Json row = db.queryOne("SELECT value FROM service_cfg WHERE name = 'jc_calcparams'");
    if (row.is_null())
        return params;
    Json cfg;
    if (!ParseJsonObject(row["value"].get<std::string>(), cfg))
        return params;
    params.mzlr = JsonRead::Number(cfg, "mzlr", 0);
    params.smzlr = JsonRead::Number(cfg, "smzlr", 0);
    params.smzlr2 = JsonRead::Number(cfg, "smzlr2", 0);
    return params;
}

MethodResult rateSetMulti(MethodCall& call)
{
    // One id plus 1 to 11 more, so 2 to 12 ids: "12,7" passes, while "12" and "12," fail. \A and
    // \z tie the pattern to the whole text.
    static const QRegularExpression ids(QStringLiteral("\\A\\d+(,\\d+){1,11}\\z"));
    const QString mid = JsonRead::Text(call.params, "mid");
    const int64_t units = JsonRead::Whole(call.params, "jtcount");
    if (!ids.match(mid).hasMatch() || units < 1 || units > 1000000)
        return MethodResult::failureCode(1104);
    // Only 2 selects Mixed; every other value counts as Spf.
    const auto variant = JsonRead::Whole(call.params, "jtlot") == 2 ? TJcSysCalcCount::Variant::Mixed
                                                                     : TJcSysCalcCount::Variant::Spf;
    const Json data = MatchDocs::JcMatchData(mid, call.now.date());
    std::vector<TJcMatchData> chosen;
    TJcSysCalcCount::MatchesFor(mid, PlanProtocol::ReadJcMatchData(data), chosen);
    const QStringList lines = TJcSysCalcCount::Lines(variant, chosen, units, CalcParams(call.db));
    // The input was well formed here, so the user gets a message text rather than code 1104.
    if (lines.isEmpty())
        return MethodResult::failure(PlanProtocol::NoTicketsText());
    return MethodResult::success(Json{{"codes", lines.join(QStringLiteral("\r\n")).toStdString()}});
}
}

VORNEX_SERVICE_MODULE(registerRecommend)
{
    // The default access is SignedIn, so rateSetMulti is not reached without a known session.
    registerShortKeyMethod(QStringLiteral("JcRateSetMulti"), rateSetMulti);
}
}
