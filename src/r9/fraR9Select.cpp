// The choose-9 page's selection: picks and bankers with their limits, the banker-choice line,
// the state line and counts, the choose-9 expression, the automatic match choice, copy and paste
// of picks, and the frame controls whose change empties the codes.
#include "r9/fraR9.h"

#include "lottery/uLotFunc.h"
#include "r9/frmautoselmatch.h"
#include "ui/pages/uPageCommands.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/rows/uBetRows.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// The expression has this many places whatever the number of rows; a missing row fills its place
// with "#".
constexpr int Positions = 14;

// One checked result is enough for a match to count as selected. A banker mark alone does not make
// it so.
bool Picked(const TDetailRowGrd* row)
{
    return row->rbsp3->isChecked() || row->rbsp1->isChecked() || row->rbsp0->isChecked();
}

} // namespace

// The banker mark goes under a guard. rball is first put on under a guard too, so the unguarded
// step to off is a real change even for a row where it was already off.
void TfaR9::ClearRowPicks(TR9DetailRowGrd* row)
{
    {
        SkinCheckBox::ClickGuard quiet(row->rbdan);
        row->rbdan->setChecked(false);
    }
    {
        SkinCheckBox::ClickGuard quiet(row->rball);
        row->rball->setChecked(true);
    }
    row->rball->setCheckedByCode(false);
}

namespace {

// Items of a comma text: commas and blanks separate, double quotes group.
QStringList CommaItems(const QString& text)
{
    QStringList out;
    QString item;
    bool quoted = false, any = false;
    for (QChar c : text) {
        if (c == u'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == u',' || c == u' ')) {
            if (any || !item.isEmpty())
                out << item;
            item.clear();
            any = false;
        } else {
            item += c;
        }
    }
    if (any || !item.isEmpty())
        out << item;
    return out;
}

// Picks of one match: digits 3, 1 and 0 only.
bool IsPicks(const QString& item)
{
    // Anchored at both ends, so "31" passes while "3x" and empty text do not. A repeated digit is
    // accepted. The expression is static and is compiled once.
    static const QRegularExpression picks(QStringLiteral("\\A[310]+\\z"));
    return picks.match(item).hasMatch();
}

} // namespace

void TfaR9::WireSelection()
{
    connect(actautoselmatch, &QAction::triggered, this, &TfaR9::actautoselmatchExecute);
    connect(actcopy, &QAction::triggered, this, &TfaR9::actcopyExecute);
    connect(actpaste, &QAction::triggered, this, &TfaR9::actpasteExecute);
    connect(advcbb1, &QComboBox::currentIndexChanged, this, [this] { advcbb1Change(); });
    TfaR9Filter* f = fr9fltr1;
    connect(f->spSkinButton1, &QPushButton::clicked, this, &TfaR9::AddParamClick);
    // textChanged also fires for text set by code, so a new after count from UpDateState or from
    // the settings empties the code list too. The radio buttons use clicked, which a change made
    // by code does not emit.
    connect(f->edtafter, &QLineEdit::textChanged, this, [this] { ClearCodeList(); });
    for (QRadioButton* r : {f->rbwin, f->rbbonus})
        connect(r, &QRadioButton::clicked, this, [this] { ClearCodeList(); });
}

// ---- the selection handler -----------------------------------------------------------------------

void TfaR9::CountSelection()
{
    // Rebuilds the counts and both lists from the rows, so it can be called again after a row was
    // cleared. SelMatchID gets the match index, or the row number without match data; SelMatchOId
    // gets the row number. Bankers are counted even on a row without picks.
    CurrentSel = 0;
    curdansel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    for (const TR9DetailRowGrd* row : MatchRows()) {
        if (Picked(row)) {
            ++CurrentSel;
            SelMatchID << QString::number(row->FDataItm ? row->FDataItm->Index : row->oid);
            SelMatchOId << QString::number(row->oid);
        }
        if (row->rbdan->isChecked())
            ++curdansel;
    }
}

