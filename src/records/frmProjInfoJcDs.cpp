/*
 * Shows a plan's code list page by page, one code per row and one match per column, with the
 * results above and, for some kinds, prize columns at the right. Fields such as clot, hash and sft
 * must be set before load(), which fetches the data and passes it to Fill(). Fill() runs a fixed
 * chain: grid and results, bonus calculation, ranking, pager, width. Codes may be sorted on the
 * way, so m_origin ties a code's present place to its entry in the calculator's lists. Row drawing
 * takes its verdict on a pick from Judge(); m_twin and clot choose the branches.
 */
#include "records/frmProjInfoJcDs.h"

#include "api/ApiEvent.h"
#include "api/Records.h"
#include "base/state/Money.h"
#include "lottery/uSaveCode.h"
#include "records/uCodeListPager.h"
#include "records/uR9PlanLoad.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/uGridCell.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kColWidth = 25;
constexpr int kSummaryHeight = 30;
// Handicap picks: the colour value 16639435 (red in the low byte).
const QColor kHandicapBack(0xCB, 0xE3, 0xFD);
const QColor kJcDsRed(0xFF, 0x00, 0x00);
const QColor kJcDsBlue(0x00, 0x00, 0xFF);

// Decides how SetPrize() styles a figure: Certain is bold red, Possible takes the palette's
// disabled text colour, Lost keeps the default look.
enum TState { Lost = 0, Possible = 1, Certain = 2 };

// A result member: "*" void (2) unless voidIsOpen, empty or no number open (-1), else its value.
int ResultCode(const QString& text, bool voidIsOpen = false)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("*"))
        return voidIsOpen ? -1 : 2;
    bool ok = false;
    // A plain "2" ends up as the same code as "*", so both mean void to the callers.
    const int v = t.toInt(&ok);
    return ok ? v : -1;
}

// A settled SP of LKjsp: 1.0 when it is no number.
double SettledSp(const QStringList& list, int i)
{
    // 1.0 is the neutral factor in a product of SPs. A text of "0" does come back as 0, which the
    // callers take for not settled yet (below 0.01).
    if (i < 0 || i >= list.size())
        return 1.0;
    bool ok = false;
    const double v = list[i].trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 1.0;
}

QString Fixed2(double v)
{
    return QString::asprintf("%.2f", v);
}

void ShowLoadWarning(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("projInfoWarning"));
    UiServices::instance().execDialog(&box);
}
}

void LoadCodeList(QWidget* owner, int kind, const QString& issue, const QString& ids, const QString& hash,
                  const TCodeListFill& fill)
{
    // The requests are waited for while events keep running, so the owner can be deleted in
    // between. The guarded pointer notices that, and the function then leaves without calling
    // fill, which may hold the dead owner. A null owner is allowed and skips these checks.
    const QPointer<QWidget> self(owner);
    const std::optional<TPlanMatchSet> set = Api::RunAndGet<TPlanMatchSet>(
        [&](auto done) { return Records::PlanMatchData(nullptr, kind, issue, ids, done); });
    if (owner && !self)
        return;
    std::optional<QStringList> lines;
    if (!set || !set->ok)
        ShowLoadWarning(owner, Records::PlanInfoFailedText);
    else
        lines = LoadR9PlanCodes(owner, hash, QStringLiteral("f"));
    if (owner && !self)   // closed with its owner while a request was waited for
        return;
    // fill gets a match set only when the codes arrived too; any failure reaches it as nullopt
    // with empty text, so it has one failure case to handle.
    if (lines)
        fill(set, lines->join(QStringLiteral("\r\n")));
    else
        fill(std::nullopt, QString());
}

// Writes a name top to bottom for the three-row heading cell. Two characters are spread: "AB"
// becomes "\nA\n\nB". Longer names are cut to three: "ABCD" becomes "\nA\nB\nC". Both forms take
// four lines, so neighbouring headings line up; an empty name gives an empty text.
QString DownwardsName(const QString& name)
{
    if (name.size() == 2)
        return QStringLiteral("\n%1\n\n%2").arg(name[0], name[1]);
    QString out;
    for (qsizetype k = 0; k < std::min<qsizetype>(3, name.size()); ++k)
        out += QLatin1Char('\n') + name[k];
    return out;
}

// Takes 65% of the bonus, then a further 20% off when that result is above 10000. The limit is
// tested after the first cut: 10000 gives 6500, while 20000 gives 13000 and then 10400. A result
// of exactly 10000 is not cut again.
double DcCodePrize(double bonus)
{
    double prize = bonus * 0.65;
    if (prize > 10000)
        prize *= 0.8;
    return prize;
}

TfmProjInfoJcDs::TfmProjInfoJcDs(QWidget* owner) : TfmProjInfoJcDs(owner, false) {}

