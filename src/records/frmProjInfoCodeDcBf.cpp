/*
 * Lists the score codes of a plan with the prize of each, page by page. load passes the match
 * document and the code text to Fill, which collects the codes and has BuildCodeGrid store the
 * results and SP values in kj, kjsp and msp. These run by match position, and the hits and the
 * prize of a code are worked out from them. The pager asks for pages through ShowPage, which draws
 * them with DrawCode. setMid and sft must come before load.
 */
#include "records/frmProjInfoCodeDcBf.h"

#include "records/frmProjInfoJcDs.h"
#include "records/uCodeListPager.h"
#include "records/uPlanContentGrid.h"

#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"
#include "ui/kit/uGridCell.h"

#include <QRegularExpression>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

// FixedRows plus PageSize, 4 + 20; it has to change with them.
constexpr int kRows = 24;
constexpr int kRowHeight = 24;
constexpr int kMinWidth = 280;
const QColor kCodeDcBfRed(0xFF, 0x00, 0x00);
const QColor kCodeDcBfBlue(0x00, 0x00, 0xFF);

// A number member of a match entry: 0 when missing or not finite.
double Member(const Json& entry, const char* key)
{
    const double v = JsonRead::Number(entry, key);
    // A settled SP of 0 falls under the 0.01 limit in DrawCode, so a missing one leads to the
    // current SP.
    return std::isfinite(v) ? v : 0.0;
}

// The SP member of a score code: "cbf_s21", "cbf_s3" for "3A".
std::string SpMember(const QString& code)
{
    return "cbf_s" + (code.endsWith(QLatin1Char('A')) ? code.left(1) : code).toStdString();
}
}

TfmProjInfoCodeDcBf::TfmProjInfoCodeDcBf(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmProjInfoCodeDcBf"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();
    // Starts with no rows or columns. BuildCodeGrid adds them, and without match data the grid
    // stays that way.
    sg = PlanGrid::MakeGrid(clientArea(), 0, 0, kRowHeight);
    sg->setTextElideMode(Qt::ElideNone);   // a bold score fills its cell
    pnl1 = new TCodeListPager(clientArea(), PageSize);
    pnl1->OnShowPage = [this](int page, bool allRight) { ShowPage(page, allRight); };
}

TfmProjInfoCodeDcBf::~TfmProjInfoCodeDcBf() = default;

