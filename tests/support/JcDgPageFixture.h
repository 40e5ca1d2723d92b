#pragma once
// The signed-in main window showing the jingcai single-match proxy-buy page against the local
// service, whose clock stands at 10:00 today: every match of today is still to come, and the
// single-bet list holds three days of ten matches and a fourth day of three (each day with
// matches not sold as single bets besides).
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcDg.h"
#include "jingcai/fraJcDgBet.h"
#include "shell/frmMain.h"
#include "ui/rows/uJcDgRows.h"

#include <QPointer>
#include <memory>

class JcDgPageFixture : public MenuWindowsFixture {
protected:
    static QDateTime Clock() { return MorningClock(); }
    static QString Day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString("yyyy-MM-dd"); }

    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        RestartServiceInTheMorning();
        FreshPlayState(LotKind::DcSpf);
    }

    // Signs in, opens the main window and switches to the page; waits for its grid unless the
    // guide is to be shown (then the test answers it). The page is page.
    void OpenPage(bool guide = false)
    {
        ASSERT_TRUE(signIn(QStringLiteral("demo"), QStringLiteral("demo123")));
        CurUser.IsLogin = true;
        win = std::make_unique<TfrmMain>();
        SelLotType = LotKind::JcDg;
        JcDgMode = true;
        LotDetType = dtDaiGo;
        win->changeJcTzlottype();
        page = dynamic_cast<TfaJcDg*>(CurLottery);
        ASSERT_NE(page.data(), nullptr);
        if (!guide)
            page->Fhelpshowtype = 1;
        ASSERT_EVENTUALLY(page->sknpnltool->isEnabled() && page->Currowcount > 0, 15000);
    }

    QList<TJcDgDetailRowGrd*> Rows(TJcDgMatchStapGrd* g) const
    {
        QList<TJcDgDetailRowGrd*> out;
        for (int k = 0; g && k < g->lstRow.size(); ++k)
            out << g->Row(k);
        return out;
    }
    QList<TJcDgDetailRowGrd*> AllRows() const
    {
        QList<TJcDgDetailRowGrd*> out;
        for (TJcDgMatchStapGrd* g : page->Groups())
            out << Rows(g);
        return out;
    }
    TfaJcDgBet* bet() const { return page->faJcDgBet1; }

    QPointer<TfaJcDg> page;
};