// twin is settled here for the life of the window. It picks the object name and page size, and
// later overrides clot wherever a method asks for the kind.
TfmProjInfoJcDs::TfmProjInfoJcDs(QWidget* owner, bool twin) : TfrmBase(owner), m_twin(twin)
{
    setObjectName(twin ? QStringLiteral("fmProjInfoJchhDs") : QStringLiteral("fmProjInfoJcDs"));
    setWindowTitle(QStringLiteral("方案内容"));
    btnok->hide();
    btncancel->hide();

    sg = new QTableWidget(0, 0, clientArea());
    sg->setObjectName(QStringLiteral("sg"));
    sg->horizontalHeader()->hide();
    sg->verticalHeader()->hide();
    sg->verticalHeader()->setMinimumSectionSize(4);
    sg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without a minimum of 0 the header would not let the hit-count column shrink to width 0.
    sg->horizontalHeader()->setMinimumSectionSize(0);
    sg->horizontalHeader()->setDefaultSectionSize(kColWidth);
    sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setSelectionMode(QAbstractItemView::NoSelection);
    sg->setFocusPolicy(Qt::NoFocus);

    // The page size has to agree with the row count chosen in BuildCodeGrid(): the rows left under
    // the headings must hold one full page.
    pnl1 = new TCodeListPager(clientArea(), twin ? 15 : 20);
    pnl1->OnShowPage = [this](int page, bool allRight) { ShowPage(page, allRight); };

    AdvPanel1 = new QWidget(clientArea());
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    const QString r9Texts[11] = {QStringLiteral("  全对"), QStringLiteral("0"), QStringLiteral("注，全对比例"),
                                 QStringLiteral("0"), QStringLiteral("%,错一"), QStringLiteral("0"),
                                 QStringLiteral(",错一比例"), QStringLiteral("0"), QStringLiteral("%,税前奖金"),
                                 QStringLiteral("0"), QString()};
    auto* r9Row = new QHBoxLayout(AdvPanel1);
    r9Row->setContentsMargins(4, 0, 4, 0);
    r9Row->setSpacing(0);
    // Captions and figures alternate: the odd indexes 1 to 9 are the numbers that BuildCodeGrid()
    // overwrites, the even ones are fixed text.
    for (int k = 0; k < 10; ++k) {
        lblR9Info[k] = MakeLabel(AdvPanel1, r9Texts[k], QRect(), nullptr);
        lblR9Info[k]->setObjectName(QStringLiteral("lblR9Info%1").arg(k + 1));
        r9Row->addWidget(lblR9Info[k]);
    }
    r9Row->addStretch();

    AdvPanel2 = new QWidget(clientArea());
    AdvPanel2->setObjectName(QStringLiteral("AdvPanel2"));
    const QString jcTexts[9] = {QStringLiteral("  已全对"), QStringLiteral("0"), QStringLiteral("注，奖金"),
                                QStringLiteral("0.00"),  QStringLiteral("元；可能对"), QStringLiteral("0"),
                                QStringLiteral("注，奖金"), QStringLiteral("0.00"), QStringLiteral("元。")};
    auto* jcRow = new QHBoxLayout(AdvPanel2);
    jcRow->setContentsMargins(4, 0, 4, 0);
    jcRow->setSpacing(0);
    for (int k = 0; k < 9; ++k) {
        lblJcInfo[k] = MakeLabel(AdvPanel2, jcTexts[k], QRect(), nullptr);
        lblJcInfo[k]->setObjectName(QStringLiteral("lblJcInfo%1").arg(k + 1));
        // The odd indexes are the figures that ShowTotals() fills in.
        if (k % 2 == 1)
            lblJcInfo[k]->setStyleSheet(QStringLiteral("color: red;"));
        jcRow->addWidget(lblJcInfo[k]);
    }
    jcRow->addStretch();
}

TfmProjInfoJcDs::~TfmProjInfoJcDs() = default;

// Also sets len, the number of code positions that are read. Empty parts do not count: "5,,7"
// gives 2. BuildCodeGrid() splits and caps the ids the same way, which keeps code position p and
// match column p + 1 together.
void TfmProjInfoJcDs::setMid(const QString& value)
{
    Fmid = value;
    // A code holds MaxCodeLen positions: ids beyond them have no pick to show.
    len = std::min(int(value.split(QLatin1Char(','), Qt::SkipEmptyParts).size()), MaxCodeLen);
}

// Borrows a temporary calculator just to parse the text into msp, the table DrawDcAllRight() falls
// back on. The raw text is kept as well, because Fill() passes it to the real calculator.
void TfmProjInfoJcDs::setSP(const QString& value)
{
    FSP = value;
    TJcCalcBonus table;
    table.SetSP(value);
    msp = table.msp;
}

// Kept twice: as text for the calculator and as a list for the lookups by position while rows are
// drawn.
void TfmProjInfoJcDs::setKjSP(const QString& value)
{
    FKjSP = value;
    LKjsp = SplitCodeList(value);
}

int TfmProjInfoJcDs::PageSize() const
{
    return pnl1->PageSize;
}

// Column 0 is the row number and the matches follow from 1, so with 4 matches the multiple, SP and
// prize stand in columns 5, 6 and 7. The value -1 means the column does not exist. The answers
// hold once BuildCodeGrid() has set m_matchCols and the two column flags.
int TfmProjInfoJcDs::MultipleCol() const
{
    return m_jcPrizeCols ? m_matchCols + 1 : -1;
}

int TfmProjInfoJcDs::SpCol() const
{
    return m_jcPrizeCols ? m_matchCols + 2 : -1;
}

