/*
 * Turns queries and forms about stored plans into request parameters or addresses, and the replies
 * into typed results. Each request function makes a job, gives it a reader and the caller's
 * callback, and returns it for the caller to start. The bet log and the batch tab share the list
 * and summary readers, and the plans of a task go through the same record reader as the bet log.
 * The tab, task or kind asked for is captured when the request is made and written into the
 * result. The address builders answer unfit parts with an empty string, which the GET functions
 * pass on as it is.
 */
#include "api/Records.h"

#include "base/state/Money.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/DcFun.h"
#include "base/wire/JsonRead.h"
#include "lottery/uPlanProtocol.h"

#include <QRegularExpression>
#include <algorithm>

namespace Records {

const QString CodeFileFailedText = QStringLiteral("计算号码获取失败！");
const QString PlanInfoFailedText = QStringLiteral("方案信息加载失败!");

Json BetLogParams(const TBetLogQuery& q)
{
    Json p = Json::object();
    p["p"] = q.noPage ? 1 : std::max(1, q.page);
    // Any tab but 1 counts as the real one, the same rule BetLog applies to the request id.
    p["Type"] = q.tab == 1 ? 1 : 2;
    p["Dt"] = 5;
    p["startdate"] = DateToText(q.start).toStdString();
    p["enddate"] = DateToText(q.end).toStdString();
    p[q.jcFilterList ? "fkt" : "mkt"] = q.filter;
    p["dg"] = q.dg;
    p["ltid"] = q.ltid;
    if (q.noPage)
        p["NoPage"] = true;
    p["ts"] = q.tab == 1 ? 0 : q.status;
    return p;
}

namespace {
// Serves both the bet log and the plans of a batch task, so a change to a member here shows in
// both.
TPlanRecord ReadRecord(const Json& o)
{
    using namespace JsonRead;
    TPlanRecord r;
    r.id = Whole(o, "id");
    r.i = Text(o, "i");
    r.cm = Text(o, "cm");
    r.ggt = Text(o, "ggt");
    r.dctype = Whole(o, "dctype");
    r.mkt = Text(o, "mkt");
    r.fkt = Text(o, "fkt");
    r.sctd = Text(o, "sctd");
    r.co = Whole(o, "co");
    r.pr = Text(o, "pr");
    r.ca = Number(o, "ca");
    r.cb = Number(o, "cb");
    r.hc = Whole(o, "hc");
    r.ha = Whole(o, "ha");
    r.tm = Whole(o, "tm");
    r.ra = Number(o, "ra");
    r.tb = Number(o, "tb");
    r.pbs = Number(o, "pbs");
    r.p = Whole(o, "p");
    r.td = Text(o, "td");
    r.ts = Whole(o, "ts");
    r.ps = Whole(o, "ps");
    r.d = Text(o, "d");
    r.h = Text(o, "h");
    r.m = Text(o, "m");
    r.sp = Text(o, "sp");
    r.dl = Boolean(o, "dl");
    r.cd = Boolean(o, "cd");
    r.cat = Whole(o, "cat");
    r.tmo = Whole(o, "tmo");
    r.tmv = Whole(o, "tmv");
    r.remark = Text(o, "remark");
    return r;
}

// A count of the summary: a fractional value rounded, halves to even; one beyond 64 bits reads 0,
// as a whole number that does not fit does.
int64_t SummaryCount(const Json& s, const char* key)
{
    // The rounded double is wrapped in Json again so that AsWhole can do the range check: 2.5
    // gives 2, 3.5 gives 4, and 1e30 has no whole value and gives 0.
    return JsonRead::AsWhole(Json(RoundMoneyEven(JsonRead::Number(s, key), 0))).value_or(0);
}

// The objects of the array "l" read one by one; false when there is no such array.
template <typename T, typename Read>
bool ReadList(const Json& v, std::vector<T>& out, Read read)
{
    // Cleared before the array is looked for, so a reply without one leaves an empty list and not
    // the entries of an earlier read.
    out.clear();
    const Json* list = JsonRead::Member(v, "l");
    if (!list || !list->is_array())
        return false;
    for (const Json& o : *list)
        if (o.is_object())
            out.push_back(read(o));
    // True for an empty array too, and for one whose entries were all skipped; ReadBatchTaskPlans
    // needs this to tell a task without plans from a reply without a list.
    return true;
}

// The summary "s" when present.
bool ReadSummary(const Json& v, TBetLogSummary& sum)
{
    const Json* s = JsonRead::Object(v, "s");
    // sum keeps its former values here, so the figures mean something only when the caller's
    // hasSummary is true.
    if (!s || !s->is_object())
        return false;
    sum.s1 = SummaryCount(*s, "s1");
    sum.s2 = SummaryCount(*s, "s2");
    // Prizes keep their fraction; the plan counts and invested amounts around them go through
    // SummaryCount and become whole.
    sum.s3 = JsonRead::Number(*s, "s3");
    sum.s4 = SummaryCount(*s, "s4");
    sum.s5 = SummaryCount(*s, "s5");
    sum.s6 = JsonRead::Number(*s, "s6");
    sum.s7 = JsonRead::Number(*s, "s7");
    sum.s8 = JsonRead::Number(*s, "s8");
    return true;
}

TBatchTask ReadTask(const Json& o)
{
    using namespace JsonRead;
    TBatchTask t;
    t.id = Whole(o, "id");
    t.i = Text(o, "i");
    t.cm = Text(o, "cm");
    // Read as a whole number here, while ReadRecord keeps the member of the same name as text.
    t.mkt = Whole(o, "mkt");
    t.mm = Whole(o, "mm");
    t.ca = Number(o, "ca");
    t.gc = Whole(o, "gc");
    t.gil = Text(o, "gil");
    t.gl = Text(o, "gl");
    t.mi = Whole(o, "mi");
    t.ra = Number(o, "ra");
    t.ms = Whole(o, "ms");
    t.d = Text(o, "d");
    return t;
}
}

void ReadBetLog(const Json& v, TBetLogResult& r)
{
    r.count = JsonRead::Whole(v, "c");
    r.pages = JsonRead::Whole(v, "p");
    // Whether the array was there is not recorded, so a missing list and an empty page look the
    // same to the caller.
    ReadList(v, r.records, ReadRecord);
    r.hasSummary = ReadSummary(v, r.summary);
}

Json BatchTasksParams(const TBatchTaskQuery& q)
{
    Json p = Json::object();
    p["p"] = q.noPage ? 1 : std::max(1, q.page);
    p["Dt"] = 5;
    p["startdate"] = DateToText(q.start).toStdString();
    p["enddate"] = DateToText(q.end).toStdString();
    p["ltid"] = q.ltid;
    // Win/lose tasks are all of the highest-prize kind.
    p["mkt"] = q.ltid == 2 ? 2 : q.filter;
    if (q.noPage)
        p["NoPage"] = true;
    return p;
}

void ReadBatchTasks(const Json& v, TBatchTaskList& r)
{
    r.count = JsonRead::Whole(v, "c");
    r.pages = JsonRead::Whole(v, "p");
    ReadList(v, r.tasks, ReadTask);
    r.hasSummary = ReadSummary(v, r.summary);
}

TJsonReqJob* BatchTasks(QObject* owner, const TBatchTaskQuery& query, TBatchTasksDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("batchfilter.proj"));
    job->RequestParams.params() = BatchTasksParams(query);
    // ReadBatchTasks serves as the reader directly, since the result holds nothing that must be
    // carried over from the query.
    job->OnWorkEndEvent = ApiEndEvent<TBatchTaskList>(owner, ReadBatchTasks, std::move(done));
    return job;
}

