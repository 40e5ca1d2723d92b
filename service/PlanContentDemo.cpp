// Demo plans of the "demo" account whose original selection ("/dl/co2/<hash>o" and "O") comes in
// every form the plan windows read, each made once per database (by its key) from the demo match
// documents (service/MatchDocs):
//
//   content:jc          jingcai, finished matches: a banker, pass types "2*1,3*1" and an SP list
//                       recorded with the plan that differs from the matches' current SPs
//   content:jc-dg       jingcai bought at once (single pass): a handicap pick, SPs with the
//                       handicap odds
//   content:dc          single match, the list form with a banker: a match void by the lottery
//                       ("*"), a cancelled one ("-1"), one without and one with a handicap
//   content:dc-compact  single match, the compact form "(31)30" on yesterday's first settled
//                       matches (the day's first two have no settled SP yet)
//   content:dcsf        win/lose, the compact form
//   content:r9          choose 9, the expression "bankers$others|k"
//   content:hh          jingcai mixing plain and handicap picks, pass types "2*1,3*1": a home win
//                       after "-1" (picked "3/4", the banker), a draw after "+1" (picked "7/0"),
//                       a match put off by the lottery ("*") and one not yet played
//   content:hh-dg       the same bought at once, the text without pass types: a banker picked only
//                       on the handicap ("7/5"), a plain pick, and the put-off match whose SP item
//                       holds three values
//   content:r9-single   choose 9, single codes one a line
//
// and plans whose codes ("f") are won, one short, still open and lost, for the code-list windows:
//
//   codes:jc            jingcai 3*1 on three finished matches and one on sale (multiple 2)
//   codes:jc35          the same matches, 35 codes of plain and handicap picks
//   codes:dc            single match 3*1 on three finished matches and one open of the issue
//   codes:r9            choose 9: 120 codes, three of them all right, the others two wrong
//
// and single-match score plans (kind 3, listed with the single-match plans as "dctype" 3):
//
//   content:bf          four finished matches: twelve scores picked on one (its result among the
//                       first ten), "3A" and another on a match won by another score ("胜其他"),
//                       two on a postponed match ("延期"), two wrong ones on the last; "3*1"
//   codes:bf            2*1 on two finished matches and one open of the same issue: codes won,
//                       open, lost and open but lost
//   codes:bf20          20*1 on twenty finished matches: all right, wrong on the first match,
//                       wrong on the last
//   codes:bf-lost       2*1 on two finished matches, every code wrong on one of them
//
// and plans whose filtered codes are saved to files from the bet log:
//
//   save:dc45           single match 4*1: 45 codes
//   save:dc601          single match 6*1: 601 codes, so the log shows "1,202.00" after filtering
//   save:jc-single      jingcai "单关" (a pass type without 2, 3 or 4) outside the proxy-bet list
//
// and entrusted plans ("cat" 4, "ts" 1) whose matches may still be replaced ("4002"):
//
//   modify:jc-first-done, modify:dc-first-done   the first match finished, the others on sale
//   modify:jc-later-done, modify:dc-later-done   the last match finished, the others on sale
//
// The codes of the content:* plans ("f", "F") are the selection expanded, each ":1". The plan keys begin with
// DemoPlanKeyPrefix, so they count as seeded demo plans.
#include "DemoData.h"
#include "ServiceText.h"
#include "MatchDocs.h"
#include "PlanStore.h"
#include "ServiceDb.h"

#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"

#include <QDate>
#include <algorithm>
#include <deque>
#include <functional>

namespace vsvc {
namespace {

const QString kKeyPrefix = QString::fromLatin1(DemoPlanKeyPrefix) + QStringLiteral("content:");


const Json& ListOf(const Json& result, const QString& key)
{
    static const Json none = Json::array();
    const Json* list = JsonRead::Path(result, {QStringLiteral("matchs"), key, QStringLiteral("list")});
    return list && list->is_array() ? *list : none;
}

QString PastIssue(const Json& result, int back)
{
    const Json* terms = JsonRead::Array(result, "terms");
    return terms && int(terms->size()) > back ? JsonRead::AsText((*terms)[size_t(back)]) : QString();
}

// The first entry of list that pred accepts and that is not taken yet.
const Json* Pick(const Json& list, std::vector<const Json*>& taken, const std::function<bool(const Json&)>& pred)
{
    for (const Json& e : list)
        if (pred(e) && std::find(taken.begin(), taken.end(), &e) == taken.end()) {
            taken.push_back(&e);
            return &e;
        }
    return nullptr;
}

QString Result(const Json& e, const char* key = "spf_rs")
{
    return JsonRead::Text(e, key).trimmed();
}

bool Settled(const Json& e, const char* key = "spf_rs")
{
    const QString r = Result(e, key);
    return r == QLatin1String("3") || r == QLatin1String("1") || r == QLatin1String("0");
}

// An outcome other than the result.
QString Other(const QString& result)
{
    return result == QLatin1String("3") ? QStringLiteral("0") : QStringLiteral("3");
}

// Every code of picks (one set of pick characters per position, empty: not played) for the
// lines that hold all bankers and enough others to make each of the pass sizes; full-length
// codes with "#" where a line does not play.
QStringList ExpandCodes(const QStringList& picks, const QList<int>& bankers, const QList<int>& sizes)
{
    QList<int> others;
    for (int p = 0; p < picks.size(); ++p)
        if (!picks[p].isEmpty() && !bankers.contains(p))
            others << p;
    QStringList codes;
    for (int size : sizes) {
        const int need = size - int(bankers.size());
        // Every choice of `need` others, in order.
        std::function<void(int, QList<int>)> choose = [&](int from, QList<int> chosen) {
            if (int(chosen.size()) == need) {
                QList<int> line = bankers + chosen;
                QStringList partial{QString(picks.size(), u'#')};
                for (int p : line) {
                    QStringList next;
                    for (const QString& c : partial)
                        for (QChar d : picks[p]) {
                            QString n = c;
                            n[p] = d;
                            next << n;
                        }
                    partial = next;
                }
                codes << partial;
                return;
            }
            for (int i = from; i < int(others.size()); ++i)
                choose(i + 1, chosen + QList<int>{others[i]});
        };
        if (need >= 0)
            choose(0, {});
    }
    return codes;
}

QString CodeText(const QStringList& codes)
{
    QString text;
    for (const QString& c : codes)
        text += c + QStringLiteral(":1\r\n");
    return text;
}

struct Seeder {
    ServiceDb& db;
    int64_t account = 0;
    QDateTime made;

