// The single-match win/draw/lose page in the real main window against the local service over
// HTTP: the grid grouped by sale day (10:00 boundary), "已截止" after a load, the handicap and
// priority filters, the time column's deadlines, a history issue turning replay on, the settings.
#include "DcPageFixture.h"

#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "single/fraDcBf.h"
#include "lottery/uEventDoc.h"
#include "ui/codes/frmRegain.h"
#include "ui/codes/frmrepeatdialog.h"
#include "ui/kit/SkinKit.h"
#include "ui/pages/uTimeColumn.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The caption of a sale day, from the locale's own day names.
QString Caption(const QDate& day)
{
    return QLocale(QLocale::Chinese, QLocale::China).dayName(day.dayOfWeek()) + QLatin1Char(' ')
           + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" [10:00 -- 次日 10:00]");
}

TMatchStapGrd* PanelOf(TDcDetailRowGrd* row)
{
    return row ? qobject_cast<TMatchStapGrd*>(row->parentWidget()) : nullptr;
}

class DcSpfPageTest : public DcPageFixture {
protected:
    // The page with every loaded match on show ("已截止", no priority bounds).
    TfaDcSpf* openShowingAll()
    {
        TfaDcSpf* p = open();
        if (!p)
            return nullptr;
        p->spnedtyx1->clear();
        p->spnedtyx2->clear();
        if (!p->ckEnd->isChecked())
            p->ckEnd->click();
        else
            p->sknbtnyxz->click();
        return p;
    }
    // The matches of the loaded list a predicate keeps.
    static int CountItems(const TfaDcSpf* p, const std::function<bool(const TDcItem&)>& keep)
    {
        int n = 0;
        for (const TDcItemPtr& it : p->curitms->All())
            n += keep(*it) ? 1 : 0;
        return n;
    }
};