int TfmProjInfoJcDs::PrizeCol() const
{
    if (m_jcPrizeCols)
        return m_matchCols + 3;
    // In this layout the prize is the sole extra column and follows the matches directly: 5 for 4
    // matches.
    return m_dcPrizeCol ? m_matchCols + 1 : -1;
}

QTableWidgetItem* TfmProjInfoJcDs::Cell(int row, int col)
{
    return GridCell(sg, row, col);
}

void TfmProjInfoJcDs::SetCell(int row, int col, const QString& text)
{
    Cell(row, col)->setText(text);
}

QString TfmProjInfoJcDs::CellText(int row, int col) const
{
    // A cell that has no item yet reads as empty.
    const QTableWidgetItem* it = sg->item(row, col);
    return it ? it->text() : QString();
}

int TfmProjInfoJcDs::CodeLen() const
{
    return clot == Records::KindR9 ? 14 : len;
}

// ---- load --------------------------------------------------------------------------------------

void TfmProjInfoJcDs::Layout()
{
    const bool jc = m_twin || clot == Records::KindJc;
    const bool dcKind = !m_twin && (clot == Records::KindDcSpf || clot == Records::KindDcSf);
    // Height of the grid alone; FinishPages() divides it among the rows and stacks the pager and
    // the summary below it.
    m_gridHeight = m_twin ? 580 : jc ? 604 : 580;
    m_height = m_twin ? 619 : jc ? 696 : clot == Records::KindR9 ? 676 : 645;
    AdvPanel2->setVisible(jc);
    AdvPanel1->setVisible(!m_twin && clot == Records::KindR9);
    // The toggle is offered just for the kinds that can have an all-right list; FinishPages()
    // passes a count of 0 for the others.
    pnl1->btnView->setVisible(m_twin || dcKind || (jc && !dg));
    pnl1->IgnoreEmptyToggle = true;
}

void TfmProjInfoJcDs::load()
{
    const int kind = m_twin ? int(Records::KindJc) : int(clot);
    const bool jc = kind == Records::KindJc, r9 = kind == Records::KindR9;
    // A kind that cannot be loaded still goes through Fill(), so the window gets its layout and
    // size after the warning.
    if (!jc && !r9 && kind != Records::KindDcSpf && kind != Records::KindDcSf) {
        ShowLoadWarning(this, Records::PlanInfoFailedText);
        Fill(std::nullopt, QString());
        return;
    }
    // The meaning of the two middle arguments depends on the kind: R9 passes the ids in the place
    // of the issue and leaves the ids empty, Jingcai passes ids without an issue, and the
    // remaining kinds pass both.
    LoadCodeList(this, kind, r9 ? Fmid : jc ? QString() : issue, r9 ? QString() : Fmid, hash,
                 [this](const std::optional<TPlanMatchSet>& set, const QString& codeText) {
                     bool ok = false;
                     // Must be set before Fill(), which multiplies it by the number of nine-hit
                     // codes. Missing or unreadable text counts as 0.
                     rp = set ? set->rp.trimmed().toLongLong(&ok) : 0;
                     if (!ok)
                         rp = 0;
                     Fill(set, codeText);
                 });
}

void TfmProjInfoJcDs::Fill(const std::optional<TPlanMatchSet>& set, const QString& codeText)
{
    Layout();
    if (set) {
        Codes.SetText(codeText);
        Codes.IsYugu = false;
        // Has to precede the calculator calls: it reads kj and rqkj from the matches, for the
        // single-match kinds it also sets FSP and FKjSP, and it may sort the codes.
        BuildCodeGrid(*set);
        // The text is taken after the sorting above, so entry k of the calculator's lists belongs
        // to code k as it stands now.
        jcCalcBonus.SetText(Codes.GetText());
        jcCalcBonus.SetSP(FSP);
        jcCalcBonus.SetKjSP(FKjSP);
        jcCalcBonus.SetResult(kj);
        jcCalcBonus.SetRqResult(rqkj);
        jcCalcBonus.CalcuteBonus();
        jcCalcBonus.CalcuteYGBonus();
        // For the same reason the origins restart as 0, 1, 2 and so on; what BuildCodeGrid()
        // recorded about the earlier order no longer applies. RankJcCodes() may sort once more,
        // and from then on m_origin is what finds a code's bonus.
        m_origin.resize(size_t(Codes.Count()));
        std::iota(m_origin.begin(), m_origin.end(), 0);
        if (m_twin || clot == Records::KindJc)
            RankJcCodes();
    }
    // Both run even when nothing was loaded. The width comes second because it depends on whether
    // FinishPages() left the pager on show.
    FinishPages();
    SizeWidth();
}