    void keep(const QString& name, int ltid, int type, const QString& issue, const QString& mid, const QString& original,
              const QStringList& codes, const std::function<void(PlanRecord&)>& record = {})
    {
        if (!db.queryOne("SELECT id FROM plans WHERE account_id = ? AND plan_key = ?", {account, S(kKeyPrefix + name)})
                 .is_null())
            return;
        StoredPlan plan;
        plan.accountId = account;
        plan.ltid = ltid;
        plan.type = type;
        plan.issue = issue;
        plan.mid = mid;
        plan.original = original;
        plan.codes = CodeText(codes);
        plan.count = codes.size();
        plan.planKey = kKeyPrefix + name;
        plan.record = DefaultPlanRecord(plan);
        plan.record.cm = QStringLiteral("自由过关");
        if (record)
            record(plan.record);
        storePlan(db, plan, made);
        made = made.addSecs(-600);
    }
};

QString SpItem(const Json& e, double shift, bool handicap)
{
    QStringList v;
    for (const char* k : {"spf_sp3", "spf_sp1", "spf_sp0"})
        v << QString::number(JsonRead::Number(e, k) + shift, 'f', 2);
    if (handicap)
        for (const char* k : {"spf_rqsp3", "spf_rqsp1", "spf_rqsp0"})
            v << QString::number(JsonRead::Number(e, k) + shift, 'f', 2);
    return v.join(u'/');
}

void SeedJingcai(Seeder& s, const QDate& today)
{
    const QDate day = today.addDays(-2);
    const QString issue = day.toString(QStringLiteral("yyMMdd"));
    const Json doc = MatchDocs::JcMatchData(issue, today);
    const Json& list = ListOf(doc, QStringLiteral("C"));
    std::vector<const Json*> taken;
    const auto plain = [](const Json& e) { return Settled(e) && JsonRead::Text(e, "let") == QLatin1String("0"); };
    const Json* m[3] = {Pick(list, taken, plain), Pick(list, taken, plain), Pick(list, taken, plain)};
    if (m[0] && m[1] && m[2]) {
        // Banker: the result and another; then the result alone; then two wrong outcomes.
        const QString r0 = Result(*m[0]), r1 = Result(*m[1]), r2 = Result(*m[2]);
        QString wrong2;
        for (QChar c : QStringLiteral("310"))
            if (c != r2[0])
                wrong2 += c;
        const QStringList picks{r0 + Other(r0), r1, wrong2};
        const QString selection = QStringLiteral("0=%1/%2$1=%3,2=%4/%5")
                                      .arg(r0, Other(r0), r1, QString(wrong2[0]), QString(wrong2[1]));
        QStringList ids, sps;
        for (const Json* e : m) {
            ids << JsonRead::AsText((*e)["i"]);
            sps << SpItem(*e, 0.1, false);
        }
        s.keep(QStringLiteral("jc"), LotKind::Jc, 2, issue, ids.join(u','),
               QStringLiteral("SPF|%1|2*1,3*1").arg(selection), ExpandCodes(picks, {0}, {2, 3}), [&](PlanRecord& r) {
                   r.fkt = QStringLiteral("胜平负过滤");
                   r.filterChoice = 2;
                   r.cm = QStringLiteral("2串1,3串1");
                   r.sp = sps.join(u',');
               });
    }
    // Bought at once: a handicap pick (its result and another), a plain pick, a plain pick.
    taken.clear();
    const Json* h = Pick(list, taken, [](const Json& e) { return Settled(e, "spf_rqrs"); });
    const Json* a = Pick(list, taken, plain);
    const Json* b = Pick(list, taken, plain);
    if (h && a && b) {
        const QString rq = Result(*h, "spf_rqrs");
        const QString hr = QString::number(rq.toInt() + 4), ho = QString::number(Other(rq).toInt() + 4);
        const QStringList picks{hr + ho, Result(*a), Other(Result(*b))};
        QStringList ids, sps;
        for (const Json* e : {h, a, b}) {
            ids << JsonRead::AsText((*e)["i"]);
            sps << SpItem(*e, 0.2, true);
        }
        const QString selection =
            QStringLiteral("0=%1/%2,1=%3,2=%4").arg(hr, ho, picks[1], picks[2]);
        s.keep(QStringLiteral("jc-dg"), LotKind::Jc, 5, issue, ids.join(u','),
               QStringLiteral("SPF|%1|1*1").arg(selection), ExpandCodes(picks, {}, {1}), [&](PlanRecord& r) {
                   r.dg = true;
                   r.category = 5;
                   r.status = 10;
                   r.ggt = QStringLiteral("1*1");
                   r.cm = QStringLiteral("单关");
                   r.fkt = QStringLiteral("胜平负过滤");
                   r.filterChoice = 2;
                   r.sp = sps.join(u',');
               });
    }
}

// Sale days searched back for the matches of a kind: a "+1" draw in the plain play is rare
// enough that two weeks of matches may hold none.
constexpr int kMixedSearchDays = 120;

// Mixed plain and handicap picks over matches of the days before today, found by their
// handicap and result, the put-off match of the day before yesterday and one on sale.
void SeedMixedJingcai(Seeder& s, const QDate& today)
{
    const Json* minusWin = nullptr;
    const Json* plusDraw = nullptr;
    const Json* handicapSettled = nullptr;
    const Json* plainSettled = nullptr;
    std::deque<Json> docs;   // keeps the picked entries where they are while it grows
    std::vector<const Json*> taken;
    for (int back = 2; back < 2 + kMixedSearchDays && !(minusWin && plusDraw && handicapSettled && plainSettled);
         ++back) {
        docs.push_back(MatchDocs::JcMatchData(today.addDays(-back).toString(QStringLiteral("yyMMdd")), today));
        const Json& list = ListOf(docs.back(), QStringLiteral("C"));
        const auto letIs = [](const Json& e, const char* let) { return JsonRead::AsText(e["letball"]) == QLatin1String(let); };
        // Both plays on sale (the plain SPs are not 0).
        const auto both = [](const Json& e) { return JsonRead::Text(e, "let") == QLatin1String("0"); };
        if (!minusWin)
            minusWin = Pick(list, taken, [&](const Json& e) { return both(e) && letIs(e, "-1") && Result(e) == QLatin1String("3"); });
        if (!plusDraw)
            plusDraw = Pick(list, taken, [&](const Json& e) { return both(e) && letIs(e, "1") && Result(e) == QLatin1String("1"); });
        if (!handicapSettled)
            handicapSettled = Pick(list, taken, [](const Json& e) { return Settled(e, "spf_rqrs"); });
        if (!plainSettled)
            plainSettled = Pick(list, taken, [](const Json& e) { return Settled(e); });
    }
    const Json onSale = MatchDocs::JcMatchData(today.toString(QStringLiteral("yyyy-MM-dd")), today);
    const Json& saleList = ListOf(onSale, QStringLiteral("C"));
    const Json* open = Pick(saleList, taken, [](const Json& e) {
        return Result(e).isEmpty() && JsonRead::AsText(e["letball"]) == QLatin1String("1");
    });
    const QDate day = today.addDays(-2);
    const QString issue = day.toString(QStringLiteral("yyMMdd"));
    const QString putOffId = MatchDocs::JcDelayedMatchId(day);
    const Json putOffDoc = MatchDocs::JcMatchData(putOffId, today);
    const Json& putOffList = ListOf(putOffDoc, QStringLiteral("C"));
    if (!minusWin || !plusDraw || !handicapSettled || !plainSettled || !open || putOffList.empty())
        return;
    const Json& putOff = putOffList[0];
    const auto idOf = [](const Json& e) { return JsonRead::AsText(e["i"]); };

    const QStringList picks{QStringLiteral("34"), QStringLiteral("70"), QStringLiteral("3"), QStringLiteral("7")};
    const QString selection = QStringLiteral("0=3/4$1=7/0,2=3,3=7");
    const QString mid = QStringList{idOf(*minusWin), idOf(*plusDraw), putOffId, idOf(*open)}.join(u',');
    const QString sp = QStringList{SpItem(*minusWin, 0, true), SpItem(*plusDraw, 0, true), SpItem(putOff, 0, true),
                                   SpItem(*open, 0, true)}
                           .join(u',');
    s.keep(QStringLiteral("hh"), LotKind::Jc, 2, issue, mid, QStringLiteral("HH|%1|2*1,3*1").arg(selection),
           ExpandCodes(picks, {0}, {2, 3}), [&](PlanRecord& r) {
               r.cm = QStringLiteral("2串1,3串1");
               r.sp = sp;
           });

    const QStringList dgPicks{QStringLiteral("75"), QStringLiteral("3"), QStringLiteral("1")};
    const QString dgMid = QStringList{idOf(*handicapSettled), idOf(*plainSettled), putOffId}.join(u',');
    const QString dgSp =
        QStringList{SpItem(*handicapSettled, 0.1, true), SpItem(*plainSettled, 0.1, true), SpItem(putOff, 0.1, false)}
            .join(u',');
    s.keep(QStringLiteral("hh-dg"), LotKind::Jc, 5, issue, dgMid, QStringLiteral("0=7/5$1=3,2=1"),
           ExpandCodes(dgPicks, {0}, {2}), [&](PlanRecord& r) {
               r.dg = true;
               r.category = 5;
               r.status = 10;
               r.ggt = QStringLiteral("2*1");
               r.cm = QStringLiteral("2串1");
               r.sp = dgSp;
           });
}

void SeedSingleMatch(Seeder& s, const QDate& today)
{
    const Json current = MatchDocs::SingleMatchResult(QStringLiteral("spf"), QString(), today);
    // The list form on the previous issue: void by the lottery, cancelled, no handicap, handicap.
    const QString past = PastIssue(current, 1);
    const Json pastDoc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), past, today);
    const Json& list = ListOf(pastDoc, past);
    std::vector<const Json*> taken;
    const Json* m[4] = {
        Pick(list, taken, [](const Json& e) { return Result(e) == QLatin1String("*"); }),
        Pick(list, taken, [](const Json& e) { return Result(e) == QLatin1String("-1"); }),
        Pick(list, taken, [](const Json& e) { return Settled(e) && JsonRead::Text(e, "let") == QLatin1String("0"); }),
        Pick(list, taken, [](const Json& e) { return Settled(e) && JsonRead::Text(e, "let") != QLatin1String("0"); }),
    };
    if (m[0] && m[1] && m[2] && m[3]) {
        const QString r2 = Result(*m[2]), r3 = Result(*m[3]);
        const QStringList picks{QStringLiteral("3"), QStringLiteral("10"), r2 + Other(r2), Other(r3)};
        QStringList ids;
        for (const Json* e : m)
            ids << JsonRead::AsText((*e)["id"]);
        const QString selection =
            QStringLiteral("0=3$1=1/0,2=%1/%2,3=%3").arg(r2, Other(r2), Other(r3));
        s.keep(QStringLiteral("dc"), LotKind::DcSpf, 2, past, ids.join(u','),
               QStringLiteral("SPF|%1|3*1,4*1").arg(selection), ExpandCodes(picks, {0}, {3, 4}),
               [](PlanRecord& r) { r.cm = QStringLiteral("3串1,4串1"); });
    }
    // The compact form on yesterday's first matches.
    const QDate yesterday = today.addDays(-1);
    for (int back = 0; back < 2; ++back) {
        const QString issue = PastIssue(current, back);
        const Json dayDoc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today);
        const Json& day = ListOf(dayDoc, issue);
        taken.clear();
        const auto onYesterday = [&](const Json& e) {
            return Settled(e) && JsonRead::Text(e, "dt").startsWith(yesterday.toString(QStringLiteral("yyyy-MM-dd")));
        };
        const Json* y[3] = {Pick(day, taken, onYesterday), Pick(day, taken, onYesterday), Pick(day, taken, onYesterday)};
        if (!y[0] || !y[1] || !y[2])
            continue;
        const QString r0 = Result(*y[0]), r1 = Result(*y[1]), r2 = Result(*y[2]);
        const QStringList picks{r0 + Other(r0), r1, Other(r2)};
        QStringList ids;
        for (const Json* e : y)
            ids << JsonRead::AsText((*e)["id"]);
        s.keep(QStringLiteral("dc-compact"), LotKind::DcSpf, 2, issue, ids.join(u','),
               QStringLiteral("(%1)%2%3").arg(picks[0], picks[1], picks[2]), ExpandCodes(picks, {}, {3}),
               [](PlanRecord& r) { r.cm = QStringLiteral("3串1"); });
        break;
    }
    // Win/lose, compact: every second finished match of the previous issue.
    const Json sf = MatchDocs::SingleMatchResult(QStringLiteral("dcsf"), QString(), today);
    const QString sfIssue = PastIssue(sf, 1);
    const Json sfDoc = MatchDocs::SingleMatchResult(QStringLiteral("dcsf"), sfIssue, today);
    const Json& sfList = ListOf(sfDoc, sfIssue);
    QStringList ids, picks;
    for (size_t k = 1; k < sfList.size() && ids.size() < 4; k += 2)
        if (Settled(sfList[k])) {
            ids << JsonRead::AsText(sfList[k]["id"]);
            const QString r = Result(sfList[k]);
            picks << (ids.size() == 2 ? QStringLiteral("30") : ids.size() == 4 ? Other(r) : r);
        }
    if (ids.size() == 4) {
        QString compact;
        for (const QString& p : picks)
            compact += p.size() > 1 ? QStringLiteral("(") + p + QStringLiteral(")") : p;
        s.keep(QStringLiteral("dcsf"), LotKind::DcSf, 2, sfIssue, ids.join(u','), compact, ExpandCodes(picks, {}, {4}),
               [](PlanRecord& r) { r.cm = QStringLiteral("4串1"); });
    }
}

