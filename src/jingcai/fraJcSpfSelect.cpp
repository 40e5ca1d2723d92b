// The jingcai page's selection: the selection value a request takes (CurrentSelection, with the
// one "2串1 to 12串1" refusal), the selection handler with its 12-match limit, the pass choices,
// the counts and status text, the filter rate, picks written as text (copy and paste, expert
// picks, typed match numbers), the checks before a request or purchase, and the machine pick
// of matches.
#include "jingcai/fraJcSpf.h"

#include "api/Recommend.h"
#include "base/state/uAppVar.h"
#include "base/state/uLotVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "jingcai/fraJcBetting.h"
#include "ui/codes/frmEntryMatch.h"
#include "jingcai/frmMachineMatchJc.h"
#include "jingcai/frmMachineMatchdz.h"
#include "jingcai/uJcBuyCheck.h"
#include "lottery/uEventDoc.h"
#include "lottery/uJcGridRule.h"
#include "lottery/uJcSysCalc.h"
#include "lottery/uLotVocab.h"
#include "lottery/uRandomPick.h"
#include "lottery/uSaveCode.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uFilterRate.h"
#include "ui/pages/uPagePlans.h"
#include "ui/rows/uCodeRows.h"
#include "ui/rows/uJcMatchRows.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <cmath>

namespace {

// A paste item "number=picks": the number of digits, the picks of the outcome codes.
bool PasteItemValid(const QString& item)
{
    // Spaces may stand around the number and the equals sign but not between the picks: "12 = 310"
    // passes, while "12=" and "12=3 1" do not.
    static const QRegularExpression form(QStringLiteral("\\A\\s*[0-9]+\\s*=\\s*[310754]+\\s*\\z"));
    return form.match(item).hasMatch();
}

QString SaleDayText(const TDateTime& kickoff)
{
    // The same text serves to list the days offered by the machine pick and to find the rows of
    // the chosen day, so both sides have to come through this function to compare equal.
    return EventSaleDay(kickoff, QTime(12, 0)).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// =============================================================================================
// Wiring

void TfaJcSpf::WireSelection()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    connect(f->trbfilterrate, &QSlider::valueChanged, this, [this] { ApplyFilterRate(); });
    InstallRateClick(f->trbfilterrate);
    // Digits and a point only; the count is read as a whole number.
    f->edtafter->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), f->edtafter));
    connect(f->edtafter, &QLineEdit::textChanged, this, [this] { edtafterChange(); });
    // buttonClicked comes from a click and not from setChecked, so UpdateChipModes can change the
    // buttons by code without starting another status update.
    connect(f->grpchip, &QButtonGroup::buttonClicked, this, [this] { UpdateSelectionStatus(); });
    for (QRadioButton* r : {f->rbwin, f->rbbonus})
        connect(r, &QRadioButton::clicked, this, [this] { ClearJcCodes(); });
    connect(actMachineSel, &QAction::triggered, this, &TfaJcSpf::MachineSelect);
    connect(actEntryMatch, &QAction::triggered, this, &TfaJcSpf::actEntryMatchExecute);
}

QList<TJcDetailRowGrd*> TfaJcSpf::GridRows() const
{
    // The order, panel by panel and row by row, matters: UpdateSelection takes the last selected
    // row from the end of this list. The cast needs each row in lstRow to be a TJcDetailRowGrd.
    QList<TJcDetailRowGrd*> out;
    for (TJcMatchStapGrd* p : GridPanels())
        for (TDetailRowGrd* r : p->lstRow)
            out << static_cast<TJcDetailRowGrd*>(r);
    return out;
}

// =============================================================================================
// Emptying the selection and the codes

void TfaJcSpf::ClearSelectionLists()
{
    FcodeJcdz.clear();
    codecambio.clear();
    Selection.Clear();
}

