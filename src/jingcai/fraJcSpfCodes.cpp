// The jingcai page's code list: one page of ten codes in the rows, the pager, the count and
// amount lines, the edits of a row (outcome, multiple, prize) and the commands on the list.

#include "jingcai/fraJcSpf.h"
#include "ui/pages/uPageCodeArea.h"

#include "base/state/Money.h"
#include "lottery/uJcCode.h"
#include "lottery/uJcMultiples.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmDistribution.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uCodeRows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>

namespace {
// Shared by the commands that refuse to run on an empty list; the delete command passes it on to
// DeleteTickedCodes instead of testing the count itself.
const QString NoCodesText = QStringLiteral("没有投注号码，请先智能过滤！");
// Upper limit for both ways a multiple can change: typed in MultiChange, or derived from a prize
// in BonusExit.
constexpr int MaxRowMultiple = JcMultiples::MaxMultiple;

// The row of a cell or edit that raised a row event.
TJcCodeRowGrd* RowOf(QObject* edit)
{
    // The cast gives null when the parent is some other widget, so the handlers need to test just
    // the returned row.
    return edit ? qobject_cast<TJcCodeRowGrd*>(edit->parent()) : nullptr;
}

QString AmountHtml(int64_t amount)
{
    return QStringLiteral("<FONT color=\"#666666\" >总金额：</FONT><FONT color=\"#CE0000\" ><B>%1</B></FONT>"
                          "<FONT color=\"#666666\"> 元</FONT>")
        .arg(FormatMoney(double(amount), 0, false));
}
}

// ---- showing codes ------------------------------------------------------------------------------

void TfaJcSpf::ShowCodePage(int page)
{
    TfaJcSpfFilter* f = faJcSpfFilter1;
    // With no codes the requested page number is ignored: rows, pager and stored figures are
    // reset, and the amount line stays at the 0 that ClearCodeRows writes.
    if (CurCode.Count() == 0) {
        ClearCodeRows();
        ShowCodePager(f->spcmbpage, f->htmlbl1, CurCode);
        ForgetCodeFigures();
        return;
    }
    // The page must be set first, because the pager and the row fill below are given only CurCode
    // and not the page number.
    CurCode.SetCurCodePage(page);
    ShowCodePager(f->spcmbpage, f->htmlbl1, CurCode);
    ClearCodeRows();
    ::ShowCodePage(lstCodeRow, CurCode);
    // In replay the picks of a hit code show bold.
    if (GetAllowregain())
        for (int r = 0; r < lstCodeRow.size(); ++r)
            if (CurCode.IsHit(r) && lstCodeRow[r]->id() > 0)
                MarkHitRow(lstCodeRow[r]);
    // Written last, since ClearCodeRows has just put 0 here. The total covers the whole list, not
    // only the page on show.
    f->lblamount->setText(AmountHtml(GetTotalAmount()));
}

void TfaJcSpf::MarkHitRow(TJcCodeRowGrd* row)
{
    // Cells that are hidden, have no hint or carry "#" hold no pick and keep their normal skin.
    for (TJcCodeCell* cell : row->lstcodelabel) {
        if (cell->isHidden() || cell->hint().isEmpty() || cell->hint() == QLatin1String("#"))
            continue;
        // Hints 0, 1 and 3 are plain outcomes; the handicap ones are the same numbers plus 4, so
        // 4, 5 and 7. CodeChange writes hints by the same rule.
        const bool handicap = cell->hint().toInt() >= 4;
        CodeRowParts::SetSkinOf(cell, handicap ? QStringLiteral("editjccoderqb") : QStringLiteral("editjccodeb"));
    }
}

void TfaJcSpf::ClearCodeRows()
{
    QWidget* panel = faJcSpfFilter1->sknpnlcode;
    // Painting is held back while the rows are emptied, so the panel repaints once instead of row
    // by row. Both calls must stay paired, or the panel stops drawing.
    panel->setUpdatesEnabled(false);
    for (TJcCodeRowGrd* row : lstCodeRow)
        row->Clear();
    panel->setUpdatesEnabled(true);
    panel->update();
    faJcSpfFilter1->lblamount->setText(AmountHtml(0));
}