void SeedChoose9(Seeder& s, const QDate& today)
{
    const QString issue = PastIssue(MatchDocs::ZcResult(QString(), today), 1);
    const Json doc = MatchDocs::ZcResult(issue, today);
    const Json& list = ListOf(doc, issue);
    if (list.size() != 14)
        return;
    // The expression: match 1 a banker, matches 2 to 9 the others (two doubles), 10 to 14 open.
    QStringList bankers(14, QStringLiteral("#")), others(14, QStringLiteral("#")), picks(14);
    for (int p = 0; p < 9; ++p) {
        const QString r = Result(list[size_t(p)], "rs");
        const QString set = r.size() == 1 && r != QLatin1String("*") ? r : QStringLiteral("3");
        picks[p] = p == 2 || p == 5 ? set + Other(set) : set;
        (p == 0 ? bankers : others)[p] = picks[p];
    }
    s.keep(QStringLiteral("r9"), LotKind::R9, 2, issue, issue,
           bankers.join(u',') + u'$' + others.join(u',') + QStringLiteral("|1"), ExpandCodes(picks, {0}, {9}),
           [](PlanRecord& r) { r.cm = QStringLiteral("0-5000"); });
    // Single codes: three codes of nine picks on different matches.
    const QStringList singles{QStringLiteral("03##331131#0##"), QStringLiteral("33#30#0##1#333"),
                              QStringLiteral("00033###03#1#1")};
    s.keep(QStringLiteral("r9-single"), LotKind::R9, 2, issue, issue, singles.join(QStringLiteral("\r\n")), singles,
           [](PlanRecord& r) { r.cm = QStringLiteral("0-5000"); });
}