void TfmProjInfoCodeDcBf::setMid(const QString& value)
{
    Fmid = value;
    // Empty parts are skipped here just as BuildCodeGrid skips them, so each position below len is
    // a valid index into its ids.
    len = int(value.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
}

QString TfmProjInfoCodeDcBf::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

QStringList TfmProjInfoCodeDcBf::SplitScoreCode(const QString& code)
{
    QStringList picks;
    // Codes have no separators, so the first character of a pick tells its length: "10#3A" gives
    // "10", "#" and "3A".
    for (qsizetype i = 0; i < code.size();) {
        const qsizetype n = code[i] == QLatin1Char('#') ? 1 : 2;
        picks << code.mid(i, n);
        i += n;
    }
    return picks;
}

// ---- load --------------------------------------------------------------------------------------

void TfmProjInfoCodeDcBf::load()
{
    LoadCodeList(this, Records::KindDcBf, issue, Fmid, hash,
                 [this](const std::optional<TPlanMatchSet>& set, const QString& codeText) { Fill(set, codeText); });
}

void TfmProjInfoCodeDcBf::Fill(const std::optional<TPlanMatchSet>& set, const QString& codeText)
{
    Codes.clear();
    DcBfAllRCodes.clear();
    if (set) {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        // The part before the first colon is kept, so "10#3A:5" gives "10#3A"; a line with nothing
        // there is dropped.
        for (const QString& line : codeText.split(lineEnd, Qt::SkipEmptyParts))
            if (const QString code = line.section(QLatin1Char(':'), 0, 0).trimmed(); !code.isEmpty())
                Codes << code;
        BuildCodeGrid(*set);
    }
    FinishPages();
}

void TfmProjInfoCodeDcBf::BuildCodeGrid(const TPlanMatchSet& set)
{
    const QStringList ids = Fmid.split(QLatin1Char(','), Qt::SkipEmptyParts);
    sg->setRowCount(kRows);
    // Number, one column per match, prize and hits: three matches make six columns, with the prize
    // in column 4 and the hits in column 5.
    sg->setColumnCount(HitsCol() + 1);
    for (int c = 0; c < sg->columnCount(); ++c)
        sg->setColumnWidth(c, ColWidth);
    sg->setColumnWidth(0, std::max(ColWidth, sg->fontMetrics().horizontalAdvance(QStringLiteral("彩果")) + 8));
    sg->setColumnWidth(PrizeCol(), 80);
    // With no width the hits stay readable through CellText but are not seen.
    sg->setColumnWidth(HitsCol(), 0);
    sg->setSpan(0, 0, 3, 1);
    GridCell(sg, 0, 0)->setText(QStringLiteral("\n序\n\n号"));
    GridCell(sg, 3, 0)->setText(QStringLiteral("彩果"));
    sg->setSpan(0, PrizeCol(), 3, 1);
    GridCell(sg, 0, PrizeCol())->setText(QStringLiteral("\n\n奖金"));

    // Sized to len up front, so a match the document lacks still has its place: its empty result
    // counts as a hit, and its settled SP of 0 sends DrawCode to msp, where the factor is 1.
    kj = QStringList(len, QString());
    kjsp.assign(size_t(len), 0.0);
    msp.assign(size_t(len), {});
    for (int p = 0; p < len; ++p) {
        const int col = p + 1;
        sg->setSpan(0, col, 3, 1);
        const QString id = ids[p].trimmed();
        const auto m = std::find_if(set.matches.begin(), set.matches.end(), [&](const TPlanMatch& e) { return e.id == id; });
        if (m == set.matches.end()) {
            // Not in the document: open, every pick at 1.
            msp[size_t(p)].fill(1.0);
            continue;
        }
        GridCell(sg, 0, col)->setText(DownwardsName(m->home));
        kj[p] = ScoreTextToCode(JsonRead::Text(m->json, "cbf_rs").trimmed());
        GridCell(sg, 3, col)->setText(kj[p]);
        for (int k = 0; k < int(ScoreCodes().size()); ++k)
            msp[size_t(p)][size_t(k)] = Member(m->json, SpMember(ScoreCodes()[k]).c_str());
        kjsp[size_t(p)] = Member(m->json, "cbf_sp");
    }
    for (int c = 1; c < sg->columnCount(); ++c)
        GridCell(sg, 3, c)->setForeground(kCodeDcBfBlue);
    // Hits compares with kj, so this waits until the results of all matches are stored.
    for (const QString& code : Codes)
        if (Hits(code) == sft)
            DcBfAllRCodes << code;
}

void TfmProjInfoCodeDcBf::FinishPages()
{
    pnl1->SetCounts(Codes.size(), DcBfAllRCodes.size());
    if (DcBfAllRCodes.isEmpty())
        pnl1->DisableToggle();
    else
        pnl1->ShowAllRight(true);
    const int gridHeight = kRows * kRowHeight;
    // Three matches have six columns, which gives (6 + 4) × 25 = 250; the minimum raises that to
    // 280, and a wider pager raises it further.
    const int width = std::max({(sg->columnCount() + 4) * ColWidth, kMinWidth, pnl1->width()});
    setClientSize(width, gridHeight + TCodeListPager::PanelHeight);
    sg->setGeometry(0, 0, width, gridHeight);
    pnl1->move(0, gridHeight);
    pnl1->GoTo(1);
}

// ---- pages -------------------------------------------------------------------------------------

bool TfmProjInfoCodeDcBf::Hit(int i, const QString& pick) const
{
    const QString result = kj.value(i);
    return result.isEmpty() || result == QLatin1String("*") || pick == result;
}

int TfmProjInfoCodeDcBf::Hits(const QString& code) const
{
    const QStringList picks = SplitScoreCode(code);
    int hits = 0;
    // A "#" adds nothing. "10#21" against the results 10, 3A and 21 counts 2, which makes the code
    // all right when sft is 2.
    for (int i = 0; i < len && i < int(picks.size()); ++i)
        hits += picks[i] != QLatin1String("#") && Hit(i, picks[i]);
    return hits;
}

void TfmProjInfoCodeDcBf::ShowPage(int page, bool allRight)
{
    // Text, colour and font are all reset, because DrawCode leaves red bold cells behind and a
    // short last page does not write every row.
    for (int r = FixedRows; r < sg->rowCount(); ++r)
        for (int c = 0; c < sg->columnCount(); ++c)
            if (QTableWidgetItem* it = sg->item(r, c)) {
                it->setText(QString());
                it->setForeground(QBrush());
                it->setFont(sg->font());
            }
    const QStringList& list = allRight ? DcBfAllRCodes : Codes;
    // Page 2 starts at index 20, drawn in row 4 with the number 21. Among the all-right codes the
    // number is the place in that list, not in the file.
    const int first = (page - 1) * PageSize;
    for (int b = first; b < std::min(int(list.size()), first + PageSize); ++b)
        DrawCode(b % PageSize + FixedRows, b + 1, list[b]);
}

void TfmProjInfoCodeDcBf::DrawCode(int row, int number, const QString& code)
{
    GridCell(sg, row, 0)->setText(QString::number(number));
    const QStringList picks = SplitScoreCode(code);
    double product = 1.0;
    bool certain = true;
    int hits = 0;
    for (int i = 0; i < len && i < int(picks.size()); ++i) {
        const QString& pick = picks[i];
        GridCell(sg, row, i + 1)->setText(pick);
        if (pick == QLatin1String("#"))
            continue;
        if (!Hit(i, pick)) {
            // The loop goes on after a wrong pick so that the remaining scores are still drawn and
            // counted; the product stays 0 whatever follows.
            product = 0;
            certain = false;
            continue;
        }
        ++hits;
        double factor = kjsp[size_t(i)];
        if (factor < 0.01) {
            factor = msp[size_t(i)][size_t(ScoreCodeIndex(pick))];
            certain = false;
        }
        product *= factor;
    }
    GridCell(sg, row, HitsCol())->setText(QString::number(hits));
    QTableWidgetItem* prize = GridCell(sg, row, PrizeCol());
    // Two right picks settled at 6.50 and 7.00 give a product of 45.5, so DcCodePrize receives 91.
    prize->setText(QString::asprintf("%.2f", DcCodePrize(product * 2)));
    if (certain)
        MarkGridCell(sg, row, PrizeCol(), kCodeDcBfRed);
    else
        prize->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    // The same condition fills DcBfAllRCodes, so the rows marked here are the codes of that list.
    // The marks cover columns 0 to len; the prize keeps the colour it was just given.
    if (hits != sft)
        return;
    for (int c = 0; c <= len; ++c)
        if (const QString t = CellText(row, c); !t.isEmpty() && t != QLatin1String("#"))
            MarkGridCell(sg, row, c, kCodeDcBfRed);
}