void ReadBatchTaskPlans(const Json& v, TBatchTaskPlans& r)
{
    // Unlike the two page readers, this one keeps the answer of ReadList.
    r.hasList = ReadList(v, r.plans, ReadRecord);
}

TJsonReqJob* BatchTaskPlans(QObject* owner, int64_t taskId, TBatchTaskPlansDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("batchfilter.log"));
    job->RequestParams.params() = Json{{"id", taskId}};
    job->OnWorkEndEvent = ApiEndEvent<TBatchTaskPlans>(
        owner, ReadBatchTaskPlans, TBatchTaskPlansDone([taskId, done = std::move(done)](const TBatchTaskPlans& result) {
            // Tested before the copy below, so a request without a callback does not copy the
            // plans for nothing.
            if (!done)
                return;
            // The result arrives const, so the task id, which ReadBatchTaskPlans does not set,
            // goes onto a copy.
            TBatchTaskPlans r = result;
            r.taskId = taskId;
            done(r);
        }));
    return job;
}

TKxReqJob* BetLog(QObject* owner, const TBetLogQuery& query, TBetLogDone done)
{
    // The one request here that is made as a TKxReqJob; the other parameter requests use
    // TJsonReqJob.
    auto* job = new TKxReqJob;
    // Folded to 0 or 1 once and used for both the request id and the result, so they agree with
    // the "Type" of BetLogParams: a query tab of 5 gives id 0, "Type" 2 and tab 0.
    const int tab = query.tab == 1 ? 1 : 0;
    job->Request.setMethod(QStringLiteral("7"));
    job->Request.setId(Json(tab));
    job->RequestParams.params() = BetLogParams(query);
    job->OnWorkEndEvent = ApiEndEvent<TBetLogResult>(
        owner, ReadBetLog, TBetLogDone([tab, done = std::move(done)](const TBetLogResult& result) {
            if (!done)
                return;
            TBetLogResult r = result;
            r.tab = tab;
            done(r);
        }));
    return job;
}