// Past choose-9 issues searched for one without a void match among the first eleven.
constexpr int kZcSearchIssues = 30;

// Codes of four positions, results r and wrong outcomes w on the first three (the fourth
// open): won, one short, still open, lost.
QStringList FourKinds(const QStringList& r, const QStringList& w)
{
    return {r[0] + r[1] + r[2] + u'#', r[0] + r[1] + w[2] + u'#', r[0] + r[1] + QStringLiteral("#3"),
            w[0] + r[1] + QStringLiteral("#3")};
}

void SeedCodeLists(Seeder& s, const QDate& today)
{
    const auto plain = [](const Json& e) { return Settled(e) && JsonRead::Text(e, "let") == QLatin1String("0"); };
    // Jingcai: three finished matches of two days ago and one still on sale.
    const QString issue = today.addDays(-2).toString(QStringLiteral("yyMMdd"));
    const Json past = MatchDocs::JcMatchData(issue, today);
    const Json open = MatchDocs::JcMatchData(today.toString(QStringLiteral("yyMMdd")), today);
    std::vector<const Json*> taken;
    const Json* jc[4] = {Pick(ListOf(past, QStringLiteral("C")), taken, plain), nullptr, nullptr, nullptr};
    jc[1] = Pick(ListOf(past, QStringLiteral("C")), taken, plain);
    jc[2] = Pick(ListOf(past, QStringLiteral("C")), taken, plain);
    jc[3] = Pick(ListOf(open, QStringLiteral("C")), taken,
                 [](const Json& e) { return Result(e).isEmpty() && JsonRead::Text(e, "let") == QLatin1String("0"); });
    if (jc[0] && jc[1] && jc[2] && jc[3]) {
        QStringList r, w, ids, sps;
        for (int k = 0; k < 3; ++k) {
            r << Result(*jc[k]);
            w << Other(r.last());
        }
        for (const Json* e : jc) {
            ids << JsonRead::AsText((*e)["i"]);
            sps << SpItem(*e, 0, true);
        }
        s.keep(QStringLiteral("codes:jc"), LotKind::Jc, 2, issue, ids.join(u','),
               QStringLiteral("SPF|0=%1/%2,1=%3,2=%4/%5,3=3|3*1").arg(r[0], w[0], r[1], r[2], w[2]), FourKinds(r, w),
               [&](PlanRecord& rec) {
                   rec.fkt = QStringLiteral("胜平负过滤");
                   rec.filterChoice = 2;
                   rec.cm = QStringLiteral("3串1");
                   rec.tm = 2;
                   rec.sp = sps.join(u',');
               });
        // The same matches in the plain and handicap plays: 35 codes, the four kinds above first.
        QStringList mixed = FourKinds(r, w);
        for (const QChar a : QStringLiteral("754310"))
            for (const QChar b : QStringLiteral("310"))
                for (const QChar c : QStringLiteral("31"))
                    for (const QChar d : QStringLiteral("#3"))
                        if (mixed.size() < 35)
                            mixed << QString(a) + b + c + d;
        s.keep(QStringLiteral("codes:jc35"), LotKind::Jc, 2, issue, ids.join(u','),
               QStringLiteral("HH|0=%1/%2,1=%3,2=%4/%5,3=3|3*1").arg(r[0], w[0], r[1], r[2], w[2]), mixed,
               [&](PlanRecord& rec) {
                   rec.cm = QStringLiteral("3串1");
                   rec.sp = sps.join(u',');
               });
    }
    // Single match: three finished matches with their settled SPs and one open, of the current
    // issue, or on its first day (nothing of it finished yet) of the one before, still on sale.
    const Json dcCurrent = MatchDocs::SingleMatchResult(QStringLiteral("spf"), QString(), today);
    const auto settledSp = [](const Json& e) { return Settled(e) && JsonRead::Number(e, "spf_sp") > 0; };
    for (int back = 0; back < 2; ++back) {
        const QString dcIssue = PastIssue(dcCurrent, back);
        const Json dcDoc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), dcIssue, today);
        const Json& dcList = ListOf(dcDoc, dcIssue);
        taken.clear();
        const Json* dc[4] = {Pick(dcList, taken, settledSp), nullptr, nullptr, nullptr};
        dc[1] = Pick(dcList, taken, settledSp);
        dc[2] = Pick(dcList, taken, settledSp);
        dc[3] = Pick(dcList, taken, [](const Json& e) { return Result(e).isEmpty(); });
        if (!dc[0] || !dc[1] || !dc[2] || !dc[3])
            continue;
        QStringList r, w, ids;
        for (int k = 0; k < 3; ++k) {
            r << Result(*dc[k]);
            w << Other(r.last());
        }
        for (const Json* e : dc)
            ids << JsonRead::AsText((*e)["id"]);
        s.keep(QStringLiteral("codes:dc"), LotKind::DcSpf, 2, dcIssue, ids.join(u','),
               QStringLiteral("SPF|0=%1/%2,1=%3,2=%4/%5,3=3|3*1").arg(r[0], w[0], r[1], r[2], w[2]), FourKinds(r, w),
               [](PlanRecord& rec) { rec.cm = QStringLiteral("3串1"); });
        break;
    }
    // Choose 9 on the latest settled issue whose matches 1-11 all have a result (none void): all
    // right on matches 1-9, 2-10 and 3-11; then codes on matches 1-9 with two of them wrong.
    QString zcIssue;
    QStringList results;
    for (int back = 1; back <= kZcSearchIssues && zcIssue.isEmpty(); ++back) {
        const QString issue = MatchDocs::PastZcIssue(today, back);
        const Json doc = MatchDocs::ZcResult(issue, today);
        const Json* object = JsonRead::Path(doc, {QStringLiteral("matchs"), issue});
        const Json& zc = ListOf(doc, issue);
        // Its prize is out ("rp") once every match is over.
        if (zc.size() != 14 || !object || JsonRead::Whole(*object, "rp") <= 0)
            continue;
        QStringList rs;
        for (const Json& e : zc)
            rs << Result(e, "rs");
        if (std::all_of(rs.begin(), rs.begin() + 11, [](const QString& r) {
                return r == QLatin1String("3") || r == QLatin1String("1") || r == QLatin1String("0");
            })) {
            zcIssue = issue;
            results = rs;
        }
    }
    if (zcIssue.isEmpty())
        return;
    QStringList codes;
    for (int first = 0; first < 3; ++first) {
        QString code(14, u'#');
        for (int p = first; p < first + 9; ++p)
            code[p] = results[p][0];
        codes << code;
    }
    const QString wrongs[3] = {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("31")};   // for 3, 1, 0
    const auto wrongOf = [&](int p) { return wrongs[results[p] == QLatin1String("3") ? 0 : results[p] == QLatin1String("1") ? 1 : 2]; };
    for (int a = 0; a < 9 && codes.size() < 120; ++a)
        for (int b = a + 1; b < 9 && codes.size() < 120; ++b)
            for (int wa = 0; wa < 2 && codes.size() < 120; ++wa)
                for (int wb = 0; wb < 2 && codes.size() < 120; ++wb) {
                    QString code = codes[0];
                    code[a] = wrongOf(a)[wa];
                    code[b] = wrongOf(b)[wb];
                    codes << code;
                }
    s.keep(QStringLiteral("codes:r9"), LotKind::R9, 2, zcIssue, zcIssue, codes.join(QStringLiteral("\r\n")), codes,
           [](PlanRecord& rec) { rec.cm = QStringLiteral("0-5000"); });
}

