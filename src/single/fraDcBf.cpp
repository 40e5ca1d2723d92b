/*
 * Supplies what the correct-score page does differently from TfaDcPage, mainly by overriding its
 * hooks. A load started in RefreshIssue comes back to the inherited UpdateGUI, which reaches
 * LoadMatchRows here; the base build then calls MakeGroupPanel for each run of rows of one sale
 * day. Picks live only in the row widgets: RowViews reads them out, and GetSelectionText builds
 * its text from those views. Code that ticks many rows holds bupdatecode off and calls
 * UpdateSelection once at the end. RowFolded keeps the stacked panels in place when a score board
 * opens or closes.
 */
#include "single/fraDcBf.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "lottery/uRandomPick.h"
#include "single/frmMachineMatchDcbf.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uIssueRefresh.h"
#include "ui/rows/uScoreRows.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <cmath>

// Some values steer more than their own feature. passMax 3 makes the base constructor create
// TfaDcBfFilter, saveKind Bf gives the code list its TBfCodeRowGrd rows, and the empty guideKey
// hides the guide button, skips the first-run guide and keeps the guide state out of the local
// settings.
TDcPageProfile TfaDcBf::DcBfProfile()
{
    TDcPageProfile p;
    p.kind = LotKind::DcBf;
    p.address = QStringLiteral("cbf");
    p.addressPerLoad = false;
    p.passMin = 2;
    p.passMax = 3;
    p.matchesMax = 12;
    p.expressionTag = QStringLiteral("CBF");
    p.bankers = false;
    p.wholePicks.clear();
    p.afterLimit = 30000;
    p.beforeLimit = 100000;
    p.ltid = LotKind::DcBf;
    p.fixedCt = true;
    p.fileWord = QStringLiteral("比分");
    p.saveKind = TDcSaveKind::Bf;
    p.pickKey = QStringLiteral("dcbfpk");
    p.guideKey.clear();
    p.title = QStringLiteral("北单比分");
    p.batch = false;
    p.followUp = false;
    p.clipboard = false;
    p.entry = false;
    p.syndicate = false;
    p.distribution = false;
    p.handicapFilter = false;
    p.priorityFilter = false;
    p.ownSettings = false;
    p.prizeModes = false;
    return p;
}

TfaDcBf::TfaDcBf(QWidget* AOwner) : TfaDcPage(AOwner, DcBfProfile())
{
    setObjectName(QStringLiteral("faDcBf"));
    // The address is set once; the loads keep it.
    FList.ServerURl = MatchDataUrl + Profile().address;

    // No "清空号码" here: the command and its key go.
    actClearCode->setShortcut(QKeySequence());
    actClearCode->setVisible(false);
    actClearCode->setEnabled(false);
    // The code rows' menu offers what this page does: "号码保存" joins the shown entries.
    if (auto* save = sknpmn3->findChild<QAction*>(QStringLiteral("mnsavecode")))
        save->setVisible(true);

    // Column titles over the score rows: no handicap column; the fold buttons' column is
    // "选择比分".
    if (auto* rq = pnltitle->findChild<QLabel*>(QStringLiteral("lblttrq")))
        rq->hide();
    // The base wired this title to ScoreTitleClick, which would overwrite the caption on a click,
    // so that connection is cut before the label is reused.
    spsknstdlbl10->disconnect(this);
    spsknstdlbl10->setText(QStringLiteral("选择比分"));
    // The label takes over the place of the banker title at 482, which is hidden because the
    // profile has no bankers; 483 + 70 = 553 stays inside the 556 pixel wide left panel.
    spsknstdlbl10->setGeometry(483, 0, 70, spsknstdlbl10->height());
}

