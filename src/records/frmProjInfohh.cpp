/*
 * Shows a jingcai plan with one grid row per match, picks and result reworded from the home side.
 * The handicap steers it: after -1 the choice is home win or not, after any other it is home loss
 * or not. load() keeps each match's handicap in FLetball beside the row it fills, and loadcode()
 * reads it back by position to choose the pick codes, the words and then the SPs. The match rows
 * must come first, because the red marks depend on the result cell already written.
 */
#include "records/frmProjInfohh.h"

#include "records/uPlanContentGrid.h"
#include "lottery/uPlanCodeRead.h"

#include "lottery/uLotVocab.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/uGridCell.h"

#include <QLabel>
#include <QTableWidget>

namespace {

// Where the window's height leaves room for the caption, the borders and the word panel.
constexpr int kHhHeightExtra = 46 + TfmProjInfohh::PanelHeight;
const QColor kHhRed(0xFF, 0x00, 0x00);
// The result cell and the pick cells share these words, and loadcode() finds the hits by comparing
// text, so the inner spaces count.
const QString kHomeWin = QStringLiteral("主   胜");
const QString kHomeNotWin = QStringLiteral("主不胜");
const QString kHomeLoss = QStringLiteral("主   败");
const QString kHomeNotLoss = QStringLiteral("主不败");

bool MinusOne(const QString& letball)
{
    // Just the exact text -1 counts: -2, +1 and an empty handicap all fall to the other wording.
    return letball.trimmed() == QLatin1String("-1");
}

// The result worded from the home side: "*" void ("延"); after -1 a home win or not; after any
// other handicap an away win or not; nothing for a result that names no outcome.
QString ResultWording(const QString& spfRs, const QString& letball)
{
    if (spfRs.trimmed() == QLatin1String("*"))
        return QStringLiteral("延");
    const QString text = SpfResultText(spfRs);
    if (text.isEmpty())
        return QString();
    // A draw reads 主不胜 after -1 but 主不败 after +1.
    if (MinusOne(letball))
        return text == QStringLiteral("胜") ? kHomeWin : kHomeNotWin;
    return text == QStringLiteral("负") ? kHomeLoss : kHomeNotLoss;
}
}