// Jingcai and single-match entrusted plans of three matches, one finished: first or last.
void SeedModifiable(Seeder& s, const QDate& today)
{
    const auto open = [](const Json& e) { return Result(e).isEmpty() && !JsonRead::Boolean(e, "d"); };
    const auto settled = [](const Json& e) { return Settled(e); };
    // False when done has no finished match or sale not two open ones.
    const auto keep = [&](const char* kind, int ltid, const QString& issue, const Json& done, const Json& sale,
                          const char* key) {
        std::vector<const Json*> taken;
        const Json* finished = Pick(done, taken, settled);
        const Json* a = Pick(sale, taken, open);
        const Json* b = Pick(sale, taken, open);
        if (!finished || !a || !b)
            return false;
        const std::pair<const char*, std::vector<const Json*>> plans[] = {{"-first-done", {finished, a, b}},
                                                                          {"-later-done", {a, b, finished}}};
        for (const auto& [name, matches] : plans) {
            QStringList ids, sps;
            for (const Json* e : matches) {
                ids << JsonRead::AsText((*e)[key]);
                sps << SpItem(*e, 0, false);
            }
            s.keep(QStringLiteral("modify:") + QLatin1String(kind) + QLatin1String(name), ltid, 4, issue,
                   ids.join(u','), QStringLiteral("SPF|0=3/1,1=3,2=0|3*1"), ExpandCodes({"31", "3", "0"}, {}, {3}),
                   [&](PlanRecord& r) {
                       r.category = 4;
                       r.status = 1;
                       r.cm = QStringLiteral("3串1");
                       r.fkt = QStringLiteral("胜平负过滤");
                       r.filterChoice = 2;
                       r.sp = sps.join(u',');
                   });
        }
        return true;
    };
    const Json past = MatchDocs::JcMatchData(today.addDays(-1).toString(QStringLiteral("yyMMdd")), today);
    const Json sale = MatchDocs::JcMatchData(today.toString(QStringLiteral("yyMMdd")), today);
    keep("jc", LotKind::Jc, today.toString(QStringLiteral("yyMMdd")), ListOf(past, QStringLiteral("C")),
         ListOf(sale, QStringLiteral("C")), "i");
    // Single match: the current issue, or on its first day (nothing of it finished yet) the one
    // before, still on sale.
    const Json dcCurrent = MatchDocs::SingleMatchResult(QStringLiteral("spf"), QString(), today);
    for (int back = 0; back < 2; ++back) {
        const QString dcIssue = PastIssue(dcCurrent, back);
        const Json dcDoc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), dcIssue, today);
        if (keep("dc", LotKind::DcSpf, dcIssue, ListOf(dcDoc, dcIssue), ListOf(dcDoc, dcIssue), "id"))
            break;
    }
}