// Enforces the limits after a click and then refreshes what depends on the selection. The order
// matters: bankers are reduced before their line is rebuilt, and surplus picks are taken back
// before the state line and expression are worked out. Sender may be null after a change made by
// code.
void TfaR9::MatchCheckClick(QObject* Sender)
{
    // Off while code changes several rows at once; whoever clears the flag sets it again and makes
    // one call at the end.
    if (!bupdatecode)
        return;
    CountSelection();
    if (CurrentSel < 9)
        fr9fltr1->ClearCode();
    const QList<TR9DetailRowGrd*> rows = MatchRows();
    auto* clicked = Sender ? qobject_cast<TR9DetailRowGrd*>(Sender->parent()) : nullptr;
    // At least one match must stay without a banker mark: with 10 matches, nine bankers pass and
    // the tenth is taken back.
    if (CurrentSel > 9 && curdansel > CurrentSel - 1) {
        --curdansel;
        // The clicked row's banker goes, else the last one from the bottom.
        TR9DetailRowGrd* drop = clicked && clicked->rbdan->isChecked() ? clicked : nullptr;
        for (int k = rows.size() - 1; !drop && k >= 0; --k)
            if (rows[k]->rbdan->isChecked())
                drop = rows[k];
        if (drop) {
            // Guarded so that unchecking does not bring the click handler in again.
            SkinCheckBox::ClickGuard quiet(drop->rbdan);
            drop->rbdan->setChecked(false);
        }
        ShowErrorBox(this, QStringLiteral("您最多可以设置%1个胆码，请重新选择！").arg(CurrentSel - 1));
    }
    UpdateBankerLine();
    if (CurrentSel > 14) {
        // The clicked row's picks go again (the last row when the click came from elsewhere).
        TR9DetailRowGrd* drop = clicked;
        for (int k = rows.size() - 1; !drop && k >= 0; --k)
            if (Picked(rows[k]))
                drop = rows[k];
        if (drop) {
            // ClearRowPicks can raise clicks of its own; with the flag off they return at the top.
            // The counts are then stale and are taken again below.
            bupdatecode = false;
            ClearRowPicks(drop);
            bupdatecode = true;
        }
        CountSelection();
        UpdateBankerLine();
        ShowErrorBox(this, QStringLiteral("您选择的赛事必须在9场~14场之间，请重新选择！"));
    } else if (CurrentSel > 1) {
        const TR9DetailRowGrd* first = nullptr;
        const TR9DetailRowGrd* last = nullptr;
        for (const TR9DetailRowGrd* row : rows) {
            if (!Picked(row) || !row->FDataItm)
                continue;
            if (!first)
                first = row;
            last = row;
        }
        QPointer<TfaR9> self(this);
        if (first && last && CurrentSel > 1)
            CheckMatchInterval({first->FDataItm->MatchTime, last->FDataItm->MatchTime});
        if (!self)
            return;
    }
    UpDateState();
    ClearCodeList();
}

// Offers how many of the marked bankers must take part in a combination of nine. Rebuilds the list
// from curdansel and CurrentSel, so both have to be up to date before the call.
void TfaR9::UpdateBankerLine()
{
    // Clearing and filling change the current index; without the blocker each change would run
    // advcbb1Change and UpDateState on a half-built list.
    const QSignalBlocker quiet(advcbb1);
    if (curdansel < 1 || CurrentSel < 10) {
        for (QWidget* w : BankerLine())
            w->hide();
        advcbb1->clear();
        return;
    }
    for (QWidget* w : BankerLine())
        w->show();
    advcbb1->clear();
    // With k bankers, 9 - k matches must come from the others, which gives the lower end. For 12
    // matches and 5 bankers it is 5 - 12 + 9 = 2, so the list offers 5, 4, 3 and 2; at 2, the
    // seven others are all needed. The upper end of 8 leaves one place for another match.
    const int high = std::min(curdansel, 8);
    const int low = std::max(curdansel - CurrentSel + 9, 1);
    for (int k = high; k >= low; --k)
        advcbb1->addItem(QString::number(k));
    // The first entry is the highest number, which keeps as many bankers fixed as the list allows.
    advcbb1->setCurrentIndex(advcbb1->count() > 0 ? 0 : -1);
}

void TfaR9::advcbb1Change()
{
    Fcbbindex = advcbb1->currentIndex();
    UpDateState();
}

// An empty list gives 0, which GetChipCode writes as "|0".
int TfaR9::BankerChoice() const
{
    bool ok = false;
    const int k = advcbb1->currentText().toInt(&ok);
    return ok ? k : 0;
}

// Brings the before count, the status text and r9codemode in line with the selection. Below nine
// matches they are reset and no expression is built. Reads the banker list, so UpdateBankerLine
// has to run first when bankers have changed.
void TfaR9::UpDateState()
{
    if (CurrentSel <= 8) {
        fr9fltr1->edtbefore->setText(QStringLiteral("0"));
        SetStatusText(QStringLiteral("已选%1场").arg(CurrentSel));
        for (QWidget* w : BankerLine())
            w->hide();
        nChipCount = 0;
        r9codemode.clear();
        return;
    }
    QString code;
    GetChipCode(code);
    const QString info = TR9Func::GetChipInfo(code, nChipCount);
    SetStatusText(QStringLiteral("已选%1场，").arg(CurrentSel) + info);
    r9codemode = QStringLiteral("%1转9").arg(CurrentSel);
    if (curdansel > 0 && CurrentSel > 9) {
        for (QWidget* w : BankerLine())
            w->show();
        eliplbl6->setText(QString::number(curdansel));
        const int k = BankerChoice();
        // With 12 matches, 5 bankers and a choice of 3 the mode reads "5选3+7选6". When every banker
        // has to hit, it stays "12转9".
        if (k != curdansel)
            r9codemode = QStringLiteral("%1选%2+%3选%4").arg(curdansel).arg(k).arg(CurrentSel - curdansel).arg(9 - k);
    }
    fr9fltr1->edtbefore->setText(QString::number(nChipCount));
    const int64_t after = fr9fltr1->AfterCount();
    // A typed after count stays while it lies between 1 and the before count. With 512 codes
    // before filtering, 200 stays, while 1000 and 0 both become 512.
    if (!(nChipCount >= after && after != 0))
        fr9fltr1->edtafter->setText(QString::number(nChipCount));
    ClearCode();
}