// Jingcai: the totals and the all-right list; with no code worth anything, the codes by class.
void TfmProjInfoJcDs::RankJcCodes()
{
    ShowTotals();
    // Codes with a positive bonus are listed by index in their present order. When there are any,
    // the method ends without sorting, so m_origin stays the plain sequence.
    if (!dg)
        for (int32_t k = 0; k < int32_t(jcCalcBonus.Bonus.size()); ++k)
            if (jcCalcBonus.Bonus[size_t(k)] > 0)
                JcAllCodes.push_back(k);
    FisAllTrue = !JcAllCodes.empty();
    if (FisAllTrue)
        return;
    std::vector<double> classes;
    classes.reserve(size_t(Codes.Count()));
    for (const TCode& code : Codes.AllCodes()) {
        int hits = 0;
        for (int i = 0; i < len; ++i) {
            const uint8_t d = code[size_t(i)];
            if (d == CodeByteNone || d > 9)
                continue;
            // In the twin window the values 4 to 7 are handicap picks, standing for the result d -
            // 4, and are held against rqkj instead of kj.
            const bool handicap = m_twin && d >= 4 && d <= 7;
            const std::vector<int>& res = handicap ? rqkj : kj;
            const int r = size_t(i) < res.size() ? res[size_t(i)] : -1;
            // An open result counts as a hit, since the code can still win there. With sft = 4,
            // three right picks and one open match make 4 hits and class 2.
            if (r == -1 || r == (handicap ? d - 4 : d))
                ++hits;
        }
        classes.push_back(hits == sft ? 2.0 : hits == sft - 1 ? 1.0 : 0.0);
    }
    Reorder(classes);
    // Reorder() has sorted classes along with the codes, so index k now means the same code in
    // both, and the list holds the new places.
    for (int32_t k = 0; k < Codes.Count(); ++k)
        if (classes[size_t(k)] == 2.0)
            JcAllCodes.push_back(k);
}