// ---- score plans -------------------------------------------------------------------------------

// A score code of a match document ("2:1" "21", "胜其他" "3A", "延期" "*"; "" while open).
QString ScoreResult(const Json& e)
{
    return ScoreTextToCode(Result(e, "cbf_rs"));
}

// Finished with a score of its own (not postponed) and a settled SP.
bool ScoreSettled(const Json& e)
{
    const QString r = ScoreResult(e);
    return !r.isEmpty() && r != QLatin1String("*") && JsonRead::Number(e, "cbf_sp") > 0;
}

// A score code other than the result.
QString OtherScore(const QString& result, int k = 0)
{
    for (const QString& code : ScoreCodes())
        if (code != result && k-- == 0)
            return code;
    return QString();
}

// Every score code of picks (the scores of each position, none: not played) for the lines of
// each pass size: "#" where a line does not play, the two characters of the score where it does.
QStringList ExpandScoreCodes(const QList<QStringList>& picks, const QList<int>& sizes)
{
    QStringList codes;
    for (int size : sizes) {
        std::function<void(int, QList<int>)> choose = [&](int from, QList<int> chosen) {
            if (int(chosen.size()) == size) {
                QList<QStringList> lines{QStringList()};
                for (int p = 0; p < picks.size(); ++p) {
                    QList<QStringList> next;
                    for (const QStringList& line : lines) {
                        if (!chosen.contains(p)) {
                            next << line + QStringList{QStringLiteral("#")};
                            continue;
                        }
                        for (const QString& score : picks[p])
                            next << line + QStringList{score};
                    }
                    lines = next;
                }
                for (const QStringList& line : lines)
                    codes << line.join(QString());
                return;
            }
            for (int i = from; i < int(picks.size()); ++i)
                if (!picks[i].isEmpty())
                    choose(i + 1, chosen + QList<int>{i});
        };
        choose(0, {});
    }
    return codes;
}

