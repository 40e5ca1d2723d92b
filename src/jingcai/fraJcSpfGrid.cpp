// The jingcai page's match grid: its column titles and scroll area, the build of the group
// panels and rows from the loaded list under the grid rule (lottery/uJcGridRule), the title
// clicks that switch the time, score and SP columns, the rebuilds of the grid switches and picks
// ("已截止", "竞彩赔率", "赛事选择", "赔率筛选", the priority range), the changes a frame
// reports for a match, and the picks written as text.
#include "jingcai/fraJcSpf.h"

#include "base/state/unt_ShareFunc.h"
#include "ui/codes/frmEventsPick.h"
#include "jingcai/frmJcSpTime.h"
#include "jingcai/frmSpfPick.h"
#include "ui/codes/uPriorityEdit.h"
#include "lottery/uEventDoc.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPageCommands.h"
#include "ui/pages/uTimeColumn.h"
#include "ui/rows/uJcMatchRows.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include "ui/pages/uMatchGridArea.h"
#include <QScrollBar>
#include <QWheelEvent>

// =============================================================================================
// Titles and scrolling

void TfaJcSpf::BuildGridTitles()
{
    // The time, score and SP titles toggle what the grid shows.
    const TGridTitles titles(sknpnlL, 26);
    pnltitle = titles.panel;
    // The two numbers are left edge and width; each column starts where the previous one ends, up
    // to the result columns on the right.
    lblttnum = titles.Title("lblttnum", QStringLiteral("编号"), 0, 31);
    spsknstdlbl2 = titles.Toggle("spsknstdlbl2", QStringLiteral("代购截止"), 31, 57);
    spSkinLabel3 = titles.Title("spSkinLabel3", QStringLiteral("▾"), 88, 8);
    lblttmatch = titles.Title("lblttmatch", QStringLiteral("赛事"), 96, 48);
    lblttteams = titles.Title("lblttteams", QStringLiteral("主队  VS  客队"), 144, 140);
    lblttrq = titles.Title("lblttrq", QStringLiteral("让"), 284, 18);
    lbltt3 = titles.Title("lbltt3", QStringLiteral("主胜"), 302, 52);
    lbltt1 = titles.Title("lbltt1", QStringLiteral("平局"), 354, 52);
    lbltt0 = titles.Title("lbltt0", QStringLiteral("主负"), 406, 52);
    lblttall = titles.Title("lblttall", QStringLiteral("包"), 458, 27);
    // The toggle with its arrow and the result title keep a clear gap between them.
    spsknstdlbl10 = titles.Toggle("spsknstdlbl10", QStringLiteral("优先"), 482, 24);
    spSkinLabel7 = titles.Title("spSkinLabel7", QStringLiteral("▾"), 506, 8);
    // Takes the same place as the priority toggle above, so only one of the pair and its arrow may
    // show. The SP pair starts hidden.
    splblsp = titles.Toggle("splblsp", QStringLiteral("SP"), 482, 24);
    splbl4 = titles.Title("splbl4", QStringLiteral("▾"), 506, 8);
    lblttres = titles.Title("lblttres", QStringLiteral("彩果"), 519, 30);
    splblsp->hide();
    splbl4->hide();
    connect(spsknstdlbl2, &SkinLinkLabel::clicked, this, &TfaJcSpf::TimeTitleClick);
    connect(spsknstdlbl10, &SkinLinkLabel::clicked, this, &TfaJcSpf::ScoreTitleClick);
    connect(splblsp, &SkinLinkLabel::clicked, this, &TfaJcSpf::SpTitleClick);

    FGrid = new TMatchGridArea(sknpnlL, ScrollPosition, WheelPositions, "pnlfiller");
    // Shortcuts to widgets that FGrid made; the rest of the page uses these instead of going
    // through FGrid.
    scbgrid = FGrid->scroll;
    pnlgrid = FGrid->grid;
    pnlfiller = FGrid->filler;
}

void TfaJcSpf::ShowOutcomeTitles()
{
    // The titles depend on two switches, direct betting and mixed play. Only mixed play outside
    // direct betting uses the single wide column; the other three cases keep the separate outcome
    // columns.
    const bool dg = DotType() == dtDaiGo;
    const bool mixed = JcFiltType == jtHH;
    TfaJcSpfFilter* f = faJcSpfFilter1;
    if (!dg && mixed) {
        // One wide column for the two-way boxes.
        for (QLabel* l : {lblttrq, lbltt3, lbltt0, lblttres})
            l->hide();
        lbltt1->setText(QStringLiteral("投注区"));
        // 156 is three outcome columns of 52, so the wide title runs from 302 to 458, where the
        // "包" column begins.
        lbltt1->setGeometry(302, 0, 156, 26);
        lbltt1->show();
        lblttall->show();
        f->spsknbtn3->show();
    } else {
        // Undoes the text and width that the wide layout gave this label, since the same label
        // serves both.
        lbltt1->setText(QStringLiteral("平局"));
        lbltt1->setGeometry(354, 0, 52, 26);
        for (QLabel* l : {lbltt3, lbltt1, lbltt0, lblttres, lblttall})
            l->show();
        // The handicap title shows only in direct betting with mixed play.
        lblttrq->setVisible(dg && mixed);
    }
}

