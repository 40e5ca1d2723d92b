// The single-match pages' selection: the selection handler with the pass range of the profile
// (a pick beyond the most matches is undone in normal mode), the interval reminder, the pass
// choices with bankers, the status and the code title, the filter rate and the wanted count, the
// picks as text (copy, paste, entry of matches), the machine choice, and dropping the codes.
#include "single/fraDcPage.h"

#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPastedPicks.h"
#include "lottery/uRandomPick.h"
#include "single/frmMachineMatch.h"
#include "ui/codes/frmEntryMatch.h"
#include "ui/codes/frmGetDescription.h"
#include "ui/pages/uPageCommands.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uFilterRate.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uDcMatchRows.h"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>

namespace {
// Turns the ticks on the match rows into the page's selection and carries it on to the pass
// choices, bet count, filter rate and code list. RowViews() is the source: UpdateSelection refills
// the counters and the two id lists from it, refreshes the pass buttons and calls UpDateState,
// which counts the bets or feeds the batch frame. Paste, machine choice and clearing set
// bupdatecode to false while they touch rows, so the handler returns at once, and settle the
// selection in one step afterwards.
const QString kDcNoMatchText = QStringLiteral("请先选择比赛场次！");
}

// Call it once per page, since a second call would run the lambdas twice per signal. The pass
// buttons use clicked, which Qt does not emit for setChecked, so UpdateChipModes can re-tick them
// without starting a recount.
void TfaDcPage::WireSelection()
{
    TfaDcFilterFrame* f = fdcspfltr1;
    connect(f->trbfilterrate, &QSlider::valueChanged, this, [this] { ApplyFilterRate(); });
    InstallRateClick(f->trbfilterrate);
    connect(f->edtafter, &QLineEdit::textChanged, this, [this] { edtafterChange(); });
    for (QRadioButton* r : f->PassBoxes)
        connect(r, &QRadioButton::clicked, this, [this] { UpDateState(); });
    for (QRadioButton* r : {f->rbwin, f->rbbonus})
        if (r)
            connect(r, &QRadioButton::clicked, this, [this] { DropCodes(); });
    connect(actcopy, &QAction::triggered, this, &TfaDcPage::actcopyExecute);
    connect(actpaste, &QAction::triggered, this, &TfaDcPage::actpasteExecute);
    connect(actEntryMatch, &QAction::triggered, this, &TfaDcPage::actEntryMatchExecute);
    connect(actGetDescription, &QAction::triggered, this, &TfaDcPage::actGetDescriptionExecute);
    connect(actMachineSel, &QAction::triggered, this, &TfaDcPage::actMachineSelExecute);
}

// =============================================================================================
// The selection handler

QWidget* TfaDcPage::RowOfSender(QObject* Sender, const QList<TDcRowView>& rows)
{
    // Climbs from the sender through its parents until one is a row widget, so a control nested at
    // any depth finds its row. A null sender, or one outside the rows, gives null.
    for (QObject* o = Sender; o; o = o->parent())
        for (const TDcRowView& v : rows)
            if (v.row && v.row == o)
                return v.row;
    return nullptr;
}

// Holds the handler off so the change cannot re-enter UpdateSelection, its caller. The old flag
// value is put back rather than true, so an outer hold stays in force.
void TfaDcPage::UntickRow(const TDcRowView& view)
{
    const bool updates = bupdatecode;
    bupdatecode = false;
    SetRowPicks(view, QString(), false);
    bupdatecode = updates;
}

