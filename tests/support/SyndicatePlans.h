#pragma once
// A plan of each kind the syndicate purchase window serves, over the local service's own matches
// (loaded from its match documents as the pages load them), handed to the window as the start
// dialog hands a page's plan: the match list, the selected positions (of single-match and
// jingcai matches never equal to their numbers, so a window that mixed them up would send the
// wrong keys; a choose-9 match stands at its number), the selection text and the codes. Also the page's own save of the same codes, for the repeat rule; and the fixture of the
// window tests against the local service (SyndicateFixture).
#include "LocalService.h"
#include "MatchDocs.h"
#include "SignIn.h"
#include "SignInFixture.h"

#include "account/frmLogin.h"
#include "api/ApiEvent.h"
#include "api/Plans.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uDcCode.h"
#include "lottery/uDcList.h"
#include "lottery/uJcCode.h"
#include "lottery/uR9Code.h"
#include "platform/DeploySettings.h"
#include "ui/kit/SkinKit.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmPlmJcTogBuy.h"

#include <QApplication>

#include <QStringList>
#include <memory>

class SyndicatePlan {
public:
    SyndicatePlan(uint8_t kind, const QDate& today) : kind(kind)
    {
        if (kind == LotKind::DcSpf) {
            issue = MatchDocs::CurrentSingleIssue(today);
            // As a page that shows the matches from the third on: positions and numbers differ.
            Load(MatchDocs::SingleMatchResult(QStringLiteral("spf"), issue, today)["matchs"][issue.toStdString()]["list"], false, 2);
            positions = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
            selection = QStringLiteral("SPF|0=3$1=3/1,2=0,3=3/1/0|4*1");
            lten = 4;
            dc.SetText(QStringLiteral("3303\r\n3301\r\n3300\r\n3103\r\n3101\r\n3100\r\n"));
            wanted = 6;
        } else if (kind == LotKind::Jc) {
            issue = today.toString(QStringLiteral("yyMMdd"));
            Load(MatchDocs::JcResult(false, QString(), today)["matchs"]["C"]["list"], true);
            positions = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
            selection = QStringLiteral("2=3/1F,3=1/0T,4=0F");
            lten = 2;
            jc.SetText(QStringLiteral("31#:2\r\n3#0:1\r\n#00:1\r\n"));
            wanted = 3;
        } else {
            issue = MatchDocs::CurrentZcIssue(today);
            Load(MatchDocs::ZcResult(issue, today)["matchs"][issue.toStdString()]["list"], false);
            for (int n = 1; n <= 9; ++n)
                positions << QString::number(n);
            selection = QStringLiteral("3,1,0,3,1,0,3,1,31,#,#,#,#,#|0");
            lten = 9;
            r9.SetText(QStringLiteral("310310313#####\r\n310310311#####\r\n"));
            wanted = 2;
        }
    }

    // The match at a selected position (k from 0).
    const TDcItem* Selected(int k) const { return items.Items(positions[k].toInt() - 1); }
    // What the window must send for the selected matches: the jingcai ids, else the numbers.
    QStringList Keys() const
    {
        QStringList out;
        for (int k = 0; k < positions.size(); ++k)
            out << QString::number(kind == LotKind::Jc ? Selected(k)->id : Selected(k)->Index);
        return out;
    }
    // The jingcai match codes of the positions.
    QStringList DateIds() const
    {
        QStringList out;
        for (int k = 0; k < positions.size(); ++k)
            out << Selected(k)->MatchTime.date().toString(QStringLiteral("yyMMdd"))
                       + QStringLiteral("%1").arg(Selected(k)->Index % 1000, 3, 10, QLatin1Char('0'));
        return out;
    }
    int64_t CodeCount() const { return kind == LotKind::DcSpf ? dc.Count() : kind == LotKind::Jc ? jc.Count() : r9.Count(); }

    // Hands the plan to w as the start dialog does, and prepares it.
    // A jingcai plan's start dialog, filled as the jingcai page fills it.
    void FillStart(TfmHeMaiLogin& d)
    {
        d.xcLot = kind;
        d.xissue = issue;
        d.xFilttype = lten;
        d.xSelMatchID = positions;
        d.xFCurMatcheDTID = DateIds();
        d.xFcurCode = selection;
        d.xcuritms = &items;
        d.xCurCode = &jc;
        d.xAfterFiltNo = wanted;
    }