// Fits the pass buttons to the number of selected matches. With 3 matches n is 3, so buttons
// tagged 2 and 3 are enabled and one tagged 4 is unticked and disabled; beyond 4 matches n stays
// 4.
void TfaJcSpf::UpdateChipModes(int count)
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    const int n = std::min(count, 4);
    // An exclusive group does not let its ticked button be unticked, so exclusivity is lifted for
    // the loop and restored before a default is ticked below.
    f->grpchip->setExclusive(false);
    for (QRadioButton* r : {f->spscrb2, f->spscrb3, f->spscrb4}) {
        const int tag = r->property("Tag").toInt();
        const bool on = count >= 2 && tag <= n;
        if (!on)
            r->setChecked(false);
        r->setEnabled(on);
    }
    f->grpchip->setExclusive(true);
    if (count < 2) {
        f->edtbefore->setText(QStringLiteral("0"));
        f->edtbefore2->setText(QStringLiteral("0"));
        // Without the blocker, clearing the field would run edtafterChange, which writes the rate
        // setting and empties the codes.
        const QSignalBlocker block(f->edtafter);
        f->edtafter->clear();
    } else if (!f->spscrb2->isChecked()) {
        // The group is exclusive again here, so this tick also releases a button chosen before: a
        // change of the selection returns the choice to spscrb2.
        f->spscrb2->setChecked(true);
    }
}

void TfaJcSpf::ClearJcCodes()
{
    // A reply still under way no longer belongs to what is on show.
    Requests.SelectionChanged();
    Codes.SetBought(false);
    CurCode.Clear();
    ShowCodePage(1);
}

void TfaJcSpf::ClearCode()
{
    // Unlike ClearCheck this leaves the boxes ticked, so UpdateSelectionStatus below fills
    // Selection again from the grid.
    ClearSelectionLists();
    UpdateChipModes(0);
    // The counts, status text, recommendation count and code titles follow the grid as it is.
    UpdateSelectionStatus();
    ClearJcCodes();
}

void TfaJcSpf::ClearCheck()
{
    // The boxes have to go first: UpdateSelectionStatus below rebuilds Selection from the grid and
    // would bring back picks still ticked.
    for (TJcDetailRowGrd* row : GridRows())
        if (!row->sort310value().isEmpty())
            UntickRow(row);
    ClearSelectionLists();
    UpdateChipModes(0);
    UpdateSelectionStatus();
    ClearJcCodes();
    selectspflist.clear();
}

// =============================================================================================
// The selection handler

void TfaJcSpf::UntickRow(TJcDetailRowGrd* row)
{
    // The old value is put back rather than true, because MachineSelect reaches this through
    // ClearCheck with the handler already muted.
    const bool updates = bupdatecode;
    bupdatecode = false;
    // Unticking an all box clears the picks of its line; a box not ticked is ticked first, so
    // that a line with only some picks is cleared as well.
    for (SkinCheckBox* all : {row->rball, row->rbrqall}) {
        if (!all || all->isHidden() || !all->isEnabled())
            continue;
        if (!all->isChecked())
            all->setCheckedByCode(true);
        all->setCheckedByCode(false);
    }
    if (row->dan())
        row->Setdan(false);
    bupdatecode = updates;
}

void TfaJcSpf::UpdateSelection(QObject* Sender)
{
    // Code that changes many boxes lowers the flag, raises it again and calls this once; otherwise
    // the limit, the counts and the requests would run for half-made selections.
    if (!bupdatecode)
        return;
    FcodeJcdz.clear();
    codecambio.clear();
    if (GridSelection().Count() > MaxSelected) {
        // The row just ticked gives its picks back; without one the last selected row does.
        TJcDetailRowGrd* row = nullptr;
        // The sender may be a box inside the row, so the parents are climbed until a row turns up.
        // With 12 matches selected, ticking a thirteenth clears that row and leaves the other 12
        // alone.
        for (QObject* o = Sender; o && !row; o = o->parent())
            row = qobject_cast<TJcDetailRowGrd*>(o);
        if (!row || row->sort310value().trimmed().isEmpty()) {
            // Pasted and machine-made picks are handed over without naming a sender; the row
            // nearest the end of the grid that has picks is taken then.
            const QList<TJcDetailRowGrd*> rows = GridRows();
            for (auto it = rows.crbegin(); it != rows.crend() && !row; ++it)
                if (!(*it)->sort310value().trimmed().isEmpty())
                    row = *it;
        }
        if (row)
            UntickRow(row);
        ShowErrorBox(this, QStringLiteral("您选择的赛事必须在2场~12场之间，请重新选择！"));
    }
    selectspflist = GetHaveIDCode();
    UpdateChipModes(GridSelection().Count());
    UpdateSelectionStatus();
    emit selectionUpdated();
}