// Recounts everything from the rows instead of adjusting old counts, so it can follow a change of
// any size, with or without a sender. Counts and id lists come first, then the pass buttons, then
// UpDateState, whose bet count reads the checked pass.
void TfaDcPage::UpdateSelection(QObject* Sender)
{
    if (!bupdatecode)
        return;
    QList<TDcRowView> rows = RowViews();
    const auto picked = [](const TDcRowView& v) { return !v.picks.trimmed().isEmpty() && v.item; };
    if (DotType() == dtNone && std::count_if(rows.begin(), rows.end(), picked) > FProfile.matchesMax) {
        // The row just ticked gives its picks back; without one the last selected row does.
        QWidget* clicked = RowOfSender(Sender, rows);
        auto undo = std::find_if(rows.begin(), rows.end(),
                                 [&](const TDcRowView& v) { return clicked && v.row == clicked && picked(v); });
        // base() of a reverse iterator points one past the element found, so minus one gives the
        // row itself. A picked row exists, as the count was above the maximum.
        if (undo == rows.end())
            undo = std::find_if(rows.rbegin(), rows.rend(), picked).base() - 1;
        UntickRow(*undo);
        ShowErrorBox(this, QStringLiteral("您选择的赛事必须在%1场~%2场之间，请重新选择！").arg(FProfile.passMin).arg(FProfile.matchesMax));
        rows = RowViews();
    }
    CurrentSel = CurrentDanSel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    QList<TDateTime> kickoffs;
    for (const TDcRowView& v : rows) {
        if (!picked(v))
            continue;
        ++CurrentSel;
        if (v.banker)
            ++CurrentDanSel;
        SelMatchID << QString::number(v.item->Index);
        SelMatchOId << QString::number(v.oid);
        kickoffs << v.item->MatchTime;
    }
    selectspflist = GetHaveIDCode();
    if (DotType() == dtNone)
        CheckMatchInterval(kickoffs);
    // Rebuilding the pass buttons can move the chosen pass, so it is done only when the number of
    // matches or bankers changed. Going from 3 to 31 within a ticked row leaves the user's pass
    // alone.
    if (CurrentSel != FOldCurrentSel || CurrentDanSel != FOldCurrentDanSel) {
        UpdateChipModes(CurrentSel);
        FOldCurrentSel = CurrentSel;
        FOldCurrentDanSel = CurrentDanSel;
    }
    UpDateState();
    emit selectionUpdated();
}

// =============================================================================================
// Pass choices, status, code title

void TfaDcPage::UpdateChipModes(int N)
{
    // Opens the passes from the larger of d and passMin up to N. With passMin 4, six matches and
    // five bankers, 5 and 6 are open; without bankers 4, 5 and 6 are.
    TfaDcFilterFrame* f = fdcspfltr1;
    int d = FProfile.bankers ? CurrentDanSel : 0;
    if (d == N)
        d = 0;   // every match a banker counts as none
    // Read before the loop below unchecks every button and the user's pass is lost.
    const int kept = GetChipMode();
    const int from = std::max(d, FProfile.passMin);
    QRadioButton* lastEnabled = nullptr;
    auto* group = f->PassBoxes.isEmpty() ? nullptr : f->PassBoxes.first()->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while all
    // are cleared and restored before one is checked.
    if (group)
        group->setExclusive(false);
    for (QRadioButton* r : f->PassBoxes) {
        const int tag = r->property("Tag").toInt();
        r->setChecked(false);
        const bool on = tag >= from && tag <= N;
        r->setEnabled(on);
        if (on)
            lastEnabled = r;
    }
    if (group)
        group->setExclusive(true);
    // No pass fits, as with three matches and passMin 4. Signals are blocked because textChanged
    // would run edtafterChange, which saves a rate and drops the codes.
    if (!lastEnabled) {
        f->edtbefore->setText(QStringLiteral("0"));
        const QSignalBlocker block(f->edtafter);
        f->edtafter->clear();
        return;
    }
    // With bankers the earlier pass is kept while still in range; a kept of 0 (none checked) fails
    // the range test. Otherwise the choice moves to the last enabled pass.
    if (d > 0 && kept >= from && kept <= N)
        f->PassBox(kept)->setChecked(true);
    else
        lastEnabled->setChecked(true);
}

int TfaDcPage::GetChipMode() const
{
    for (QRadioButton* r : fdcspfltr1->PassBoxes) {
        const int tag = r->property("Tag").toInt();
        if (r->isChecked() && tag > 0)
            return tag;
    }
    return 0;
}

