/*
 * Fills one grid with the matches of a plan and the picks read from its code file. load sets the
 * columns for the kind in clot, writes a row per match, then hands the code text to the reader of
 * that kind, which adds picks, banker marks and pass types and colours the results. The plan
 * position ties the match rows, the code text and Sp together. The readers take result and SP
 * texts back out of the cells, so the match rows must be filled before they run.
 */
#include "records/frmProjInfo.h"

#include "records/uPlanContentGrid.h"

#include "lottery/uLotVocab.h"
#include "lottery/uPlanCodeRead.h"
#include "ui/kit/uGridCell.h"
#include "ui/rows/uMatchPanel.h"

#include <QHash>
#include <QTableWidget>

namespace {

// Where the window's height leaves room for the caption and the borders.
constexpr int kInfoHeightExtra = 46;
// The order is shared with the codes 3, 1, 0 and with the columns from ColWin and from ColSp3, so
// an index i here also selects ColWin + i and ColSp3 + i.
const QString kInfoOutcomes[3] = {QStringLiteral("胜"), QStringLiteral("平"), QStringLiteral("负")};
const QColor kInfoRed(0xFF, 0x00, 0x00);
const QColor kInfoSilver(0xC0, 0xC0, 0xC0);

using PlanGrid::Num;

// Gives 0 for a text that is not a whole number, so "T", an empty text and "0.5" all count as 0.
int Whole(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}
}

using namespace PlanCodeRead;

TfmProjInfo::TfmProjInfo(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmProjInfo"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();

    sg = PlanGrid::MakeGrid(clientArea(), HeaderRows, ColCount, RowHeight);

    // In column order; they add up to 678, and FitLeague gives the rest of the 762 to the league
    // column. HideRq and HideSP narrow the window by 27 and 150, the widths of ColLet and of the
    // three SP columns here, so these numbers must change together.
    const int widths[ColCount] = {60, 67, 87, 27, 87, 30, 30, 30, 50, 50, 50, 30, 40, 40};
    for (int c = 0; c < ColCount; ++c)
        sg->setColumnWidth(c, widths[c]);
    PlanGrid::LayOutSpfHeader(sg, {ColNo, ColLeague, ColHome, ColAway, ColLet, ColWin, ColSp3, ColResult, ColKjSp, ColBanker});

    // The height is set first, because SetClientWidth keeps the height it finds and sizes the grid
    // by it.
    setClientSize(ClientWidth, HeaderRows * RowHeight + kInfoHeightExtra - SkinCaptionBar::Height - 2 * Border);
    SetClientWidth(ClientWidth);
}

TfmProjInfo::~TfmProjInfo() = default;

// ---- cells -------------------------------------------------------------------------------------

QTableWidgetItem* TfmProjInfo::Cell(int row, int col)
{
    return GridCell(sg, row, col);
}

void TfmProjInfo::SetCell(int row, int col, const QString& text)
{
    Cell(row, col)->setText(text);
}

QString TfmProjInfo::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

void TfmProjInfo::Mark(int row, int col, const QColor& colour)
{
    MarkGridCell(sg, row, col, colour);
}

// A pick cell, and the SP cell of the outcome, in red bold when the outcome is the result.
void TfmProjInfo::MarkResult(int row, bool picks)
{
    // Works on finished cells, so the result and the picks have to be written before the call.
    // With the result 平, ColSp1 turns red, and ColDraw too if the plan picked it; an empty result
    // equals no outcome and marks nothing.
    const QString result = CellText(row, ColResult);
    for (int i = 0; i < 3; ++i) {
        if (result != kInfoOutcomes[i])
            continue;
        Mark(row, ColSp3 + i, kInfoRed);
        if (picks && !CellText(row, ColWin + i).isEmpty())
            Mark(row, ColWin + i, kInfoRed);
    }
}

void TfmProjInfo::SetBanker(int row)
{
    PlanGrid::PutBanker(sg, row, ColBanker);
}

void TfmProjInfo::AddPassRow(const QString& text)
{
    // The row just below the last match, so LoadMatches must have set m_matchRows before a reader
    // calls this.
    PlanGrid::AddPassRow(sg, HeaderRows + m_matchRows, text);
}

// ---- sizes -------------------------------------------------------------------------------------

void TfmProjInfo::SetClientWidth(int width)
{
    setClientSize(width, clientSize().height());
    sg->setGeometry(0, 0, width, clientSize().height());
    FitLeague();
}

// The league column takes the width the others leave.
void TfmProjInfo::FitLeague()
{
    PlanGrid::FitColumn(sg, ColLeague, sg->width());
}

