/*
 * Shows the chosen single-bet matches as rows of up to three outcomes each, with a multiple per
 * outcome, and turns them into totals and bet lines. ChangeMatch is the way in: it takes the items
 * and the selection text, fills or creates one row per match, drops surplus rows and restores
 * multiples from lstmults, which is keyed by match id and pick digit. Edits made in a row or
 * through the two dialogs end in CalcCount and RememberMultiples, so the totals and that memory
 * follow the rows. GetCodes reads the rows themselves, and an outcome counts only while its
 * multiple is above 0.
 */
#include "jingcai/fraJcDgBet.h"

#include "base/state/Money.h"
#include "base/wire/JsonRead.h"
#include "jingcai/frmJcMultiSet.h"
#include "lottery/uJcList.h"
#include "ui/kit/SkinKit.h"
#include "ui/rows/uJcDgRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

namespace {
constexpr int kWidth = 424;
constexpr int kRowsTop = 33;
constexpr int kFootHeight = 110;

// Row heights by the number of lines.
int RowHeight(int lines)
{
    // A row without picks gets the one-line height too.
    return lines >= 3 ? 107 : lines == 2 ? 78 : 52;
}

// The caption and the SP of a pick: "3"/"7" home win, "1"/"5" draw, anything else away win; the
// handicap picks (7, 5, 4) read the handicap SP.
std::pair<QString, double> PickLine(const TDcItem& item, const QString& pick)
{
    // An item that is not a TJcItem has no handicap SP here, so even its handicap picks read the
    // plain SP.
    const auto* jc = dynamic_cast<const TJcItem*>(&item);
    const bool handicap = pick == QLatin1String("7") || pick == QLatin1String("5") || pick == QLatin1String("4");
    const TSpCode& sp = handicap && jc ? jc->RQSP : item.SP;
    if (pick == QLatin1String("3") || pick == QLatin1String("7"))
        return {QStringLiteral("主胜["), sp[3]};
    if (pick == QLatin1String("1") || pick == QLatin1String("5"))
        return {QStringLiteral("主平["), sp[1]};
    return {QStringLiteral("主负["), sp[0]};
}

// The bracketed handicap appears only when "rqspf_dg" is 1, cut to a whole number: a lotlose of -1
// gives "Host[-1] VS Guest". The item's own team names stand in when "hm3" or "am3" is empty.
QString HostText(const TDcItem& item)
{
    const QString hm3 = JsonRead::Text(item.Js(), "hm3");
    const QString am3 = JsonRead::Text(item.Js(), "am3");
    QString text = ShortTeamName(hm3.isEmpty() ? item.Hosts : hm3);
    if (JsonRead::Whole(item.Js(), "rqspf_dg") == 1)
        text += QLatin1Char('[') + QString::number(int(item.lotlose)) + QLatin1Char(']');
    return text + QStringLiteral(" VS ") + ShortTeamName(am3.isEmpty() ? item.Away : am3);
}
}