// ---- the expression ---------------------------------------------------------------------------------

void TfaR9::BuildExpression(QStringList& bankers, QStringList& others, QStringList& ids) const
{
    const QList<TR9DetailRowGrd*> rows = MatchRows();
    for (int i = 0; i < Positions; ++i) {
        const TR9DetailRowGrd* row = i < rows.size() ? rows[i] : nullptr;
        if (!row || !Picked(row)) {
            bankers << QStringLiteral("#");
            others << QStringLiteral("#");
            continue;
        }
        const QString picks = row->sort310value();
        if (row->rbdan->isChecked()) {
            bankers << picks;
            others << QStringLiteral("#");
        } else {
            bankers << QStringLiteral("#");
            others << picks;
        }
        ids << QString::number(row->FDataItm ? row->FDataItm->Index : i + 1);
    }
}

void TfaR9::GetChipCode(QString& ACode) const
{
    QStringList bankers, others, ids;
    BuildExpression(bankers, others, ids);
    const QString k = QString::number(BankerChoice());
    // Shortened to three places, picks 3 and 10 without bankers read "3,#,10|0". With the first as
    // banker and a choice of 1 they read "3,#,#$#,#,10|1".
    if (curdansel == 0)
        ACode = others.join(QLatin1Char(',')) + QLatin1Char('|') + k;
    else
        ACode = bankers.join(QLatin1Char(',')) + QLatin1Char('$') + others.join(QLatin1Char(',')) + QLatin1Char('|') + k;
}

// The quiet form of CheckedSelection. It relies on CurrentSel, so the selection must have been
// counted since the last change.
std::optional<TR9Selection> TfaR9::CurrentSelection() const
{
    if (CurrentSel < 9)
        return std::nullopt;
    TR9Selection selection;
    GetChipCode(selection.expression);
    QStringList bankers, others, ids;
    BuildExpression(bankers, others, ids);
    selection.matchIds = ids.join(QLatin1Char(','));
    for (const TR9DetailRowGrd* row : MatchRows()) {
        if (!Picked(row))
            continue;
        // Positions count from 0: picks in rows 3 to 12 give 2 and 11. A negative firstPos marks
        // that no pick has been met yet.
        if (selection.firstPos < 0)
            selection.firstPos = row->oid - 1;
        selection.lastPos = row->oid - 1;
    }
    return selection;
}

// Rows without match data are left out of both lists, so an entry in ids belongs to the name at
// the same place.
void TfaR9::IssueMatches(QStringList& ids, QStringList& names) const
{
    ids.clear();
    names.clear();
    for (const TR9DetailRowGrd* row : MatchRows()) {
        if (!row->FDataItm)
            continue;
        names << row->FDataItm->Hosts + QStringLiteral(" VS ") + row->FDataItm->Away;
        ids << QString::number(row->FDataItm->Index);
    }
}

// ---- automatic choice ----------------------------------------------------------------------------

void TfaR9::actautoselmatchExecute()
{
    Tfmautoselmatch dlg(this);
    QPointer<TfaR9> self(this);
    const int answer = UiServices::instance().execDialog(&dlg);
    if (!self || answer != mrOk)
        return;
    const int bankers = dlg.dancount;
    // Keeps the many changes below from running MatchCheckClick one by one; the call at the end
    // evaluates the finished selection once.
    bupdatecode = false;
    ClearCheck();
    try {
        std::vector<int32_t> order;
        {
            // The lock covers reading the match list and is released before the rows are changed.
            QMutexLocker lock(PageUnitLock<TfaR9>());
            order = FList.GetHotIndex(dlg.matchcount);
        }
        const QList<TR9DetailRowGrd*> rows = MatchRows();
        int set = 0;
        for (int32_t n : order) {
            // The order holds row numbers from 1; numbers outside the rows are skipped.
            if (n < 1 || n > rows.size())
                continue;
            TR9DetailRowGrd* row = rows[n - 1];
            if (!row->FDataItm || row->FDataItm->DisableSelection || !Selectable(*row->FDataItm) || Picked(row))
                continue;
            row->rball->setCheckedByCode(true);
            // The first usable matches in the order become bankers. With two bankers and the order
            // 7, 3, 9, rows 7 and 3 are marked; if 7 cannot be selected, 3 and 9 are.
            if (set < bankers) {
                row->rbdan->setCheckedByCode(true);
                ++set;
            }
        }
    } catch (const EMatchListError& e) {
        ShowErrorBox(this, e.Message);
    }
    bupdatecode = true;
    MatchCheckClick(nullptr);
}