// Numbers the picked rows from 0 by position, not by match number, and rows without picks leave no
// gap. Picks 31 followed by a banker on 0 give 0=3/1/F,1=0/T before SelectionToDanTuoText converts
// it.
QString TfaDcPage::GetSelectionText() const
{
    QStringList items;
    for (const TDcRowView& v : RowViews()) {
        const QString picks = v.picks.trimmed();
        if (picks.isEmpty() || !v.item)
            continue;
        QStringList chars;
        for (QChar c : picks)
            chars << QString(c);
        items << QStringLiteral("%1=%2/%3").arg(items.size()).arg(chars.join(QLatin1Char('/')),
                                                                  v.banker ? QStringLiteral("T") : QStringLiteral("F"));
    }
    return SelectionToDanTuoText(items.join(QLatin1Char(',')));
}

// Picks 31 followed by a banker on 0 give 31,0T. The batch frame gets this text beside the items
// of SelMatchOId, so the two must keep the same order; both follow RowViews().
QString TfaDcPage::GetPickList() const
{
    QStringList picks;
    for (const TDcRowView& v : RowViews())
        if (!v.picks.trimmed().isEmpty() && v.item)
            picks << v.picks.trimmed() + (v.banker ? QStringLiteral("T") : QString());
    return picks.join(QLatin1Char(','));
}

// Handles three cases: batch mode, enough matches for the smallest pass, and too few. CurrentSel
// and SelMatchOId must be up to date before the call, as they are not recomputed here.
void TfaDcPage::UpDateState()
{
    if (DotType() == dtBatch) {
        SetStatusText(QStringLiteral("已选%1场").arg(CurrentSel));
        // The batch frame takes the selection instead of the filter frame.
        if (BatchFrame && CurFrame().data() == BatchFrame.data()) {
            // The win/lose batch takes its matches as win/lose items.
            const bool winLose = FProfile.kind == LotKind::DcSf;
            TDcSfItems sfChosen;
            TDcItems spfChosen;
            TDcItems& chosen = winLose ? static_cast<TDcItems&>(sfChosen) : spfChosen;
            for (const QString& oid : SelMatchOId) {
                // An oid counts from 1, so oid 1 is item 0. Text that is no number converts to 0
                // and gives -1, which the range test skips along with ids beyond the list.
                const int k = oid.toInt() - 1;
                if (curitms && k >= 0 && k < curitms->Count())
                    chosen.Add(curitms->ItemPtr(k));
            }
            if (winLose)
                BatchFrame->ChangeMatchDcSf(&sfChosen, GetPickList());
            else
                BatchFrame->ChangeMatch(&spfChosen, GetPickList());
        }
    } else if (CurrentSel >= FProfile.passMin) {
        nChipCount = GetCodeBetCount(
            QStringLiteral("%1|%2|%3*1").arg(FProfile.expressionTag, GetSelectionText()).arg(GetChipMode()));
        SetStatusText(QStringLiteral("已选%1场，共%2注").arg(CurrentSel).arg(nChipCount));
        // The flag makes edtafterChange return at once, so a wanted count written while the rate
        // is applied is not taken for typing by the user.
        IsfltPosiC = true;
        ApplyFilterRate();
        IsfltPosiC = false;
    } else {
        nChipCount = 0;
        SetStatusText(QStringLiteral("已选%1场").arg(CurrentSel));
        if (CurCode.Count() > 0)
            DropCodes();
    }
    UpdateCodeTitle();
}

void TfaDcPage::UpdateCodeTitle()
{
    // From the selection as counted, not from the rows: a reload drops the selection at once
    // while the old rows stay on show until the new list arrives.
    QStringList hosts;
    for (const QString& oid : SelMatchOId) {
        const int k = oid.toInt() - 1;
        if (curitms && k >= 0 && k < curitms->Count())
            hosts << curitms->Items(k)->Hosts;
    }
    for (int i = 0; i < GrdCodeTitle->lstcodelabel.size(); ++i)
        GrdCodeTitle->lstcodelabel[i]->Setcaption(i < hosts.size() ? hosts[i] : QStringLiteral("主 队"));
}