TfaJcDgBet::TfaJcDgBet(QWidget* AOwner) : TfaBet(AOwner)
{
    setObjectName(QStringLiteral("faJcDgBet1"));
    resize(kWidth, 513);

    lbltitle = new QLabel(QStringLiteral("投注确认"), this);
    lbltitle->setObjectName(QStringLiteral("lbltitle"));
    SetSkin(lbltitle, QStringLiteral("lefttoplabel"));
    lbltitle->setAttribute(Qt::WA_StyledBackground, true);
    QFont bold = lbltitle->font();
    bold.setBold(true);
    lbltitle->setFont(bold);
    lbltitle->setContentsMargins(16, 0, 0, 0);
    lbltitle->setGeometry(0, 0, kWidth, kRowsTop);

    spSkinScrollBox1 = new QScrollArea(this);
    spSkinScrollBox1->setObjectName(QStringLiteral("spSkinScrollBox1"));
    spSkinScrollBox1->setFrameShape(QFrame::NoFrame);
    spSkinScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With automatic resizing off, the scroll range comes from the height ChangeMatch gives
    // pnlrows.
    spSkinScrollBox1->setWidgetResizable(false);
    pnlrows = new QWidget;
    pnlrows->setObjectName(QStringLiteral("pnlrows"));
    pnlrows->resize(416, 0);
    spSkinScrollBox1->setWidget(pnlrows);

    auto* foot = new QFrame(this);
    foot->setObjectName(QStringLiteral("pnlfoot"));
    SetSkin(foot, QStringLiteral("level1panel"));
    foot->setAttribute(Qt::WA_StyledBackground, true);
    auto* l1 = new QLabel(QStringLiteral("总投注金额："), foot);
    l1->setGeometry(16, 10, 90, 22);
    spSkinEdit1 = new QLabel(QStringLiteral("0元"), foot);
    spSkinEdit1->setObjectName(QStringLiteral("spSkinEdit1"));
    spSkinEdit1->setTextFormat(Qt::PlainText);
    spSkinEdit1->setGeometry(106, 10, 120, 22);
    auto* l2 = new QLabel(QStringLiteral("理论最高奖金："), foot);
    l2->setGeometry(16, 38, 90, 22);
    splbl2 = new QLabel(foot);
    splbl2->setObjectName(QStringLiteral("splbl2"));
    splbl2->setTextFormat(Qt::RichText);
    splbl2->setGeometry(106, 38, 300, 22);
    ckdg = new QCheckBox(QStringLiteral("单关"), foot);
    ckdg->setObjectName(QStringLiteral("ckdg"));
    ckdg->setChecked(true);
    ckdg->setEnabled(false);
    ckdg->setGeometry(16, 70, 60, 24);
    btn1 = new SkinButton(QStringLiteral("立即投注"), foot);
    btn1->setObjectName(QStringLiteral("btn1"));
    SetSkin(btn1, QStringLiteral("buttonok"));
    btn1->setGeometry(300, 68, 90, 28);

    // At the initial height of 513 the rows get 513 - 33 - 110 = 370 pixels and the foot starts at
    // 403. Below 143 the rows' area stays at 0 and the foot stops under the title instead of
    // covering it.
    const auto layout = [this, foot] {
        spSkinScrollBox1->setGeometry(0, kRowsTop, kWidth, std::max(0, height() - kRowsTop - kFootHeight));
        foot->setGeometry(0, std::max(kRowsTop, height() - kFootHeight), kWidth, kFootHeight);
    };
    FLayout = layout;
    FLayout();
    CalcCount();
}

TfaJcDgBet::~TfaJcDgBet() = default;

void TfaJcDgBet::resizeEvent(QResizeEvent* e)
{
    TfaBet::resizeEvent(e);
    // FLayout is empty until the constructor has built the foot, and calling an empty
    // std::function would throw.
    if (FLayout)
        FLayout();
}

// Appends the row to lstrows, so index must equal the current RowCount(). The handlers capture the
// row and not a match, because ChangeMatch reuses rows by position for other matches; the id is
// read at the time of the click.
TJcDgBetRowGrd* TfaJcDgBet::NewRow(int index)
{
    auto* row = new TJcDgBetRowGrd(pnlrows);
    row->setObjectName(QStringLiteral("jcdgrow%1").arg(index));
    connect(row->btnmultset, &QPushButton::clicked, this, [this, row] { MultiSetClick(row); });
    connect(row->btnbonusset, &QPushButton::clicked, this, [this, row] { BonusSetClick(row); });
    connect(row, &TJcDgBetRowGrd::OnMultiChange, this, [this] { RowMultiChange(); });
    connect(row, &TJcDgBetRowGrd::OnDelClick, this, [this, row](QObject*, int Index) { RowDelClick(row, Index); });
    lstrows.push_back(row);
    row->show();
    return row;
}