// =============================================================================================
// Panels and rows

QList<TJcMatchStapGrd*> TfaJcSpf::GridPanels() const
{
    return MatchGrdList.Panels<TJcMatchStapGrd>();
}

void TfaJcSpf::FreeMatchGrid()
{
    // The row count is reset together with the grid, as BuildMatchGrid counts up from it.
    FGrid->Clear();
    Currowcount = 0;
}

void TfaJcSpf::BuildMatchGrid(bool showEnded, TJcFiltType mode, double maxPriority, double minPriority, bool showSp)
{
    // Without a loaded list the present grid is left as it is.
    if (!curitms)
        return;
    // The selection handler waits for the whole build.
    const bool updates = bupdatecode;
    // Switched off for the build and put back at the end, so rows created or folded here do not
    // trigger the selection handler.
    bupdatecode = false;
    FreeMatchGrid();
    scbgrid->verticalScrollBar()->setValue(0);

    const bool dg = DotType() == dtDaiGo;
    const bool replay = GetAllowregain();
    // Collects the conditions a match must meet to be shown; JcMatchShown tests each match against
    // them in the loop.
    TJcGridRule rule;
    rule.ShowEnded = showEnded;
    rule.Time = TimeType;
    rule.Now = GetServerTime();
    rule.Mode = mode;
    rule.DirectBetting = dg;
    rule.PriorityMin = minPriority;
    rule.PriorityMax = maxPriority;
    rule.EventPick = &jseventpick;
    // Declared outside the condition because the rule keeps its address for the whole loop.
    TSpfRange range{};
    // The flag is set only while actspfpickExecute rebuilds, so other builds ignore the range in
    // the dialog.
    if (FSpfPickFlag && JcSpfPickDialog) {
        range = JcSpfPickDialog->Range();
        rule.OddsRange = &range;
    }

    int top = 0;
    QDate lastDay;
    TJcMatchStapGrd* panel = nullptr;
    for (int k = 0; k < curitms->Count(); ++k) {
        auto item = std::dynamic_pointer_cast<TJcItem>(curitms->ItemPtr(k));
        // Entries that are not jingcai items are skipped along with those the rule rejects.
        if (!item || !JcMatchShown(*item, rule))
            continue;
        const QDate day = EventSaleDay(item->MatchTime, QTime(12, 0));
        // A panel starts whenever the sale day differs from that of the last shown match, so the
        // list has to come grouped by day: days A, B, A would give three panels.
        if (!panel || day != lastDay) {
            // Under the previous panel as its rows made it.
            if (panel)
                top = std::max(top, panel->geometry().bottom() + 1);
            panel = new TJcMatchStapGrd(pnlgrid);
            // The counter is not reset between builds, so a new panel does not reuse the name of
            // an earlier one; the name is also its key in MatchGrdList.
            panel->setObjectName(QStringLiteral("grdstp%1").arg(++GroupNameCounter));
            panel->move(0, top);
            // The panel gets its mode and column settings before the caption and the first row are
            // added.
            panel->isdg = dg;
            panel->jftypt = mode;
            panel->allowregain = replay;
            panel->Setshowtimetype(TimeType);
            panel->Setshowsp(showSp);
            panel->isEnd = showEnded;
            panel->AddGroup(SaleDayCaption(day));
            panel->GroupDate = day.toString(QStringLiteral("yyyy-MM-dd"));
            connect(panel, &TMatchStapGrd::OnCheckClick, this, [this](QObject* s) { UpdateSelection(s); });
            connect(panel, &TMatchStapGrd::OnFocusClick, this, [this] { scbgrid->setFocus(); });
            connect(panel, &TMatchStapGrd::OnHideClick, this, [this](QObject*, int bottom) { FGrid->PlaceFiller(bottom); });
            // The sender may be a control inside a row, so the parents are climbed until a detail
            // row is found. Without one, or without match data, no window opens.
            const auto history = [this](QObject* sender, bool handicap) {
                auto* row = qobject_cast<TJcDetailRowGrd*>(sender);
                for (QObject* o = sender; o && !row; o = o->parent())
                    row = qobject_cast<TJcDetailRowGrd*>(o);
                if (!row || !row->FDataItm)
                    return;
                TfmJcSpTime dlg(this);
                dlg.SetRqSp(handicap);
                dlg.SetMatchid(QString::number(row->FDataItm->id));
                UiServices::instance().execDialog(&dlg);
            };
            connect(panel, &TJcMatchStapGrd::OnspClick, this, [history](QObject* s) { history(s, false); });
            connect(panel, &TJcMatchStapGrd::OnRqspClick, this, [history](QObject* s) { history(s, true); });
            MatchGrdList.AddObject(panel->objectName(), panel);
            panel->show();
            // Room for the caption line; each row then adds its own height.
            top += TMatchStapGrd::LineHeight;
            lastDay = day;
        }
        // The number passed is the 1-based place in the loaded list, hidden matches included: if
        // the first two are filtered out, the third still gets 3.
        panel->AddDetailRow(item, k + 1);
        ++Currowcount;
        // Rows of direct betting in mixed play are 57 high. The running sum is only an estimate,
        // which the panel's real bottom edge may push further down.
        top += mode == jtHH && dg ? 57 : TMatchStapGrd::LineHeight;
    }
    if (panel)
        top = std::max(top, panel->geometry().bottom() + 1);
    FGrid->PlaceFiller(top);

    // In replay only the issue's own sale day stays open.
    if (replay) {
        // The other days are folded through the panel's own hide click. Panels already folded are
        // skipped, so that the click does not act on them a second time.
        const QDate issueDay = JcIssueDay(cbbissue->currentText());
        for (TJcMatchStapGrd* p : GridPanels())
            if (p->GroupDate != issueDay.toString(QStringLiteral("yyyy-MM-dd")) && !p->folded())
                p->btnhideClick(p->matchgrp);
    }

    // Scores once results may exist.
    if (replay || showEnded) {
        // In direct betting the first such build switches only the SP column to scores; ScoreType
        // follows only if that column already showed them. Outside direct betting ScoreType
        // changes at once.
        if (!dg || SpScoreType == ssScore)
            ScoreType = sScore;
        else
            SpScoreType = ssScore;
    } else if (dg) {
        // Without replay or ended matches the columns return to SP or priority, which drops an
        // earlier choice made by a title click.
        SpScoreType = ssSP;
    } else {
        ScoreType = sPriority;
    }
    ApplyScoreTitles();
    // The saved value is restored rather than true, so a caller that had already switched updates
    // off keeps them off.
    bupdatecode = updates;
}

