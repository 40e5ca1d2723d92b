#pragma once
// What the plan and record api tests share: the demo service's jingcai matches on sale and a
// smart filter over three of them; single-match smart filters: win/draw/lose and win/lose over
// four matches, score over three.
#include "AccountProbe.h"
#include "Accounts.h"
#include "ApiRun.h"
#include "MatchDocs.h"
#include "ServiceDb.h"

#include "api/Plans.h"
#include "base/wire/JsonRead.h"
#include "base/state/uLotVar.h"
#include "lottery/uLotVocab.h"

#include <QMap>
#include <vector>

class JcPlanTest : public ApiTest {
protected:
    // The ids of the first n matches on sale whose plain play is sold.
    static QString PlainMatchIds(int n)
    {
        const Json doc = MatchDocs::JcResult(false, QString(), service->now().date());
        QStringList ids;
        for (const Json& e : doc["matchs"]["C"]["list"])
            if (ids.size() < n && JsonRead::Text(e, "let") == QLatin1String("0"))
                ids << JsonRead::Text(e, "i");
        EXPECT_EQ(ids.size(), n);
        return ids.join(u',');
    }
    // A smart filter of 6 codes over three matches (11 before filtering).
    static TJcPlanForm FilterForm()
    {
        TJcPlanForm f;
        f.mid = PlainMatchIds(3);
        f.number = 6;
        f.type = ptNode;
        f.lten = 2;
        f.selection = QStringLiteral("0=3/1,1=3/1/0,2=0");
        f.issue = service->now().date().toString(QStringLiteral("yyMMdd"));
        return f;
    }
    // The current single-match issue, the numbers of its first four matches and a bet expression
    // of 6 bets over them (a banker, then 2, 1 and 3 outcomes) thinned to 4 codes.
    static TDcPlanForm DcFilterForm()
    {
        const QDate today = service->now().date();
        TDcPlanForm f;
        f.issue = MatchDocs::CurrentSingleIssue(today);
        const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("spf"), f.issue, today);
        QStringList numbers;
        for (const Json& e : doc["matchs"][f.issue.toStdString()]["list"])
            if (numbers.size() < 4)
                numbers << QString::number(JsonRead::Whole(e, "id"));
        f.mid = numbers.join(u',');
        f.expression = QStringLiteral("SPF|0=3$1=3/1,2=0,3=3/1/0|4*1");
        f.number = 4;
        f.lten = 4;
        return f;
    }
    // A score plan ("ltid" 3) of the current single-match issue: its first three matches with
    // two offered scores each at 2*1, thinned to 5 codes; sps (when given) gets each match's
    // offered scores with their SPs.
    static TDcPlanForm DcScoreFilterForm(std::vector<QMap<QString, double>>* sps = nullptr)
    {
        const QDate today = service->now().date();
        TDcPlanForm f;
        f.issue = MatchDocs::CurrentSingleIssue(today);
        const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("cbf"), f.issue, today);
        QStringList numbers, items;
        for (const Json& e : doc["matchs"][f.issue.toStdString()]["list"]) {
            if (numbers.size() == 3)
                break;
            QMap<QString, double> offered;
            for (const QString& code : ScoreCodes()) {
                const QString key = QStringLiteral("cbf_s") + (code.endsWith(u'A') ? code.left(1) : code);
                const double sp = JsonRead::Number(e, key.toLatin1().constData());
                if (sp > 0 && offered.size() < 2)
                    offered.insert(code, sp);
            }
            items << QStringLiteral("%1=%2").arg(numbers.size()).arg(QStringList(offered.keys()).join(u'/'));
            numbers << QString::number(JsonRead::Whole(e, "id"));
            if (sps)
                sps->push_back(offered);
        }
        f.mid = numbers.join(u',');
        f.expression = QStringLiteral("CBF|%1|2*1").arg(items.join(u','));
        f.number = 5;
        f.lten = 2;
        f.ltid = LotKind::DcBf;
        f.ct = 1;
        return f;
    }
    // A win/lose plan ("ltid" 2) of the current win/lose issue: its first four matches picked
    // "3/0", "3/0", "0" and "3/0" at 4*1 (8 bets) thinned to 5 codes; sps (when given) gets
    // each match's SPs of "3" and "0".
    static TDcPlanForm DcSfFilterForm(std::vector<std::pair<double, double>>* sps = nullptr)
    {
        const QDate today = service->now().date();
        TDcPlanForm f;
        f.issue = MatchDocs::CurrentDcSfIssue(today);
        const Json doc = MatchDocs::SingleMatchResult(QStringLiteral("dcsf"), f.issue, today);
        QStringList numbers;
        for (const Json& e : doc["matchs"][f.issue.toStdString()]["list"]) {
            if (numbers.size() == 4)
                break;
            numbers << QString::number(JsonRead::Whole(e, "id"));
            if (sps)
                sps->push_back({JsonRead::Number(e, "spf_sp3"), JsonRead::Number(e, "spf_sp0")});
        }
        f.mid = numbers.join(u',');
        f.expression = QStringLiteral("SPF|0=3/0,1=3/0,2=0,3=3/0|4*1");
        f.number = 5;
        f.lten = 4;
        f.ltid = LotKind::DcSf;
        f.ct = 1;
        return f;
    }
    static std::optional<TPlanResult> Send(const TJcPlanForm& f)
    {
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::JcRequest(nullptr, f, done); });
    }
    // A fresh account with these balances, signed in (Buyer() then probes it at the service).
    void NewBuyer(double fl, double rmb, double cj)
    {
        vsvc::NewAccount a;
        m_name = QStringLiteral("buyer%1").arg(++s_buyers);
        a.name = m_name;
        a.password = QStringLiteral("secret12");
        a.fl = fl;
        a.rmb = rmb;
        a.cj = cj;
        ASSERT_GT(vsvc::createAccount(service->db(), a, service->now()), 0);
        ASSERT_TRUE(SignIn(m_name, QStringLiteral("secret12")));
    }
    AccountProbe Buyer() const { return AccountProbe(*service, m_name); }
    AccountProbe::Balances Balances() const { return Buyer().balances(); }
    static double Coins(const char* name) { return AccountProbe(*service, QString::fromUtf8(name)).balances().fl; }

    QString m_name;
    static inline int s_buyers = 0;
};