// Items and entries of ACode are paired by position, so both must be in the same order. A null
// Value removes every row.
void TfaJcDgBet::ChangeMatch(const TDcItems* Value, const QString& ACode)
{
    tmpcode = ACode;
    spSkinScrollBox1->verticalScrollBar()->setValue(0);
    const QStringList entries = ACode.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int count = Value ? Value->Count() : 0;
    int top = 0;
    for (int i = 0; i < count; ++i) {
        const TDcItem& item = *Value->Items(i);
        const QString entry = entries.value(i);
        // For "1001=3/1" this leaves "3/1", so the row gets two lines and a height of 78. Without
        // a "=" indexOf gives -1 and the whole entry is taken; a missing entry yields no picks.
        const QString v = entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
        TJcDgBetRowGrd* row = i < RowCount() ? Row(i) : NewRow(i);
        // Looked up by match id because the row at this position may have shown another match
        // before, whose multiples must not carry over.
        const auto memory = lstmults.find(item.id);
        SetSkin(row, (i + 1) % 2 == 1 ? QStringLiteral("paneljcdgrow") : QStringLiteral("paneljcdgrow2"));
        row->id = item.id;
        row->lblhost->setText(HostText(item));
        row->lblhost->setToolTip(row->lblhost->text());
        const QStringList picks = v.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        row->setGeometry(row->x(), top, row->width(), RowHeight(int(picks.size())));
        const std::array<QLabel*, 3> spLabels{row->lblsp0, row->lblsp1, row->lblsp2};
        for (int j = 0; j < 3; ++j) {
            // Unused lines are zeroed, since a reused row would otherwise keep an old multiple and
            // still be counted and bet.
            if (j >= picks.size()) {
                row->Setsp(j, 0);
                row->Setmult(j, 0);
                row->SetbtndelTag(j, 0);
                continue;
            }
            const QString& pick = picks[j];
            const auto [caption, sp] = PickLine(item, pick);
            spLabels[size_t(j)]->setText(caption + QString::asprintf("%.2f", sp) + QLatin1Char(']'));
            row->Setsp(j, sp);
            // A pick without a remembered multiple starts at 1.
            int multiple = 1;
            if (memory != lstmults.end()) {
                const auto m = memory->second.find(pick.toInt());
                if (m != memory->second.end() && m->second > 0)
                    multiple = m->second;
            }
            row->SetbtndelTag(j, pick.toInt());
            row->Setmult(j, multiple);
        }
        top += row->height();
    }
    // Rows beyond the chosen matches go; a row may be the one whose click led here, so it is
    // freed once that click has been handled.
    while (RowCount() > count) {
        TJcDgBetRowGrd* row = lstrows.back();
        // Taken out of the list at once, so the RememberMultiples and CalcCount below no longer
        // see it.
        lstrows.pop_back();
        row->hide();
        row->setParent(nullptr);
        row->deleteLater();
    }
    pnlrows->resize(416, top);
    // Rebuilding the memory from the rows forgets outcomes that are gone; ticking one again later
    // starts at multiple 1.
    RememberMultiples();
    CalcCount();
}

// The stake is 2 yuan per multiple: multiples 1, 2 and 3 make 6 units and 12 yuan. The prize range
// adds up each row's smallest and largest prize, taking one ticked outcome per match to win; rows
// with 5.00 and 7.20, and with 4.00 alone, show 9.00 - 11.20.
void TfaJcDgBet::CalcCount()
{
    FTotalCount = 0;
    double minSum = 0, maxSum = 0;
    for (const TJcDgBetRowGrd* row : lstrows) {
        FTotalCount += row->mult0() + row->mult1() + row->mult2();
        double rowMin = 0, rowMax = 0;
        const std::array<QLineEdit*, 3> prizes{row->edbonus0, row->edbonus1, row->edbonus2};
        for (int j = 0; j < 3; ++j) {
            if (row->mult(j) <= 0)
                continue;
            bool ok = false;
            // The prize is read back from the row's text, so that text must be up to date before
            // this runs. Unreadable or infinite text counts as 0.
            double p = QLocale::c().toDouble(prizes[size_t(j)]->text().trimmed(), &ok);
            if (!ok || !std::isfinite(p))
                p = 0;
            // A rowMin of 0 means no prize taken yet, so a prize of 0 is replaced by the next one.
            rowMin = rowMin == 0 ? p : std::min(rowMin, p);
            rowMax = std::max(rowMax, p);
        }
        minSum += rowMin;
        maxSum += rowMax;
    }
    spSkinEdit1->setText(FormatMoney(double(FTotalCount) * 2, 0, false) + QStringLiteral("元"));
    splbl2->setText(QStringLiteral("<FONT color=\"#CE0000\" >%1 - %2元</FONT>")
                        .arg(FormatMoney(minSum, 2, false), FormatMoney(maxSum, 2, false)));
}

