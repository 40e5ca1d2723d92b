/*
 * Loads an entrusted plan into a grid, lets the user swap its matches for ones still on sale, and
 * sends the changed plan to the service. LoadMatches makes one row per match, a code reader chosen
 * by clot puts the picks into those rows, and LoadOnSale then fetches the replacements that the
 * delegate's drop-down offers. The grid itself is the working state: hidden columns keep each
 * row's result, number, id, kick-off and deadline, and ChooseMatch, CollectChangedMatches and
 * BuildCodeText work on the cells. Save checks the sale deadline and sends the request, and
 * OnModifyDone closes the window or leaves it open for another try.
 */
#include "records/frmMProjInfo.h"
#include "ui/kit/uUserBound.h"

#include "api/ApiEvent.h"
#include "base/net/uReq.h"
#include "base/state/uAppVar.h"
#include "base/state/unt_ShareFunc.h"
#include "base/wire/JsonRead.h"
#include "lottery/uLotVocab.h"
#include "lottery/uPlanCodeRead.h"
#include "records/uPlanContentGrid.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uGridCell.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace PlanCodeRead;

namespace {

constexpr int kClientWidth = 765;
constexpr int kClientHeight = 368;
// Room the window leaves under the rows for the note and the buttons.
constexpr int kHeightExtra = 82;
// One more than one less than the five widths in createEditor; EditorItems gives only
// "no,home,away", so the last two columns stay blank.
constexpr int kEditorColumns = 5;
constexpr int kEditorDropWidth = 300;
constexpr int kEditorLines = 8;
// The order is shared: index i is also the offset from ColWin and from ColSp3, and it matches the
// codes "3", "1", "0". Changing one order alone would put picks and results into the wrong
// columns.
const QString kOutcomes[3] = {QStringLiteral("胜"), QStringLiteral("平"), QStringLiteral("负")};
const QColor kRed(0xFF, 0x00, 0x00);
const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");

double MNum(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString Sp2(const QString& text)
{
    return QString::number(MNum(text), 'f', 2);
}

// A date and time as the rows keep it ("" when the text is none).
QString Stamp(const QString& text)
{
    const QDateTime t = ParseDateTime(text, QDateTime());
    return t.isValid() ? t.toString(kStamp) : QString();
}

// An item of a comma list, in double quotes when it holds a blank, a comma or a double quote.
QString ListItem(const QString& item)
{
    if (!item.contains(u' ') && !item.contains(u',') && !item.contains(u'"'))
        return item;
    // The copy is needed because replace changes the string in place. An inner quote is doubled:
    // a"b becomes "a""b" with the outer quotes added.
    return u'"' + QString(item).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

// The editor of the match-number cells: a combo whose drop-down shows the comma parts of each
// item in columns; the first part goes into the cell.
class TMatchNoDelegate : public QStyledItemDelegate {
public:
    // The window is the delegate's parent, because a view does not own its delegates; it also
    // means m_w outlives the delegate's use of it.
    explicit TMatchNoDelegate(TfmMProjInfo* w) : QStyledItemDelegate(w), m_w(w) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Returning no widget is how the view learns that the cell cannot be edited.
        if (!m_w->CanEdit(index.row(), index.column()))
            return nullptr;
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("matchEditor"));
        auto* model = new QStandardItemModel(0, kEditorColumns, box);
        for (const QString& item : m_w->EditorItems(index.row())) {
            QList<QStandardItem*> row;
            const QStringList parts = item.split(u',');
            // value(c) gives an empty string past the last part, so short items still fill every
            // column.
            for (int c = 0; c < kEditorColumns; ++c)
                row << new QStandardItem(parts.value(c));
            model->appendRow(row);
        }
        auto* view = new QTableView(box);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        view->setMinimumWidth(kEditorDropWidth);
        box->setModel(model);
        box->setView(view);
        // Column 0 holds the match number, so currentText() in setModelData returns just that and
        // not the teams.
        box->setModelColumn(0);
        // A list popup, so the drop-down shows kEditorLines lines and scrolls.
        box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
        box->setMaxVisibleItems(kEditorLines);
        // EditorItems puts the row's own match first, so closing the editor without a choice
        // writes the same number back.
        box->setCurrentIndex(0);
        // The widths are set after setView because the view has no columns to size until the combo
        // has given it the model.
        const int cols[kEditorColumns] = {60, 100, 100, 20, 20};
        for (int c = 0; c < kEditorColumns; ++c)
            view->setColumnWidth(c, cols[c]);
        // createEditor is const while Finish emits signals of the delegate, hence the cast.
        // activated comes from the user's choice only, also when the current line is chosen again,
        // so setCurrentIndex above does not close the editor.
        auto* self = const_cast<TMatchNoDelegate*>(this);
        QObject::connect(box, &QComboBox::activated, self, [self, box] { self->Finish(box); });
        return box;
    }
    // Left empty so that the combo keeps its own selection; the base class would write the cell's
    // text into it.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    // The choice goes through ChooseMatch and not straight into the model, because a new number
    // changes the whole row: teams, league, SP, id and times.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            m_w->ChooseMatch(index.row(), box->currentText());
    }
    // Takes the editor's choice and closes it.
    void Finish(QWidget* editor)
    {
        // The commit must come first, since setModelData still reads the combo and closeEditor
        // lets the view dispose of it.
        emit commitData(editor);
        emit closeEditor(editor);
    }

private:
    TfmMProjInfo* m_w;
};
}