void TfaJcSpf::ApplyScoreTitles()
{
    // Brings the titles and the existing panels in line with the two column types; the title
    // clicks and the grid build end here after changing a type.
    spsknstdlbl10->setText(ScoreType == sScore ? QStringLiteral("比分") : QStringLiteral("优先"));
    splblsp->setText(SpScoreType == ssScore ? QStringLiteral("比分") : QStringLiteral("SP"));
    const QList<TJcMatchStapGrd*> panels = GridPanels();
    ShowScoreType(panels, ScoreType);
    for (TJcMatchStapGrd* p : panels)
        if (p->ShowSpScoreType() != SpScoreType)
            p->SetShowSpScoreType(SpScoreType);
}

void TfaJcSpf::TimeTitleClick()
{
    // Changes the time column of the present rows without a rebuild. The match filter also uses
    // TimeType, but takes up the new value only at the next build.
    TimeType = NextTimeType(TimeType);
    spsknstdlbl2->setText(TimeTypeCaption(TimeType));
    ShowTimeType(GridPanels(), TimeType);
}

void TfaJcSpf::ScoreTitleClick()
{
    ScoreType = OtherScoreType(ScoreType);
    ApplyScoreTitles();
}

void TfaJcSpf::SpTitleClick()
{
    SpScoreType = SpScoreType == ssSP ? ssScore : ssSP;
    ApplyScoreTitles();
}

void TfaJcSpf::ckspClick()
{
    // The box works in reverse: ticked means the SP values are hidden.
    ShowSp(GridPanels(), !cksp->isChecked());
}

bool TfaJcSpf::PriorityBoundsOnShow(double& min, double& max) const
{
    // The pair -1, -1 is used when no priority bounds are set. Direct betting returns with it and
    // does not read the edits; otherwise the result tells whether the two edits form a valid
    // range.
    min = -1;
    max = -1;
    if (DotType() != dtNone)
        return true;
    return PriorityRange(spnedtyx1->text(), spnedtyx2->text(), min, max);
}

