#pragma once
// A single-match page in the real main window (PageFixture: the morning clock, the demo user,
// every play page's step guide seen, "HelpShowDC" 2 among them): the kind is the parameter
// (LotKind::DcSpf here; the win/lose and score pages pass theirs), open() waits for its first
// load.
#include "DcGridRows.h"
#include "PageFixture.h"

#include "base/state/uLotVar.h"
#include "single/fraDcBf.h"
#include "single/fraDcSpf.h"
#include "ui/codes/CodeFilterSet.h"

#include <QComboBox>
#include <QTabBar>
#include <QTest>

template <class TPage = TfaDcSpf>
class DcPageFixtureOf : public PageFixture<TPage> {
protected:
    explicit DcPageFixtureOf(uint8_t kind = LotKind::DcSpf) : PageFixture<TPage>(kind) {}

    // The next dialog is the local filter's settings: the favourite hitting exactly four times,
    // ticked alone, then OK (no code of the lists these tests filter passes it).
    void answerFavouriteHitsFour()
    {
        this->ui->answerDialog([](QDialog* d) {
            auto* dlg = qobject_cast<TCodeFilterSetForm*>(d);
            if (!dlg)
                return int(mrCancel);
            dlg->Tmschkbx_sp->click();
            dlg->cbb_msp->setCurrentIndex(4);
            dlg->cbb_xsp->setCurrentIndex(4);
            dlg->btnok->click();
            return dlg->result();
        });
    }
};

using DcPageFixture = DcPageFixtureOf<TfaDcSpf>;

// The correct-score page, opened as a user does: the window starts on the win/draw/lose page,
// whose kind tab is then switched to "比分" once its load has ended.
class DcBfPageFixture : public PageFixture<TfaDcBf> {
protected:
    DcBfPageFixture() : PageFixture<TfaDcBf>(PageProfile<TfaDcBf>{LotKind::DcSpf, &OpenScoreTab, {}}) {}

    static void OpenScoreTab(TfrmMain&)
    {
        auto* spf = dynamic_cast<TfaDcSpf*>(CurLottery);
        ASSERT_NE(spf, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([spf] { return spf->pgDcSpfScore->isEnabled(); }, 15000));
        emit spf->pgDcSpfScore->tabBarClicked(1);
        ASSERT_TRUE(QTest::qWaitFor([] { return dynamic_cast<TfaDcBf*>(CurLottery) != nullptr; }, 5000));
    }
};
