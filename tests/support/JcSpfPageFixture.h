#pragma once
// The jingcai page in the real main window, signed in to the local service, with the first-run
// guides already seen: open() makes the window and waits for the page's first load.
#include "JcGridRows.h"
#include "MenuWindowsFixture.h"
#include "TestSupport.h"

#include "base/state/uLotVar.h"
#include "jingcai/fraJcSpf.h"
#include "shell/frmMain.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uJcMatchRows.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTabBar>
#include <memory>

class JcSpfPageFixture : public MenuWindowsFixture {
protected:
    static QDateTime Clock() { return MorningClock(); }

    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        // Every match of today still to come, whatever the time the tests run.
        RestartServiceInTheMorning();
        FreshPlayState(LotKind::Jc);
        JcGuidesSeen();
        ASSERT_TRUE(signIn(QStringLiteral("demo"), QStringLiteral("demo123")));
    }

    TfaJcSpf* open()
    {
        win = std::make_unique<TfrmMain>();
        TfaJcSpf* p = page();
        if (p)
            waitLoad(p);
        return p;
    }
    static TfaJcSpf* page() { return dynamic_cast<TfaJcSpf*>(CurLottery); }
    static void waitLoad(TfaJcSpf* p)
    {
        QPointer<TfaJcSpf> guard(p);
        ASSERT_EVENTUALLY(!guard || TIssueRefresh::Pending(guard) == 0, 15000);
        QCoreApplication::processEvents();
    }
    // Rows whose plain outcomes can be ticked, in grid order.
    static QList<TJcDetailRowGrd*> TickableRows(const TfaJcSpf* p)
    {
        QList<TJcDetailRowGrd*> out;
        for (TJcDetailRowGrd* row : JcGridRows(p))
            if (row->rbsp3->isVisibleTo(row) && row->rbsp3->isEnabled())
                out << row;
        return out;
    }

    // The page in win/draw/lose play with the home win of three matches of the last sale day
    // picked (27 bets of 2串1).
    TfaJcSpf* openWithPicks()
    {
        TfaJcSpf* p = open();
        if (!p)
            return nullptr;
        p->pgJcRqSpf->setCurrentIndex(1);
        const QList<TJcDetailRowGrd*> rows = TickableRows(p);
        EXPECT_GE(rows.size(), 3);
        for (int k = 1; k <= 3 && k <= rows.size(); ++k)
            rows[rows.size() - k]->rbsp3->click();
        return p;
    }
};