TfmProjInfohh::TfmProjInfohh(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmProjInfohh"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();

    sg = PlanGrid::MakeGrid(clientArea(), HeaderRows, ColCount, RowHeight);
    // A strip 2 wide parts the two pick columns, and the header 投注内容 below spans all three.
    const int widths[ColCount] = {78, 95, 95, 95, 95, 2, 95, 95};
    for (int c = 0; c < ColCount; ++c)
        sg->setColumnWidth(c, widths[c]);
    PlanGrid::TallHeaders(sg, {{ColNo, "赛事编号"}, {ColLeague, "赛  事"}, {ColHome, "主  队"}, {ColAway, "客  队"},
                               {ColResult, "赛  果"}});
    sg->setSpan(0, ColHomePick, 2, 3);
    SetCell(0, ColHomePick, QStringLiteral("投注内容"));
    PlanGrid::PaintHeader(sg, HeaderRows);

    auto* panel = new QWidget(clientArea());
    panel->setObjectName(QStringLiteral("pnlWords"));
    const QString words[4] = {QStringLiteral("[主 胜]   =  胜平负[主胜]"),
                              QStringLiteral("[主不胜]  =  让球胜平负(-1)下的[客胜]"),
                              QStringLiteral("[主 败]   =  胜平负[客胜]"),
                              QStringLiteral("[主不败]  =  让球胜平负(+1)下的[主胜]\n")};
    for (int i = 0; i < 4; ++i) {
        lblWords[i] = MakeLabel(panel, words[i], QRect(20 + (i % 2) * 360, 4 + (i / 2) * 22, 340, 20));
        lblWords[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    Place();
}

TfmProjInfohh::~TfmProjInfohh() = default;

void TfmProjInfohh::SetCell(int row, int col, const QString& text)
{
    GridCell(sg, row, col)->setText(text);
}

QString TfmProjInfohh::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

// The window as tall as the grid's rows and the panel; the league column takes the width the
// others leave.
void TfmProjInfohh::Place()
{
    const int gridHeight = sg->rowCount() * RowHeight;
    setClientSize(ClientWidth, gridHeight + kHhHeightExtra - SkinCaptionBar::Height - 2 * Border);
    sg->setGeometry(0, 0, ClientWidth, gridHeight);
    // The panel sits directly under the grid, so it moves down as rows are added.
    if (auto* panel = clientArea()->findChild<QWidget*>(QStringLiteral("pnlWords")))
        panel->setGeometry(0, gridHeight, ClientWidth, PanelHeight);
    PlanGrid::FitColumn(sg, ColLeague, ClientWidth);
}

void TfmProjInfohh::load()
{
    if (const std::optional<TPlanMatchSet> set = PlanGrid::FetchMatches(this, Records::KindJc, QString(), mid)) {
        const QStringList ids = mid.split(QLatin1Char(','));
        m_matches = int(ids.size());
        sg->setRowCount(HeaderRows + m_matches);
        FLetball.clear();
        for (int p = 0; p < m_matches; ++p) {
            const TPlanMatch* m = PlanGrid::FindJcMatch(*set, ids[p].trimmed());
            // An id without a match gets an entry too, so that index p keeps meaning the same row;
            // its empty handicap is then read as not -1.
            FLetball << (m ? m->letball : QString());
            if (m)
                FillMatch(HeaderRows + p, *m);
        }
        if (const std::optional<QString> code = PlanGrid::FetchCodeText(this, hash))
            loadcode(*code);
    }
    Place();
}

void TfmProjInfohh::FillMatch(int row, const TPlanMatch& m)
{
    SetCell(row, ColNo, CodeToWeekMatchNo(m.id));
    PlanGrid::SetLeague(sg, row, ColLeague, m.name, m.cl);
    SetCell(row, ColHome, m.home);
    SetCell(row, ColAway, m.away);
    SetCell(row, ColResult, ResultWording(m.spfRs, m.letball));
}

bool TfmProjInfohh::loadcode(const QString& text)
{
    // One part holds just the picks; with three or more the second holds the picks and the third
    // the pass types. Two parts are refused before any pick is written.
    const QStringList parts = text.trimmed().split(QLatin1Char('|'));
    if (parts.size() == 2)
        return false;
    if (parts.size() > 2)
        PlanGrid::AddPassRow(sg, HeaderRows + m_matches, PlanCodeRead::PassRowText(parts[2]));
    const QHash<QString, QString> items = PlanGrid::PickItems(parts.size() == 1 ? parts[0] : parts[1]);
    for (int p = 0; p < int(items.size()); ++p) {
        if (p >= m_matches)
            return false;
        const int row = HeaderRows + p;
        const QStringList codes = items.value(QString::number(p)).split(QLatin1Char('/'));
        // After -1 the codes looked for are 3 (plain home win) and 4 (handicap away win),
        // otherwise 7 (handicap home win) and 0 (plain away win). Codes 3 and 4 on a -1 match fill
        // both pick columns.
        const bool minusOne = MinusOne(FLetball.value(p));
        // The home side's pick in column 4, the other in column 6.
        SetCell(row, ColHomePick, codes.contains(QLatin1String(minusOne ? "3" : "7")) ? (minusOne ? kHomeWin : kHomeNotLoss)
                                                                                        : QString());
        SetCell(row, ColOtherPick, codes.contains(QLatin1String(minusOne ? "4" : "0")) ? (minusOne ? kHomeNotWin : kHomeLoss)
                                                                                         : QString());
        // A void match reads 延, which equals neither word, so neither pick turns red.
        const QString result = CellText(row, ColResult);
        if (result == (minusOne ? kHomeWin : kHomeNotLoss))
            MarkGridCell(sg, row, ColHomePick, kHhRed);
        else if (result == (minusOne ? kHomeNotWin : kHomeLoss))
            MarkGridCell(sg, row, ColOtherPick, kHhRed);
    }
    // Each pick's SP: after -1 the plain home win and the handicap away win, after any other
    // handicap the handicap home win and the plain away win.
    const QStringList sps = Sp.trimmed().isEmpty() ? QStringList() : Sp.split(QLatin1Char(','));
    for (int p = 0; p < int(sps.size()); ++p) {
        const QStringList values = sps[p].split(QLatin1Char('/'));
        // Six values are needed because each wording draws on one plain and one handicap SP; a
        // shorter item ends the fill and leaves the earlier rows as they are.
        if (p >= m_matches || values.size() < 6)
            return false;
        const int row = HeaderRows + p;
        const bool minusOne = MinusOne(FLetball.value(p));
        const auto append = [&](int col, const QString& value) {
            // A pick not made has an empty cell, which stays empty instead of showing a bare SP.
            if (const QString t = CellText(row, col); !t.isEmpty())
                SetCell(row, col, t + QStringLiteral("   ") + QString::number(PlanGrid::Num(value), 'f', 2));
        };
        // From 1.80/3.30/4.00/3.10/3.40/2.05 a -1 match takes 1.80 and 2.05, any other 3.10 and
        // 4.00.
        append(ColHomePick, values[minusOne ? 0 : 3]);
        append(ColOtherPick, values[minusOne ? 5 : 2]);
    }
    return true;
}
