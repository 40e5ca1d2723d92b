#pragma once
// Every window a user opens that ends through its caption bar's close box: the windows without a
// button of their own that ends them (the record windows, the account centre's lists, the code
// windows), those whose close box is their way out beside buttons that act, and the prompts whose
// only button confirms. Each entry makes its window as its opener does, on the suite's service
// with "demo" signed in (RecordsSuiteFixture); a window that loads on show finds its data there.
// The caller shows it (modally through UiServices unless it is a window that stays beside its
// opener) and frees what is left of it.
#include "ContentDemoPlans.h"
#include "LocalService.h"

#include "account/frmAccount.h"
#include "account/frmAwardsTask.h"
#include "account/frmChangePassword.h"
#include "account/frmCusIntViewDetail.h"
#include "account/frmCustomInterview.h"
#include "account/frmFlTransfer.h"
#include "account/frmHemailog.h"
#include "account/frmInputPwdDialog.h"
#include "account/frmInterMail.h"
#include "account/frmLogin.h"
#include "account/frmNewUser.h"
#include "account/frmPayoutRequest.h"
#include "account/frmRegProtocol.h"
#include "account/frmbank.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "jingcai/frmJcSpTime.h"
#include "r9/fraR9.h"
#include "r9/frmFilterSetsave.h"
#include "records/frmBetLog.h"
#include "records/frmGGDistribution.h"
#include "records/frmProjInfo.h"
#include "records/frmProjInfoCodeDcBf.h"
#include "records/frmProjInfoDcBf.h"
#include "records/frmProjInfoJcDs.h"
#include "records/frmProjInfoJcHH.h"
#include "records/frmProjInfoJchhDs.h"
#include "records/frmProjInfoR9.h"
#include "records/frmProjInfohh.h"
#include "records/frmTopWinners.h"
#include "records/frmWinningQuery.h"
#include "records/frmmv.h"
#include "records/frmr9combset.h"
#include "shell/frmAbout.h"
#include "shell/frmLive800.h"
#include "shell/frmMenuSet.h"
#include "shell/frmSetup.h"
#include "shell/frmsuggest.h"
#include "single/frmDistributionSf.h"
#include "single/frmHisDistributionsf.h"
#include "ui/codes/frmCFseniorSet.h"
#include "ui/codes/frmDistribution.h"
#include "ui/codes/frmHisDistribution.h"
#include "ui/codes/frmmi.h"
#include "ui/codes/frmwebfilter.h"
#include "ui/purchase/frmCashvalue.h"
#include "ui/purchase/frmHeMaiLogin.h"
#include "ui/purchase/frmMixRecharge.h"
#include "ui/purchase/frmRecharge.h"

#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"

#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

struct TCloseBoxWindow {
    const char* name;
    std::function<TfrmBase*()> make;
    int ends = mrCancel;   // the result the close command gives
};