    void Fill(TfmPlmJcTogBuy& w)
    {
        w.xcLot = kind;
        w.xissue = issue;
        w.xFilttype = lten;
        w.xSelMatchID = positions;
        w.xFcurCode = selection;
        w.xcuritms = &items;
        w.xAfterFiltNo = wanted;
        if (kind == LotKind::DcSpf) {
            w.xDCurCode = &dc;
        } else if (kind == LotKind::Jc) {
            w.xCurCode = &jc;
            w.xFCurMatcheDTID = DateIds();
        } else {
            w.xRCurCode = &r9;
            w.xReqBonus = QStringLiteral("0-1000000");
        }
        w.Prepare();
        w.initGUI();
    }

    // The page's own save (Type 2, no repeat allowed) of the same codes.
    std::optional<TPlanResult> PageSave() const
    {
        const QString mid = Keys().join(u',');
        if (kind == LotKind::DcSpf) {
            TDcPlanForm f;
            f.mid = mid;
            f.issue = issue;
            f.type = PtBuy;
            f.expression = selection;
            f.number = wanted;
            f.lten = lten;
            f.codeCount = dc.Count();
            return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::DcRequest(nullptr, f, done); });
        }
        if (kind == LotKind::Jc) {
            TJcPlanForm f;
            f.mid = mid;
            f.issue = issue;
            f.type = PtBuy;
            f.lten = lten;
            f.number = wanted;
            f.selection = QStringLiteral("0=3/1,1=1/0,2=0");
            f.codes = jc.GetText();
            f.codeCount = jc.Count();
            return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::JcRequest(nullptr, f, done); });
        }
        TR9PlanForm f;
        f.mid = mid;
        f.issue = issue;
        f.type = PtBuy;
        f.code = selection;
        f.prizeRange = QStringLiteral("0-1000000");
        f.codes = r9.GetText();
        f.codeCount = r9.Count();
        return Api::RunAndGet<TPlanResult>([&](auto done) { return Plans::R9Request(nullptr, f, done); });
    }

    const uint8_t kind;
    QString issue;
    TDcItems items;
    QStringList positions;
    QString selection;
    int lten = 0;
    int64_t wanted = 0;
    TDcCode dc;
    TJcCode jc;
    TR9Code r9;

private:
    void Load(const Json& list, bool plainOnly, int skip = 0)
    {
        for (const Json& e : list) {
            if (skip > 0) {
                --skip;
                continue;
            }
            if (plainOnly && JsonRead::Text(e, "let") != QLatin1String("0"))
                continue;
            TDcItem* it = items.AddItem();
            it->Index = int32_t(JsonRead::Whole(e, "id"));
            it->id = int32_t(JsonRead::Whole(e, "i"));
            it->Hosts = JsonRead::Text(e, "home");
            it->Away = JsonRead::Text(e, "awary");
            it->MatchTime = ParseDateTime(JsonRead::Text(e, "dt"), TDcItem::ZeroTime());
            it->json = std::make_shared<const Json>(e);
        }
    }
};

// The local service on the morning clock with the partner settings, "demo" signed in (bound on
// the partner site as "pelmora_demo") and a smart filter's plan number.
class SyndicateFixture : public SignInFixture {
protected:
    SyndicateFixture() : SignInFixture(&MorningClock) {}
    static void SetUpTestSuite() { ApplySkin(*qApp); }
    void SetUp() override
    {
        SignInFixture::SetUp();
        if (HasFatalFailure())
            return;
        Deploy::setValue(QStringLiteral("HezuoNo"), QString::fromLatin1(vsvc::kTestHezuoNo));
        Deploy::setValue(QStringLiteral("PnKey"), QString::fromLatin1(vsvc::kTestPnKey));
        Deploy::setValue(QStringLiteral("TradeUrl"), service->baseUrl());
        ASSERT_TRUE(SignIn(QStringLiteral("demo"), QStringLiteral("demo123"), TakeOverSignIn));
        // The smart filter's plan is demo's own: the service starts no syndicate from another's.
        service->db().exec("INSERT OR IGNORE INTO plans(id, account_id, ltid, type, hash, plan_key, created)"
                           " SELECT ?, id, 1, 1, '', '', datetime('now') FROM accounts WHERE name = 'demo'",
                           {PlanNumber});
        FilterPlanId = PlanNumber;
        BoundSiteUsers = {QStringLiteral("pelmora_demo"), QString(), QString()};
    }
    void TearDown() override
    {
        FilterPlanId = 0;
        BoundSiteUsers = {};
        Deploy::setValue(QStringLiteral("HezuoNo"), QString());
        Deploy::setValue(QStringLiteral("PnKey"), QString());
        Deploy::setValue(QStringLiteral("TradeUrl"), QString());
        SignInFixture::TearDown();
    }

    static constexpr int64_t PlanNumber = 4321;
};