// Both callbacks capture a QPointer, so an answer that arrives after the page was freed does
// nothing. The issue asked for travels with them, which lets UpdateGUI drop an answer the user has
// moved away from.
void TfaDcBf::RefreshIssue()
{
    const QString issue = BeginRefresh();
    QPointer<TfaDcBf> self(this);
    StartIssueLoad<TDcList>(
        FList, PageUnitLock<TfaDcBf>(), issue, SetPageListDefaults<TDcList>,
        [self, issue] {
            if (self)
                self->UpdateGUI(issue, self->FList, PageUnitLock<TfaDcBf>());
        },
        spSkinPanel2,
        [self, issue](const QString&) {
            if (self)
                self->LoadFailed(issue, self->FList, PageUnitLock<TfaDcBf>());
        });
}

// =============================================================================================
// The grid

TMatchStapGrd* TfaDcBf::MakeGroupPanel(QWidget* parent)
{
    // LoadMatchRows adds the panel to MatchGrdList only after this returns, so the count here is
    // the panel's own position: 0 for the first, 1 for the second. RowFolded depends on these
    // numbers rising from top to bottom.
    auto* panel = new TScoreMatchStapGrd(parent);
    // The panel takes the next place in the grid list.
    panel->GrpIndex = MatchGrdList.Count();
    connect(panel, &TScoreMatchStapGrd::OnRowInHideClick, this, [this](QObject*, int gid, int xht) { RowFolded(gid, xht); });
    return panel;
}

void TfaDcBf::RowFolded(int gid, int xht)
{
    // The sign of xht gives the direction: with 120 everything below group gid moves down by 120
    // and the area grows by as much, with -120 it all moves back. Group gid itself is not moved.
    for (TScoreMatchStapGrd* p : ScorePanels())
        if (p->GrpIndex > gid)
            p->move(p->x(), p->y() + xht);
    sknpnlblank->move(sknpnlblank->x(), sknpnlblank->y() + xht);
    pnlgrid->resize(pnlgrid->width(), pnlgrid->height() + xht);
}

void TfaDcBf::LoadMatchRows(bool IsEnd, int, double, double, bool)
{
    // The arguments are fixed because this page has no grid filters: 0 is no handicap choice, -1
    // leaves both priority bounds open, and false becomes Setshowsp(true) in the base.
    TfaDcPage::LoadMatchRows(IsEnd, 0, -1, -1, false);
    // Fresh rows carry no picks, and none are applied again.
    selectspflist.clear();
    // The base build ends in ApplyScoreTitle, which writes its own caption on this label, so the
    // text has to be set again after every build.
    spsknstdlbl10->setText(QStringLiteral("选择比分"));
    const QList<TScoreMatchStapGrd*> panels = ScorePanels();
    // The click comes after the base has placed every panel, since unfolding shifts the groups
    // below by their GrpIndex.
    if (!panels.isEmpty() && !panels.first()->ScoreRows.isEmpty())
        panels.first()->ScoreRows.first()->btnhide->click();
}

QList<TScoreMatchStapGrd*> TfaDcBf::ScorePanels() const
{
    return MatchGrdList.Panels<TScoreMatchStapGrd>();
}

QList<TScoreDetailRowGrd*> TfaDcBf::ScoreRows() const
{
    QList<TScoreDetailRowGrd*> out;
    for (TScoreMatchStapGrd* p : ScorePanels())
        out << p->ScoreRows;
    return out;
}

QList<TDcRowView> TfaDcBf::RowViews() const
{
    QList<TDcRowView> out;
    for (TScoreMatchStapGrd* p : ScorePanels())
        for (TScoreDetailRowGrd* row : p->ScoreRows) {
            TDcRowView v;
            v.row = row;
            v.item = row->FDataItm;
            v.oid = row->oid;
            v.picks = row->sort310value();
            v.selectBox = row->rball;
            v.enabled = row->rball->isEnabled();
            // isVisibleTo asks about the row relative to its panel, so rows count as shown even
            // while the page itself is not on screen. A folded group hides all its rows.
            v.shown = !p->folded() && row->isVisibleTo(p);
            out << v;
        }
    return out;
}