TfmMProjInfo::TfmMProjInfo(QWidget* owner) : TfmMProjInfo(owner, false) {}

TfmMProjInfo::TfmMProjInfo(QWidget* owner, bool winLose) : TfrmBase(owner), m_winLose(winLose)
{
    setObjectName(winLose ? QStringLiteral("fmMProjInfoSf") : QStringLiteral("fmMProjInfo"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("方案内容"));
    Build();
}

TfmMProjInfoSf::TfmMProjInfoSf(QWidget* owner) : TfmMProjInfo(owner, true)
{
    // load() hides the SP columns of win/lose plans anyway, so setting showSP to true afterwards
    // has no effect.
    clot = Records::KindDcSf;
    showSP = false;
}

TfmMProjInfo::~TfmMProjInfo() = default;

void TfmMProjInfo::Build()
{
    btnok->setText(QStringLiteral("保存方案"));
    // The click alone must not end the dialog: OnModifyDone calls done(mrOk) once the service has
    // accepted the change.
    btnok->setModalResult(mrNone);
    connect(btnok, &QAbstractButton::clicked, this, &TfmMProjInfo::Save);

    sg = PlanGrid::MakeGrid(clientArea(), HeaderRows, ColCount, RowHeight);
    sg->setFrameShape(QFrame::StyledPanel);
    sg->setFrameShadow(QFrame::Sunken);
    sg->setFocusPolicy(Qt::WheelFocus);
    sg->setEditTriggers(QAbstractItemView::DoubleClicked);
    sg->setSelectionMode(QAbstractItemView::SingleSelection);
    sg->setItemDelegateForColumn(ColNo, new TMatchNoDelegate(this));

    const int widths[ColCount] = {70, 80, 100, 100, 30, 30, 30, 50, 50, 50, 0, 40, 0, 0, 0, 0};
    for (int c = 0; c < ColCount; ++c)
        sg->setColumnWidth(c, widths[c]);
    // These columns are storage for the row. CanEdit reads the result, FillCandidateMatches the
    // number, and CollectChangedMatches the number or id and both times.
    for (int c : {int(ColResult), int(ColNumber), int(ColId), int(ColKickOff), int(ColDeadline)})
        sg->setColumnHidden(c, true);
    PlanGrid::TallHeaders(sg, {{ColNo, "赛事编号"}, {ColLeague, "赛事"}, {ColHome, "主队"},
                               {ColAway, "客队"}, {ColResult, "彩果"}, {ColBanker, "设胆"}});
    sg->setSpan(0, ColWin, 2, 3);
    SetCell(0, ColWin, QStringLiteral("\n投注内容"));
    sg->setSpan(0, ColSp3, 1, 3);
    SetCell(0, ColSp3, QStringLiteral("SP值"));
    for (int i = 0; i < 3; ++i)
        SetCell(1, ColSp3 + i, kOutcomes[i]);
    PlanGrid::PaintHeader(sg, HeaderRows);
    // Without the editable and selectable flags, a double click on the header cell above the match
    // numbers opens no editor.
    for (int r = 0; r < HeaderRows; ++r)
        for (int c = 0; c < ColCount; ++c)
            Cell(r, c)->setFlags(Qt::ItemIsEnabled);

    auto* note = new QLabel(QStringLiteral("备注:请双击需要修改的场次的赛事编号选择新的场次"), clientArea());
    note->setObjectName(QStringLiteral("lblnote"));
    note->setStyleSheet(QStringLiteral("color:#c00000"));
    // The height has to be set first, because SetClientWidth keeps the current height and lays out
    // the grid, note and buttons from it.
    setClientSize(kClientWidth, kClientHeight);
    SetClientWidth(kClientWidth);
}

// ---- cells -------------------------------------------------------------------------------------

QTableWidgetItem* TfmMProjInfo::Cell(int row, int col)
{
    return GridCell(sg, row, col);
}

void TfmMProjInfo::SetCell(int row, int col, const QString& text)
{
    Cell(row, col)->setText(text);
}

QString TfmMProjInfo::CellText(int row, int col) const
{
    return GridText(sg, row, col);
}

void TfmMProjInfo::SetSp(int row, const QString& sp3, const QString& sp1, const QString& sp0)
{
    SetCell(row, ColSp3, Sp2(sp3));
    SetCell(row, ColSp1, Sp2(sp1));
    SetCell(row, ColSp0, Sp2(sp0));
}

void TfmMProjInfo::Mark(int row, int col)
{
    MarkGridCell(sg, row, col, kRed);
}

void TfmMProjInfo::MarkResult(int row)
{
    // The same i addresses both column groups. With the result 平, i is 1: the SP cell in column 8
    // turns red, and the pick in column 5 too if that outcome was picked. Call it after the picks
    // are in the row, or they stay unmarked; a text that is none of the three outcomes marks
    // nothing.
    const QString result = CellText(row, ColResult);
    for (int i = 0; i < 3; ++i)
        if (result == kOutcomes[i]) {
            Mark(row, ColSp3 + i);
            if (!CellText(row, ColWin + i).isEmpty())
                Mark(row, ColWin + i);
        }
}

void TfmMProjInfo::SetBanker(int row)
{
    // The tick widget is the only record of a banker: HasBanker just tests whether the cell has a
    // widget. The table takes ownership of it, so it needs no parent here.
    auto* tick = new TPngView(TRowImageList::Tile310, nullptr);
    tick->setObjectName(QStringLiteral("banker"));
    tick->setImageIndex(5);
    sg->setCellWidget(row, ColBanker, tick);
}

bool TfmMProjInfo::HasBanker(int row) const
{
    return sg->cellWidget(row, ColBanker) != nullptr;
}

void TfmMProjInfo::AddPassRow(const QString& text)
{
    // The row comes after the matches and is not counted in m_matchRows, so loops bounded by
    // m_matchRows pass it by, while a loop up to rowCount() has to skip it itself.
    const int row = HeaderRows + m_matchRows;
    sg->setRowCount(row + 1);
    sg->setSpan(row, 0, 1, ColCount);
    SetCell(row, 0, text);
    Cell(row, 0)->setForeground(kRed);
    m_passRow = true;
}

// "3", "1", "0" among codes put 胜, 平, 负 into the row.
void TfmMProjInfo::PutPicks(int row, const QString& codes)
{
    // The test is for a character anywhere in codes, so "31" fills 胜 and 平. Cells are only filled,
    // never cleared, which lets loadcoder9 call this several times for one row and collect the
    // picks.
    const char* marks[3] = {"3", "1", "0"};
    for (int i = 0; i < 3; ++i)
        if (codes.contains(QLatin1String(marks[i])))
            SetCell(row, ColWin + i, kOutcomes[i]);
}

// ---- sizes -------------------------------------------------------------------------------------

void TfmMProjInfo::SetClientWidth(int width)
{
    setClientSize(width, clientSize().height());
    // The inverse of the height set in load(): with 16 rows of 24 the grid gets exactly 384 pixels
    // and needs no vertical scrolling.
    const int gridHeight = clientSize().height() - (kHeightExtra - SkinCaptionBar::Height);
    sg->setGeometry(0, 0, width, std::max(0, gridHeight));
    if (auto* note = findChild<QLabel*>(QStringLiteral("lblnote")))
        note->setGeometry(8, sg->geometry().bottom() + 4, width - 16, 18);
    btnok->move(width - 180, clientSize().height() - 30);
    btncancel->move(width - 95, clientSize().height() - 30);
    FitLeague();
}

void TfmMProjInfo::FitLeague()
{
    // The league column takes what the other visible columns leave. At the initial width of 765
    // the others take 550, so it gets 215; when they need more than the grid has, it shrinks to 0.
    int others = 0;
    for (int c = 0; c < ColCount; ++c)
        if (c != ColLeague && !sg->isColumnHidden(c))
            others += sg->columnWidth(c);
    sg->setColumnWidth(ColLeague, std::max(0, sg->width() - others));
}

void TfmMProjInfo::HideSP()
{
    // The 150 taken off the window equals the three SP columns of 50, so the league column keeps
    // its width: 765 - 550 and 615 - 400 are both 215.
    for (int c = ColSp3; c <= ColSp0; ++c)
        sg->setColumnWidth(c, 0);
    SetClientWidth(clientSize().width() - 150);
}

// ---- load --------------------------------------------------------------------------------------

void TfmMProjInfo::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    if (m_loaded)
        return;
    // Set before the timer fires, so a second show in between does not start a second load.
    m_loaded = true;
    // After the window is on the screen: the waits inside keep the message loop running.
    QTimer::singleShot(0, this, [this] {
        load();
        OpenFirstEditor();
    });
}