void TfaJcSpf::calcutecodebonus()
{
    // FoBonus runs parallel to the codes: entry i is the prize of one bet on code i, so it is
    // resized to the code count before being filled.
    const auto codes = CurCode.AllCodes();
    CurCode.FoBonus.resize(codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        CurCode.FoBonus[i] = Selection.items.DcBonus(codes[i]);
}

void TfaJcSpf::FillCodes(const QString& text)
{
    // The page's own codes: no plan's until registered.
    Codes.Clear();
    // The count used below comes from this text, so the prizes can be sized and computed only
    // after it is set. The method does not call ShowCodePage itself.
    CurCode.SetText(text);
    CurCode.FoBonus.resize(size_t(CurCode.Count()));
    for (int32_t i = 0; i < CurCode.Count(); ++i)
        CurCode.FoBonus[size_t(i)] = RoundMoney(Selection.items.DcBonus(*CurCode.GetCodes(i)));
}

int64_t TfaJcSpf::GetTotalMultiple() const
{
    // Summed in 64 bits over the whole list, so many codes with large multiples do not overflow an
    // int.
    int64_t sum = 0;
    for (int32_t i = 0; i < CurCode.Count(); ++i)
        sum += CurCode.MultipleAt(i);
    return sum;
}

int64_t TfaJcSpf::GetTotalAmount() const
{
    // One bet costs 2 yuan: codes with multiples 1, 3 and 10 give 14 bets and an amount of 28.
    return 2 * GetTotalMultiple();
}

int TfaJcSpf::CountCheckedCodeRows() const
{
    int n = 0;
    for (TJcCodeRowGrd* row : lstCodeRow) {
        // Codes fill the rows from the top, so the first row without an id ends the count. Ticks
        // are counted on the shown page only.
        if (row->id() <= 0)
            break;
        if (row->selected())
            ++n;
    }
    return n;
}

void TfaJcSpf::NoteFirstRemoval()
{
    // Called after codes were removed by a title click or by the prize pick; the wanted count of
    // the plan goes along with the note.
    Codes.NoteFirstRemoval(int(PlanWantedCount(0)));
}

// ---- row and title events ----------------------------------------------------------------------

void TfaJcSpf::CodeChange(QObject* Sender)
{
    auto* cell = qobject_cast<TJcCodeCell*>(Sender);
    TJcCodeRowGrd* row = RowOf(cell);
    // A row id is the 1-based position of its code in the whole list, so id - 1 indexes CurCode.
    // Ids of 0 (empty row) or beyond the count are ignored.
    if (!row || row->id() <= 0 || row->id() > CurCode.Count())
        return;
    const QString typed = cell->text().trimmed();
    // Anything but a complete 3, 1 or 0, including a cell emptied during typing, leaves the stored
    // code as it was.
    if (typed != QLatin1String("3") && typed != QLatin1String("1") && typed != QLatin1String("0"))
        return;
    // A cell of a match outside the code ("#") or past the code's positions is no pick.
    bool shown = false;
    const int hint = cell->hint().toInt(&shown);
    if (!shown || cell->Tag >= CurCode.Len)
        return;
    // The old hint decides whether the pick stays a handicap one: typing 1 over hint 7 stores 5,
    // typing 1 over hint 3 stores 1.
    const int outcome = hint < 4 ? typed.toInt() : typed.toInt() + 4;
    // The hint must follow the edit, because the next edit and MarkHitRow read the kind of pick
    // from it.
    cell->setHint(QString::number(outcome));
    const int32_t index = row->id() - 1;
    // The edit is made on a copy, and SetCodes puts it back into the list. The cell's Tag is its
    // position in the code, checked against Len above.
    TCode code = *CurCode.GetCodes(index);
    code[size_t(cell->Tag)] = uint8_t(outcome);
    CurCode.SetCodes(index, &code);
    // The prize list may be shorter than the code list, so it is grown to reach this index before
    // the write.
    if (CurCode.FoBonus.size() <= size_t(index))
        CurCode.FoBonus.resize(size_t(index) + 1);
    CurCode.FoBonus[size_t(index)] = RoundMoney(Selection.items.DcBonus(code));
    row->Setbonus(CurCode.FoBonus[size_t(index)]);
}

void TfaJcSpf::MultiChange(QObject* Sender)
{
    TJcCodeRowGrd* row = RowOf(Sender);
    if (!row || row->id() <= 0 || row->id() > CurCode.Count())
        return;
    int multiple = CodeRowParts::ParseWhole(row->edmulti->text(), 1);
    // Zero and negative numbers count as 1, and anything above MaxRowMultiple is cut to it. The
    // text in the edit is not corrected here.
    if (multiple < 2)
        multiple = 1;
    multiple = std::min(multiple, MaxRowMultiple);
    const auto index = size_t(row->id() - 1);
    // Multiples may not have been stored for each code yet. The new entries start at 1, and those
    // already present keep their value.
    if (CurCode.FoAmultiple.size() <= index)
        CurCode.FoAmultiple.resize(size_t(CurCode.Count()), 1);
    CurCode.FoAmultiple[index] = multiple;
    faJcSpfFilter1->lblamount->setText(AmountHtml(GetTotalAmount()));
}

void TfaJcSpf::BonusExit(QObject* Sender)
{
    // Turns a typed prize into the smallest multiple that reaches it, then lets MultiChange store
    // that multiple.
    TJcCodeRowGrd* row = RowOf(Sender);
    if (!row || row->id() <= 0)
        return;
    const QString text = row->edbonus->text().trimmed();
    // Left as the row shows it: the prize of its own multiple, whose rounding to cents must not
    // turn into another multiple.
    if (text == JcPrizeText(double(row->Multi()) * row->bonus()))
        return;
    bool ok = false;
    const double typed = text.toDouble(&ok);
    const double single = CurCode.Bonus(row->id() - 1);
    // The quotient is rounded up: a typed 100 at 30 per bet gives 3.33 and so 4. Subtracting 1e-9
    // keeps an exact 90 / 30 at 3 despite floating-point noise, and clamping before the cast keeps
    // a huge quotient within int range.
    int multiple = 1;
    // Without a prize of one bet there is nothing to divide by: the multiple stays 1.
    if (ok && typed != 0 && single > 0)
        multiple = int(std::clamp(std::ceil(typed / single - 1e-9), 1.0, double(MaxRowMultiple)));
    row->edmulti->setProgramText(QString::number(multiple));   // raises the multiple change, which stores it
    // The row is given the prize of one bet, not the typed amount; the comparison above multiplies
    // bonus() by the multiple itself.
    row->Setbonus(single);
}

void TfaJcSpf::TitleColumnClick(QObject* Sender)
{
    // The signal comes from a child of the title label, so the column is read from the sender's
    // parent.
    auto* head = Sender ? qobject_cast<TCodeLabel*>(Sender->parent()) : nullptr;
    if (!head || CurCode.Count() == 0)
        return;
    const int c = head->Col;
    // Title columns count from 1 and code positions from 0, so column 2 tests code[1]. Columns
    // outside 1 to Len are ignored, which keeps the index inside the code.
    if (c < 1 || c > CurCode.Len)
        return;
    // Back to the first page before deleting, so the current page cannot lie beyond the shortened
    // list.
    CurCode.SetCurCodePage(1);
    if (CurCode.DeleteIf([c](int32_t, const TCode& code) { return code[size_t(c - 1)] == 99; }) > 0)
        NoteFirstRemoval();
    ShowCodePage(1);
}

// ---- commands -----------------------------------------------------------------------------------

void TfaJcSpf::actDeleteCodeExecute()
{
    // The callback lets the shared delete choose which page to redraw afterwards.
    Codes.DeleteTickedCodes(this, lstCodeRow, int(PlanWantedCount(0)), NoCodesText, [this](int page) { ShowCodePage(page); });
}

void TfaJcSpf::actClearCodeExecute()
{
    Codes.Clear();
    ShowCodePage(1);
}

void TfaJcSpf::actfilterExecute()
{
    // The login test comes first, so a signed-out user is asked to log in even when the list is
    // empty.
    if (!IsLogin(false))   // the log-in dialog only when nobody is signed in
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, NoCodesText);
        return;
    }
    RunPageLocalFilter();
}

