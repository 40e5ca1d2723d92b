#pragma once
// api/Plans: the plan exchanges with the service, the only place they are built and their
// answers read.
//
//   request "4" (long key)   a plan of a play page: smart filter, test, save, purchases.
//                            Request id = the plan's Type (TProjType) unless the caller names
//                            another; answers TPlanResult.
//   "3005" (short key)       the filtering tips of a lottery ({"name": [...]}); answers TTipsResult.
//   "1007" (short key)       one page of the user's stored filter settings of a lottery and
//                            kind; answers TFilterSetList.
//   "1008" (short key)       stores a filter setting under a name ("del" false) or deletes one
//                            by id ("del" true); answers TFilterSetStatus. A name the user has
//                            already stored is refused with the error code 1105.
//
// Request "4" has one builder, Send: the caller lists the parameters in the order the service
// reads them (TPlanParams keeps the order and the JSON types as put). The pages' forms on top
// of it:
//   JcRequest   jingcai smart filter, test and save (Types 0 to 2) and the system
//               recommendation's Type 0 (no codes: TJcPlanForm::codes unset, jcfiltmodel set).
//   DcRequest   single-match smart filter, test and save (Types 0 to 2).
//   R9Request   choose-9 smart filter, test and save (Types 0 to 2).
//   SaveSyndicatePlan  the save (Type 2) of the codes a syndicate window has just placed on the
//               partner site, for kinds 1, 10 and 20 (TSyndicateSaveForm); it sends no "cover".
//   SaveEntrustedPlan  the entrusted plan (Type 6) of a syndicate placed without codes, for kinds
//               1 and 10: the service makes its codes later from the smart-filter plan it names
//               (TEntrustedSaveForm).
// A purchase (jingcai Types 3, 4, 7 and 5, the single-match and choose-9 plans) adds a form of
// its own that fills a TPlanParams in its order and calls Send with its request id; the reply
// is the same TPlanResult.
//
// Main thread. Each call makes a request job (base/net/uReq) and returns it NOT started: connect
// to it if needed, then Run() it (or RunRequestAndWait). Its end event hands the typed result
// to done on the main thread; when owner is given, done is bound to it and skipped once owner
// has been destroyed. Members are read through base/wire/JsonRead.

#include "api/ApiEvent.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// What a plan request answered.
struct TPlanResult : TApiStatus {
    int type = 0;              // the request id the request was sent with (its Type)
    bool repeat = false;       // refused as the same plan asked for again without "cover"
                               // (the repeat text of its Type): the page may ask and re-send
    QString info;              // "Info": a message for the user; for a test, the remark prompt
    QString hash;              // "hash": the code file's name (CodeDownUrl + hash)
    bool hasCode = false;      // "code" was in the reply
    QString code;              // "code" decoded (DecodeCodeText): "code:multiple" lines; empty
                               // when missing or when it does not decode
    QString bo;                // "bo" as sent: the prizes, one per code, comma-separated
    std::vector<double> prizes;   // "bo" read: an entry that is no number counts 0
    int64_t id = 0;            // "id": the plan number (0 when missing)
    double fl = 0;             // "fl": the coins the request charged (0 when missing)
    double rmb = 0;            // "rmb": the cash a purchase took (0 when missing)
    double cj = 0;             // "cj": the prize vouchers a purchase took (0 when missing)
    QString ainfo1, ainfo2;    // "ainfo" "s1" and "s2" (choose 9): texts about the codes
};

// The ordered parameters of one request "4".
class TPlanParams {
public:
    TPlanParams& add(const char* key, const QString& value);
    TPlanParams& add(const char* key, const char* value) { return add(key, QString::fromUtf8(value)); }
    TPlanParams& add(const char* key, int64_t value);
    TPlanParams& add(const char* key, int value) { return add(key, int64_t(value)); }
    TPlanParams& add(const char* key, bool value);
    TPlanParams& add(const char* key, const Json& value);
    // A code text sent packed (EncodeCodeText), as "code" and "bcode" are.
    TPlanParams& addCodeText(const char* key, const QString& text);
    const Json& json() const { return m_params; }

private:
    Json m_params = Json::object();
};