void TfmMProjInfo::OpenFirstEditor()
{
    // Runs after load(), because the drop-down's items are built from m_onSale at the moment the
    // editor opens. CanEdit is asked first, so a plan closed to changes only gets its first row
    // focused.
    if (m_matchRows == 0)
        return;
    sg->setFocus();
    sg->setCurrentCell(HeaderRows, ColNo);
    if (CanEdit(HeaderRows, ColNo))
        sg->editItem(Cell(HeaderRows, ColNo));
}

void TfmMProjInfo::load()
{
    // Also set here, so that a direct call before the first show keeps showEvent from loading
    // again.
    m_loaded = true;
    const bool jc = clot == Records::KindJc;
    if (m_winLose) {
        showSP = false;
        sg->setColumnWidth(ColDraw, 0);
        sg->setColumnWidth(ColWin, 40);
        sg->setColumnWidth(ColLose, 40);
    } else {
        // Only jingcai plans can show SP, and only they lose the banker column.
        showSP = showSP && jc;
        sg->setColumnHidden(ColBanker, jc);
    }
    bool codesRead = false;
    // The order matters: the code readers write into rows that LoadMatches creates, and LoadOnSale
    // needs the issue that LoadMatches derives for jingcai. When LoadMatches fails it has already
    // shown its own message, so the download error below is not added to it.
    if (LoadMatches()) {
        const auto [digest, suffix] = Records::SplitHashSuffix(hash);
        // digest and suffix are structured bindings, which a C++17 lambda cannot capture directly,
        // hence the copies in its capture list.
        const std::optional<TPlanCodeResult> code = Api::RunAndGet<TPlanCodeResult>(
            [&, digest = digest, suffix = suffix](auto done) { return Records::PlanCodeText(this, digest, suffix, done); });
        if (code && code->ok) {
            codesRead = clot == Records::KindR9 ? loadcoder9(code->text)
                        : jc                    ? loadcode(code->text)
                                                : loadcodedc(code->text);
        }
        if (!codesRead)
            ShowErrorBox(this, QStringLiteral("号码下载失败！"));
    }
    // Sized after the readers, since they may add the pass row or remove unpicked choose-9 rows.
    setClientSize(clientSize().width(), sg->rowCount() * RowHeight + kHeightExtra - SkinCaptionBar::Height);
    SetClientWidth(clientSize().width());
    if (!showSP)
        HideSP();
    // After a failed read m_onSale stays empty, so a drop-down offers nothing but the row's own
    // match.
    if (codesRead)
        LoadOnSale();
}