// ---- copy and paste ------------------------------------------------------------------------------

QString TfaR9::GetHaveIDCode() const
{
    // One item per row, with "#" for a row without picks, such as "3,#,10". Banker marks are not
    // part of the text.
    QStringList items;
    for (const TR9DetailRowGrd* row : MatchRows())
        items << (Picked(row) ? row->sort310value() : QStringLiteral("#"));
    return items.join(QLatin1Char(','));
}

// Replaces the selection by the picks in a text, one item per row from the top. parens allows the
// bracket form; without it an item with "$" is accepted. Banker marks are not restored. A bad item
// ends the reading with a message, but the picks taken before it stay and the state is still
// refreshed.
void TfaR9::TakePicks(const QString& value, bool parens)
{
    ClearCheck();
    CurrentSel = 0;
    curdansel = 0;
    SelMatchID.clear();
    SelMatchOId.clear();
    QString text = value.trimmed();
    if (parens && text.contains(QLatin1Char('('))) {
        text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
        while (text.contains(QStringLiteral("  ")))
            text.replace(QStringLiteral("  "), QStringLiteral(" "));
        // Blanks separate items, so a run of "#" has to be split. One pass turns "####" into "# ##
        // #" and the next into "# # # #"; "(31)##(0)" thus gives 31, #, # and 0.
        for (int k = 0; k < 5; ++k)
            text.replace(QStringLiteral("##"), QStringLiteral("# #"));
        text = text.trimmed();
    }
    const QList<TR9DetailRowGrd*> rows = MatchRows();
    int position = 0;
    bool refused = false;
    for (const QString& item : CommaItems(text)) {
        // Carries the index of the banker choice, as in "$2". It takes no row, so position does
        // not move.
        if (!parens && item.contains(QLatin1Char('$'))) {
            bool ok = false;
            const int index = item.mid(1).toInt(&ok);
            Fcbbindex = ok ? index : 0;
            continue;
        }
        const int i = position++;
        if (i >= rows.size() || (item != QLatin1String("#") && !IsPicks(item))) {
            refused = true;
            break;
        }
        TR9DetailRowGrd* row = rows[i];
        // The row's place is used up even if its match cannot be selected, which keeps the later
        // items on their own rows.
        if (item == QLatin1String("#") || !row->FDataItm || !Selectable(*row->FDataItm))
            continue;
        row->Setsort310value(item);
        ++CurrentSel;
        SelMatchID << QString::number(i + 1);
        SelMatchOId << QString::number(row->oid);
    }
    if (refused)
        ShowErrorBox(this, QStringLiteral("请复制正确的号码格式！"));
    UpDateState();
    ClearCodeList();
}

void TfaR9::SetHaveIDCode(const QString& value)
{
    TakePicks(value, true);
}

// Adds the banker choice behind the picks, as in "3,#,10,$2", the form that SetHaveAutoSelCode
// reads back.
QString TfaR9::GetHaveAutoSelCode() const
{
    return GetHaveIDCode() + QStringLiteral(",$%1").arg(Fcbbindex);
}

void TfaR9::SetHaveAutoSelCode(const QString& value)
{
    TakePicks(value, false);
}

void TfaR9::actcopyExecute()
{
    CopyPicksToClipboard(this, GetHaveIDCode(), QStringLiteral("请先选择比赛场次！"));
}

void TfaR9::actpasteExecute()
{
    ClearCheck();
    SetHaveIDCode(QGuiApplication::clipboard()->text());
}

// Adds the checks that need the page's selection and then leaves the rest to the frame, which
// refuses a count of 0 or less. Exactly 100000 codes still pass.
void TfaR9::AddParamClick()
{
    if (CurrentSel <= 8) {
        ShowErrorBox(this, QStringLiteral("请先选择比赛场次！"));
        return;
    }
    if (fr9fltr1->AfterCount() > 100000) {
        ShowErrorBox(this, QStringLiteral("处理后注数最多为10万注！"));
        return;
    }
    fr9fltr1->spSkinButton1Click();
}