void TfmProjInfo::HideRq()
{
    sg->setColumnWidth(ColLet, 0);
    SetClientWidth(clientSize().width() - 27);
}

void TfmProjInfo::HideSP()
{
    // Hiding is only a width of 0: the cells keep their text, and FillDcCodes and MarkResult can
    // still work with it.
    for (int c = ColSp3; c <= ColSp0; ++c)
        sg->setColumnWidth(c, 0);
    SetClientWidth(clientSize().width() - 150);
}

void TfmProjInfo::SetUpColumns()
{
    sg->setColumnWidth(ColNo, 60);
    // The other kinds lose their SP columns at the end of load, whatever the caller set.
    showSP = showSP && clot == Records::KindJc;
    const bool jc = clot == Records::KindJc, r9 = clot == Records::KindR9;
    // Each hidden column is taken off the current window width, so this belongs to a fresh window.
    // A jingcai plan that is not a proxy-buy one goes from 762 to 735, 695 and then 655.
    if ((jc && !blotDaiGo) || r9)
        HideRq();
    if (jc || r9) {
        sg->setColumnWidth(ColKjSp, 0);
        SetClientWidth(clientSize().width() - 40);
    }
    if (jc && !blotDaiGo) {
        sg->setColumnWidth(ColBanker, 0);
        SetClientWidth(clientSize().width() - 40);
    }
    // ColLet gains 13 and the win and lose columns 10 each, while the draw column gives up 30. The
    // league column makes up the difference of 3, since the window keeps its width.
    if (clot == Records::KindDcSf) {
        sg->setColumnWidth(ColLet, 40);
        sg->setColumnWidth(ColDraw, 0);
        sg->setColumnWidth(ColWin, 40);
        sg->setColumnWidth(ColLose, 40);
        FitLeague();
    }
}

// ---- load --------------------------------------------------------------------------------------

void TfmProjInfo::load()
{
    SetUpColumns();
    // The readers write into match rows and rely on m_matchRows, so the code file is not fetched
    // when the matches fail.
    if (LoadMatches()) {
        if (const std::optional<QString> code = PlanGrid::FetchCodeText(this, hash)) {
            switch (clot) {
            case Records::KindJc: loadcode(*code); break;
            case Records::KindR9: loadcoder9(*code); break;
            case Records::KindDcSpf: loadcodedc(*code); break;
            case Records::KindDcSf: loadcodedcsf(*code); break;
            default: break;
            }
        }
    }
    // The row count is taken after the readers have run, because a pass-type row may have joined
    // the match rows. The new height then reaches the grid through SetClientWidth.
    setClientSize(clientSize().width(), sg->rowCount() * RowHeight + kInfoHeightExtra - SkinCaptionBar::Height - 2 * Border);
    SetClientWidth(clientSize().width());
    if (!showSP)
        HideSP();
}

bool TfmProjInfo::LoadMatches()
{
    const int kind = clot;
    const bool jc = kind == Records::KindJc, r9 = kind == Records::KindR9;
    if (!jc && !r9 && kind != Records::KindDcSpf && kind != Records::KindDcSf)
        return false;
    // Choose 9 is asked for by its issue, which mid holds; jingcai by match ids without an issue;
    // kinds 1 and 2 by both.
    const QString docIssue = r9 ? mid : jc ? QString() : issue;
    const QString ids = r9 ? QString() : mid;
    const std::optional<TPlanMatchSet> set = PlanGrid::FetchMatches(this, kind, docIssue, ids);
    if (!set)
        return false;
    if (r9) {
        // mid lists no matches for choose 9, so the rows follow the order of the document.
        m_matchRows = int(set->matches.size());
        sg->setRowCount(HeaderRows + m_matchRows);
        for (int p = 0; p < m_matchRows; ++p)
            FillMatch(HeaderRows + p, set->matches[size_t(p)]);
        return true;
    }
    const QStringList items = mid.split(QLatin1Char(','));
    m_matchRows = int(items.size());
    sg->setRowCount(HeaderRows + m_matchRows);
    lstkjrs.clear();
    lstkjrqrs.clear();
    // Rows follow mid, not the document. A match the document lacks keeps a blank row and, for
    // jingcai, an empty entry in both result lists, so the positions after it still line up with
    // the code text.
    for (int p = 0; p < m_matchRows; ++p) {
        const QString want = items[p].trimmed();
        const TPlanMatch* found = nullptr;
        for (const TPlanMatch& m : set->matches)
            if ((jc ? m.i : m.id) == want) {
                found = &m;
                break;
            }
        if (jc) {
            lstkjrs << (found ? found->spfRs : QString());
            lstkjrqrs << (found ? found->spfRqrs : QString());
        }
        if (found)
            FillMatch(HeaderRows + p, *found);
    }
    return true;
}