// The selection text of score picks: "CBF|0=10/21,1=3A|3*1".
QString ScoreSelection(const QList<QStringList>& picks, const QString& passTypes)
{
    QStringList items;
    for (int p = 0; p < picks.size(); ++p)
        items << QStringLiteral("%1=%2").arg(p).arg(picks[p].join(u'/'));
    return QStringLiteral("CBF|%1|%2").arg(items.join(u','), passTypes);
}

void SeedScore(Seeder& s, const QDate& today)
{
    const QString kind = QStringLiteral("cbf");
    const Json current = MatchDocs::SingleMatchResult(kind, QString(), today);
    const auto keep = [&](const char* name, const QString& issue, const std::vector<const Json*>& matches,
                          const QList<QStringList>& picks, const QStringList& codes, int pass) {
        QStringList ids;
        for (const Json* e : matches)
            ids << JsonRead::AsText((*e)["id"]);
        s.keep(QLatin1String(name), LotKind::DcBf, 2, issue, ids.join(u','),
               ScoreSelection(picks, QStringLiteral("%1*1").arg(pass)), codes, [&](PlanRecord& r) {
                   r.dctype = 3;
                   r.cm = QStringLiteral("%1串1").arg(pass);
               });
    };

    // Two issues back every match is finished.
    const QString past = PastIssue(current, 2);
    const Json pastDoc = MatchDocs::SingleMatchResult(kind, past, today);
    const Json& list = ListOf(pastDoc, past);
    std::vector<const Json*> taken;
    const auto scored = [](const Json& e) { return ScoreSettled(e) && Result(e, "cbf_rs").contains(u':'); };
    const Json* twelve = Pick(list, taken, scored);
    const Json* other = Pick(list, taken, [](const Json& e) { return ScoreResult(e) == QLatin1String("3A"); });
    const Json* postponed = Pick(list, taken, [](const Json& e) { return ScoreResult(e) == QLatin1String("*"); });
    const Json* wrong = Pick(list, taken, scored);
    if (twelve && other && postponed && wrong) {
        QStringList many = ScoreCodes().mid(0, 12);
        const QString r = ScoreResult(*twelve);
        if (many.indexOf(r) < 0 || many.indexOf(r) >= 10) {
            many.removeAll(r);
            many.insert(3, r);
            many = many.mid(0, 12);
        }
        const QString w = ScoreResult(*wrong);
        const QList<QStringList> picks{many, {QStringLiteral("3A"), QStringLiteral("10")},
                                       {QStringLiteral("10"), QStringLiteral("00")}, {OtherScore(w), OtherScore(w, 1)}};
        keep("bf", past, {twelve, other, postponed, wrong}, picks, ExpandScoreCodes(picks, {3}), 3);
    }

    // Twenty finished matches, 20*1.
    std::vector<const Json*> twenty;
    for (const Json& e : list)
        if (!ScoreResult(e).isEmpty() && twenty.size() < 20)
            twenty.push_back(&e);
    if (twenty.size() == 20) {
        QList<QStringList> picks;
        QStringList right;
        for (const Json* e : twenty) {
            const QString r = ScoreResult(*e);
            right << (r == QLatin1String("*") ? QStringLiteral("11") : r);
            picks << QStringList{right.last()};
        }
        QStringList firstWrong = right, lastWrong = right;
        firstWrong[0] = OtherScore(ScoreResult(*twenty[0]));
        lastWrong[19] = OtherScore(ScoreResult(*twenty[19]));
        keep("codes:bf20", past, twenty, picks, {right.join(QString()), firstWrong.join(QString()), lastWrong.join(QString())},
             20);
    }

    // Every code wrong on one of two finished matches.
    taken.clear();
    const Json* a = Pick(list, taken, scored);
    const Json* b = Pick(list, taken, scored);
    if (a && b) {
        const QString ra = ScoreResult(*a), rb = ScoreResult(*b);
        const QList<QStringList> picks{{ra, OtherScore(ra)}, {OtherScore(rb)}};
        keep("codes:bf-lost", past, {a, b}, picks, ExpandScoreCodes(picks, {2}), 2);
    }

    // Won, open, lost on an issue with finished and open matches: the current one from its second
    // day on, else the one before.
    for (int back = 0; back < 2; ++back) {
        const QString issue = PastIssue(current, back);
        const Json doc = MatchDocs::SingleMatchResult(kind, issue, today);
        const Json& matches = ListOf(doc, issue);
        taken.clear();
        const Json* x = Pick(matches, taken, ScoreSettled);
        const Json* y = Pick(matches, taken, ScoreSettled);
        const Json* open = Pick(matches, taken, [](const Json& e) { return ScoreResult(e).isEmpty(); });
        if (!x || !y || !open)
            continue;
        const QString rx = ScoreResult(*x), ry = ScoreResult(*y);
        const QString wx = OtherScore(rx), wy = OtherScore(ry);
        const QStringList codes{rx + ry + u'#', rx + QStringLiteral("#21"), wx + ry + u'#', QStringLiteral("#") + wy + QStringLiteral("10")};
        keep("codes:bf", issue, {x, y, open}, {{rx, wx}, {ry, wy}, {QStringLiteral("21"), QStringLiteral("10")}}, codes,
             2);
        break;
    }
}