TJsonReqJob* ModifyRemark(QObject* owner, int ltid, int64_t id, const QString& remark, TRemarkDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("modifyremark"));
    job->RequestParams.params() = Json{{"ltid", ltid}, {"id", id}, {"remark", remark.toStdString()}};
    // No member of the reply is kept, so the reader is empty and done learns the outcome from the
    // TApiStatus part alone.
    job->OnWorkEndEvent = ApiEndEvent<TRemarkResult>(owner, [](const Json&, TRemarkResult&) {}, std::move(done));
    return job;
}

Json ModifyMatchesParams(const TModifyMatchesForm& f)
{
    Json p = Json::object();
    p["ltid"] = f.ltid;
    // The two forms do not mix: choose 9 returns from this block without the id or the match
    // lists, and the other kinds leave out hash, issue and context even when the form has them
    // filled.
    if (f.ltid == KindR9) {
        p["fedt"] = f.fedt.toStdString();
        p["hash"] = f.hash.toStdString();
        p["issue"] = f.issue.toStdString();
        p["context"] = f.context.toStdString();
        return p;
    }
    p["id"] = f.id;
    p["mid"] = f.mid.toStdString();
    p["fdt"] = f.fdt.toStdString();
    p["ldt"] = f.ldt.toStdString();
    p["msp"] = f.msp.toStdString();
    p["mname"] = f.mname.toStdString();
    p["fedt"] = f.fedt.toStdString();
    return p;
}

TJsonReqJob* ModifyMatches(QObject* owner, const TModifyMatchesForm& form, TModifyMatchesDone done)
{
    auto* job = new TJsonReqJob;
    job->Request.setMethod(QStringLiteral("4002"));
    job->RequestParams.params() = ModifyMatchesParams(form);
    job->OnWorkEndEvent =
        ApiEndEvent<TModifyMatchesResult>(owner, [](const Json&, TModifyMatchesResult&) {}, std::move(done));
    return job;
}