// The jingcai form of request "4" (Types 0 to 2; the system recommendation's Type 0).
struct TJcPlanForm {
    bool fs = true;               // "fs": a selection exists
    QString mid;                  // "mid": the service ids of the selected matches, comma-separated
    int64_t number = 300;         // "number": the wanted number of codes
    int type = ptNode;            // "Type": ptNode, ptTest or PtBuy
    int ltid = LotKind::Jc;       // "ltid"
    int lten = 0;                 // "lten": N of the chosen N串1 (0 when none)
    QString selection;            // "code": the selection's request form ("1=7$0=3/1"), sent packed
    std::optional<QString> codes; // "bcode" (sent packed) and "bcount": the code list's text,
                                  // one "code:multiple" line a code; unset: neither is sent
    int64_t codeCount = 0;        // "bcount"
    QString issue;                // "issue"
    int ct = 0;                   // "ct": 0 likeliest codes first ("中奖优先"), 1 highest prize
    std::array<int, 2> multipleOption{0, 1};   // "multiple_option"
    bool replay = false;          // "repl"
    bool cover = false;           // "cover" (always true for a save)
    std::optional<int> filtModel; // "jcfiltmodel": 2 in mixed play; unset: not sent
    bool pickLinked = false;      // "jcftsyscustom" 0 or 1
};

// The single-match form of request "4" (Types 0 to 2).
struct TDcPlanForm {
    bool fs = true;               // "fs": a selection exists
    QString mid;                  // "mid": the numbers of the selected matches, comma-separated
    int64_t number = 300;         // "number": the wanted number of codes
    int type = ptNode;            // "Type": ptNode, ptTest or PtBuy
    int ltid = 0;                 // "ltid" right after "Type"; 0: not sent (win/draw/lose)
    QString issue;                // "issue"
    QString expression;           // "code": the bet expression ("SPF|0=3$1=3/1|4*1"), sent packed
    std::optional<QString> codes; // "bcode" (sent packed): the code list's text, one code a line;
                                  // unset: not sent
    int64_t codeCount = 0;        // "bcount": the number of codes in the list
    int ct = 0;                   // "ct": 0 likeliest codes first ("中奖优先"), 1 highest prize
    bool replay = false;          // "repl"
    int lten = 0;                 // "lten": N of the pass type
    bool cover = false;           // "cover" (always true for a save)
};

// The choose-9 form of request "4" (Types 0 to 2).
struct TR9PlanForm {
    bool fs = true;               // "fs": false when "code" is an imported code list
    QString mid;                  // "mid": the numbers of the selected matches, comma-separated
    int64_t number = 300;         // "number": the wanted number of codes
    std::optional<Json> groups;   // "multipar": the parameter groups ({"bo", "ct", "nu", "mu"}
                                  // each); unset: not sent
    int type = ptNode;            // "Type": ptNode, ptTest or PtBuy
    QString code;                 // "code": the choose-9 expression ("3,31,#,...|0") or the
                                  // imported code list, sent packed
    QString prizeRange;           // "bo": "min-max" as the frame's edits show them
    std::optional<QString> codes; // "bcode" (sent packed): the code list's text, one code a line;
                                  // unset: neither it nor "bcount" is sent
    int64_t codeCount = 0;        // "bcount"
    QString issue;                // "issue"
    int ct = 0;                   // "ct": 0 likeliest codes first ("中奖优先"), 1 highest prize
    bool replay = false;          // "repl"
    bool cover = false;           // "cover" (always true for a save)
};

// The save (Type 2) a syndicate window sends once the partner accepted its purchase. Its
// parameters by kind: jingcai "mid", "ltid" 10, "bcode", "bcount"; choose 9 "mid", "code",
// "ltid" 20, "bcode", "bcount", "repl", "bo"; single match "mid", "code", "bcode" only when the
// codes changed after the smart filter (else the service makes them again), "bcount".
struct TSyndicateSaveForm {
    int kind = LotKind::DcSpf;    // LotKind::DcSpf, Jc or R9
    QString issue;                // "issue"
    QString mid;                  // "mid": the keys of the selected matches (ids or numbers)
    QString selection;            // "code" (single match, choose 9): the page's selection text, packed
    std::optional<QString> codes; // "bcode" (packed): the code list's text; always set for
                                  // jingcai and choose 9
    int64_t codeCount = 0;        // "bcount"
    QString prizeRange;           // "bo" (choose 9)
    int ct = 0;                   // "ct"
    int lten = 0;                 // "lten": N of N串1
    int64_t number = 0;           // "number": the wanted number of codes
};