TEST_F(DcSpfPageTest, LoadGroupsBySaleDayFromTenOClock)
{
    TfaDcSpf* p = openShowingAll();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->curitms, nullptr);
    EXPECT_GT(p->cbbissue->count(), 1);
    EXPECT_TRUE(p->pgDcSpfScore->isEnabled());
    EXPECT_TRUE(p->spSkinPanel2->isEnabled());
    ASSERT_EQ(DcGridRows(p).size(), p->curitms->Count());
    EXPECT_EQ(p->Currowcount, p->curitms->Count());

    // Every panel: its name, its caption, its rows of its own sale day, stacked 29 pixels a line.
    const QList<TMatchStapGrd*> panels = p->GridPanels();
    ASSERT_GE(panels.size(), 2);
    for (int i = 0; i < panels.size(); ++i) {
        TMatchStapGrd* panel = panels[i];
        EXPECT_EQ(panel->objectName(), QStringLiteral("grdstp%1").arg(i + 1));
        const QDate day = QDate::fromString(panel->GroupDate, QStringLiteral("yyyy-MM-dd"));
        EXPECT_EQ(panel->matchgrp->lblgrp->text(), Caption(day));
        EXPECT_EQ(panel->height(), 29 * (1 + panel->lstRow.size()));
        if (i > 0) {
            EXPECT_EQ(panel->y(), panels[i - 1]->geometry().bottom() + 1);
        }
    }

    // 09:59 belongs to the day before, 10:00 to its own day.
    TDcDetailRowGrd *early = nullptr, *ten = nullptr;
    for (TDcDetailRowGrd* row : DcGridRows(p)) {
        const QTime t = row->FDataItm->MatchTime.time();
        if (t == QTime(9, 59))
            early = row;
        else if (t == QTime(10, 0))
            ten = row;
    }
    ASSERT_NE(early, nullptr);
    ASSERT_NE(ten, nullptr);
    const QDate day = ten->FDataItm->MatchTime.date();
    EXPECT_EQ(early->FDataItm->MatchTime.date(), day);
    EXPECT_EQ(PanelOf(early)->matchgrp->lblgrp->text(), Caption(day.addDays(-1)));
    EXPECT_EQ(PanelOf(ten)->matchgrp->lblgrp->text(), Caption(day));
    EXPECT_EQ(TfaDcPage::SaleDayCaption(QDate(2026, 5, 1)), QStringLiteral("星期五 2026-05-01 [10:00 -- 次日 10:00]"));

    // The league document names the Champions league among the majors and counts its matches.
    const int champions = CountItems(p, [](const TDcItem& it) { return it.Match == QStringLiteral("欧冠联赛"); });
    EXPECT_GT(champions, 0);
    bool listed = false;
    for (const Json& e : p->jseventpick["letname5"])
        listed = listed || JsonRead::Text(e, "name") == QStringLiteral("欧冠联赛");
    EXPECT_TRUE(listed);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcSpfPageTest, EndedBoxAfterALoadAndTheBankerColumn)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->curitms, nullptr);
    // The current issue's last match can still be planned: ended matches hidden, bankers shown.
    const TDateTime last = ParseDateTime(JsonRead::Text(p->curitms->All().back()->Js(), "dt_mk"), TDateTime());
    ASSERT_GT(last, GetServerTime());
    EXPECT_FALSE(p->ckEnd->isChecked());
    EXPECT_EQ(p->ResType, sDan);
    EXPECT_EQ(p->spsknstdlbl11->text(), TfaDcPage::DanHeader);
    EXPECT_EQ(p->ScoreType, sPriority);
    for (TDcDetailRowGrd* row : DcGridRows(p))
        EXPECT_GE(TimeTypeDeadline(*row->FDataItm, stBuyTime), GetServerTime());

    // Ticked by hand: the ended matches come back with the result column and scores.
    p->ckEnd->click();
    EXPECT_EQ(p->ResType, sRes);
    EXPECT_EQ(p->spsknstdlbl11->text(), TfaDcPage::ResHeader);
    EXPECT_EQ(p->ScoreType, sScore);
    EXPECT_EQ(p->spsknstdlbl10->text(), QStringLiteral("比分▼"));
    // A click on the column header gives the banker boxes back.
    p->spsknstdlbl11->clicked();
    EXPECT_EQ(p->ResType, sDan);
    for (TMatchStapGrd* panel : p->GridPanels())
        EXPECT_EQ(panel->ShowResType(), sDan);
}