int TfaJcSpf::GetChipMode() const
{
    for (QAbstractButton* b : faJcSpfFilter1->grpchip->buttons()) {
        const int tag = b->property("Tag").toInt();
        if (b->isChecked() && tag > 0)
            return tag;
    }
    return 0;
}

int TfaJcSpf::GetDgChipMode() const
{
    // The "N串1" boxes of the betting panel ("ck21" .. "ck81", also spelt "ck2c1" .. "ck8c1").
    static const QRegularExpression nc1(QStringLiteral("\\Ack([2-8])c?1\\z"));
    // The digit in the name is the answer: "ck3c1" gives 3. With several boxes ticked the first
    // one found counts; CheckOnePlayPerMatch is what refuses such a mix.
    for (QAbstractButton* b : fJcBetting->findChildren<QAbstractButton*>()) {
        const auto m = nc1.match(b->objectName());
        if (m.hasMatch() && b->isChecked())
            return m.captured(1).toInt();
    }
    return 0;
}

TJcSelection TfaJcSpf::GridSelection() const
{
    TJcSelection selection;
    // Built from the boxes each time, not from the stored Selection, so it is current even while
    // the handler is muted. Rows without match data are left out, since Add needs the item.
    for (TJcDetailRowGrd* row : GridRows()) {
        const QString picks = row->sort310value().trimmed();
        if (!picks.isEmpty() && row->FDataItm)
            selection.Add(*row->FDataItm, row->oid, picks, row->dan());
    }
    return selection;
}

std::optional<TJcSelection> TfaJcSpf::CurrentSelection() const
{
    TJcSelection selection = GridSelection();
    // Besides being plannable, the selection must lie inside the loaded list: with 30 matches in
    // curitms a last position of 30 is refused, as valid positions run from 0 to 29.
    if (!selection.Plannable() || !curitms || selection.first < 0 || selection.last >= curitms->Count())
        return std::nullopt;
    return selection;
}

std::optional<TJcSelection> TfaJcSpf::CheckedSelection(const QString& refusal)
{
    std::optional<TJcSelection> selection = CurrentSelection();
    if (!selection)
        ShowErrorBox(this, refusal.isEmpty() ? QStringLiteral("本软件仅支持2串1~12串1，请选择2~12场比赛！") : refusal);
    return selection;
}

void TfaJcSpf::UpdateSelectionStatus()
{
    Selection = GridSelection();
    const int count = Selection.Count();
    if (count > 1) {
        nChipCount = GetCodeBetCount(QStringLiteral("SPF|%1|%2*1").arg(Selection.RequestForm()).arg(GetChipMode()));
        SetStatusText(QStringLiteral("已选%1场，共%2注").arg(count).arg(nChipCount));
        // While the flag is up edtafterChange returns at once, so a figure put in the field by the
        // rate bar is not taken for one typed by the user.
        IsfltPosiC = true;
        ApplyFilterRate();
        IsfltPosiC = false;
        ShowSysCount(0);
        // This must follow ApplyFilterRate, which ends in ClearJcCodes and so in
        // Requests.SelectionChanged: a tag taken earlier would be out of date and the reply
        // dropped. Until the reply comes the count stands at 0.
        CalcSysCount(Selection.ids);
    } else {
        nChipCount = 0;
        SetStatusText(QStringLiteral("已选%1场").arg(count));
        ShowSysCount(0);
        ClearJcCodes();
    }
    // The code columns are headed by the hosts of the selected matches.
    for (int i = 0; i < GrdCodeTitle->lstcodelabel.size(); ++i)
        GrdCodeTitle->lstcodelabel[i]->Setcaption(i < Selection.items.Count() ? Selection.items.Items(i)->Hosts
                                                                               : QStringLiteral("主 队"));
    if (curFrame)
        curFrame->ChangeMatch(&Selection.items, Selection.text);
}

void TfaJcSpf::ShowSysCount(int count)
{
    faJcSpfFilter1->lblreccount->setText(
        QStringLiteral("<FONT color=\"#666666\" >预计</FONT><FONT face=\"Tahoma\" color=\"#CE0000\" >%1</FONT>"
                       "<FONT color=\"#666666\">注(系统推荐)</FONT>")
            .arg(count));
}

