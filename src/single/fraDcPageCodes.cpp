// The single-match pages' code list: pages of ten codes in the filter frame's rows with the
// pager, deleting ticked codes, clearing, the prize-range pick, the replay check, the pick
// distribution and saving the codes to text files.
#include "single/fraDcPage.h"

#include "base/state/uAppVar.h"
#include "ui/codes/frmDistribution.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPageCodeArea.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <vector>

namespace {
// Keeps the rows in lstCodeRow in step with one page of CurCode. ShowCode is the method that draws
// them, and deleting, clearing, the prize pick and the replay check lead back to it. Removals by
// hand are noted in Codes together with the number shown in edtafter. The text files are built
// from the whole of CurCode, not from the rows on show.
const QString kDcCodesEmptyText = QStringLiteral("没有投注号码，请先智能过滤！");
const QString RedSkin = QStringLiteral("bredlabel");
const QString PlainSkin = QStringLiteral("stdlabel");

// A widget without the property yields an empty string and matches neither skin, so ShowCode
// recolours only prize labels that already wear one of the two.
bool HasSkin(const QWidget* w, const QString& skin)
{
    return w->property("skin").toString() == skin;
}
}

void TfaDcPage::WireCodeList()
{
    WireCodePager(this, fdcspfltr1->CodeArea(), CurCode, [this](int page) { ShowCode(page); });
    connect(actDeleteCode, &QAction::triggered, this, &TfaDcPage::actDeleteCodeExecute);
    connect(actClearCode, &QAction::triggered, this, &TfaDcPage::actClearCodeExecute);
    connect(actpickcode, &QAction::triggered, this, &TfaDcPage::actpickcodeExecute);
    connect(actDuiJiang, &QAction::triggered, this, &TfaDcPage::actDuiJiangExecute);
    connect(actDistribution, &QAction::triggered, this, &TfaDcPage::actDistributionExecute);
    connect(actSaveCode, &QAction::triggered, this, &TfaDcPage::actSaveCodeExecute);
}

void TfaDcPage::ShowCode(int APage)
{
    TfaDcFilterFrame* f = fdcspfltr1;
    ClearCodeRows();
    if (CurCode.Count() == 0) {
        ShowCodePager(f->spcmbpage, f->htmlbl1, CurCode);
        return;
    }
    // The page must be set first: the pager and the rows are given CurCode but no page number.
    CurCode.SetCurCodePage(APage);
    ShowCodePager(f->spcmbpage, f->htmlbl1, CurCode);
    ::ShowCodePage(lstCodeRow, CurCode);
    const bool replay = GetAllowregain();
    for (int r = 0; r < lstCodeRow.size(); ++r) {
        TCodeRowGrd* row = lstCodeRow[r];
        if (row->id() <= 0)
            continue;
        // Row ids count from 1 while Bonus counts from 0, so id 11 reads entry 10. The cap below
        // changes only the figure in the row.
        const double prize = CurCode.Bonus(row->id() - 1);
        if (prize > PrizeShownMax)
            row->Setbonus(PrizeShownMax);
        if (!replay)
            continue;
        // The outcomes and the prize of a hit code in red; every other label plain again.
        const bool hit = CurCode.IsHit(r);
        for (QLabel* cell : row->lstcodelabel) {
            // Empty cells and those with # stay plain even in a hit code.
            const bool outcome = hit && !cell->text().isEmpty() && cell->text() != QLatin1String("#");
            CodeRowParts::SetSkinOf(cell, outcome ? RedSkin : PlainSkin);
        }
        if (hit && !row->lblbonus->text().isEmpty() && HasSkin(row->lblbonus, PlainSkin))
            CodeRowParts::SetSkinOf(row->lblbonus, RedSkin);
        else if (!hit && HasSkin(row->lblbonus, RedSkin))
            CodeRowParts::SetSkinOf(row->lblbonus, PlainSkin);
        row->update();
    }
}

int TfaDcPage::CountCheckedCodeRows() const
{
    int n = 0;
    for (const TCodeRowGrd* row : lstCodeRow) {
        // Relies on filled rows standing before empty ones: the first row without an id ends the
        // count.
        if (row->id() <= 0)
            break;
        if (row->selected())
            ++n;
    }
    return n;
}

void TfaDcPage::NoteFirstRemoval()
{
    Codes.NoteFirstRemoval(fdcspfltr1->edtafter->text().trimmed().toInt());
}

void TfaDcPage::actDeleteCodeExecute()
{
    Codes.DeleteTickedCodes(this, lstCodeRow, fdcspfltr1->edtafter->text().trimmed().toInt(), kDcCodesEmptyText, [this](int page) { ShowCode(page); });
}

void TfaDcPage::actClearCodeExecute()
{
    Codes.Clear();
    ShowCode(1);
}

void TfaDcPage::actpickcodeExecute()
{
    if (CurCode.Count() == 0)
        return;
    // A code goes only when its prize lies in none of the ranges.
    if (!PickCodesByPrize(this, FProfile.pickKey, CurCode, [this] { NoteFirstRemoval(); }))
        return;
    ShowCode(1);
}

void TfaDcPage::actDuiJiangExecute()
{
    if (!GetAllowregain())
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kDcCodesEmptyText);
        return;
    }
    ShowInfoBox(this, ReplayHitLines());
    ShowCode(1);
}

QString TfaDcPage::ReplayHitLines()
{
    const TDcItems none;
    // A null curitms must not be dereferenced, so an empty list takes its place.
    return CurCode.HitInfo(curitms ? *curitms : none, SelMatchID.join(u','), GetChipMode());
}

void TfaDcPage::actDistributionExecute()
{
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kDcCodesEmptyText);
        return;
    }
    // SelectionOnShow is used rather than CurrentSelection, so the names come even when too few
    // matches are picked for a pass.
    ShowCodeDistribution(NewDistributionWindow(), SelMatchID, SelectionOnShow().names, CurCode, QStringLiteral("d"));
}

TfmDistribution* TfaDcPage::NewDistributionWindow()
{
    return new TfmDistribution(this);
}

void TfaDcPage::actSaveCodeExecute()
{
    // Codes that may not go to text yet take the way through actbuyExecute and its price question.
    if (Codes.SavesToText(GetAllowregain()))
        SaveCodesToTxt();
    else
        actbuy->trigger();
}

void TfaDcPage::SaveCodesToTxt()
{
    // Asked here as well because actbuyExecute and OnTestDone reach this method without passing
    // actSaveCodeExecute.
    if (!Codes.MayWriteText(GetAllowregain()))
        return;
    QStringList lines;
    lines.reserve(CurCode.Count());
    for (int32_t i = 0; i < CurCode.Count(); ++i)
        lines << CurCode.GetStringCode(i);
    SaveDcCodes(this, FProfile.saveKind, lines, SelMatchID.join(u','),
                SaveCodeBaseName(FProfile.fileWord, cbbissue->currentText(), CurUser.UserName, CurCode.Count()));
}