void TfaJcSpf::actDistributionExecute()
{
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, NoCodesText);
        return;
    }
    ShowCodeDistribution(this, Selection.numbers, Selection.names, CurCode, QStringLiteral("j"));
}

void TfaJcSpf::actpickcodeExecute()
{
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, NoCodesText);
        return;
    }
    // The callback notes the removal from within the pick. A false result leaves the shown page
    // untouched.
    if (!PickCodesByPrize(this, QStringLiteral("dcpk"), CurCode, [this] { NoteFirstRemoval(); }))
        return;
    ShowCodePage(1);
}

void TfaJcSpf::actDuiJiangExecute()
{
    if (!GetAllowregain())
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, NoCodesText);
        return;
    }
    const int n = TickedPassSize();
    // The positions of the selected matches are positions in the loaded list.
    const TJcItems none;
    const QString summary = CurCode.HitInfo(curitms ? *curitms : none, Selection.positions.join(u','), n);
    ShowInfoBox(this, summary);
    // Redrawn after the check, so that ShowCodePage reads IsHit again and shows the hit rows bold.
    ShowCodePage(1);
}

// ---- the local follow-up filter -----------------------------------------------------------------
namespace {
// What the shared local filter run needs of the page.
class TJcLocalFilter : public TLocalFilterPage {
public:
    // Keeps a reference to the page, so the adapter must not outlive it.
    explicit TJcLocalFilter(TfaJcSpf& page) : p(page) {}
    int FilterPlayType() const override { return 2; }
    // The filter gets the page's own list, not a copy, so its changes reach CurCode directly.
    TDcCode& FilterCodes() override { return p.CurCode; }
    const TDcItems* FilterItems() const override { return p.curitms; }
    QStringList FilterSelMatchID() const override { return p.Selection.positions; }
    void SetChangefilter(bool) override {}
    int32_t BeforeDelCount() const override { return p.Codes.BeforeDelCount(); }
    void SetBeforeDelCount(int32_t value) override { p.Codes.SetBeforeDelCount(value); }
    void RedrawCodes() override { p.ShowCodePage(1); }

private:
    TfaJcSpf& p;
};
}

