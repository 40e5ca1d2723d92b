/*
 * Shows a mixed jingcai plan as two grid rows per match, the plain play above the handicap play.
 * The constructor builds the empty grid and its header; load() then fits the columns, fetches the
 * match document, writes the matches found with their SPs and results, and hands the code text to
 * loadcode(). That adds picks, red marks and banker ticks to those rows and last writes the
 * opener's SPs over the document's. A match's position in mid ties it all together, so the matches
 * must be filled before the codes.
 */
#include "records/frmProjInfoJcHH.h"

#include "records/uPlanContentGrid.h"
#include "lottery/uPlanCodeRead.h"

#include "base/state/unt_ShareFunc.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/uGridCell.h"
#include "ui/rows/uMatchPanel.h"

#include <QTableWidget>

namespace {

// Where the window's height leaves room for the caption and the borders.
constexpr int kJcHHHeightExtra = 46;
const QString kJcHHOutcomes[3] = {QStringLiteral("胜"), QStringLiteral("平"), QStringLiteral("负")};
const QColor kJcHHRed(0xFF, 0x00, 0x00);
// The columns that span a match's two rows.
constexpr int kSpanned[] = {TfmProjInfoJcHH::ColNo, TfmProjInfoJcHH::ColLeague, TfmProjInfoJcHH::ColHome,
                            TfmProjInfoJcHH::ColAway, TfmProjInfoJcHH::ColBanker};

QString Tall(const QString& text)
{
    return QLatin1Char('\n') + text;
}
}

TfmProjInfoJcHH::TfmProjInfoJcHH(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmProjInfoJcHH"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();

    sg = PlanGrid::MakeGrid(clientArea(), HeaderRows, ColCount, RowHeight);
    const int widths[ColCount] = {60, 67, 87, 87, 33, 30, 30, 30, 50, 50, 50, 30, 40, 40};
    for (int c = 0; c < ColCount; ++c)
        sg->setColumnWidth(c, widths[c]);
    PlanGrid::LayOutSpfHeader(sg, {ColNo, ColLeague, ColHome, ColAway, ColLet, ColWin, ColSp3, ColResult, ColKjSp, ColBanker});

    setClientSize(ClientWidth, HeaderRows * RowHeight + kJcHHHeightExtra - SkinCaptionBar::Height - 2 * Border);
    SetClientWidth(ClientWidth);
}

TfmProjInfoJcHH::~TfmProjInfoJcHH() = default;

void TfmProjInfoJcHH::SetCell(int row, int col, const QString& text)
{
    GridCell(sg, row, col)->setText(text);
}

QString TfmProjInfoJcHH::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

// The league column takes the width the others leave.
void TfmProjInfoJcHH::SetClientWidth(int width)
{
    // The grid takes its height from the client area, so a caller that changes the window's height
    // must do so first.
    setClientSize(width, clientSize().height());
    sg->setGeometry(0, 0, width, clientSize().height());
    PlanGrid::FitColumn(sg, ColLeague, width);
}

void TfmProjInfoJcHH::load()
{
    sg->setColumnWidth(ColNo, 60);
    sg->setColumnWidth(ColKjSp, 0);
    // The constructor gives the result SP and banker columns 40 each, and the window shrinks by
    // what is hidden: from 762 to 722 when the banker column stays, to 682 when it goes.
    int width = clientSize().width() - 40;
    if (!blotDaiGo) {
        sg->setColumnWidth(ColBanker, 0);
        width -= 40;
    }
    SetClientWidth(width);

    if (const std::optional<TPlanMatchSet> set = PlanGrid::FetchMatches(this, Records::KindJc, QString(), mid)) {
        const QStringList ids = mid.split(QLatin1Char(','));
        m_matches = int(ids.size());
        sg->setRowCount(HeaderRows + 2 * m_matches);
        for (int p = 0; p < m_matches; ++p) {
            for (int col : kSpanned)
                sg->setSpan(MatchRow(p), col, 2, 1);
            // An id the document lacks leaves its two rows blank but keeps its position, so later
            // picks and SPs still meet their own match.
            if (const TPlanMatch* m = PlanGrid::FindJcMatch(*set, ids[p].trimmed()))
                FillMatch(MatchRow(p), *m);
        }
        if (const std::optional<QString> code = PlanGrid::FetchCodeText(this, hash))
            loadcode(*code);
    }
    setClientSize(clientSize().width(), sg->rowCount() * RowHeight + kJcHHHeightExtra - SkinCaptionBar::Height - 2 * Border);
    SetClientWidth(clientSize().width());
}