inline std::vector<TCloseBoxWindow> CloseBoxWindows(vsvc::LocalService& service)
{
    // A content window as the bet log opens it: its plan's matches and original codes ("o").
    const auto content = [&service](auto* w, const char* plan) {
        const ContentDemoPlan p = FindContentDemoPlan(service, plan);
        w->hash = p.hash + u'o';
        w->mid = p.mid;
        w->issue = p.issue;
        return w;
    };
    // The choose-9 plan windows stay beside their opener and free themselves when closed.
    const auto nine = [&service] {
        const Json row = service.db().queryOne("SELECT issue, hash FROM plans WHERE plan_key = ?",
                                               {std::string("demo-betlog:r9rec-nine")});
        return std::make_pair(JsonRead::Text(row, "issue"), JsonRead::Text(row, "hash"));
    };
    return {
        // The bet log, the winning query, the ranking and the plan windows opened from them.
        {"投注记录", [] {
             UserSettings["TfmBetLog"] = Json{{"showbetlog", 1}};   // its help picture seen before
             return new TfmBetLog;
         }},
        {"中奖查询", [] { return new TfmWinningQuery; }},
        {"中奖排行榜", [] { return new TfmTopWinners; }},
        {"方案内容", [content, &service] {
             auto* w = content(new TfmProjInfo, "jc-dg");
             w->Sp = FindContentDemoPlan(service, "jc-dg").sp;
             w->blotDaiGo = true;
             w->load();
             return w;
         }},
        {"方案内容 (单场比分)", [content] {
             auto* w = content(new TfmProjInfoDcBf, "bf");
             w->load();
             return w;
         }},
        {"方案内容 (混合)", [] { return new TfmProjInfohh; }},
        {"方案内容 (混合让球)", [] { return new TfmProjInfoJcHH; }},
        {"方案号码", [] { return new TfmProjInfoJcDs; }},
        {"方案号码 (混合)", [] { return new TfmProjInfoJchhDs; }},
        {"方案号码 (单场比分)", [] { return new TfmProjInfoCodeDcBf; }},
        {"全对记录", [nine] {
             auto* w = new Tfmprojinfor9;
             std::tie(w->issue, w->hash) = nine();
             w->clot = LotKind::R9;
             w->rowcount = 1;
             return w;
         }},
        {"号码分布 (任九)", [nine] {
             auto* w = new TfmGGDistribution;
             std::tie(w->mid, w->hash) = nine();
             w->clot = LotKind::R9;
             return w;
         }},
        {"组合参数", [] {
             auto* w = new Tfmr9combset;
             w->showjson = Json::array({Json{{"bo", "100-10000"}, {"ct", 0}, {"nu", 50}, {"mu", 1}}});
             return w;
         }},
        {"备注", [] { return new Tfrmmv; }},
        // The account centre and its windows.
        {"我的账户", [] { return new TfmAccount; }},
        {"当前密码", [] { return new TfmInputPwdDialog; }},
        {"提款申请", [] { return new TfmPayoutRequest; }},
        {"Fenlo币转账", [] { return new TfmFlTransfer; }},
        {"修改密码", [] { return new TfmChangePassword; }},
        {"银行", [] { return new Tfmbank; }},
        {"合买记录", [] { return new TfmHemailog; }},
        {"站内信", [] { return new Tfmmailinside; }},
        {"有奖任务", [] { return new TfmAwardsTask; }},
        {"专家访谈", [] { return new TfmCustomInterview; }},
        {"专家访谈明细", [] { return new TfmCusIntViewDetail; }},
        {"登录", [] { return new Tfmlogin; }},
        {"注册", [] { return new TfmNewUser; }},
        {"注册协议", [] { return new TfmRegProtocol; }},
        // Payments and the syndicate start.
        {"账户充值", [] { return new TfmCashvalue; }},
        {"购买Fenlo币", [] { return new TfmRecharge; }},
        {"充值", [] { return new TfmMixRecharge; }},
        {"发起合买", [] { return new TfmHeMaiLogin; }},
        // The code windows of the play pages.
        {"号码分布", [] { return new TfmDistribution; }},
        {"号码分布 (胜负)", [] { return new TfmDistributionSf; }},
        {"历史号码分布", [] { return new TfmHisDistribution; }},
        {"历史号码分布 (胜负)", [] { return new TfmHisDistributionsf; }},
        // However it is left, the hit-count editor hands back its list.
        {"命中场次", [] { return new TfmCFseniorSet(nullptr, 2, Sz_MzCc, {}, nullptr); }, mrOk},
        {"方案备注", [] { return new Tfrmmi; }},
        {"后续过滤", [] { return new Tfmwebfilter; }},
        {"查看SP变化", [] { return new TfmJcSpTime; }},
        {"过滤设置", [] { return new TfmFilterSetsave(nullptr, LotKind::R9, TfaR9::FilterSetKind); }},
        // The main window's small windows.
        {"关于", [] { return new TfmAbout; }},
        {"在线客服", [] { return new TfmLive800; }},
        {"菜单设置", [] { return new TfmMenuSet(nullptr, TMenuSetHost{}); }},
        {"设置", [] { return new TfmSetup(nullptr, TSetupOptions{}); }},
        {"意见反馈", [] { return new Tfmsuggest; }},
    };
}

// Shows w as its opener does (modally through UiServices, or beside its opener when it is not
// modal), sees its close box on screen and lets click press it. The result the window ended
// with; -1 when it did not end. Frees what is left of the window.
inline int ShowAndCloseByCaption(TfrmBase* window, ScriptedUiServices& ui, const std::function<void(QToolButton*)>& click)
{
    QPointer<TfrmBase> w(window);
    int ended = -1;
    QObject::connect(w, &QDialog::finished, w, [&ended](int result) { ended = result; });
    const auto closeIt = [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 30000));
        QToolButton* box = w->captionBar()->closeButton();
        EXPECT_TRUE(box->isVisible());
        if (!box->isVisible())
            return;
        click(box);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 30000));
    };
    if (w->isModal()) {
        ui.answerDialog([&](QDialog* d) {
            EXPECT_EQ(d, w.data()) << d->windowTitle().toStdString();
            if (d == w.data())
                closeIt();
            return ended;
        });
        UiServices::instance().execDialog(w);
    } else {
        w->show();
        closeIt();
    }
    delete w.data();
    return ended;
}