// Filtered plans keep a part of their expansion: the first codes of it.
void SeedSaves(Seeder& s, const QDate& today)
{
    const Json current = MatchDocs::SingleMatchResult(QStringLiteral("spf"), QString(), today);
    const QString past = PastIssue(current, 1);
    const Json pastDoc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), past, today);
    const Json& list = ListOf(pastDoc, past);
    const auto keepDc = [&](const QString& name, int matches, int count) {
        if (int(list.size()) < matches)
            return;
        QStringList ids;
        for (int k = 0; k < matches; ++k)
            ids << JsonRead::AsText(list[size_t(k)]["id"]);
        const QStringList picks(matches, QStringLiteral("310"));
        QStringList items;
        for (int k = 0; k < matches; ++k)
            items << QStringLiteral("%1=3/1/0").arg(k);
        const QString pass = QStringLiteral("%1*1").arg(matches);
        s.keep(name, LotKind::DcSpf, 2, past, ids.join(u','), QStringLiteral("SPF|%1|%2").arg(items.join(u','), pass),
               ExpandCodes(picks, {}, {matches}).mid(0, count),
               [&](PlanRecord& r) { r.cm = QStringLiteral("%1串1").arg(matches); });
    };
    keepDc(QStringLiteral("save:dc45"), 4, 45);
    keepDc(QStringLiteral("save:dc601"), 6, 601);

    // Jingcai single pass on three matches of the day before yesterday.
    const QDate day = today.addDays(-2);
    const QString issue = day.toString(QStringLiteral("yyMMdd"));
    const Json doc = MatchDocs::JcMatchData(issue, today);
    const Json& jc = ListOf(doc, QStringLiteral("C"));
    if (jc.size() < 3)
        return;
    QStringList ids, sps;
    for (size_t k = 0; k < 3; ++k) {
        ids << JsonRead::AsText(jc[k]["i"]);
        sps << SpItem(jc[k], 0, false);
    }
    s.keep(QStringLiteral("save:jc-single"), LotKind::Jc, 2, issue, ids.join(u','),
           QStringLiteral("SPF|0=3/1,1=0,2=3|1*1"), ExpandCodes({QStringLiteral("31"), QStringLiteral("0"), QStringLiteral("3")}, {}, {1}),
           [&](PlanRecord& r) {
               r.fkt = QStringLiteral("胜平负过滤");
               r.filterChoice = 2;
               r.cm = QStringLiteral("单关");
               r.sp = sps.join(u',');
           });
}

void fillContentDemoPlans(ServiceDb& db, const QDate& today)
{
    const Json account = db.queryOne("SELECT id FROM accounts WHERE name = 'demo'");
    if (account.is_null())
        return;
    Seeder s{db, JsonRead::Whole(account, "id"), QDateTime(today.addDays(-3), QTime(18, 0))};
    SeedJingcai(s, today);
    SeedMixedJingcai(s, today);
    SeedSingleMatch(s, today);
    SeedChoose9(s, today);
    SeedCodeLists(s, today);
    SeedModifiable(s, today);
    SeedScore(s, today);
    SeedSaves(s, today);
}
}
}

VORNEX_SERVICE_MODULE(registerPlanContentDemo)
{
    vsvc::registerDemoData("plan content demo plans", vsvc::fillContentDemoPlans);
}