void TfaJcSpf::CalcSysCount(const QString& mids)
{
    const TPageRequestTag tag = Requests.Tag();
    const TJcSysCalcCount::Variant variant =
        JcFiltType == jtHH ? TJcSysCalcCount::Variant::Mixed : TJcSysCalcCount::Variant::Spf;
    TApiGetJob* job = Recommend::MatchData(this, mids, Api::DefaultGetTimeoutMs,
                                           [this, tag, mids, variant](const TJcMatchDataResult& r) {
        if (!Requests.IsCurrent(tag) || mids != Selection.ids)
            return;   // the selection changed meanwhile
        const TJcSysCalcParams params = TJcSysCalcParams::FromConfig(JcCalcParams);
        int count = 0;
        if (r.ok)
            count = variant == TJcSysCalcCount::Variant::Mixed
                        ? TJcSysCalcCount::CalcSysCountHH(mids, r.matches, 10000, params)
                        : TJcSysCalcCount::CalcSysCountSPF(mids, r.matches, 10000, params);
        ShowSysCount(count);
    });
    job->Run();
}

// =============================================================================================
// Filter rate

void TfaJcSpf::ApplyFilterRate()
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    f->edtbefore->setText(QString::number(nChipCount));
    f->edtbefore2->setText(QString::number(nChipCount));
    // The result is kept as the "pr" setting; edtafterChange writes the same key through
    // AfterTyped, so the setting follows whichever control was used last.
    UserSettings["pr"] = RateMoved({f->trbfilterrate, f->lblfilterrate, f->edtafter}, nChipCount);
    ClearJcCodes();
}

void TfaJcSpf::ShowCustomCount()
{
    if (Selection.Count() > 1)
        ApplyFilterRate();
    else
        ClearJcCodes();
}

void TfaJcSpf::edtafterChange()
{
    if (IsfltPosiC)
        return;
    TfaJcSpfFilter* f = faJcSpfFilter1;
    UserSettings["pr"] = AfterTyped({f->trbfilterrate, f->lblfilterrate, f->edtafter}, nChipCount);
    ClearJcCodes();
}

bool TfaJcSpf::FilterRateClick(const QPoint& at)
{
    return ClickRateBar(faJcSpfFilter1->trbfilterrate, at);   // applied by the bar's change event
}

// =============================================================================================
// Picks written as text

void TfaJcSpf::SetHaveIDCode(const QString& value)
{
    const QStringList items = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // All items are checked before the grid is touched, so one bad item refuses the whole text and
    // leaves the picks as they were.
    if (!std::all_of(items.begin(), items.end(), PasteItemValid)) {
        ShowErrorBox(this, QStringLiteral("请复制正确的号码格式！"));
        return;
    }
    QHash<int, QString> picks;
    for (const QString& item : items) {
        const int eq = int(item.indexOf(QLatin1Char('=')));
        // The number is the match's Index, not its id. A number given twice keeps its last picks:
        // "5=3,5=10" sets 10.
        picks.insert(item.left(eq).trimmed().toInt(), item.mid(eq + 1).trimmed());
    }
    ClearSelectionLists();
    bupdatecode = false;
    for (TJcDetailRowGrd* row : GridRows())
        if (row->FDataItm && picks.contains(row->FDataItm->Index))
            row->Setsort310value(picks.value(row->FDataItm->Index));
    bupdatecode = true;
    UpdateSelection();
}

void TfaJcSpf::SetSelectCode(const QString& value)
{
    // The form is ids, a bar, then the picks in the same order: "101,102|31,0" ticks 3 and 1 on
    // match 101 and 0 on match 102. Text without a bar changes nothing.
    const int bar = int(value.indexOf(QLatin1Char('|')));
    if (bar < 0)
        return;
    const QStringList ids = value.left(bar).split(QLatin1Char(','));
    const QStringList outcomes = value.mid(bar + 1).split(QLatin1Char(','));
    const QList<TJcDetailRowGrd*> rows = GridRows();
    bupdatecode = false;
    // Ids and picks go together by position; the longer list's surplus is ignored, and an
    // unreadable id is skipped without shifting the others.
    for (int k = 0; k < std::min(ids.size(), outcomes.size()); ++k) {
        bool ok = false;
        const int id = ids[k].trimmed().toInt(&ok);
        if (!ok)
            continue;
        for (TJcDetailRowGrd* row : rows) {
            if (!row->FDataItm || row->FDataItm->id != id || !row->rball->isEnabled())
                continue;
            // Ticks are only added, and a box already ticked is left alone. Characters other than
            // 3, 1 and 0 are passed over.
            for (QChar c : outcomes[k])
                if (c == u'3' || c == u'1' || c == u'0')
                    if (SkinCheckBox* box = row->BoxOf(c.digitValue()); box && !box->isChecked())
                        box->setCheckedByCode(true);
        }
    }
    bupdatecode = true;
    UpdateSelection();
}