// The entrusted plan (Type 6) a codes-later syndicate window saves once the partner accepted its
// project: the parameters of the save above (kind DcSpf or Jc; codeCount the expected bets),
// then "EntrustCalc" true, "EntrustId" the smart-filter plan, "FirstCalc" true.
struct TEntrustedSaveForm {
    TSyndicateSaveForm save;
    int64_t entrustId = 0;        // "EntrustId"
};

namespace Plans {
using TDone = std::function<void(const TPlanResult&)>;

// The request "4" job: params in their order, request id requestId.
[[nodiscard]] TKxReqJob* Send(QObject* owner, int requestId, const TPlanParams& params, TDone done);

// The parameters of a jingcai form, in the service's order (what JcRequest sends).
TPlanParams JcParams(const TJcPlanForm& form);
// The jingcai plan request; request id = form.type.
[[nodiscard]] TKxReqJob* JcRequest(QObject* owner, const TJcPlanForm& form, TDone done);

// The parameters of a single-match form, in the service's order (what DcRequest sends).
TPlanParams DcParams(const TDcPlanForm& form);
// The single-match plan request; request id = form.type.
[[nodiscard]] TKxReqJob* DcRequest(QObject* owner, const TDcPlanForm& form, TDone done);

// The parameters of a choose-9 form, in the service's order (what R9Request sends).
TPlanParams R9Params(const TR9PlanForm& form);
// The choose-9 plan request; request id = form.type.
[[nodiscard]] TKxReqJob* R9Request(QObject* owner, const TR9PlanForm& form, TDone done);

// The parameters of a syndicate window's save, in the service's order.
TPlanParams SyndicateSaveParams(const TSyndicateSaveForm& form);
// That save; request id 2.
[[nodiscard]] TKxReqJob* SaveSyndicatePlan(QObject* owner, const TSyndicateSaveForm& form, TDone done);

// The parameters of an entrusted plan, in the service's order.
TPlanParams EntrustedSaveParams(const TEntrustedSaveForm& form);
// That save; request id 6.
[[nodiscard]] TKxReqJob* SaveEntrustedPlan(QObject* owner, const TEntrustedSaveForm& form, TDone done);

// ---- "3005": tips --------------------------------------------------------------------------
struct TTipsResult : TApiStatus {
    QStringList tips;   // the reply's entries (texts; an object gives its "t")
};
using TTipsDone = std::function<void(const TTipsResult&)>;
// The jingcai filtering tips: {"name": ["jcbittips"]}.
[[nodiscard]] TJsonReqJob* Tips(QObject* owner, TTipsDone done, const QStringList& names = {QStringLiteral("jcbittips")});

// ---- "1007", "1008": stored filter settings --------------------------------------------------
// Settings are kept per user, lottery ("lt") and kind ("type").
constexpr int FilterSetPageSize = 20;          // "pc" of a list request
constexpr int64_t FilterSetNameTaken = 1105;   // errorCode of a store whose name is taken

struct TFilterSet {
    int64_t id = 0;   // "id"
    QString name;     // "name"
    QString remark;   // "remark"
    QString dt;       // "dt": the time of the last change, as the service writes it
    QString value;    // "value": the setting as the page wrote it
};
struct TFilterSetList : TApiStatus {
    int64_t count = 0;   // "c": settings in all
    int64_t pages = 0;   // "p": pages of FilterSetPageSize
    std::vector<TFilterSet> sets;   // "l": this page's settings, newest first
};
struct TFilterSetStatus : TApiStatus {};
using TFilterSetListDone = std::function<void(const TFilterSetList&)>;
using TFilterSetDone = std::function<void(const TFilterSetStatus&)>;

// Page page (from 1) of the settings whose names hold query (empty: all).
[[nodiscard]] TJsonReqJob* ListFilterSets(QObject* owner, int lt, int type, int page, TFilterSetListDone done,
                                          const QString& query = QString());
// Stores value under name.
[[nodiscard]] TJsonReqJob* StoreFilterSet(QObject* owner, int lt, int type, const QString& name,
                                          const QString& remark, const QString& value, TFilterSetDone done);
// Deletes the user's setting id.
[[nodiscard]] TJsonReqJob* DeleteFilterSet(QObject* owner, int lt, int type, int64_t id, TFilterSetDone done);
}