// Writes one line per outcome, as long as there are rows, with "#" for every match but its own.
// With three rows, pick 7 at multiple 5 in the second row gives "#7#:5" and a line break.
QString TfaJcDgBet::GetCodes() const
{
    const QString blank(RowCount(), QLatin1Char('#'));
    QString out;
    for (int i = 0; i < RowCount(); ++i) {
        const TJcDgBetRowGrd* row = Row(i);
        for (int j = 0; j < 3; ++j) {
            if (row->mult(j) <= 0)
                continue;
            QString code = blank;
            // The tag is the pick's digit; % 10 keeps it to the one character the match's position
            // has room for.
            code[i] = QChar(u'0' + row->btndelTag(j) % 10);
            out += code + QLatin1Char(':') + QString::number(row->mult(j)) + QStringLiteral("\r\n");
        }
    }
    return out;
}

// Starts from an empty map, so it holds just the outcomes with a multiple above 0 at this moment.
void TfaJcDgBet::RememberMultiples()
{
    lstmults.clear();
    for (const TJcDgBetRowGrd* row : lstrows)
        for (int j = 0; j < 3; ++j)
            if (row->mult(j) > 0)
                lstmults[row->id][row->btndelTag(j)] = row->mult(j);
}

void TfaJcDgBet::RowMultiChange()
{
    CalcCount();
    RememberMultiples();
}

void TfaJcDgBet::MultiSetClick(TJcDgBetRowGrd* row)
{
    TfmJcMultiSet dlg(this);
    dlg.LimitValue(TJcDgBetRowGrd::MaxMultiple);
    if (!dlg.Run())
        return;
    const int value = dlg.Value();
    row->Setmult0(value);
    // Only lines in use are changed. An unused line has tag 0, so giving it a multiple would make
    // GetCodes bet on pick 0, an outcome the user never ticked.
    for (int j = 1; j < 3; ++j)
        if (row->mult(j) > 0)
            row->Setmult(j, value);
    CalcCount();
    RememberMultiples();
}

// Works out a separate multiple for each outcome from the wanted prize and that outcome's SP, so
// the lines of a row can end up with different multiples.
void TfaJcDgBet::BonusSetClick(TJcDgBetRowGrd* row)
{
    TfmJcBonusSet dlg(this);
    dlg.SetValue(400);
    if (!dlg.Run())
        return;
    const double amount = dlg.Value();
    // An SP of 0 gives the multiple 1; every result is capped at the row's limit.
    row->Setmult0(TJcDgBetRowGrd::MultipleForPrize(amount, row->sp0()));
    // As in MultiSetClick, lines with multiple 0 must stay at 0.
    for (int j = 1; j < 3; ++j)
        if (row->mult(j) > 0)
            row->Setmult(j, TJcDgBetRowGrd::MultipleForPrize(amount, row->sp(j)));
    CalcCount();
    RememberMultiples();
}

void TfaJcDgBet::RowDelClick(TJcDgBetRowGrd* row, int Index)
{
    // Saved before the callback, because the page's reaction can lead back into ChangeMatch, which
    // refills the rows from this memory. The row may be on its way out afterwards, so nothing here
    // uses it after the call.
    RememberMultiples();
    if (OnMatchChange.alive())
        OnMatchChange(row->id, Index, false);
}