// =============================================================================================
// Filter rate

void TfaDcPage::ApplyFilterRate()
{
    TfaDcFilterFrame* f = fdcspfltr1;
    f->edtbefore->setText(QString::number(nChipCount));
    UserSettings["pr"] = RateMoved({f->trbfilterrate, f->lblfilterrate, f->edtafter}, nChipCount);
    // The codes belong to the earlier rate or bet count, so they go with each change of either.
    DropCodes();
}

void TfaDcPage::edtafterChange()
{
    if (IsfltPosiC)
        return;
    TfaDcFilterFrame* f = fdcspfltr1;
    UserSettings["pr"] = AfterTyped({f->trbfilterrate, f->lblfilterrate, f->edtafter}, nChipCount);
    DropCodes();
}

// =============================================================================================
// Picks as text

QString TfaDcPage::GetHaveIDCode() const
{
    QStringList items;
    for (const TDcRowView& v : RowViews()) {
        const QString picks = v.picks.trimmed();
        if (picks.isEmpty() || !v.item)
            continue;
        // A banker on match 12 with picks 31 is written 12=31T, the form SetHaveIDCode reads back.
        // The key is the match number here, unlike in GetSelectionText.
        items << QStringLiteral("%1=%2%3").arg(v.item->Index).arg(picks, v.banker ? QStringLiteral("T") : QString());
    }
    return items.join(QLatin1Char(','));
}

// Writes only the rows named in the text; the others keep their picks, so actpasteExecute clears
// first to get a replacement. A number whose row is absent or disabled is passed over silently.
void TfaDcPage::SetHaveIDCode(const QString& value)
{
    // Every item: a match number, "=", picks of the page's outcomes, an optional "T". A text with
    // any other item is refused whole and changes nothing.
    const QString outcomes = FProfile.wholePicks.isEmpty() ? QStringLiteral("310") : FProfile.wholePicks;
    const std::optional<QHash<int, TPastedPick>> picks = ReadPastedPicks(value, outcomes);
    if (!picks) {
        ShowErrorBox(this, QStringLiteral("请复制正确的号码格式！"));
        return;
    }
    CurrentSel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    const bool updates = bupdatecode;
    bupdatecode = false;
    for (const TDcRowView& v : RowViews())
        if (v.item && v.enabled && picks->contains(v.item->Index)) {
            const TPastedPick& p = picks->value(v.item->Index);
            SetRowPicks(v, p.picks, FProfile.bankers && p.banker);
        }
    bupdatecode = updates;
    UpdateSelection();
}

void TfaDcPage::actcopyExecute()
{
    CopyPicksToClipboard(this, GetHaveIDCode(), kDcNoMatchText);
}

void TfaDcPage::actpasteExecute()
{
    const QString text = QGuiApplication::clipboard()->text();
    // A malformed text changes nothing: checked before the picks go.
    const QString outcomes = FProfile.wholePicks.isEmpty() ? QStringLiteral("310") : FProfile.wholePicks;
    // arg() replaces both %1 marks. With outcomes 310, the text 12=31T, 15=0 passes while 12=5
    // fails; the anchors rule out a partial match.
    const QRegularExpression form(
        QStringLiteral("\\A\\s*\\d+\\s*=\\s*[%1]+T?\\s*(,\\s*\\d+\\s*=\\s*[%1]+T?\\s*)*\\z").arg(outcomes));
    if (!form.match(text).hasMatch()) {
        ShowErrorBox(this, QStringLiteral("请复制正确的号码格式！"));
        return;
    }
    ClearCheck();
    SetHaveIDCode(text);
}