TPlanCodeResult ReadCodeFile(const TApiGetReply& reply)
{
    TPlanCodeResult r;
    // Set before the outcome is known, so a failed fetch reports its time too.
    r.elapsed = QString::number(reply.elapsedMs);
    if (reply.ok)
        r.text = DecodeCodeFile(reply.body);
    // Success depends on the decoded text and not on the reply: a file that arrived but decoded to
    // nothing is a failure with errorCode 0, while a GET that failed with status 404 gives
    // errorCode 404.
    r.ok = !r.text.isEmpty();
    if (!r.ok) {
        r.error = CodeFileFailedText;
        r.errorCode = reply.ok ? 0 : reply.status;
    }
    return r;
}

QString CodeFileAddress(const QString& hash, const QString& suffix)
{
    // \A and \z tie the pattern to the whole text, and \z, unlike $, does not let a trailing line
    // break through. A hash of 31 digits, or one holding a slash, therefore yields no address.
    static const QRegularExpression digest(QStringLiteral("\\A[0-9A-Fa-f]{32}\\z"));
    // The letter is optional, so an empty suffix passes; its case is kept, because "f" and "F"
    // name different files.
    static const QRegularExpression kind(QStringLiteral("\\A[oOfF]?\\z"));
    if (!digest.match(hash).hasMatch() || !kind.match(suffix).hasMatch())
        return QString();
    return CodeDownUrl + hash + suffix;
}

TApiGetJob* PlanCodeText(QObject* owner, const QString& hash, const QString& suffix, TCodeDone done, int timeoutMs)
{
    // Takes the raw reply instead of a parsed document, as ReadCodeFile has to decode the body
    // itself.
    return Api::Get(owner, CodeFileAddress(hash, suffix), timeoutMs, [done = std::move(done)](const TApiGetReply& reply) {
        if (done)
            done(ReadCodeFile(reply));
    });
}

QString PlanMatchAddress(int kind, const QString& issue, const QString& ids)
{
    // The star lets an empty part pass, because which part is required depends on the kind; the
    // switch below makes that check.
    static const QRegularExpression part(QStringLiteral("\\A[0-9,-]*\\z"));
    if (!part.match(issue).hasMatch() || !part.match(ids).hasMatch())
        return QString();
    switch (kind) {
    case KindJc:
        // The issue plays no part in this address, just as ids play none in the choose 9 one.
        return ids.isEmpty() ? QString() : BaseUrl + QStringLiteral("/dz/jc/spf/") + ids;
    case KindR9:
        return issue.isEmpty() ? QString() : BaseUrl + QStringLiteral("/dz/zc/") + issue;
    case KindDcSpf:
    case KindDcSf:
    case KindDcBf: {
        if (issue.isEmpty())
            return QString();
        const QString name = kind == KindDcSpf ? QStringLiteral("spf") : kind == KindDcSf ? QStringLiteral("dcsf")
                                                                                          : QStringLiteral("cbf");
        // For KindDcSf with issue "24051" and ids "3,7" the path is "/dz/dcsf/24051/3,7"; without
        // ids it ends after the issue, with no trailing slash.
        return BaseUrl + QStringLiteral("/dz/") + name + u'/' + issue + (ids.isEmpty() ? QString() : u'/' + ids);
    }
    default:
        return QString();
    }
}

namespace {
TPlanMatch ReadPlanMatch(const Json& m)
{
    using namespace JsonRead;
    TPlanMatch r;
    // Ids and result marks are trimmed, since a stray space would spoil an exact comparison;
    // names, odds and times stay as sent.
    r.i = Text(m, "i").trimmed();
    r.id = Text(m, "id").trimmed();
    r.name = Text(m, "name");
    r.cl = Whole(m, "cl");
    r.home = Text(m, "home");
    // The key is spelt this way in the document; the usual spelling would read as a missing
    // member.
    r.away = Text(m, "awary");
    r.let = Text(m, "let");
    r.letball = Text(m, "letball");
    r.dt = Text(m, "dt");
    r.dtDg = Text(m, "dt_dg");
    r.spfRs = Text(m, "spf_rs").trimmed();
    r.spfRqrs = Text(m, "spf_rqrs").trimmed();
    r.sp3 = Text(m, "spf_sp3");
    r.sp1 = Text(m, "spf_sp1");
    r.sp0 = Text(m, "spf_sp0");
    r.rqsp3 = Text(m, "spf_rqsp3");
    r.rqsp1 = Text(m, "spf_rqsp1");
    r.rqsp0 = Text(m, "spf_rqsp0");
    r.spfSp = Text(m, "spf_sp");
    r.rs = Text(m, "rs").trimmed();
    r.score = Text(m, "score");
    // A copy of the whole entry, so members without a field of their own can still be read after
    // the document is gone.
    r.json = m;
    return r;
}
}