bool TfmMProjInfo::LoadMatches()
{
    const int kind = clot;
    const bool jc = kind == Records::KindJc, r9 = kind == Records::KindR9;
    if (!jc && !r9 && kind != Records::KindDcSpf && kind != Records::KindDcSf) {
        ShowErrorBox(this, Records::PlanInfoFailedText);
        return false;
    }
    const std::optional<TPlanMatchSet> set = Api::RunAndGet<TPlanMatchSet>([&](auto done) {
        // Jingcai plans are asked for by match ids alone, choose 9 by issue alone, the other kinds
        // by both.
        return Records::PlanMatchData(this, kind, jc ? QString() : issue, r9 ? QString() : mid, done);
    });
    if (!set || !set->ok || set->matches.empty()) {
        ShowErrorBox(this, Records::PlanInfoFailedText);
        return false;
    }
    // The pointers refer into set->matches and are valid only while set lives, that is, inside
    // this method.
    std::vector<const TPlanMatch*> rows;
    if (r9) {
        for (const TPlanMatch& m : set->matches)
            rows.push_back(&m);
    } else {
        for (const QString& item : mid.split(u',')) {
            const QString want = item.trimmed();
            const auto it = std::find_if(set->matches.begin(), set->matches.end(),
                                         [&](const TPlanMatch& m) { return (jc ? m.i : m.id) == want; });
            // A match that was not found still takes a row. With three ids and the second missing,
            // row 3 stays blank and the third match is in row 4, so picks and SP, which are
            // assigned by position, still meet their match. split gives at least one item, so
            // rows.front() below exists.
            rows.push_back(it == set->matches.end() ? nullptr : &*it);
        }
    }
    m_matchRows = int(rows.size());
    sg->setRowCount(HeaderRows + m_matchRows);
    for (int p = 0; p < m_matchRows; ++p) {
        if (rows[size_t(p)])
            FillMatch(HeaderRows + p, *rows[size_t(p)]);
        // The match number is the one cell the drop-down edits.
        Cell(HeaderRows + p, ColNo)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    // LoadOnSale asks for jingcai matches by this day. If the first match was not found, the
    // opener's issue stays.
    if (jc && rows.front())
        issue = ParseDateTime(rows.front()->dt, QDateTime()).date().toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

QString TfmMProjInfo::ShownNumber(const TPlanMatch& m) const
{
    // ChooseMatch turns the shown jingcai number back with WeekMatchNoToCode, so the two
    // conversions have to stay a pair.
    return clot == Records::KindJc ? CodeToWeekMatchNo(m.id) : m.id;
}

void TfmMProjInfo::FillMatch(int row, const TPlanMatch& m)
{
    const bool r9 = clot == Records::KindR9;
    SetCell(row, ColNo, ShownNumber(m));
    QTableWidgetItem* league = Cell(row, ColLeague);
    league->setText(m.name);
    league->setBackground(LeagueColor(m.cl));
    league->setForeground(Qt::white);
    SetCell(row, ColHome, m.home);
    SetCell(row, ColAway, m.away);
    // Choose 9 takes its result from another field than the other kinds. The text must equal an
    // entry of kOutcomes for MarkResult to find it, and any text in the first row closes the plan
    // to changes.
    SetCell(row, ColResult, r9 ? ResultCodeText(m.rs) : SpfResultText(m.spfRs));
    SetCell(row, ColNumber, m.id);
    SetCell(row, ColId, m.i);
    SetCell(row, ColKickOff, m.dt);
    SetCell(row, ColDeadline, Stamp(r9 ? m.dt : m.dtDg));
}

// The matches on sale of the plan's issue (jingcai: of its first match's day).
void TfmMProjInfo::LoadOnSale()
{
    const int kind = clot;
    const bool jc = kind == Records::KindJc;
    const std::optional<TPlanMatchSet> set = Api::RunAndGet<TPlanMatchSet>([&](auto done) {
        return Records::PlanMatchData(this, kind, jc ? QString() : issue, jc ? issue : QString(), done);
    });
    // No message here: the plan stays readable, and the drop-downs just have no candidates.
    if (!set || !set->ok)
        return;
    m_onSale = set->matches;
    for (TPlanMatch& m : m_onSale)
        m.name.remove(u' ');
    if (kind == Records::KindR9) {
        // Choose 9 has one deadline for the whole issue. It is kept for Save and also copied into
        // each match, so ChooseMatch can read "dt_dg" the same way for every kind.
        m_r9cutofftime = set->dtDg;
        for (TPlanMatch& m : m_onSale) {
            m.json["dt_dg"] = set->dtDg.toStdString();
            m.json["dt_mk"] = set->dtMk.toStdString();
        }
    }
}

// ---- the code readers --------------------------------------------------------------------------

bool TfmMProjInfo::loadcode(const QString& text)
{
    // With bars in the text, the picks are the second part and the pass types the third; without
    // any, the whole text is picks.
    const QStringList parts = text.trimmed().split(u'|');
    const QString picks = parts.size() > 1 ? parts[1] : parts[0];
    if (parts.size() > 2)
        AddPassRow(PassRowText(parts[2]));
    const QHash<QString, QString> items = NameValues(MarkDanTuoItems(picks));
    for (int p = 0; p < int(items.size()); ++p) {
        if (p >= m_matchRows)
            return false;
        const int row = HeaderRows + p;
        // Items are looked up by position, "0" for the first match. A value "3/1/T" fills 胜 and 平
        // and sets the tick; the list is searched for whole parts, not for characters.
        const QStringList codes = items.value(QString::number(p)).split(u'/');
        const char* marks[3] = {"3", "1", "0"};
        for (int i = 0; i < 3; ++i)
            if (codes.contains(QLatin1String(marks[i])))
                SetCell(row, ColWin + i, kOutcomes[i]);
        MarkResult(row);
        if (codes.contains(QLatin1String("T")))
            SetBanker(row);
    }
    PutPlanSp();
    return true;
}

// The SP recorded with the plan, one "w/d/l" item per row.
void TfmMProjInfo::PutPlanSp()
{
    // The empty case is handled apart because splitting an empty text gives one empty item, which
    // would write 0.00 into the first row.
    const QStringList sps = Sp.trimmed().isEmpty() ? QStringList() : Sp.split(u',');
    for (int p = 0; p < int(sps.size()) && p < m_matchRows; ++p) {
        // The order is win, draw, lose: "3.1/3.25/2" shows as 3.10, 3.25 and 2.00, and a missing
        // part shows as 0.00. Only the text is set, so the red of MarkResult stays on the cells.
        const QStringList v = sps[p].split(u'/');
        SetSp(HeaderRows + p, v.value(0), v.value(1), v.value(2));
    }
}

bool TfmMProjInfo::loadcodedc(const QString& text)
{
    const QStringList parts = text.trimmed().split(u'|');
    // A bar means the long form, which loadcode reads for jingcai as well.
    if (parts.size() > 1)
        return loadcode(text);
    // The compact form: no pass types, no bankers.
    const QStringList items = CompactItems(parts[0]);
    for (int p = 0; p < int(items.size()); ++p) {
        if (p >= m_matchRows)
            return false;
        PutPicks(HeaderRows + p, items[p]);
        MarkResult(HeaderRows + p);
    }
    PutPlanSp();
    return true;
}

bool TfmMProjInfo::loadcoder9(const QString& text)
{
    const QStringList lines = CodeLines(text);
    // Two or more lines are separate codes and the rows show their union: from "3#1" and "1#1" the
    // first match gets 胜 and 平, the second nothing and the third 平. Results are marked only after
    // the last line, when the picks are complete. Unpicked rows stay in this form.
    if (lines.size() >= 2) {
        // Single codes: every pick of any code, one character per match position.
        for (const QString& line : lines)
            for (int p = 0; p < int(line.size()) && p < m_matchRows; ++p)
                if (line[p] != u'#')
                    PutPicks(HeaderRows + p, QString(line[p]));
        for (int p = 0; p < m_matchRows; ++p)
            MarkResult(HeaderRows + p);
        return true;
    }
    const QStringList items = MergeDanTuoCode(lines.value(0), m_rest).split(u',');
    for (int p = 0; p < int(items.size()) && p < m_matchRows; ++p) {
        const int row = HeaderRows + p;
        PutPicks(row, items[p]);
        // A "9" among an item's characters marks the match as a banker; PutPicks ignores it.
        if (items[p].contains(u'9'))
            SetBanker(row);
        MarkResult(row);
    }
    // The grid keeps the picked matches only.
    for (int p = m_matchRows - 1; p >= 0; --p) {
        // Going from the last row up keeps p equal to the item's position, as a removal moves only
        // rows already visited. Positions beyond the item list read as empty and go too.
        // Afterwards a row no longer tells the position, so BuildCodeText takes it from the number
        // column.
        const QString item = items.value(p).trimmed();
        if (item.isEmpty() || item == QLatin1String("#")) {
            sg->removeRow(HeaderRows + p);
            --m_matchRows;
        }
    }
    return true;
}

// ---- choosing a replacement --------------------------------------------------------------------

bool TfmMProjInfo::CanEdit(int row, int col) const
{
    // The result is read from the first match's row whichever row is asked about. The pass row is
    // beyond m_matchRows and so never editable.
    return col == ColNo && row >= HeaderRows && row < HeaderRows + m_matchRows &&
           CellText(HeaderRows, ColResult).isEmpty();
}

QStringList TfmMProjInfo::EditorItems(int row) const
{
    QStringList items{CellText(row, ColNo) + u',' + CellText(row, ColHome) + u',' + CellText(row, ColAway)};
    FillCandidateMatches(items);
    return items;
}

void TfmMProjInfo::FillCandidateMatches(QStringList& items) const
{
    // Numbers are taken from the rows as they are now, so a match that was swapped out is offered
    // again and one just chosen is not offered twice.
    QStringList held;
    for (int r = HeaderRows; r < HeaderRows + m_matchRows; ++r)
        held << CellText(r, ColNumber);
    const QDateTime now = GetServerTime();
    const bool r9 = clot == Records::KindR9;
    for (const TPlanMatch& m : m_onSale) {
        const QString result = r9 ? m.rs : m.spfRs;
        const QDateTime kickOff = ParseDateTime(m.dt, QDateTime());
        if (JsonRead::Boolean(m.json, "d") || JsonRead::Whole(m.json, "state") != 0)
            continue;
        // Both an empty result and "*" count as not yet played.
        if (!result.isEmpty() && result != QLatin1String("*"))
            continue;
        if (!kickOff.isValid() || kickOff < now || held.contains(m.id))
            continue;
        if (m_winLose && JsonRead::Text(m.json, "tname") != QLatin1String("足球"))
            continue;
        items << ShownNumber(m) + u',' + m.home + u',' + m.away;
    }
}

const TPlanMatch* TfmMProjInfo::FindSaleItem(const QString& number) const
{
    // Compared as numbers, so leading zeros make no difference. The pointer refers into m_onSale
    // and is valid until that list is loaded again.
    for (const TPlanMatch& m : m_onSale)
        if (m.id.toLongLong() == number.toLongLong())
            return &m;
    return nullptr;
}

void TfmMProjInfo::ChooseMatch(int row, const QString& shownNumber)
{
    SetCell(row, ColNo, shownNumber);
    const QString code = clot == Records::KindJc ? WeekMatchNoToCode(shownNumber) : shownNumber;
    const QString number = QString::number(code.trimmed().toLongLong());
    SetCell(row, ColNumber, number);
    const TPlanMatch* m = FindSaleItem(number);
    // The row's own match need not be on sale any more; choosing it again ends here with its other
    // cells untouched.
    if (!m)
        return;
    QTableWidgetItem* league = Cell(row, ColLeague);
    league->setText(m->name);
    league->setBackground(LeagueColor(m->cl));
    league->setForeground(Qt::white);
    SetCell(row, ColHome, m->home);
    SetCell(row, ColAway, m->away);
    // The old match's result and its marks go with it; the picks stay.
    SetCell(row, ColResult, clot == Records::KindR9 ? ResultCodeText(m->rs) : SpfResultText(m->spfRs));
    for (int c = ColWin; c <= ColSp0; ++c) {
        // The range covers both groups that MarkResult colours; an empty brush gives the text its
        // default colour back.
        QTableWidgetItem* it = Cell(row, c);
        it->setForeground(QBrush());
        QFont f = it->font();
        f.setBold(false);
        it->setFont(f);
    }
    if (clot == Records::KindR9)
        SetSp(row, JsonRead::Text(m->json, "sp3"), JsonRead::Text(m->json, "sp1"), JsonRead::Text(m->json, "sp0"));
    else
        SetSp(row, m->sp3, m->sp1, m->sp0);
    SetCell(row, ColId, m->i);
    SetCell(row, ColKickOff, Stamp(m->dt));
    SetCell(row, ColDeadline, Stamp(JsonRead::Text(m->json, "dt_dg")));
}

// ---- saving ------------------------------------------------------------------------------------

TModifyMatchesForm TfmMProjInfo::CollectChangedMatches()
{
    TModifyMatchesForm f;
    f.ltid = clot;
    if (clot == Records::KindR9) {
        f.fedt = m_r9cutofftime;
        f.hash = hash;
        f.issue = issue;
        f.context = BuildCodeText();
        // Choose 9 sends its matches inside the code text, so there is no id list to hand to the
        // opener.
        newmid.clear();
        return f;
    }
    f.id = faid;
    QStringList ids, names, sps, kickOffs, deadlines;
    for (int r = HeaderRows; r < sg->rowCount(); ++r) {
        // The loop runs to rowCount() and so meets the pass row, which is told apart by its text.
        if (CellText(r, ColNo).contains(QStringLiteral("过关")))
            continue;
        // The same kind of id that LoadMatches looks up in mid, so the opener can use newmid as
        // the next mid.
        ids << ListItem(CellText(r, clot == Records::KindJc ? ColId : ColNumber));
        names << ListItem(CellText(r, ColNo));
        sps << ListItem(CellText(r, ColSp3) + u'/' + CellText(r, ColSp1) + u'/' + CellText(r, ColSp0));
        kickOffs << CellText(r, ColKickOff);
        deadlines << CellText(r, ColDeadline);
    }
    f.mid = ids.join(u',');
    f.mname = names.join(u',');
    f.msp = sps.join(u',');
    // The three lists have equal length, so one test keeps all the dereferences below valid. The
    // times are compared as text, which follows time order for the kStamp form because its fields
    // run from year to second at fixed widths. An empty deadline sorts first and becomes fedt, and
    // Save then refuses the plan.
    if (!kickOffs.isEmpty()) {
        f.fdt = *std::min_element(kickOffs.begin(), kickOffs.end());
        f.ldt = *std::max_element(kickOffs.begin(), kickOffs.end());
        f.fedt = *std::min_element(deadlines.begin(), deadlines.end());
    }
    newmid = f.mid;
    return f;
}

QString TfmMProjInfo::BuildCodeText() const
{
    QStringList bankers(14, QStringLiteral("#")), others(14, QStringLiteral("#"));
    for (int r = HeaderRows; r < HeaderRows + m_matchRows; ++r) {
        // The match number is the position from 1 to 14. Match 3 as a banker with 胜 and 平 puts
        // "31" at index 2 of bankers while others keeps "#" there; positions without a pick are
        // "#" in both lists.
        const int position = CellText(r, ColNo).trimmed().toInt();
        if (position < 1 || position > 14)
            continue;
        QString picks;
        const char* codes[3] = {"3", "1", "0"};
        for (int i = 0; i < 3; ++i)
            if (!CellText(r, ColWin + i).isEmpty())
                picks += QLatin1String(codes[i]);
        if (!picks.isEmpty())
            (HasBanker(r) ? bankers : others)[position - 1] = picks;
    }
    return bankers.join(u',') + u'$' + others.join(u',') + u'|' + m_rest;
}

void TfmMProjInfo::Save()
{
    if (!btnok->isEnabled())
        return;
    // A drop-down still open is committed first, so the request holds what it shows. The delegate
    // class has no Q_OBJECT, so dynamic_cast is used and not qobject_cast.
    if (QWidget* editor = sg->indexWidget(sg->currentIndex()))
        if (auto* d = dynamic_cast<TMatchNoDelegate*>(sg->itemDelegateForColumn(ColNo)))
            d->Finish(editor);
    const TModifyMatchesForm form = CollectChangedMatches();
    const QDateTime deadline = ParseDateTime(form.fedt, QDateTime());
    if (!deadline.isValid() || deadline < GetServerTime()) {
        ShowErrorBox(this, QStringLiteral("您选择的比赛已过销售时间！"));
        return;
    }
    // Disabled until OnModifyDone runs, so another click cannot send the change twice.
    btnok->setEnabled(false);
    // The answer is bound to the window: one that comes after it closed is dropped.
    RunRequestAndWait(Records::ModifyMatches(this, form, [this](const TModifyMatchesResult& r) { OnModifyDone(r); }));
}

void TfmMProjInfo::OnModifyDone(const TModifyMatchesResult& r)
{
    // Enabled again before the result is looked at, so after a refusal the user can change the
    // rows and save again. newmid was already set when the request was built, so it counts only
    // after mrOk.
    btnok->setEnabled(true);
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    ShowSuccessBox(this, QStringLiteral("方案修改成功！"));
    done(mrOk);
}