TEST_F(DcSpfPageTest, HandicapAndPriorityFilters)
{
    TfaDcSpf* p = openShowingAll();
    ASSERT_NE(p, nullptr);
    struct Case {
        int handicap;
        QString min, max;
    };
    const Case cases[] = {
        {1, {}, {}},                          // handicap matches only
        {2, {}, {}},                          // the others
        {0, QStringLiteral("1.5"), {}},       // priority from 1.5
        {0, {}, QStringLiteral("2.31")},      // up to 2.31 (within 0.01)
        {0, QStringLiteral("1"), QStringLiteral("3")},
        {1, QStringLiteral("2"), QStringLiteral("4.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(c.handicap).arg(c.min, c.max).toStdString());
        p->spnedtyx1->setText(c.min);
        p->spnedtyx2->setText(c.max);
        p->cmbrq->setCurrentIndex(c.handicap);
        p->sknbtnyxz->click();
        const auto keep = [&c](const TDcItem& it) {
            const double v = JsonRead::Number(it.Js(), "yxz");
            if ((c.handicap == 1 && it.lotlose == 0) || (c.handicap == 2 && it.lotlose != 0))
                return false;
            if (!c.min.isEmpty() && v < c.min.toDouble() - 0.01)
                return false;
            return c.max.isEmpty() || v <= c.max.toDouble() + 0.01;
        };
        const int expected = CountItems(p, keep);
        EXPECT_GT(expected, 0);
        EXPECT_LT(expected, p->curitms->Count());
        const QList<TDcDetailRowGrd*> rows = DcGridRows(p);
        EXPECT_EQ(rows.size(), expected);
        for (TDcDetailRowGrd* row : rows)
            EXPECT_TRUE(keep(*row->FDataItm)) << row->FDataItm->Index;
        // The frames get the matches of the rows that can be picked.
        int pickable = 0;
        for (TDcDetailRowGrd* row : rows)
            pickable += row->rball->isEnabled() ? 1 : 0;
        EXPECT_EQ(p->AllMatchItems()->Count(), pickable);
    }

    // Reversed bounds are refused and the grid stays.
    const int before = DcGridRows(p).size();
    p->spnedtyx1->setText(QStringLiteral("3"));
    p->spnedtyx2->setText(QStringLiteral("1"));
    p->sknbtnyxz->click();
    EXPECT_EQ(boxTexts().value(0), QStringLiteral("优先值选择最大值小于最小值，无法筛选比赛！"));
    EXPECT_EQ(DcGridRows(p).size(), before);
}

TEST_F(DcSpfPageTest, TimeColumnCyclesItsDeadline)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    p->spnedtyx1->clear();
    p->spnedtyx2->clear();
    // A match well ahead: the server clock is put between its deadlines.
    TDcItemPtr match;
    for (const TDcItemPtr& it : p->curitms->All())
        if (it->MatchTime > GetServerTime().addSecs(3 * 3600) && it->state == 0) {
            match = it;
            break;
        }
    ASSERT_TRUE(match);
    struct Case {
        int minutesBefore;         // the clock this long before the kick-off
        bool shown[3];             // stEndTime, stMakeTime, stBuyTime
    };
    const Case cases[] = {{40, {true, true, true}}, {20, {true, true, false}}, {5, {true, false, false}}};
    const TDateTime clock = GetServerTime();
    const QString captions[3] = {QStringLiteral("比赛时间▼"), QStringLiteral("做单截止▼"), QStringLiteral("代购截止▼")};
    for (const Case& c : cases) {
        SetServerTime(match->MatchTime.addSecs(-60 * c.minutesBefore));
        // The header runs the cycle 代购截止 -> 比赛时间 -> 做单截止 -> 代购截止.
        for (TShowTimeType t : {stEndTime, stMakeTime, stBuyTime}) {
            SCOPED_TRACE(QStringLiteral("%1 min, kind %2").arg(c.minutesBefore).arg(int(t)).toStdString());
            p->spsknstdlbl2->clicked();
            ASSERT_EQ(p->TimeType, t);
            EXPECT_EQ(p->spsknstdlbl2->text(), captions[t]);
            p->sknbtnyxz->click();   // rebuilds with the deadline on show
            EXPECT_EQ(DcGridRow(p, match->Index) != nullptr, c.shown[t]);
            for (TMatchStapGrd* panel : p->GridPanels())
                EXPECT_EQ(panel->showtimetype(), t);
        }
    }
    SetServerTime(clock);
}

TEST_F(DcSpfPageTest, HistoryIssueTurnsReplayOnUntilSilenced)
{
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_GT(p->cbbissue->count(), 2);
    const QString history = p->cbbissue->itemText(2);

    // "复盘" chooses the issue; the reminder names the history issue and is not silenced.
    answerReplay(2);
    answerReminder(QStringLiteral("历史期号"), false);
    p->actregain->trigger();
    waitLoad(p);
    EXPECT_TRUE(p->GetAllowregain());
    EXPECT_FALSE(IssueChangeNotRemind);
    EXPECT_EQ(p->cbbissue->currentText(), history);
    EXPECT_EQ(p->issuecur(), history);
    EXPECT_TRUE(p->actDuiJiang->isVisible());
    EXPECT_TRUE(p->ckEnd->isChecked());   // every match of a past issue has ended
    EXPECT_EQ(p->ScoreType, sScore);
    EXPECT_EQ(p->ResType, sRes);
    ASSERT_FALSE(DcGridRows(p).isEmpty());
    for (TMatchStapGrd* panel : p->GridPanels())
        EXPECT_TRUE(panel->allowregain);

    // Back to the current issue, silenced with "不再提醒".
    answerReminder(QStringLiteral("当前期号"), true);
    p->cbbissue->setCurrentIndex(0);
    waitLoad(p);
    EXPECT_FALSE(p->GetAllowregain());
    EXPECT_TRUE(IssueChangeNotRemind);
    EXPECT_FALSE(p->actDuiJiang->isVisible());
    EXPECT_FALSE(p->ckEnd->isChecked());
    EXPECT_TRUE(p->pgDcSpfScore->isEnabled());

    // Silenced: no more reminders either way.
    const int asked = int(ui->asked().size());
    p->cbbissue->setCurrentIndex(1);
    waitLoad(p);
    EXPECT_TRUE(p->GetAllowregain());
    EXPECT_EQ(int(ui->asked().size()), asked);
    EXPECT_EQ(ui->unexpected(), 0);
}

TEST_F(DcSpfPageTest, SettingsRoundTripUnderTheClassName)
{
    DcPriorityLimits = {QStringLiteral("1.50"), QStringLiteral("4.00")};
    TfaDcSpf* p = open();
    ASSERT_NE(p, nullptr);
    // Missing priority keys: the configured limits.
    EXPECT_EQ(p->spnedtyx1->text(), QStringLiteral("1.50"));
    EXPECT_EQ(p->spnedtyx2->text(), QStringLiteral("4.00"));
    auto* filter = static_cast<TfaDcSpfFilter*>(p->fdcspfltr1);
    EXPECT_TRUE(filter->rbbonus->isChecked());   // missing "rgcodetype": 奖金优先

    p->spnedtyx1->setText(QStringLiteral("0.80"));
    p->spnedtyx2->setText(QStringLiteral("3.20"));
    p->SetChangefilter(1);
    p->DgServiceFreeModal = 1;
    p->DgTransModal = 1;
    filter->rbwin->setChecked(true);
    // Away and back: the page's settings and its frame's are stored and read again.
    // Away through the kind tab (the host posts the switch, which frees the page) and back.
    emit p->pgDcSpfScore->tabBarClicked(1);
    ASSERT_EVENTUALLY(dynamic_cast<TfaDcBf*>(CurLottery) != nullptr, 5000);
    const Json& stored = UserSettings["TfaDcSpf"];
    EXPECT_EQ(stored["dc_yxz_spfmin"], "0.80");
    EXPECT_EQ(stored["dc_yxz_spfmax"], "3.20");
    EXPECT_EQ(stored["FChangefilter"], 1);
    EXPECT_EQ(stored["DcDgServiceFreeModal"], 1);
    EXPECT_EQ(stored["DcDgTransModal"], 1);
    EXPECT_FALSE(stored.contains("selmatchid"));   // normal betting stores no batch selection
    EXPECT_EQ(UserSettings["TfaDcSpfFilter"]["rgcodetype"], 0);
    EXPECT_EQ(LocalSettings["TfaDcSpf"]["HelpShowDC"], 2);

    emit static_cast<TfaDcBf*>(CurLottery)->pgDcSpfScore->tabBarClicked(0);
    ASSERT_EVENTUALLY(page() != nullptr, 5000);
    p = page();
    ASSERT_NE(p, nullptr);
    waitLoad(p);
    EXPECT_EQ(p->spnedtyx1->text(), QStringLiteral("0.80"));
    EXPECT_EQ(p->spnedtyx2->text(), QStringLiteral("3.20"));
    EXPECT_EQ(p->Changefilter(), 1);
    EXPECT_EQ(p->DgServiceFreeModal, 1);
    EXPECT_EQ(p->DgTransModal, 1);
    EXPECT_TRUE(static_cast<TfaDcSpfFilter*>(p->fdcspfltr1)->rbwin->isChecked());
    EXPECT_EQ(ui->unexpected(), 0);
}

} // namespace