void TfmProjInfoJcHH::FillMatch(int row, const TPlanMatch& m)
{
    SetCell(row, ColNo, Tall(CodeToWeekMatchNo(m.id)));
    PlanGrid::SetLeague(sg, row, ColLeague, Tall(m.name), m.cl);
    SetCell(row, ColHome, Tall(CutDisplayText(m.home)));
    SetCell(row, ColAway, Tall(CutDisplayText(m.away)));
    SetCell(row + 1, ColLet, m.letball);
    const QString plain[3] = {m.sp3, m.sp1, m.sp0}, handicap[3] = {m.rqsp3, m.rqsp1, m.rqsp0};
    for (int i = 0; i < 3; ++i) {
        SetCell(row, ColSp3 + i, SpText(PlanGrid::Num(plain[i])));
        SetCell(row + 1, ColSp3 + i, SpText(PlanGrid::Num(handicap[i])));
    }
    SetCell(row, ColResult, SpfResultText(m.spfRs));
    SetCell(row + 1, ColResult, SpfResultText(m.spfRqrs));
}

// The SP cell of the result, and its pick when there is one, in red bold.
void TfmProjInfoJcHH::MarkResult(int row)
{
    // Needs the result and the picks already in the grid. A result of 平 reddens ColSp1, and
    // ColDraw only if that pick was made; any other text or an empty cell marks nothing.
    const QString result = CellText(row, ColResult);
    for (int i = 0; i < 3; ++i) {
        if (result != kJcHHOutcomes[i])
            continue;
        MarkGridCell(sg, row, ColSp3 + i, kJcHHRed);
        if (!CellText(row, ColWin + i).isEmpty())
            MarkGridCell(sg, row, ColWin + i, kJcHHRed);
    }
}

bool TfmProjInfoJcHH::loadcode(const QString& text)
{
    // One part is the picks alone; with three or more, the picks are the second and the pass types
    // the third. Two parts fit neither form and end the fill before any pick is written.
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    if (parts.size() == 2)
        return false;
    if (parts.size() > 2)
        PlanGrid::AddPassRow(sg, HeaderRows + 2 * m_matches, PlanCodeRead::PassRowText(parts[2]));
    const QHash<QString, QString> items = PlanGrid::PickItems(parts.size() == 1 ? parts[0] : parts[1]);
    for (int p = 0; p < int(items.size()); ++p) {
        if (p >= m_matches)
            return false;
        // Picks are keyed by position as text. Codes 3, 5 and T at position 1 put 胜 in row 4, 平 in
        // the handicap row 5 and a banker tick at row 4.
        const QStringList codes = items.value(QString::number(p)).split(QLatin1Char('/'));
        const int row = MatchRow(p);
        // The plain codes on the first row, the handicap codes (plain + 4) on the second.
        const char* plain[3] = {"3", "1", "0"};
        const char* handicap[3] = {"7", "5", "4"};
        for (int i = 0; i < 3; ++i) {
            if (codes.contains(QLatin1String(plain[i])))
                SetCell(row, ColWin + i, kJcHHOutcomes[i]);
            if (codes.contains(QLatin1String(handicap[i])))
                SetCell(row + 1, ColWin + i, kJcHHOutcomes[i]);
        }
        MarkResult(row);
        MarkResult(row + 1);
        if (codes.contains(QLatin1String("T")))
            PlanGrid::PutBanker(sg, row, ColBanker);
    }
    // Splitting an empty string would give one empty item, which the length check below refuses;
    // the empty list lets a plan without SPs succeed.
    const QStringList sps = Sp.trimmed().isEmpty() ? QStringList() : Sp.split(QLatin1Char(','));
    for (int p = 0; p < int(sps.size()); ++p) {
        const QStringList values = sps[p].split(QLatin1Char('/'));
        // Three values fill the plain row and put 0.00 under each, six or more fill both rows, and
        // any other number ends the fill here. So 2.10/3.20/3.05 gives a handicap row of 0.00
        // three times.
        if (p >= m_matches || values.size() < 3 || (values.size() > 3 && values.size() < 6))
            return false;
        const int row = MatchRow(p);
        for (int i = 0; i < 3; ++i) {
            SetCell(row, ColSp3 + i, QString::number(PlanGrid::Num(values[i]), 'f', 2));
            SetCell(row + 1, ColSp3 + i,
                    values.size() >= 6 ? QString::number(PlanGrid::Num(values[3 + i]), 'f', 2) : QStringLiteral("0.00"));
        }
    }
    return true;
}