// Sorts the codes by class, highest first, multiple 1 (where each came from kept in m_origin);
// classes are sorted with them.
void TfmProjInfoJcDs::Reorder(std::vector<double>& classes)
{
    std::vector<int32_t> order(classes.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so codes of one class keep their order. Classes {0, 2, 1, 2} give the order {1, 3,
    // 2, 0}.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return classes[size_t(a)] > classes[size_t(b)]; });
    // The span is a view, not a copy. The codes are therefore collected in sorted first and
    // written back afterwards; moving them in place would overwrite some that are still to be
    // read.
    const std::span<const TCode> all = Codes.AllCodes();
    std::vector<TCode> sorted;
    sorted.reserve(order.size());
    std::vector<int32_t> origin;
    origin.reserve(order.size());
    for (int32_t k : order) {
        sorted.push_back(all[size_t(k)]);
        // Chains the origins, so that after repeated sorting the value still refers to the order
        // in which m_origin was started. An empty m_origin stands for the unsorted list.
        origin.push_back(m_origin.empty() ? k : m_origin[size_t(k)]);
    }
    for (int32_t k = 0; k < int32_t(sorted.size()); ++k)
        Codes.SetCodes(k, &sorted[size_t(k)]);
    Codes.SetMultiple(1);
    m_origin = std::move(origin);
    // Last, because the comparison above reads the classes by their old indexes.
    std::sort(classes.begin(), classes.end(), std::greater<double>());
}

void TfmProjInfoJcDs::BuildCodeGrid(const TPlanMatchSet& set)
{
    const bool jc = m_twin || clot == Records::KindJc, r9 = !m_twin && clot == Records::KindR9;
    const QStringList ids = Fmid.split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, MaxCodeLen);
    // Points into set, one entry per match column, and is used within this call alone. R9 takes
    // the matches in document order; the other kinds follow the plan's ids.
    std::vector<const TPlanMatch*> matches;
    if (r9) {
        for (const TPlanMatch& m : set.matches)
            matches.push_back(&m);
    } else {
        for (const QString& id : ids) {
            const auto it = std::find_if(set.matches.begin(), set.matches.end(), [&](const TPlanMatch& m) {
                return (jc ? m.i : m.id).trimmed() == id.trimmed();
            });
            // An id that is not found keeps its column as a null entry, so the later picks stay
            // under their own matches.
            matches.push_back(it == set.matches.end() ? nullptr : &*it);
        }
    }
    m_matchCols = int(matches.size());
    if (r9)
        len = 14;
    // The column functions depend on m_matchCols and these two flags, so they are set before the
    // first column is sized.
    m_jcPrizeCols = jc && !dg;
    m_dcPrizeCol = !jc && !r9;
    // Headings take rows 0 to 2 and the results row 3, or 3 and 4 for Jingcai. That leaves 15 code
    // rows in the twin window and 20 in the others, which are the pager's page sizes.
    const int rows = m_twin ? 20 : jc ? 25 : 24;
    sg->setRowCount(rows);
    sg->setColumnCount(HitsCol() + 1);
    for (int c = 0; c < sg->columnCount(); ++c)
        sg->setColumnWidth(c, kColWidth);
    // The hit count is written into the grid but kept out of sight at width 0.
    sg->setColumnWidth(HitsCol(), 0);
    // The number column as wide as its result caption.
    sg->setColumnWidth(0, std::max(kColWidth, sg->fontMetrics().horizontalAdvance(m_twin ? QStringLiteral("彩果(让)")
                                                                                           : QStringLiteral("彩果")) + 8));
    sg->setSpan(0, 0, 3, 1);
    SetCell(0, 0, QStringLiteral("\n序\n\n号"));
    if (m_twin) {
        SetCell(3, 0, QStringLiteral("彩果"));
        SetCell(4, 0, QStringLiteral("彩果(让)"));
    } else if (jc) {
        sg->setSpan(3, 0, 2, 1);
        SetCell(3, 0, QStringLiteral("\n彩果"));
    } else {
        SetCell(3, 0, QStringLiteral("彩果"));
    }
    const auto header = [&](int col, const QString& text) {
        sg->setSpan(0, col, 3, 1);
        SetCell(0, col, QStringLiteral("\n\n") + text);
    };
    if (m_jcPrizeCols) {
        header(MultipleCol(), QStringLiteral("倍数"));
        header(SpCol(), QStringLiteral("SP值"));
        sg->setColumnWidth(MultipleCol(), 60);
        sg->setColumnWidth(SpCol(), 100);
    }
    if (PrizeCol() >= 0) {
        header(PrizeCol(), QStringLiteral("奖金"));
        sg->setColumnWidth(PrizeCol(), 80);
    }

    // -1 means open, and it remains for a match that was not found.
    kj.assign(matches.size(), -1);
    rqkj.assign(matches.size(), -1);
    QStringList spItems, kjspItems;
    for (int p = 0; p < int(matches.size()); ++p) {
        const TPlanMatch* m = matches[size_t(p)];
        const int col = p + 1;
        sg->setSpan(0, col, 3, 1);
        if (!m) {
            // Placeholders hold the position, because both lists are joined by commas and later
            // read by match index.
            spItems << QStringLiteral("0/0/0");
            kjspItems << QString();
            continue;
        }
        SetCell(0, col, DownwardsName(m->home));
        // A void given as "2" is shown blank so that it does not look like a score; "*" is shown
        // as it is.
        const auto shown = [](const QString& rs) { return rs.trimmed() == QLatin1String("2") ? QString() : rs.trimmed(); };
        if (r9) {
            // For R9 a void becomes open. Judge() answers 0 instead of 1 for it, which the
            // counting below still takes as a hit.
            kj[size_t(p)] = ResultCode(m->rs, true);
            SetCell(3, col, shown(m->rs));
        } else if (jc) {
            kj[size_t(p)] = ResultCode(m->spfRs);
            rqkj[size_t(p)] = ResultCode(m->spfRqrs);
            if (m_twin) {
                SetCell(3, col, shown(m->spfRs));
                SetCell(4, col, shown(m->spfRqrs));
            } else {
                sg->setSpan(3, col, 2, 1);
                // The line break moves the text down in the two-row cell. ColourPicks() puts the
                // same break before a pick when it compares.
                SetCell(3, col, QLatin1Char('\n') + shown(m->spfRs));
            }
        } else {
            kj[size_t(p)] = ResultCode(m->spfRs);
            SetCell(3, col, shown(m->spfRs));
            spItems << QStringList{m->sp3.trimmed(), m->sp1.trimmed(), m->sp0.trimmed()}.join(QLatin1Char('/'));
            kjspItems << m->spfSp.trimmed();
        }
    }
    for (int r = 3; r < FixedRows(); ++r)
        for (int c = 1; c < sg->columnCount(); ++c)
            Cell(r, c)->setForeground(kJcDsBlue);
    if (m_dcPrizeCol) {
        setSP(spItems.join(QLatin1Char(',')));
        // Both setters refill the parsed tables used by the row drawing, and Fill() then hands the
        // raw texts to the calculator.
        setKjSP(kjspItems.join(QLatin1Char(',')));
        // Kinds 1 and 2: the codes by class; the all-right list.
        TBinChipD results(size_t(len), CodeByteVoid);
        bool anySettled = false;
        // kj has len entries here, since the ids and len come from the same split and cap. Open
        // and void results are not counted as settled.
        for (int i = 0; i < len; ++i)
            if (kj[size_t(i)] >= 0 && kj[size_t(i)] != 2) {
                results[size_t(i)] = uint8_t(kj[size_t(i)]);
                anySettled = true;
            }
        std::vector<double> classes;
        for (const TCode& code : Codes.AllCodes()) {
            const int hits = CountCodeHits(code, results, 0, len - 1);
            classes.push_back(hits == sft ? 2.0 : hits == sft - 1 ? 1.0 : 0.0);
        }
        Reorder(classes);
        const std::span<const TCode> all = Codes.AllCodes();
        // While no result is settled, each code goes on the list; after that a code needs class 2,
        // which means sft hits. The list holds copies of the codes, not indexes.
        for (size_t k = 0; k < all.size(); ++k)
            if (!anySettled || classes[k] == 2.0)
                DcAllRCodes.push_back(all[k]);
        FisAllTrue = !DcAllRCodes.empty();
    }
    if (r9) {
        int64_t count9 = 0, count8 = 0;
        std::vector<double> classes;
        for (const TCode& code : Codes.AllCodes()) {
            int hits = 0;
            for (int i = 0; i < 14; ++i) {
                const uint8_t d = code[size_t(i)];
                // Open matches count as hits, so the figures show what is still reachable until
                // the results are complete.
                if (d != CodeByteNone && Judge(i, d) >= 0)
                    ++hits;
            }
            count9 += hits == 9;
            count8 += hits == 8;
            // Just two classes: the nine-hit codes move to the front and the rest keep their
            // order.
            classes.push_back(hits == 9 ? 1.0 : 0.0);
        }
        Reorder(classes);
        // A double, so the percentages keep their fraction: 3 of 400 codes show as 0.75. The
        // divisions run only with a count above 0, hence with n above 0.
        const double n = Codes.Count();
        if (count9 > 0) {
            lblR9Info[1]->setText(QString::number(count9));
            lblR9Info[3]->setText(QString::asprintf("%.2f", count9 * 100.0 / n));
        }
        if (count8 > 0) {
            lblR9Info[5]->setText(QString::number(count8));
            lblR9Info[7]->setText(QString::asprintf("%.2f", count8 * 100.0 / n));
        }
        lblR9Info[9]->setText(QString::number(rp * count9));
    }
}

void TfmProjInfoJcDs::ShowTotals()
{
    lblJcInfo[1]->setText(FormatMoney(jcCalcBonus.RightCount(), 0));
    lblJcInfo[3]->setText(FormatMoney(RoundMoneyEven(jcCalcBonus.RightBonus(), 4), 2));
    lblJcInfo[5]->setText(FormatMoney(jcCalcBonus.MayCount(), 0));
    lblJcInfo[7]->setText(FormatMoney(RoundMoneyEven(jcCalcBonus.MayBonus(), 4), 2));
    int chars = 0;
    for (int k = 1; k < 9; k += 2)
        chars += int(lblJcInfo[k]->text().size());
    // Minimum window width for the summary line, which SizeWidth() applies. Figures of "12",
    // "345.60", "0" and "0.00" have 13 characters and give 13 * 7 + 216 = 307.
    FormWidth = chars * 7 + 216;
}

void TfmProjInfoJcDs::FinishPages()
{
    const bool jc = m_twin || clot == Records::KindJc;
    const bool dcKind = !m_twin && (clot == Records::KindDcSpf || clot == Records::KindDcSf);
    const int64_t allRight = dcKind ? int64_t(DcAllRCodes.size()) : jc && !dg ? int64_t(JcAllCodes.size()) : 0;
    pnl1->SetCounts(Codes.Count(), allRight);
    // These kinds open on the all-right list when it has entries; otherwise the toggle is
    // disabled. The others open on the full list.
    if (dcKind) {
        if (allRight > 0)
            pnl1->ShowAllRight(true);
        else
            pnl1->DisableToggle();
    } else {
        pnl1->ShowAllRight(false);
    }
    // m_height includes the caption bar and the borders, which are taken off again before the
    // client size is set.
    const int inner = SkinCaptionBar::Height + 2 * Border;
    int height = m_height;
    const bool panel = pnl1->Wanted();
    pnl1->setVisible(panel);
    height += panel ? TCodeListPager::PanelHeight : -TCodeListPager::PanelHeight;
    if (sg->rowCount() > 0) {
        // Whole pixels per row: 580 / 20 = 29, 604 / 25 = 24 and 580 / 24 = 24. The check above
        // avoids a division by zero when loading failed and the grid has no rows.
        const int rowH = m_gridHeight / sg->rowCount();
        for (int r = 0; r < sg->rowCount(); ++r)
            sg->setRowHeight(r, rowH);
    }
    const int summaryY = m_gridHeight + (panel ? TCodeListPager::PanelHeight : 0);
    // The summary panel on show stays whole below the pager.
    const bool summary = !AdvPanel1->isHidden() || !AdvPanel2->isHidden();
    // The summary test uses isHidden(), which tells whether a panel was switched off; isVisible()
    // would be false for both as long as the window itself is not shown.
    const int notesY = summaryY + (summary ? kSummaryHeight : 0);
    const int notesHeight = m_notes ? m_notes->sizeHint().height() : 0;
    // The planned height gives way when the summary and notes need more room.
    setClientSize(clientSize().width(), std::max(height - inner, notesY + notesHeight));
    if (m_notes)
        m_notes->setGeometry(0, notesY, m_notes->sizeHint().width(), notesHeight);
    sg->setGeometry(0, 0, clientSize().width(), m_gridHeight);
    pnl1->move(0, m_gridHeight);
    AdvPanel1->setGeometry(0, summaryY, clientSize().width(), kSummaryHeight);
    AdvPanel2->setGeometry(0, summaryY, clientSize().width(), kSummaryHeight);
    // The first page is requested last, when the counts, the row heights and the positions stand.
    pnl1->GoTo(1);
}

void TfmProjInfoJcDs::SizeWidth()
{
    const bool jc = m_twin || clot == Records::KindJc;
    const int columns = sg->columnCount();
    int width = 0;
    if (jc) {
        width = std::max((columns + 9) * kColWidth, FormWidth);
        if (m_jcPrizeCols) {
            const int rest = width - len * kColWidth;
            // Of the width beyond the match columns these take 2, 5 and 3 twelfths, leaving about
            // 2 for the row number. With 9 columns and 4 matches the width is 450 and the rest
            // 350, split into 59, 146 and 88 with 57 left over.
            sg->setColumnWidth(MultipleCol(), int(std::ceil(rest * 2 / 12.0)));
            sg->setColumnWidth(SpCol(), int(std::ceil(rest * 5 / 12.0)));
            sg->setColumnWidth(PrizeCol(), int(std::ceil(rest * 3 / 12.0)));
        }
    } else {
        width = (columns + 4) * kColWidth;
    }
    // A pager on show keeps its whole width, its toggle included: the window is never narrower.
    if (!pnl1->isHidden())
        width = std::max(width, pnl1->width());
    setClientSize(width, clientSize().height());
    sg->setGeometry(0, 0, width, m_gridHeight);
    AdvPanel1->resize(width, AdvPanel1->height());
    AdvPanel2->resize(width, AdvPanel2->height());
}

// ---- pages -------------------------------------------------------------------------------------

void TfmProjInfoJcDs::ClearCodeRows()
{
    // Colours and fonts are reset along with the texts, because drawing sets them on some cells
    // only and the last page's red or handicap background would otherwise remain. ColourPicks()
    // also reads that background.
    for (int r = FixedRows(); r < sg->rowCount(); ++r)
        for (int c = 0; c < sg->columnCount(); ++c)
            if (QTableWidgetItem* it = sg->item(r, c)) {
                it->setText(QString());
                it->setBackground(QBrush());
                it->setForeground(QBrush());
                it->setFont(sg->font());
            }
}

void TfmProjInfoJcDs::ShowCode(int page)
{
    if (page < 1 || page > pnl1->APageCount)
        return;
    pnl1->GoTo(page);
}

void TfmProjInfoJcDs::ShowPage(int page, bool allRight)
{
    ClearCodeRows();
    const int size = PageSize();
    const bool dcKind = !m_twin && (clot == Records::KindDcSpf || clot == Records::KindDcSf);
    const int64_t count = allRight ? (dcKind ? int64_t(DcAllRCodes.size()) : int64_t(JcAllCodes.size()))
                                   : int64_t(Codes.Count());
    // Pages count from 1: page 3 with 15 codes a page covers indexes 30 to 44, and the last page
    // may be shorter. The row is the remainder by page size, below the fixed rows.
    const int64_t first = int64_t(page - 1) * size;
    for (int64_t b = first; b < std::min(count, first + size); ++b) {
        const int row = int(b % size) + FixedRows();
        if (allRight && dcKind) {
            DrawDcAllRight(row, int(b + 1), DcAllRCodes[size_t(b)]);
            continue;
        }
        // at is the place in the sorted codes, while m_origin leads to the calculator's entry. The
        // number shown is the place in the list on display, so it differs from at on the all-right
        // list.
        const int32_t at = allRight ? JcAllCodes[size_t(b)] : int32_t(b);
        DrawCode(row, int(b + 1), *Codes.GetCodes(at), m_origin[size_t(at)]);
    }
}

// Returns 1 for a right pick, 0 while the result is open and -1 for a wrong one. The picks
// accepted are 0, 1 and 3, and the same plus 4 for handicap.
int TfmProjInfoJcDs::Judge(int i, int d) const
{
    if (d > 7 || d == 2 || d == 6)
        return -1;
    const bool handicap = d >= 4;
    const int kr = size_t(i) < kj.size() ? kj[size_t(i)] : -1;
    const int hr = size_t(i) < rqkj.size() ? rqkj[size_t(i)] : -1;
    const int r = handicap ? hr : kr;
    const bool jc = m_twin || clot == Records::KindJc;
    // A void match makes the pick right. For Jingcai a void plain result covers the handicap pick
    // as well.
    if (r == 2 || (jc && kr == 2))
        return 1;
    if (r == -1)
        return 0;
    // A pick of 7 with handicap result 3 is right, since 7 - 4 = 3; a pick of 5 stands for 1 and
    // is wrong.
    return r == (handicap ? d - 4 : d) ? 1 : -1;
}

void TfmProjInfoJcDs::SetPrize(int row, int col, const QString& text, int state)
{
    QTableWidgetItem* it = Cell(row, col);
    it->setText(text);
    QFont f = sg->font();
    if (state == Certain) {
        it->setForeground(kJcDsRed);
        f.setBold(true);
    } else if (state == Possible) {
        it->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    it->setFont(f);
}

void TfmProjInfoJcDs::DrawCode(int row, int number, const TCode& code, int32_t origin)
{
    const bool jc = m_twin || clot == Records::KindJc;
    const bool dcKind = m_dcPrizeCol;
    SetCell(row, 0, QString::number(number));
    int hits = 0;
    bool certain = true, lost = false;
    // Bounded by both numbers, as an R9 code has 14 positions even when fewer matches were
    // delivered.
    for (int i = 0; i < CodeLen() && i < m_matchCols; ++i) {
        const uint8_t d = code[size_t(i)];
        if (d == CodeByteNone) {
            SetCell(row, i + 1, QStringLiteral("#"));
            continue;
        }
        const bool handicap = d >= 4 && d <= 7;
        SetCell(row, i + 1, QString::number(handicap ? d - 4 : d));
        // More than decoration: ColourPicks() recognises a handicap pick by this colour.
        if (handicap)
            Cell(row, i + 1)->setBackground(kHandicapBack);
        const int judged = Judge(i, d);
        if (judged >= 0)
            ++hits;
        // For Jingcai an open match makes the row uncertain and a wrong pick loses it. The
        // single-match kinds also need a settled SP: a right pick whose SP is still below 0.01
        // leaves the prize provisional.
        if (jc) {
            if (judged == 0)
                certain = false;
            else if (judged < 0)
                certain = false, lost = true;
        } else if (dcKind) {
            if (judged < 0)
                certain = false, lost = true;
            else if (judged == 0 || SettledSp(LKjsp, i) < 0.01)
                certain = false;
        }
    }
    SetCell(row, HitsCol(), QString::number(hits));
    // Looks an entry up by origin and returns the given default outside the list, so a calculator
    // list shorter than the code list still yields a row.
    const auto at = [](const auto& list, int32_t k, auto none) { return k >= 0 && size_t(k) < size_t(list.size()) ? list[k] : none; };
    const int state = certain ? Certain : lost ? Lost : Possible;
    if (m_jcPrizeCols) {
        const int32_t m = at(jcCalcBonus.Multiple, origin, int32_t(1));
        SetCell(row, MultipleCol(), QString::number(int64_t(m) * multi));
        SetPrize(row, SpCol(), at(jcCalcBonus.YGDisBonus, origin, QString()), state);
        const double bonus = at(jcCalcBonus.Bonus, origin, 0.0);
        // The bonus appears once the hits reach sft, open matches included, and is scaled by the
        // plan's multiple; otherwise the cell reads 0.
        SetPrize(row, PrizeCol(), hits == sft ? Fixed2(bonus * multi) : QStringLiteral("0"), state);
    } else if (dcKind) {
        SetPrize(row, PrizeCol(), Fixed2(DcCodePrize(at(jcCalcBonus.Bonus, origin, 0.0))), certain ? Certain : Possible);
    }
    // Comes after the cells are written, because it works from their texts and backgrounds.
    ColourPicks(row, hits);
}

// Works the prize out from the SPs instead of taking it from the calculator, as the list holds
// copies of codes without an index into its results.
void TfmProjInfoJcDs::DrawDcAllRight(int row, int number, const TCode& code)
{
    SetCell(row, 0, QString::number(number));
    double product = 1.0;
    bool certain = true;
    int hits = 0;
    for (int i = 0; i < len && i < m_matchCols; ++i) {
        const uint8_t d = code[size_t(i)];
        if (d == CodeByteNone) {
            SetCell(row, i + 1, QStringLiteral("#"));
            continue;
        }
        SetCell(row, i + 1, QString::number(d));
        const int judged = Judge(i, d);
        if (judged < 0) {
            // Once 0, the product stays 0 whatever the later picks contribute.
            product = 0;
            certain = false;
            continue;
        }
        ++hits;
        if (judged == 0)
            certain = false;
        double factor = SettledSp(LKjsp, i);
        // No settled SP yet: the plan's own SP for this pick stands in, and the prize is marked as
        // provisional.
        if (factor < 0.01) {
            factor = size_t(i) < msp.size() && d < 8 ? msp[size_t(i)][d] : 1.0;
            certain = false;
        }
        product *= factor;
    }
    SetCell(row, HitsCol(), QString::number(hits));
    // SPs of 3.0 and 2.5 make 7.5, doubled 15, and DcCodePrize() turns that into 9.75.
    SetPrize(row, PrizeCol(), Fixed2(DcCodePrize(product * 2)), certain ? Certain : Possible);
    ColourPicks(row, hits);
}

// Picks in red bold on a row that has all its hits, or one short where the pick is the result.
void TfmProjInfoJcDs::ColourPicks(int row, int hits)
{
    const bool jc = m_twin || clot == Records::KindJc, r9 = !m_twin && clot == Records::KindR9;
    const QString cr = jc && !m_twin ? QStringLiteral("\n") : QString();
    // The twin window leaves the row number uncoloured. Absent columns are -1 and so match no c in
    // the test below.
    for (int c = m_twin ? 1 : 0; c < sg->columnCount(); ++c) {
        if (c == HitsCol() || c == SpCol() || c == PrizeCol())
            continue;
        QTableWidgetItem* it = sg->item(row, c);
        if (!it || it->text().isEmpty() || it->text() == QLatin1String("#"))
            continue;
        bool red = false;
        if (r9) {
            red = hits == 9;
        } else if (hits == sft) {
            red = true;
        } else if (!FisAllTrue && hits == sft - 1 && c >= 1 && c <= m_matchCols) {
            // One hit short, and no all-right code in the plan: single match cells are coloured
            // instead of the row.
            const bool handicapCell = m_twin && it->background().color() == kHandicapBack;
            const QString result = CellText(handicapCell ? 4 : 3, c);
            // A result of "*" accepts any pick. Otherwise the texts must be equal, with the
            // leading break for the one-result Jingcai grid: pick "3" is compared as "\n3".
            red = cr + it->text() == result || result == cr + QLatin1Char('*');
        }
        if (!red)
            continue;
        it->setForeground(kJcDsRed);
        QFont f = sg->font();
        f.setBold(true);
        it->setFont(f);
    }
}