void TfaDcPage::actEntryMatchExecute()
{
    const auto rowOf = [this](int number) -> std::optional<TDcRowView> {
        for (const TDcRowView& v : RowViews())
            if (v.item && v.item->Index == number && v.enabled)
                return v;
        return std::nullopt;
    };
    // The three callbacks decide whether a number can be chosen, choose it with whole picks and no
    // banker, and recount the selection.
    EnterMatchNumbers(
        this, SelMatchID.join(QLatin1Char(',')), [rowOf](int number) { return rowOf(number).has_value(); },
        [this, rowOf](int number) {
            if (const std::optional<TDcRowView> v = rowOf(number))
                SetRowPicks(*v, FProfile.wholePicks, false);
        },
        [this] { UpdateSelection(); });
}

// =============================================================================================
// Machine choice

void TfaDcPage::actMachineSelExecute()
{
    // MachineSelect returns false to be asked again, true when finished or cancelled. Fstr carries
    // the last answer between rounds and is emptied at the end, unless the page was destroyed
    // meanwhile.
    QPointer<TfaDcPage> self(this);
    while (!MachineSelect() && self) {
    }
    if (self)
        Fstr.clear();
}

bool TfaDcPage::CountsForMachinePick(const TDcItem& item) const
{
    return GetAllowregain() || item.MatchTime >= GetServerTime();
}