void TfmProjInfo::FillMatch(int row, const TPlanMatch& m)
{
    const int kind = clot;
    PlanGrid::SetLeague(sg, row, ColLeague, m.name, m.cl);
    SetCell(row, ColNo, kind == Records::KindJc ? CodeToWeekMatchNo(m.id) : m.id);
    SetCell(row, ColHome, m.home);
    SetCell(row, ColAway, m.away);
    // A handicap of zero is left blank. The win/lose kind is tested with Num, because Whole would
    // read a handicap such as "0.5" as 0 and drop it.
    if (kind == Records::KindJc)
        SetCell(row, ColLet, Whole(m.letball) != 0 ? m.letball : QString());
    else if (kind == Records::KindDcSf)
        SetCell(row, ColLet, Num(m.let) != 0 ? m.let : QString());
    else
        SetCell(row, ColLet, Whole(m.let) != 0 ? m.let : QString());
    // For jingcai this is provisional: loadcode writes the result again once the picks show
    // whether the handicap counts.
    SetCell(row, ColResult, kind == Records::KindR9 ? ResultCodeText(m.rs) : SpfResultText(m.spfRs));
    if (kind == Records::KindJc || kind == Records::KindDcSpf) {
        SetCell(row, ColSp3, SpText(Num(m.sp3)));
        SetCell(row, ColSp1, SpText(Num(m.sp1)));
        SetCell(row, ColSp0, SpText(Num(m.sp0)));
    } else if (kind == Records::KindDcSf) {
        SetCell(row, ColSp3, SpText(Num(m.sp3)));
        SetCell(row, ColSp0, SpText(Num(m.sp0)));
    }
    // A blank cell here later tells FillDcCodes that there is no settled SP.
    if (kind == Records::KindDcSpf || kind == Records::KindDcSf)
        SetCell(row, ColKjSp, Num(m.spfSp) != 0 ? SpText(Num(m.spfSp)) : QString());
}

// ---- the code readers --------------------------------------------------------------------------

bool TfmProjInfo::loadcode(const QString& text)
{
    // A text of one part is the bare picks. Otherwise the picks are the second part and the pass
    // types the third, which a proxy-buy plan can do without because its pass type is fixed.
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    QString picks = parts[0];
    if (parts.size() > 1) {
        picks = parts[1];
        if (blotDaiGo)
            AddPassRow(QStringLiteral("过关方式:单关"));
        else if (parts.size() > 2)
            AddPassRow(PassRowText(parts[2]));
        else
            return false;
    }
    const QHash<QString, QString> items = PlanGrid::PickItems(picks);
    // Splitting an empty text would give one empty entry, and the first match would then end the
    // reading at the size check below.
    const QStringList sps = Sp.trimmed().isEmpty() ? QStringList() : Sp.split(QLatin1Char(','));
    // The hash has no order, so the positions are looked up by number, counting from 0.
    for (int p = 0; p < int(items.size()); ++p) {
        if (p >= m_matchRows)
            return false;
        const int row = HeaderRows + p;
        const QStringList codes = items.value(QString::number(p)).split(QLatin1Char('/'));
        // The first code decides for the whole match. "7/5" is a win and a draw with the handicap
        // and takes its result from lstkjrqrs; "3/1" is the same pair without it, so the handicap
        // cell is cleared and lstkjrs is used.
        const bool handicap = Whole(codes.value(0)) >= 4;
        if (handicap) {
            SetCell(row, ColResult, SpfResultText(lstkjrqrs.value(p)));
        } else {
            SetCell(row, ColLet, QString());
            SetCell(row, ColResult, SpfResultText(lstkjrs.value(p)));
        }
        const auto has = [&](const char* a, const char* b) {
            return codes.contains(QLatin1String(a)) || codes.contains(QLatin1String(b));
        };
        if (has("3", "7"))
            SetCell(row, ColWin, kInfoOutcomes[0]);
        if (has("1", "5"))
            SetCell(row, ColDraw, kInfoOutcomes[1]);
        if (has("0", "4"))
            SetCell(row, ColLose, kInfoOutcomes[2]);
        MarkResult(row, true);
        if (codes.contains(QLatin1String("T")))
            SetBanker(row);
        if (p < sps.size()) {
            const QStringList values = sps[p].split(QLatin1Char('/'));
            // From "1.80/3.40/4.20/3.10/3.50/2.05" a handicap match takes the last three values
            // and any other match the first three. A handicap match with only three values ends
            // the reading.
            const int first = handicap ? 3 : 0;
            if (values.size() < first + 3)
                return false;
            for (int i = 0; i < 3; ++i)
                SetCell(row, ColSp3 + i, QString::number(Num(values[first + i]), 'f', 2));
        }
    }
    return true;
}