void TfaJcSpf::BuildGridOnShow()
{
    double min, max;
    // A bad range is not reported here: the grid is built without bounds, so showing the page
    // still gives a list. sknbtnyxzClick reports it instead.
    if (!PriorityBoundsOnShow(min, max))
        min = max = -1;
    // The maximum goes before the minimum. Both are doubles, so the compiler would not notice a
    // swap.
    BuildMatchGrid(ckEnd->isChecked(), JcFiltType, max, min, !cksp->isChecked());
}

void TfaJcSpf::RebuildKeepingPicks()
{
    // The new rows start without picks, so these are put back from selectspflist after ClearCode.
    // The list must be up to date before the rebuild. The busy cursor is switched off at the end,
    // so do not add an early return in between.
    SetScreenCursorBusy(true);
    BuildGridOnShow();
    ClearCode();
    if (!selectspflist.isEmpty())
        SetHaveIDCode(selectspflist);
    SetScreenCursorBusy(false);
}

void TfaJcSpf::ckEndClick()
{
    RebuildKeepingPicks();
}

void TfaJcSpf::actmatcheventExecute()
{
    // A cancelled dialog leaves grid and picks as they are.
    if (!JcEventsInputDialog || !JcEventsInputDialog->Execute(jseventpick))
        return;
    RebuildKeepingPicks();
}

void TfaJcSpf::actspfpickExecute()
{
    if (!JcSpfPickDialog || UiServices::instance().execDialog(JcSpfPickDialog) != mrOk)
        return;
    // Raised for this one rebuild only. The next one, for example after a click on the ended
    // switch, shows the matches without the odds range again.
    FSpfPickFlag = true;
    RebuildKeepingPicks();
    FSpfPickFlag = false;
}

void TfaJcSpf::sknbtnyxzClick()
{
    double min, max;
    // The range is tested before anything is cleared, so a wrong entry costs no picks.
    if (!PriorityBoundsOnShow(min, max)) {
        ShowErrorBox(this, QStringLiteral("优先值选择最大值小于最小值，无法筛选比赛！"));
        return;
    }
    SetScreenCursorBusy(true);
    BuildMatchGrid(ckEnd->isChecked(), JcFiltType, max, min, !cksp->isChecked());
    ClearCode();
    // Unlike the other rebuilds, this one drops the picks, so the kept list is emptied as well;
    // otherwise the next rebuild would bring them back.
    selectspflist.clear();
    SetScreenCursorBusy(false);
}

void TfaJcSpf::DoMatchChange(int matchId, int kind, bool value)
{
    // The stored texts are emptied first, even if no row of the match is found afterwards.
    FcodeJcdz.clear();
    codecambio.clear();
    for (TJcMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow) {
            auto* row = static_cast<TJcDetailRowGrd*>(r);
            if (!row->FDataItm || row->FDataItm->id != matchId)
                continue;
            switch (kind) {
            // Kinds 3, 1, 0 and 7, 5, 4 name one outcome box each. BoxOfCode may give null, and
            // then nothing is changed.
            case 3: case 1: case 0: case 7: case 5: case 4:
                if (SkinCheckBox* box = row->BoxOfCode(kind))
                    box->setCheckedByCode(value);
                break;
            case 2:
                // Kind 2 clears the picks of the match. An "all" box that is off is ticked first,
                // so that unticking it is a real change and takes the single outcomes with it.
                // Either box may be null.
                for (SkinCheckBox* all : {row->rball, row->rbrqall}) {
                    if (!all)
                        continue;
                    if (!all->isChecked())
                        all->setCheckedByCode(true);
                    all->setCheckedByCode(false);
                }
                break;
            case 8:
                row->Setdan(value);
                break;
            default:
                break;
            }
            // Ends both loops: a match id is expected in one row only.
            return;
        }
}

QString TfaJcSpf::GetHaveIDCode() const
{
    // Gives "Index=picks" pairs joined by commas: a match with Index 5 and picks 31 and one with
    // Index 8 and pick 0 become "5=31,8=0". Matches without picks are left out, so no picks at all
    // gives an empty string. The key is the item's Index, not the id that DoMatchChange compares.
    QStringList items;
    for (TJcMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow) {
            auto* row = static_cast<TJcDetailRowGrd*>(r);
            const QString picks = row->sort310value().trimmed();
            if (!picks.isEmpty() && row->FDataItm)
                items << QStringLiteral("%1=%2").arg(row->FDataItm->Index).arg(picks);
        }
    return items.join(QLatin1Char(','));
}