void TfaDcBf::SetRowPicks(const TDcRowView& view, const QString& picks, bool)
{
    auto* row = static_cast<TScoreDetailRowGrd*>(view.row);
    // A row without picks is left alone as well, so no click handling runs for a change that would
    // alter nothing.
    if (!row || !picks.isEmpty() || row->sort310value().isEmpty())
        return;
    // The whole-match box off unticks every score of the row.
    row->rball->setCheckedByCode(false);
    row->ScoreAllClick(row->rball);
}

// =============================================================================================
// Selection

QString TfaDcBf::GetSelectionText() const
{
    QStringList items;
    for (const TDcRowView& v : RowViews()) {
        const QString picks = v.picks.trimmed();
        // The number is the count of items collected so far, not the row's position. With picks
        // only in the second and fourth rows the text is "0=...,1=...".
        if (!picks.isEmpty() && v.item)
            items << QStringLiteral("%1=%2").arg(items.size()).arg(picks);
    }
    return items.join(QLatin1Char(','));
}

// Every way out returns true, also a cancelled dialog or too few matches. The old selection is
// cleared only after the dialog and the count check have passed, so a cancelled pick loses
// nothing.
bool TfaDcBf::MachineSelect()
{
    if (!curitms || curitms->IsEmpty())
        return true;
    const bool replay = GetAllowregain();
    const TDateTime now = GetServerTime();
    const QStringList days = MachinePickDays();
    if (days.isEmpty())
        return true;

    QPointer<TfaDcBf> self(this);
    QString day;
    int wanted = 0;
    {
        TfmMachineMatchDcbf dlg(this);
        dlg.SetDays(days.join(QLatin1Char(',')));
        if (!dlg.Run() || !self)
            return true;
        day = dlg.Day();
        wanted = dlg.value();
    }
    if (wanted <= 0)
        return true;
    int matching = 0;
    // The matches are counted over the whole loaded list, not over the rows in the grid.
    for (int k = 0; k < curitms->Count(); ++k)
        if (const TDcItem* item = curitms->Items(k); item && CountsForMachinePick(*item) && SaleDayText(*item) == day)
            ++matching;
    if (matching < wanted) {
        ShowOkBackBox(this, QStringLiteral("符合您选择条件的比赛只有%1场!").arg(matching));
        return true;
    }

    // With the handler held off, clearing the old picks and ticking the new rows leads to a single
    // UpdateSelection at the end instead of one per row.
    bupdatecode = false;
    ClearCheck();
    TScoreMatchStapGrd* group = nullptr;
    for (TScoreMatchStapGrd* p : ScorePanels())
        if (p->GroupDate == day)
            group = p;
    if (group) {
        // The leading rows whose match has started are passed over.
        int started = 0;
        // With three started matches at the top, started becomes 3 and the draw uses the rows from
        // the fourth on. In a replay nothing is passed over, because the matches there are
        // expected to have been played.
        while (!replay && started < group->ScoreRows.size() && group->ScoreRows[started]->FDataItm
               && group->ScoreRows[started]->FDataItm->MatchTime < now)
            ++started;
        const QList<TScoreDetailRowGrd*> rest = group->ScoreRows.mid(started);
        // Drawn without repetition; a drawn match not on sale ends the picking.
        for (TScoreDetailRowGrd* row : PickRandomRows(rest, int(rest.size()))) {
            if (!row->FDataItm || row->FDataItm->state != 0 || !row->rball->isEnabled())
                break;
            // A row that already has picks is skipped without lowering wanted, so it does not use
            // up one of the requested matches.
            if (!row->sort310value().isEmpty())
                continue;
            row->rball->setCheckedByCode(true);
            row->ScoreAllClick(row->rball);
            if (--wanted == 0)
                break;
        }
    }
    bupdatecode = true;
    UpdateSelection();
    return true;
}

// =============================================================================================
// The code list

QString TfaDcBf::ReplayHitLines()
{
    const TDcItems none;
    // HitInfoCBF is handed a list object in either case; an empty one takes its place when no
    // matches are loaded.
    return CurCode.HitInfoCBF(curitms ? *curitms : none, SelMatchID.join(u','), GetChipMode());
}