QString TfaDcPage::SaleDayText(const TDcItem& item)
{
    return SaleDay(item.MatchTime).toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList TfaDcPage::MachinePickDays() const
{
    QStringList days;
    for (int k = 0; curitms && k < curitms->Count(); ++k) {
        const TDcItem* item = curitms->Items(k);
        if (!item || !CountsForMachinePick(*item))
            continue;
        const QString day = SaleDayText(*item);
        // Only the last day added is compared, so a day appears once as long as the list keeps its
        // matches together.
        if (days.isEmpty() || days.last() != day)
            days << day;
    }
    return days;
}

bool TfaDcPage::MachineSelect()
{
    if (!curitms || curitms->IsEmpty())
        return true;
    const auto counts = [this](const TDcItem& item) { return CountsForMachinePick(item); };
    const auto dayOf = [](const TDcItem& item) { return SaleDayText(item); };
    const QStringList days = MachinePickDays();
    QPointer<TfaDcPage> self(this);
    const QString answer = ShowMachineMatch(FProfile.kind, days.join(QLatin1Char(',')), Fstr, spnedtyx1->text(),
                                            spnedtyx2->text(), this);
    // The page may be gone once the dialog closes, so self is tested before members are touched.
    // An empty answer leaves the present picks alone.
    if (!self || answer.isEmpty())
        return true;
    Fstr = answer;
    // The fields are day, count, handicap choice and the two priority bounds. A missing field
    // reads as an empty string, and as 0 where a number is expected.
    const QStringList fields = answer.split(QLatin1Char(','));
    const QString day = fields.value(0);
    const int wanted = fields.value(1).trimmed().toInt();
    const int handicap = fields.value(2).trimmed().toInt();
    const double from = fields.value(3).toDouble(), to = fields.value(4).toDouble();
    if (wanted <= 0)
        return false;

    // A match suits by its own data: counting, of the day (the sale day of its kick-off, whatever
    // time the row's date label shows), priority within the range, the handicap asked for.
    const auto suits = [&](const TDcItem& item) {
        if (!counts(item) || dayOf(item) != day)
            return false;
        if (!ShownPriorityWithin(JsonRead::Number(item.Js(), "yxz"), from, to))
            return false;
        return handicap == 1 ? item.lotlose != 0 : handicap == 2 ? item.lotlose == 0 : true;
    };
    // Counted over the whole list, including matches whose rows cannot be ticked, so it can exceed
    // the number of rows collected below.
    int matching = 0;
    for (int k = 0; k < curitms->Count(); ++k)
        if (const TDcItem* item = curitms->Items(k); item && suits(*item))
            ++matching;

    // The picks have to go first, because the filter below takes only rows whose picks are empty.
    ClearCheck();
    QList<TDcRowView> rows;
    for (const TDcRowView& v : RowViews())
        if (v.item && v.selectBox && v.enabled && v.picks.isEmpty() && suits(*v.item))
            rows << v;
    // Below six matching matches every collected row is ticked whatever the wanted count, so a
    // wish for two can tick five.
    if (matching >= 6) {
        // Drawn without repetition among the rows that may take a pick.
        rows.removeIf([](const TDcRowView& v) { return v.item->DisableSelection || v.item->state != 0; });
        rows = PickRandomRows(rows, wanted);
    }
    bupdatecode = false;
    for (const TDcRowView& v : rows)
        v.selectBox->setCheckedByCode(true);   // the row picks every outcome
    bupdatecode = true;

    bool done = true;
    const int ticked = int(rows.size());
    // A shortfall does not undo the ticks. The page may be destroyed while the box is open, so
    // self is tested again before UpdateSelection.
    if (ticked < wanted) {
        const int r = ShowOkBackBox(this, QStringLiteral("符合您选择条件的比赛只有%1场!").arg(ticked));
        if (!self)
            return true;
        done = r != mrNo;   // "返回重选" asks again with the same answer
    }
    UpdateSelection();
    return done;
}

// =============================================================================================
// Description

QString TfaDcPage::GetDescription(bool NoHead) const
{
    TDcItems items;
    for (const QString& oid : SelMatchOId) {
        const int k = oid.toInt() - 1;
        if (curitms && k >= 0 && k < curitms->Count())
            items.Add(curitms->ItemPtr(k));
    }
    return PlanDescriptionText(items, !NoHead);
}

void TfaDcPage::actGetDescriptionExecute()
{
    ShowPlanDescription(this, CurrentSel > 0, GetChipMode(), GetDescription(true));
}

// =============================================================================================
// Bulk changes and dropping the codes

void TfaDcPage::DoMatchChange(int A, int B, bool Value)
{
    // Acts only when both A and B are -1; other arguments change nothing.
    if (A != -1 || B != -1)
        return;
    const bool updates = bupdatecode;
    bupdatecode = false;
    for (const TDcRowView& v : RowViews())
        if (v.shown && v.enabled && v.selectBox && v.selectBox->isChecked() != Value)
            v.selectBox->setCheckedByCode(Value);
    bupdatecode = updates;
    UpdateSelection();
}

void TfaDcPage::ClearCodeRows()
{
    for (TCodeRowGrd* row : lstCodeRow)
        row->Clear();
}

void TfaDcPage::DropCodes()
{
    // A reply still on its way no longer applies to the list.
    Requests.SelectionChanged();
    Codes.Clear();
    ClearCodeRows();
    ShowCodePager(fdcspfltr1->spcmbpage, fdcspfltr1->htmlbl1, CurCode);
}

// Resets the selection state but not the ticks, which ClearCheck empties beforehand. Zeroing the
// old counts with the current ones lets the next pick register as a change that rebuilds the pass
// buttons.
void TfaDcPage::ClearCode()
{
    CurrentSel = FOldCurrentSel = 0;
    CurrentDanSel = FOldCurrentDanSel = 0;
    Codes.ForgetRemovals();
    SelMatchID.clear();
    SelMatchOId.clear();
    UpdateChipModes(0);
    UpDateState();
    // Still needed after UpDateState, which drops nothing in batch mode and skips the drop when
    // the list is empty, even if a request is under way.
    DropCodes();
    if (DotType() == dtBatch && BatchFrame)
        BatchFrame->ClearCode();
}

// Does not end in UpdateSelection: ClearCode sets the empty state itself and selectionUpdated is
// not emitted. A caller that then ticks rows has to call UpdateSelection, as SetHaveIDCode and
// MachineSelect do.
void TfaDcPage::ClearCheck()
{
    const bool updates = bupdatecode;
    bupdatecode = false;
    for (const TDcRowView& v : RowViews())
        if (!v.picks.isEmpty())
            SetRowPicks(v, QString(), false);
    bupdatecode = updates;
    selectspflist.clear();
    ClearCode();
}