bool TfmProjInfo::loadcodedc(const QString& text)
{
    return FillDcCodes(text, true);
}

bool TfmProjInfo::loadcodedcsf(const QString& text)
{
    return FillDcCodes(text, false);
}

bool TfmProjInfo::FillDcCodes(const QString& text, bool compactPassRow)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    std::vector<QStringList> picks;   // per position: its codes
    // In the compact form each item is cut into single characters, so "31" becomes "3" and "1".
    // The pass types then come from filterchuan, and only for the reader that passes
    // compactPassRow as true.
    if (parts.size() == 1) {
        for (const QString& item : CompactItems(parts[0]))
            picks.push_back(item.split(QString(), Qt::SkipEmptyParts));
        if (compactPassRow && !filterchuan.isEmpty())
            AddPassRow(QStringLiteral("过关方式:") + filterchuan);
    } else if (parts.size() >= 3) {
        AddPassRow(PassRowText(parts[2]));
        const QHash<QString, QString> items = PlanGrid::PickItems(parts[1]);
        for (int p = 0; p < int(items.size()); ++p)
            picks.push_back(items.value(QString::number(p)).split(QLatin1Char('/')));
    } else {
        return false;
    }
    for (int p = 0; p < int(picks.size()); ++p) {
        if (p >= m_matchRows)
            return false;
        const int row = HeaderRows + p;
        const QString result = CellText(row, ColResult);
        // A settled SP turns red. Without one the cell is grey and, once the result is known,
        // shows the current SP of that outcome: for 平 the text of ColSp1.
        if (!result.isEmpty() && Num(CellText(row, ColKjSp)) > 0) {
            Mark(row, ColKjSp, kInfoRed);
        } else {
            Mark(row, ColKjSp, kInfoSilver);
            for (int i = 0; i < 3; ++i)
                if (result == kInfoOutcomes[i])
                    SetCell(row, ColKjSp, CellText(row, ColSp3 + i));
        }
        const QStringList& codes = picks[size_t(p)];
        if (codes.contains(QLatin1String("3")))
            SetCell(row, ColWin, kInfoOutcomes[0]);
        if (codes.contains(QLatin1String("1")))
            SetCell(row, ColDraw, kInfoOutcomes[1]);
        if (codes.contains(QLatin1String("0")))
            SetCell(row, ColLose, kInfoOutcomes[2]);
        MarkResult(row, true);
        if (codes.contains(QLatin1String("T")))
            SetBanker(row);
    }
    return true;
}

bool TfmProjInfo::loadcoder9(const QString& text)
{
    const QStringList lines = CodeLines(text);
    // Only adds to a row and clears nothing, so several codes can be laid over one another.
    // Characters other than 3, 1, 0 and 9 are passed over.
    const auto pick = [&](int p, QChar c) {
        const int row = HeaderRows + p;
        if (c == u'3')
            SetCell(row, ColWin, kInfoOutcomes[0]);
        else if (c == u'1')
            SetCell(row, ColDraw, kInfoOutcomes[1]);
        else if (c == u'0')
            SetCell(row, ColLose, kInfoOutcomes[2]);
        else if (c == u'9')
            SetBanker(row);
    };
    // A single line holds comma-separated items, one per match, each with all the picks of that
    // match, so "31" fills both win and draw.
    if (lines.size() < 2) {
        QString rest;
        const QStringList items = MergeDanTuoCode(lines.value(0), rest).split(QLatin1Char(','));
        for (int p = 0; p < int(items.size()); ++p) {
            if (p >= m_matchRows)
                return false;
            for (QChar c : items[p])
                pick(p, c);
            MarkResult(HeaderRows + p, true);
        }
        return true;
    }
    // Single codes: the union of their picks, one character per match position.
    for (const QString& line : lines)
        for (int p = 0; p < int(line.size()) && p < m_matchRows; ++p)
            if (line[p] != u'#' && line[p] != u'9')
                pick(p, line[p]);
    // Marking waits for the last line, because MarkResult reddens a pick cell only if it is
    // filled. The lines "31" and "10" leave win and draw in the first match row, draw and loss in
    // the second.
    for (int p = 0; p < m_matchRows; ++p)
        MarkResult(HeaderRows + p, true);
    return true;
}
