/*
 * Draws one plan as a fixed grid: the constructor builds the header rows and column widths, and
 * load() adds the match rows and then the picks. The order of the two fills matters. LoadMatches()
 * makes a row for each plan position, counts them in m_matchRows and writes the result and SP
 * cells; loadcodedcbf() reads those cells back to decide what turns red. The grid is thus the
 * store between the steps, and its hidden last column keeps the full pick list that CellHint()
 * hands to the mouse filter.
 */
#include "records/frmProjInfoDcBf.h"

#include "lottery/uPlanCodeRead.h"
#include "records/uPlanContentGrid.h"
#include "records/uGridHint.h"

#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/uGridCell.h"
#include "ui/rows/uMatchPanel.h"

#include <QTableWidget>
#include <cmath>

namespace {

// Where the window's height leaves room for the caption and the borders.
constexpr int kDcBfHeightExtra = 46;
const QColor kDcBfRed(0xFF, 0x00, 0x00);
const QColor kDcBfSilver(0xC0, 0xC0, 0xC0);

using PlanGrid::Num;
}

TfmProjInfoDcBf::TfmProjInfoDcBf(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmProjInfoDcBf"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();

    sg = PlanGrid::MakeGrid(clientArea(), HeaderRows, ColCount, RowHeight);
    // A bold score fills its narrow pick cell: shown whole, never cut to "…".
    sg->setTextElideMode(Qt::ElideNone);
    const int widths[] = {57, 64, 88, 88};
    for (int c = ColNo; c <= ColAway; ++c)
        sg->setColumnWidth(c, widths[c]);
    // Ten pick columns of 24 take 240; with 297 before them and 45 + 48 after, the widths set here
    // come to 630 of the 711 in ClientWidth.
    for (int c = ColPick; c < ColResult; ++c)
        sg->setColumnWidth(c, 24);
    sg->setColumnWidth(ColResult, 45);
    sg->setColumnWidth(ColSp, 48);
    // Hidden store for the complete pick list of a row, read back by CellHint(); it must stay in
    // the grid although nobody sees it.
    sg->setColumnWidth(ColAllPicks, 0);
    sg->setColumnHidden(ColAllPicks, true);
    PlanGrid::TallHeaders(sg, {{ColNo, "赛事编号"}, {ColLeague, "赛事"}, {ColHome, "主队"}, {ColAway, "客队"},
                               {ColResult, "彩果"}, {ColSp, "SP值"}});
    sg->setSpan(0, ColPick, 2, PickCols);
    GridCell(sg, 0, ColPick)->setText(QStringLiteral("投注内容"));
    PlanGrid::PaintHeader(sg, HeaderRows);
    // An item view receives its mouse events on the viewport, so a filter on sg itself would miss
    // the pointer moves.
    sg->viewport()->installEventFilter(this);

    setClientSize(ClientWidth, HeaderRows * RowHeight + kDcBfHeightExtra - SkinCaptionBar::Height - 2 * Border);
    sg->setGeometry(0, 0, ClientWidth, clientSize().height());
    PlanGrid::FitColumn(sg, ColLeague, ClientWidth);
}

TfmProjInfoDcBf::~TfmProjInfoDcBf() = default;

void TfmProjInfoDcBf::SetCell(int row, int col, const QString& text)
{
    GridCell(sg, row, col)->setText(text);
}

QString TfmProjInfoDcBf::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

QString TfmProjInfoDcBf::CellHint(int row, int col) const
{
    // Columns 4 to 13 below the header are the pick cells; elsewhere the empty text means no hint.
    if (row < HeaderRows || col < ColPick || col >= ColResult)
        return QString();
    return CellText(row, ColAllPicks);
}

bool TfmProjInfoDcBf::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == sg->viewport() && ShowGridHint(sg, e, [this](int row, int col) { return CellHint(row, col); }))
        return true;
    return TfrmBase::eventFilter(watched, e);
}

// ---- load --------------------------------------------------------------------------------------