void TfaJcSpf::actEntryMatchExecute()
{
    const auto rowOf = [this](int number) -> TJcDetailRowGrd* {
        for (TJcDetailRowGrd* row : GridRows())
            if (row->FDataItm && row->FDataItm->Index == number && TakesWholePick(row))
                return row;
        return nullptr;
    };
    EnterMatchNumbers(
        this, Selection.numbers.join(QLatin1Char(',')), [rowOf](int number) { return rowOf(number) != nullptr; },
        [rowOf](int number) {
            if (TJcDetailRowGrd* row = rowOf(number))
                TickWholeRow(row);
        },
        [this] { UpdateSelection(); });
}

// =============================================================================================
// Checks

bool TfaJcSpf::CheckCodeCounts()
{
    // The leading :: reaches the free function; without it the name would find this method, which
    // takes no arguments, and the call would not compile.
    return ::CheckCodeCounts(this, faJcSpfFilter1->edtbefore->text(), faJcSpfFilter1->edtafter->text());
}

bool TfaJcSpf::CheckDgDeadline(int position)
{
    if (!curitms || position < 0 || position >= curitms->Count())
        return false;
    return ::CheckDgDeadline(this, *curitms->Items(position), GetAllowregain());
}

bool TfaJcSpf::CheckOnePlayPerMatch()
{
    for (TJcDetailRowGrd* row : GridRows()) {
        const QString picks = row->sort310value();
        // The digits tell the line: 3, 1 and 0 belong to the plain one, 7, 5 and 4 to the handicap
        // one. So "31" or "75" passes and "37" is refused.
        const bool plain = picks.contains(u'3') || picks.contains(u'1') || picks.contains(u'0');
        const bool handicap = picks.contains(u'7') || picks.contains(u'5') || picks.contains(u'4');
        if (plain && handicap) {
            ShowInfoBox(this, QStringLiteral("过滤助手，不支持同一场比赛选择两种玩法"));
            return false;
        }
    }
    // In the betting panel only one pass type, of the N串1 kind.
    static const QRegularExpression nc1(QStringLiteral("\\Ack[2-8]c?1\\z"));
    // No ticked box is accepted here. A single "ck3c1" passes; "ck21" with "ck31" makes two and is
    // refused, and so is a ticked "ck" box of another form, even alone.
    int ticked = 0;
    bool other = false;
    for (QAbstractButton* b : fJcBetting->findChildren<QAbstractButton*>()) {
        if (!b->isChecked() || !b->objectName().startsWith(QLatin1String("ck")))
            continue;
        ++ticked;
        other = other || !nc1.match(b->objectName()).hasMatch();
    }
    if (other || ticked > 1) {
        ShowInfoBox(this, QStringLiteral("只能选择一个N串1方式"));
        return false;
    }
    return true;
}

bool TfaJcSpf::CheckSaleTime()
{
    return CheckJcSaleTime(this);
}

// =============================================================================================
// Machine pick

bool TfaJcSpf::TakesWholePick(const TJcDetailRowGrd* row)
{
    return row->rball->isEnabled() && !row->rball->isHidden();
}

void TfaJcSpf::TickWholeRow(TJcDetailRowGrd* row)
{
    // The all box gives what its row offers: the three results of the plain line, or in mixed
    // play the two wide picks that cover every result; the handicap line's own all box where it
    // is shown as well.
    row->rball->setCheckedByCode(true);
    if (row->rbrqall && !row->rbrqall->isHidden() && row->rbrqall->isEnabled() && !row->rbrqall->isChecked())
        row->rbrqall->setCheckedByCode(true);
}