void ReadPlanMatches(const Json& result, TPlanMatchSet& set)
{
    const Json* list = nullptr;
    const Json* issueObject = nullptr;
    // set.kind must be filled in before the call, as PlanMatchData does; with the default 0 a
    // jingcai document would be searched by the issue rule below.
    if (set.kind == KindJc) {
        list = PlanProtocol::JcMatchList(result);
    } else if (const Json* matchs = JsonRead::Object(result, "matchs")) {
        // The document names its issue; a reply of one issue has one member.
        if (matchs->size() == 1 && matchs->begin().value().is_object())
            issueObject = &matchs->begin().value();
        list = issueObject ? JsonRead::Array(*issueObject, "list") : nullptr;
    }
    if (!list) {
        // Turns a reply that arrived well but lacks its list into a failure. An empty list does
        // not come here: it leaves ok alone and gives no matches.
        set.ok = false;
        set.error = PlanInfoFailedText;
        return;
    }
    for (const Json& m : *list)
        if (m.is_object())
            set.matches.push_back(ReadPlanMatch(m));
    // Jingcai stops here, since issueObject is set on the other path only; rp, the deadlines and
    // the average odds keep their defaults.
    if (!issueObject)
        return;
    set.rp = JsonRead::Text(*issueObject, "rp");
    set.dtDg = JsonRead::Text(*issueObject, "dt_dg");
    set.dtMk = JsonRead::Text(*issueObject, "dt_mk");
    const Json* odds = JsonRead::Object(*issueObject, "odds");
    const Json* average = odds ? JsonRead::Array(*odds, "平均赔率") : nullptr;
    // Missing odds are no error: the matches already read stand and averageOdds stays empty.
    if (!average)
        return;
    for (const Json& e : *average) {
        TAverageOdds o;
        // An element that is no object still takes its place, with given false. Skipping it would
        // shift the rest: in [object, null, object] the third match must still find its odds at
        // index 2.
        o.given = e.is_object();
        if (o.given) {
            o.oh = JsonRead::Number(e, "oh");
            o.od = JsonRead::Number(e, "od");
            o.oa = JsonRead::Number(e, "oa");
        }
        set.averageOdds.push_back(o);
    }
}

TApiGetJob* PlanMatchData(QObject* owner, int kind, const QString& issue, const QString& ids, TPlanMatchDone done,
                          int timeoutMs)
{
    return Api::GetDocument<TPlanMatchSet>(
        owner, PlanMatchAddress(kind, issue, ids), timeoutMs,
        [kind](const Json& result, TPlanMatchSet& set) {
            // Has to come before ReadPlanMatches, which picks the list by it.
            set.kind = kind;
            ReadPlanMatches(result, set);
        },
        std::move(done));
}

std::pair<QString, QString> SplitHashSuffix(const QString& hashWithSuffix)
{
    // Only the length is looked at, not the characters: 33 of them ending in "f" split into 32 and
    // "f", while 34 come back whole. CodeFileAddress does the checking later and gives no address
    // for the latter.
    if (hashWithSuffix.size() == 33)
        return {hashWithSuffix.left(32), hashWithSuffix.right(1)};
    return {hashWithSuffix, QString()};
}
}