void TfmProjInfoDcBf::load()
{
    // The picks wait for the matches, because loadcodedcbf() needs m_matchRows and the result
    // cells. Its return value is not needed here: a partial fill stays and the sizing below goes
    // by the rows present.
    if (LoadMatches())
        if (const std::optional<QString> code = PlanGrid::FetchCodeText(this, hash))
            loadcodedcbf(*code);
    setClientSize(ClientWidth, sg->rowCount() * RowHeight + kDcBfHeightExtra - SkinCaptionBar::Height - 2 * Border);
    sg->setGeometry(0, 0, ClientWidth, clientSize().height());
}

bool TfmProjInfoDcBf::LoadMatches()
{
    const std::optional<TPlanMatchSet> set = PlanGrid::FetchMatches(this, Records::KindDcBf, issue, mid);
    if (!set)
        return false;
    // Empty parts are kept on purpose of position: "12,,14" gives three rows, so row p + 2 still
    // belongs to position p of the code text.
    const QStringList items = mid.split(QLatin1Char(','));
    m_matchRows = int(items.size());
    sg->setRowCount(HeaderRows + m_matchRows);
    for (int p = 0; p < m_matchRows; ++p) {
        const QString want = items[p].trimmed();
        const auto found = std::find_if(set->matches.begin(), set->matches.end(),
                                        [&](const TPlanMatch& m) { return m.id == want; });
        // An id without a match document leaves its row blank instead of moving the later matches
        // up.
        if (found == set->matches.end())
            continue;
        const int row = HeaderRows + p;
        SetCell(row, ColNo, found->id);
        PlanGrid::SetLeague(sg, row, ColLeague, found->name, found->cl);
        SetCell(row, ColHome, found->home);
        SetCell(row, ColAway, found->away);
        SetCell(row, ColResult, JsonRead::Text(found->json, "cbf_rs"));
        const double sp = JsonRead::Number(found->json, "cbf_sp");
        // An SP of 0 or one that is not finite is left blank.
        SetCell(row, ColSp, std::isfinite(sp) && sp != 0 ? SpText(sp) : QString());
    }
    return true;
}

// ---- the code text -----------------------------------------------------------------------------

bool TfmProjInfoDcBf::loadcodedcbf(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    if (parts.size() < 3)
        return false;
    // The pass row goes directly below the matches, and before the picks are filled, so it is
    // there even when the loop below breaks off.
    PlanGrid::AddPassRow(sg, HeaderRows + m_matchRows, PlanCodeRead::PassRowText(parts[2]));
    const QHash<QString, QString> items = PlanGrid::PickItems(parts[1]);
    for (int p = 0; p < int(items.size()); ++p) {
        // More pick items than match rows: stop before writing over the pass row.
        if (p >= m_matchRows)
            return false;
        const int row = HeaderRows + p;
        // Brings the shown result into the form of the pick codes, so that the two can be compared
        // as plain text below.
        const QString result = ScoreTextToCode(CellText(row, ColResult));
        const bool settled = !CellText(row, ColResult).isEmpty() && Num(CellText(row, ColSp)) > 0;
        MarkGridCell(sg, row, ColSp, settled ? kDcBfRed : kDcBfSilver);
        // The scores, then the banker mark.
        QStringList codes = items.value(QString::number(p)).split(QLatin1Char('/'));
        // split() yields at least one part even for a position without picks, so there is
        // something to remove; such a row ends with no codes.
        codes.removeLast();
        SetCell(row, ColAllPicks, codes.join(QLatin1Char(' ')));
        // With twelve codes the first ten get cells, while the hidden column above already holds
        // the twelve for the hint.
        for (int k = 0; k < PickCols && k < int(codes.size()); ++k) {
            SetCell(row, ColPick + k, codes[k]);
            if (!result.isEmpty() && codes[k] == result)
                MarkGridCell(sg, row, ColPick + k, kDcBfRed);
        }
    }
    return true;
}