bool TfaJcSpf::MachinePickOpen(const TJcDetailRowGrd* row) const
{
    // A kickoff equal to the server time still counts as open. With GetAllowregain the time is not
    // looked at, so past matches take part too.
    return row->FDataItm && (GetAllowregain() || row->FDataItm->MatchTime >= GetServerTime());
}

QList<TJcDetailRowGrd*> TfaJcSpf::MachinePickRows(const QString& day, int wanted, double minPriority,
                                                  double maxPriority, QRandomGenerator& random) const
{
    // The rows of the day that can take a pick: in use, selectable, the priority they show
    // within the range, without picks.
    QList<TJcDetailRowGrd*> dayRows, eligible;
    // dayRows counts the day's open rows whether or not they can be picked; it only decides below
    // whether a draw takes place.
    for (TJcDetailRowGrd* row : GridRows()) {
        if (!MachinePickOpen(row) || SaleDayText(row->FDataItm->MatchTime) != day)
            continue;
        dayRows << row;
        const auto* item = dynamic_cast<const TJcItem*>(row->FDataItm.get());
        if (!item || !TakesWholePick(row) || item->DisableSelection || item->state != 0
            || !row->sort310value().isEmpty())
            continue;
        if (ShownPriorityWithin(JcRowPriority(*item, JcFiltType), minPriority, maxPriority))
            eligible << row;
    }
    // On a day with one or two open rows no draw is made and all eligible ones are taken, even
    // when wanted is smaller: 2 eligible rows and wanted 1 give 2.
    if (dayRows.size() > 2)
        eligible = PickRandomRows(eligible, wanted, random);
    return eligible;
}

void TfaJcSpf::MachineSelect()
{
    // The dialogs below run their own event loop, in which the page can be destroyed; self is
    // checked after each one before a member is used.
    QPointer<TfaJcSpf> self(this);
    // However the pick ends, the previous answer goes and picks made meet the handler once.
    bool picked = false;
    const auto done = qScopeGuard([self, &picked] {
        if (!self)
            return;
        self->Fstr.clear();
        if (picked)
            self->UpdateSelection();
    });
    for (;;) {
        QStringList days;
        for (TJcDetailRowGrd* row : GridRows())
            if (MachinePickOpen(row)) {
                const QString day = SaleDayText(row->FDataItm->MatchTime);
                if (!days.contains(day))
                    days << day;
            }
        const QString dayList = days.join(QLatin1Char(','));
        const bool filtering = DotType() == dtNone;
        const QString answer = filtering
                                   ? ShowMachineMatchJc(LotKind::Jc, dayList, Fstr, spnedtyx1->text(), spnedtyx2->text(), this)
                                   : ShowMachineMatchDz(LotKind::Jc, dayList, Fstr, this);
        if (!self || answer.isEmpty())
            return;
        Fstr = answer;
        const QStringList fields = answer.split(QLatin1Char(','));
        const QString day = fields.value(0);
        // A part counts as a whole match, 2.3 asking for 3. Text that is no number reads as 0 and
        // leads back to the dialog.
        const int wanted = int(std::ceil(fields.value(1).toDouble()));
        if (wanted <= 0)
            continue;
        // The range dialog always answers a range (0 to 99.99 when left empty); the direct-betting
        // layout's dialog none.
        const double lo = filtering ? fields.value(2).toDouble() : -1;
        const double hi = filtering ? fields.value(3).toDouble() : -1;
        bupdatecode = false;
        // This drops the picks of the round before. Cancelling the dialog in a later round does
        // not get here, so those picks are then kept and handed to the handler by the guard.
        ClearCheck();
        bupdatecode = false;
        const QList<TJcDetailRowGrd*> rows = MachinePickRows(day, wanted, lo, hi, *QRandomGenerator::global());
        for (TJcDetailRowGrd* row : rows)
            TickWholeRow(row);
        bupdatecode = true;
        // Set even when no row was found, because ClearCheck has already emptied the grid and the
        // handler must learn of it.
        picked = true;
        const int ticked = int(rows.size());
        if (ticked >= wanted)
            return;
        const int r = ShowOkBackBox(this, QStringLiteral("符合您选择条件的比赛只有%1场!").arg(ticked));
        if (!self || r != mrNo)
            return;   // "确定" (or closed) keeps the picks; "返回重选" asks again
    }
}
