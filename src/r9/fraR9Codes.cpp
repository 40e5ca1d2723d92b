// The choose-9 page's code list: pages of ten codes in the frame's code area, deleting ticked
// codes, importing a code file and the replay check.
#include "r9/fraR9.h"

#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmDistribution.h"
#include "ui/codes/uSaveCodeFiles.h"
#include "ui/kit/FileDialogs.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uBetRows.h"
#include "ui/rows/uCodeRows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <vector>

namespace {
const QString kR9CodesEmptyText = QStringLiteral("没有投注号码，请先智能过滤！");

// The page as the local follow-up filter sees it.
class TR9LocalFilter : public TLocalFilterPage {
public:
    // Keeps a reference, not a copy, so the adapter must not outlive the page it is built for.
    explicit TR9LocalFilter(TfaR9& page) : p(page) {}
    int FilterPlayType() const override { return 3; }
    // Hands out the page's own list, so what the filter removes is gone from the page's codes too.
    TDcCode& FilterCodes() override { return p.CurCode; }
    const TR9Items* FilterR9Items() const override { return &p.FList.AllItems; }
    void SetChangefilter(bool) override {}
    int32_t BeforeDelCount() const override { return p.Codes.BeforeDelCount(); }
    void SetBeforeDelCount(int32_t value) override { p.Codes.SetBeforeDelCount(value); }
    // Goes back to page 1 because a filtered list can be shorter than the page that was on show.
    void RedrawCodes() override { p.ShowCode(1); }

private:
    TfaR9& p;
};
}

void TfaR9::WireCodeList()
{
    // Page changes run through ShowCode rather than the shared pager alone, so the red marking is
    // redone for each page.
    WireCodePager(this, fr9fltr1->CodeArea(), CurCode, [this](int page) { ShowCode(page); });
    connect(actDeleteCode, &QAction::triggered, this, &TfaR9::actDeleteCodeExecute);
    connect(actopencode, &QAction::triggered, this, &TfaR9::actopencodeExecute);
    connect(actDuiJiang, &QAction::triggered, this, &TfaR9::actDuiJiangExecute);
    connect(actDistribution, &QAction::triggered, this, &TfaR9::actDistributionExecute);
    connect(actfilter, &QAction::triggered, this, &TfaR9::actfilterExecute);
    connect(actSaveCode, &QAction::triggered, this, &TfaR9::actSaveCodeExecute);
}

void TfaR9::ShowCode(int APage)
{
    ClearCode();
    // An empty list still redraws the pager, so the old page box and count do not stay on show.
    if (CurCode.Count() == 0) {
        APageCount = 0;
        ShowCodePager(fr9fltr1->spcmbpage, fr9fltr1->htmlbl1, CurCode);
        return;
    }
    // The page is set before the pager and rows are drawn, since both read the current page from
    // the list.
    CurCode.SetCurCodePage(APage);
    APageCount = CurCode.PageCount();
    ShowCodePager(fr9fltr1->spcmbpage, fr9fltr1->htmlbl1, CurCode);
    QList<TCodeRowGrd*> rows;
    for (TR9CodeRowGrd* row : lstCodeRow)
        rows << row;
    ::ShowCodePage(rows, CurCode);
    // In replay the outcomes of a winning code show in red, every other label plain.
    const bool replay = GetAllowregain();
    for (int r = 0; r < lstCodeRow.size(); ++r) {
        // IsHit takes the row's position on the page, not the code's id; it is asked only in
        // replay and for a row with an id above 0.
        const bool hit = replay && lstCodeRow[r]->id() > 0 && CurCode.IsHit(r);
        for (QLabel* cell : lstCodeRow[r]->lstcodelabel) {
            // In a winning code, a blank label or a "#" (match without a pick) stays plain.
            const bool outcome = hit && !cell->text().isEmpty() && cell->text() != QLatin1String("#");
            // The plain skin is set as well as the red one, because the rows are reused and would
            // otherwise keep red from an earlier page.
            CodeRowParts::SetSkinOf(cell, outcome ? QStringLiteral("bredlabel") : QStringLiteral("stdlabel"));
        }
        lstCodeRow[r]->update();
    }
}

void TfaR9::actDeleteCodeExecute()
{
    Codes.DeleteTickedCodes(this, lstCodeRow, int(fr9fltr1->AfterCount()), kR9CodesEmptyText, [this](int page) { ShowCode(page); });
}

void TfaR9::actopencodeExecute()
{
    const QString file = SelectOpenFile(this, QStringLiteral("文本文件 (*.txt)|*.txt|全部文件 (*.*)|*.*"));
    // Only a chosen file replaces the codes: a cancelled dialog keeps them.
    if (file.isEmpty())
        return;
    Codes.Clear();
    CurCode.LoadFromTxtFile(file);
    FcurIsLoad = true;
    // Answers still on their way were asked for the replaced codes and must not be applied to the
    // imported ones.
    Requests.SelectionChanged();
    ShowCode(1);
}

void TfaR9::actDuiJiangExecute()
{
    if (!GetAllowregain())
        return;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kR9CodesEmptyText);
        return;
    }
    QString info;
    {
        // The items and payouts are read under the lock that loads use. The block ends before the
        // message box, so the lock is not held while the user reads it.
        QMutexLocker lock(PageUnitLock<TfaR9>());
        info = CurCode.HitInfo(FList.AllItems, FList.ResPay());
    }
    ShowInfoBox(this, info);
    // Redraws from page 1 so that the codes just marked as winning show in red.
    ShowCode(1);
}

void TfaR9::actDistributionExecute()
{
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kR9CodesEmptyText);
        return;
    }
    QStringList ids, names;
    IssueMatches(ids, names);
    ShowCodeDistribution(this, ids, names, CurCode, QStringLiteral("r"));
}

QString TfaR9::GetIssueText() const
{
    // Entry 0 stands for the current issue, so only a higher index names a past one. With index 2
    // that entry's text is returned whatever box is ticked; with index 0 and spscrb2 ticked, the
    // text of spscrb2 is.
    if (cbbissue->count() > 0 && cbbissue->currentIndex() > 0)
        return cbbissue->currentText();
    for (const SkinCheckBox* box : {spscrb1, spscrb2, spscrb3})
        if (box->isChecked())
            return box->text();
    return QString();
}

void TfaR9::actSaveCodeExecute()
{
    if (Codes.SavesToText(GetAllowregain()))
        SaveCodesToTxt();
    else
        actbuyExecute();   // the codes are saved as a plan ("我要保存")
}

void TfaR9::SaveCodesToTxt()
{
    // Checked here as well because the save command is not the only way in: actbuyExecute also
    // leads here.
    if (!Codes.MayWriteText(GetAllowregain()))
        return;
    QStringList lines;
    lines.reserve(CurCode.Count());
    // Writes the whole list in its order, not just the page on show.
    for (int i = 0; i < CurCode.Count(); ++i)
        lines << CurCode.StringCode(i);
    SaveR9Codes(this, lines, SaveCodeBaseName(QStringLiteral("任选9场"), GetIssueText(), CurUser.UserName, CurCode.Count()));
}

void TfaR9::actfilterExecute()
{
    // False can also mean that the page went during the log-in, so no member may be touched after
    // it.
    if (!SignedInWithCodes())
        return;
    TR9LocalFilter adapter(*this);
    RunLocalFilter(adapter);
}