void TfaJcSpf::RunPageLocalFilter()
{
    // The adapter lives on the stack, so it may be used only until RunLocalFilter returns.
    TJcLocalFilter adapter(*this);
    RunLocalFilter(adapter);
}

// ---- wiring ---------------------------------------------------------------------------------------

void TfaJcSpf::ConnectCodeList()
{
    // Needs the rows, title and actions to exist already. Call it once per page: a second call
    // would connect the handlers again and run each of them twice per signal.
    TfaJcSpfFilter* f = faJcSpfFilter1;
    for (TJcCodeRowGrd* row : lstCodeRow) {
        connect(row, &TJcCodeRowGrd::OnCodeChange, this, &TfaJcSpf::CodeChange);
        connect(row, &TJcCodeRowGrd::OnMultiChange, this, &TfaJcSpf::MultiChange);
        connect(row, &TJcCodeRowGrd::OnBonusExit, this, &TfaJcSpf::BonusExit);
    }
    connect(GrdCodeTitle, &TJcCodeTitleGrd::OnlbltitleClick, this, &TfaJcSpf::TitleColumnClick);
    WireCodePager(this, f->CodeArea(), CurCode, [this](int page) { ShowCodePage(page); });
    connect(actDeleteCode, &QAction::triggered, this, &TfaJcSpf::actDeleteCodeExecute);
    connect(actClearCode, &QAction::triggered, this, &TfaJcSpf::actClearCodeExecute);
    connect(actfilter, &QAction::triggered, this, &TfaJcSpf::actfilterExecute);
    connect(actDistribution, &QAction::triggered, this, &TfaJcSpf::actDistributionExecute);
    connect(actpickcode, &QAction::triggered, this, &TfaJcSpf::actpickcodeExecute);
    connect(actDuiJiang, &QAction::triggered, this, &TfaJcSpf::actDuiJiangExecute);
}
