/*
 * Edits a list of hit-count conditions over the page's matches. Each line holds the picks of every
 * match row plus a minimum and maximum, and travels as text: RWSRS is read into the list on the
 * first show and written back by done, so the caller sets it before showing the window and reads
 * it afterwards. The ticks live in FPicks and are mirrored into the grid cells, which the delegate
 * paints as pictures. GridCondition turns the ticks and the range into a line, and LoadLine puts a
 * line's picks back into the grid.
 */
#include "ui/codes/frmCFseniorSet.h"

#include "ui/kit/frmMessageBox.h"
#include "lottery/uR9List.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// A position in this array is the "slot" used throughout: it indexes FPicks, the pick columns,
// btnAllPick and the picture colours. Changing the order means changing the column headers and
// colours with it.
constexpr int Outcomes[3] = {3, 1, 0};   // pick columns, left to right
constexpr int kSeniorRowHeight = 22;
constexpr int HeaderHeight = 26;
constexpr int ColumnWidths[TfmCFseniorSet::colCount] = {40, 100, 34, 100, 44, 44, 44, 56, 56, 56};
// The presence of this data is what makes a cell a pick cell for the delegate. Rows without a
// match never get it and stay blank.
constexpr int PickRole = Qt::UserRole + 1;   // on pick cells: 1 chosen, 0 not chosen

int SlotOf(int outcome)
{
    for (int k = 0; k < 3; ++k)
        if (Outcomes[k] == outcome)
            return k;
    // No such outcome; Picked and TogglePick test for this before indexing.
    return -1;
}

// The picture of a pick cell: a coloured tag with the outcome digit, or an empty tag.
QPixmap PickPicture(int outcome, bool chosen)
{
    // One picture per slot and state, drawn on first use and kept. The outcome must be 3, 1 or 0,
    // since the slot indexes the cache unchecked.
    static QPixmap cache[3][2];
    const int slot = SlotOf(outcome);
    QPixmap& pm = cache[slot][chosen ? 1 : 0];
    if (!pm.isNull())
        return pm;
    const QSize size(26, 16);
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap holds physical pixels while the painter below works in logical ones: at a ratio
    // of 2 it is 52 x 32 pixels but is still drawn on as 26 x 16.
    pm = QPixmap(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel offset puts the one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two pixels.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    if (chosen) {
        static const QColor light[3] = {QColor(0xf2, 0x6a, 0x5c), QColor(0x5c, 0xc8, 0x6e), QColor(0x5a, 0xa6, 0xf0)};
        static const QColor dark[3] = {QColor(0xd0, 0x34, 0x2c), QColor(0x2e, 0x9a, 0x48), QColor(0x25, 0x74, 0xd0)};
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, light[slot]);
        g.setColorAt(1, dark[slot]);
        p.setPen(QPen(dark[slot], 1));
        p.setBrush(g);
        p.drawRoundedRect(r, 3, 3);
        QFont f = QApplication::font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QString::number(outcome));
    } else {
        p.setPen(QPen(QColor(0xb8, 0xc3, 0xcf), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r, 3, 3);
    }
    return pm;
}

// Pick cells draw their picture centred; other cells as usual.
class PickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant pick = index.data(PickRole);
        if (!pick.isValid())
            return QStyledItemDelegate::paint(painter, option, index);
        // The column alone gives the outcome. This holds because SetPick, which stores PickRole,
        // writes to the pick columns only.
        const QPixmap pm = PickPicture(Outcomes[index.column() - TfmCFseniorSet::colPick3], pick.toBool());
        const QSize s = pm.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(QPoint(option.rect.center().x() - s.width() / 2 + 1,
                                         option.rect.center().y() - s.height() / 2 + 1), s), pm);
    }
};

SkinButton* NewButton(const QString& text, const char* name, QWidget* parent, const QRect& geometry)
{
    auto* b = new SkinButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    // Keeps Enter in the dialog from pressing whichever button happens to be the automatic
    // default.
    b->setAutoDefault(false);
    return b;
}

QLabel* NewLabel(const QString& text, QWidget* parent, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    SetSkin(l, QStringLiteral("label"));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(geometry);
    return l;
}

QString TwoDecimals(double v) { return QString::number(v, 'f', 2); }

} // namespace

TfmCFseniorSet::TfmCFseniorSet(QWidget* AOwner, int playType, TSZType setType,
                               const QStringList& selMatchID, const TDcItems* curitms)
    : TfrmBase(AOwner), I_PlayType(playType), NsetType(setType), tempSelMatchID(selMatchID)
{
    // Without items the list stays empty, so no position in selMatchID finds a match and the grid
    // shows no rows.
    if (curitms)
        tempcuritms = curitms->All();
    Build();
}

TfmCFseniorSet::TfmCFseniorSet(QWidget* AOwner, TSZType setType, const TR9Items* curitms)
    : TfrmBase(AOwner), I_PlayType(3), NsetType(setType)
{
    if (curitms)
        tempcuritmsR9 = curitms->All();
    Build();
    // Choose 9 shows the SP values only, so the odds box has no use here. Build has to run first,
    // as it creates the box.
    Tmschkbx_PL->hide();
}

void TfmCFseniorSet::Build()
{
    setObjectName(QStringLiteral("fmCFseniorSet"));
    setWindowTitle(QStringLiteral("命中场次"));
    setClientSize(828, 416);
    // The base window's own buttons give way to btnsave, made at the end of Build.
    btnok->hide();
    btncancel->hide();
    QWidget* client = clientArea();
    const int left = 12, gridTop = 34;

    advstrngrdMatch = new QTableWidget(MatchRows, colCount, client);
    advstrngrdMatch->setObjectName(QStringLiteral("advstrngrdMatch"));
    advstrngrdMatch->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("主队"), QStringLiteral("对"),
                                                QStringLiteral("客队"), QStringLiteral("选单"), QStringLiteral("选单"),
                                                QStringLiteral("选单"), QStringLiteral("胜"), QStringLiteral("平"),
                                                QStringLiteral("负")});
    advstrngrdMatch->verticalHeader()->hide();
    advstrngrdMatch->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    advstrngrdMatch->verticalHeader()->setDefaultSectionSize(kSeniorRowHeight);
    advstrngrdMatch->horizontalHeader()->setFixedHeight(HeaderHeight);
    advstrngrdMatch->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    advstrngrdMatch->horizontalHeader()->setHighlightSections(false);
    int gridWidth = 0;
    for (int c = 0; c < colCount; ++c) {
        advstrngrdMatch->setColumnWidth(c, ColumnWidths[c]);
        gridWidth += ColumnWidths[c];
    }
    advstrngrdMatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advstrngrdMatch->setSelectionMode(QAbstractItemView::NoSelection);
    advstrngrdMatch->setFocusPolicy(Qt::NoFocus);
    advstrngrdMatch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    advstrngrdMatch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    advstrngrdMatch->setItemDelegate(new PickDelegate(advstrngrdMatch));
    advstrngrdMatch->setStyleSheet(QStringLiteral(
        "QTableWidget { border: 1px solid #a9b6c6; background: #ffffff; gridline-color: #dde3ea; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #e1e8f1);"
        " color: #333333; border: none; border-right: 1px solid #c9d3de; border-bottom: 1px solid #c9d3de; }"));
    // The 2 extra pixels each way are the one-pixel border on both sides. All MatchRows rows fit,
    // which is why both scroll bars can be off.
    advstrngrdMatch->setGeometry(left, gridTop, gridWidth + 2, HeaderHeight + MatchRows * kSeniorRowHeight + 2);
    // Every cell gets an item now, so the later item(row, col) calls can be used without a null
    // test.
    for (int r = 0; r < MatchRows; ++r)
        for (int c = 0; c < colCount; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            advstrngrdMatch->setItem(r, c, item);
        }
    // Clicks on rows without a match also arrive here; TogglePick ignores them.
    connect(advstrngrdMatch, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col >= colPick3 && col <= colPick0)
            TogglePick(row, Outcomes[col - colPick3]);
    });

    // "全" above each pick column.
    int x = left + 1;
    // Skips the columns left of the picks: 12 + 1 + (40 + 100 + 34 + 100) = 287, so the first
    // button starts at 291 and is 44 - 8 = 36 wide.
    for (int c = 0; c < colPick3; ++c)
        x += ColumnWidths[c];
    static const char* allNames[3] = {"btnAll3", "btnAll1", "btnAll0"};
    for (int k = 0; k < 3; ++k) {
        btnAllPick[k] = NewButton(QStringLiteral("全"), allNames[k], client,
                                  QRect(x + 4, gridTop - 26, ColumnWidths[colPick3 + k] - 8, 22));
        x += ColumnWidths[colPick3 + k];
        connect(btnAllPick[k], &QPushButton::clicked, this, [this, k] {
            // The caption is the button's state: "全" means the next click ticks the column, "清"
            // that it clears it. Ticking single cells leaves the caption as it is.
            const bool choose = btnAllPick[k]->text() == QStringLiteral("全");
            SetColumnPicks(k, choose);
            SetAllCaption(k, choose);
        });
    }

    const int belowGrid = advstrngrdMatch->geometry().bottom() + 10;
    btnSelectAll = NewButton(QStringLiteral("全选"), "btnSelectAll", client, QRect(left, belowGrid, 64, 25));
    btnClearAll = NewButton(QStringLiteral("全清"), "btnClearAll", client, QRect(left + 72, belowGrid, 64, 25));
    connect(btnSelectAll, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < 3; ++k) {
            SetColumnPicks(k, true);
            // The column captions follow, so that the next click on a column button clears what
            // was just ticked.
            SetAllCaption(k, true);
        }
    });
    connect(btnClearAll, &QPushButton::clicked, this, [this] {
        for (int k = 0; k < 3; ++k) {
            SetColumnPicks(k, false);
            SetAllCaption(k, false);
        }
    });

    Tmschkbx_PL = new SkinCheckBox(QStringLiteral("参考赔率"), client);
    Tmschkbx_PL->setObjectName(QStringLiteral("Tmschkbx_PL"));
    Tmschkbx_PL->setCursor(Qt::PointingHandCursor);
    Tmschkbx_PL->adjustSize();
    // Right-aligned under the grid and centred on the 25-pixel button row. The size must be
    // settled by adjustSize before it is used here.
    Tmschkbx_PL->move(advstrngrdMatch->geometry().right() - Tmschkbx_PL->width(),
                      belowGrid + (25 - Tmschkbx_PL->height()) / 2);
    connect(Tmschkbx_PL, &QCheckBox::clicked, this, [this] { Tmschkbx_PLClick(); });

    // The range and the list of conditions on the right.
    const int right = advstrngrdMatch->geometry().right() + 13;
    cbb_min = new QComboBox(client);
    cbb_min->setObjectName(QStringLiteral("cbb_min"));
    cbb_min->setGeometry(right, gridTop, 48, 24);
    NewLabel(QStringLiteral("≤"), client, QRect(right + 48, gridTop, 16, 24));
    lbl_CapTin = NewLabel(QStringLiteral("命中场次范围"), client, QRect(right + 64, gridTop, 88, 24));
    lbl_CapTin->setObjectName(QStringLiteral("lbl_CapTin"));
    NewLabel(QStringLiteral("≤"), client, QRect(right + 152, gridTop, 16, 24));
    cbb_max = new QComboBox(client);
    cbb_max->setObjectName(QStringLiteral("cbb_max"));
    cbb_max->setGeometry(right + 168, gridTop, 48, 24);

    const int buttonsTop = gridTop + 34;
    btnAdd = NewButton(QStringLiteral("添加"), "btnAdd", client, QRect(right, buttonsTop, 50, 25));
    btnReplace = NewButton(QStringLiteral("替换"), "btnReplace", client, QRect(right + 55, buttonsTop, 50, 25));
    btnDelete = NewButton(QStringLiteral("删除"), "btnDelete", client, QRect(right + 111, buttonsTop, 50, 25));
    btnDeleteAll = NewButton(QStringLiteral("全删"), "btnDeleteAll", client, QRect(right + 166, buttonsTop, 50, 25));
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplaceClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnDeleteAll, &QPushButton::clicked, this, [this] { lstResut->clear(); });

    lstResut = new QListWidget(client);
    lstResut->setObjectName(QStringLiteral("lstResut"));
    lstResut->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The height makes the list end level with the grid: its top is buttonsTop + 35, and the - 34
    // allows for QRect's bottom being top + height - 1.
    lstResut->setGeometry(right, buttonsTop + 35, 216, advstrngrdMatch->geometry().bottom() - buttonsTop - 34);
    lstResut->setStyleSheet(QStringLiteral("QListWidget { border: 1px solid #a9b6c6; background: #ffffff; }"
                                           "QListWidget::item { padding: 2px 3px; }"));
    // Covers moves with the keyboard too. The item is null when no line is current any more, for
    // example after the list is cleared.
    connect(lstResut, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            LoadLine(item->text());
    });
    // Clicking the line that is already current changes no current item, so this second handler is
    // what reloads its picks after the grid was edited.
    connect(lstResut, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { LoadLine(item->text()); });

    btnsave = NewButton(QStringLiteral("确定"), "btnsave", client, QRect(right + 141, belowGrid, 75, 25));
    SetSkin(btnsave, QStringLiteral("buttonok"));
    btnsave->setModalResult(mrOk);
}

void TfmCFseniorSet::showEvent(QShowEvent* e)
{
    // Filling happens once, on the first show. Later shows keep the picks and the list, and a
    // second FormShow would append the matches again.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
    TfrmBase::showEvent(e);
}

void TfmCFseniorSet::FormShow()
{
    setWindowTitle(QStringLiteral("命中场次"));
    lbl_CapTin->setText(QStringLiteral("命中场次范围"));

    int n = 0;
    // n is the top of the range boxes: MatchRows for choose 9, otherwise the number of selected
    // ids.
    if (I_PlayType == 3) {
        n = MatchRows;
        for (const TDcItemPtr& item : tempcuritmsR9)
            AddMatchRow(item);
    } else {
        n = int(tempSelMatchID.size());
        for (const QString& entry : tempSelMatchID) {
            bool ok = false;
            // Text that is not a number is skipped through ok. The entry "3" takes tempcuritms[2].
            const int position = entry.trimmed().toInt(&ok);
            // Positions are 1-based; one outside the match list has no row.
            if (ok && position >= 1 && position <= int(tempcuritms.size()))
                AddMatchRow(tempcuritms[size_t(position - 1)]);
        }
    }
    for (QComboBox* cbb : {cbb_min, cbb_max}) {
        cbb->clear();
        // The boxes run from 0 to n, so an entry's index equals its number; GridCondition and
        // RangeValid use currentIndex as the value.
        for (int k = 0; k <= n; ++k)
            cbb->addItem(QString::number(k));
        cbb->setCurrentIndex(0);
    }

    {
        SkinCheckBox::ClickGuard guard(Tmschkbx_PL);
        // Play type 1 starts with the odds, the others with the SP. The call of ShowValues below
        // then fills the columns for this state.
        Tmschkbx_PL->setChecked(I_PlayType == 1);
    }
    ShowValues();

    lstResut->clear();
    // Each condition ends with ";", so "3,#|0-1;" splits into the condition and an empty rest.
    // split returns at least one entry, which makes removeLast valid even for an empty text.
    QStringList lines = RWSRS.split(QLatin1Char(';'));
    lines.removeLast();   // the text after the last ";" is no condition
    lstResut->addItems(lines);
}

void TfmCFseniorSet::AddMatchRow(const TDcItemPtr& item)
{
    // Null items and matches beyond the grid's MatchRows rows are dropped silently.
    if (!item || int(FRows.size()) >= MatchRows)
        return;
    const int row = int(FRows.size());
    // FRows and FPicks grow together, and their index is the grid row. Everything that loops up to
    // MatchRowCount depends on this.
    FRows.push_back(item);
    FPicks.push_back({false, false, false});
    advstrngrdMatch->item(row, colIndex)->setText(QString::number(item->Index));
    advstrngrdMatch->item(row, colHome)->setText(item->Hosts);
    advstrngrdMatch->item(row, colVs)->setText(QStringLiteral("VS"));
    advstrngrdMatch->item(row, colAway)->setText(item->Away);
    // Writing false is not redundant: it stores PickRole, which turns the three cells into pick
    // cells with an empty tag.
    for (int k = 0; k < 3; ++k)
        SetPick(row, k, false);
}

// The last three columns: the odds when "参考赔率" is checked, else the SP (choose 9: its SP).
void TfmCFseniorSet::ShowValues()
{
    const bool odds = I_PlayType != 3 && Tmschkbx_PL->isChecked();
    for (int row = 0; row < MatchRowCount(); ++row) {
        // Both value sets are indexed by the outcome digit 3, 1 or 0, not by the slot.
        const TSpCode& v = odds ? FRows[size_t(row)]->PL : FRows[size_t(row)]->SP;
        advstrngrdMatch->item(row, colWin)->setText(TwoDecimals(v[3]));
        advstrngrdMatch->item(row, colDraw)->setText(TwoDecimals(v[1]));
        advstrngrdMatch->item(row, colLose)->setText(TwoDecimals(v[0]));
    }
}

void TfmCFseniorSet::Tmschkbx_PLClick()
{
    if (I_PlayType != 3)
        ShowValues();
}

bool TfmCFseniorSet::Picked(int row, int outcome) const
{
    const int slot = SlotOf(outcome);
    // The range tests come before the lookup, so an unknown outcome or a row without a match
    // answers false.
    return slot >= 0 && row >= 0 && row < MatchRowCount() && FPicks[size_t(row)][size_t(slot)];
}

void TfmCFseniorSet::TogglePick(int row, int outcome)
{
    const int slot = SlotOf(outcome);
    if (slot >= 0 && row >= 0 && row < MatchRowCount())
        SetPick(row, slot, !FPicks[size_t(row)][size_t(slot)]);
}

// Keeps FPicks and the cell data the delegate paints from in step, so ticks should be changed
// through here. It checks no ranges: the callers pass a slot from 0 to 2 and an existing row.
void TfmCFseniorSet::SetPick(int row, int slot, bool on)
{
    FPicks[size_t(row)][size_t(slot)] = on;
    advstrngrdMatch->item(row, colPick3 + slot)->setData(PickRole, on);
}

void TfmCFseniorSet::SetColumnPicks(int slot, bool on)
{
    for (int row = 0; row < MatchRowCount(); ++row)
        SetPick(row, slot, on);
}

// clear says what the next click will do, so it is true right after the column was ticked.
void TfmCFseniorSet::SetAllCaption(int slot, bool clear)
{
    btnAllPick[slot]->setText(clear ? QStringLiteral("清") : QStringLiteral("全"));
}

// Builds one condition line. With two matches, 3 and 0 ticked in the first, none in the second and
// a range of 0 to 1, the result is "30,#|0-1".
QString TfmCFseniorSet::GridCondition() const
{
    QStringList rows;
    for (int row = 0; row < MatchRowCount(); ++row) {
        QString picks;
        for (int k = 0; k < 3; ++k)
            if (FPicks[size_t(row)][size_t(k)])
                picks += QString::number(Outcomes[k]);
        // A row without ticks still gets a field, because LoadLine matches fields to rows by
        // position.
        rows << (picks.isEmpty() ? QStringLiteral("#") : picks);
    }
    return rows.join(QLatin1Char(',')) + QLatin1Char('|') + QString::number(cbb_min->currentIndex())
           + QLatin1Char('-') + QString::number(cbb_max->currentIndex());
}

// Loads the picks of a condition line into the rows it names; rows past its end, and the
// range boxes, keep what they hold.
void TfmCFseniorSet::LoadLine(const QString& line)
{
    const QStringList fields = line.section(QLatin1Char('|'), 0, 0).split(QLatin1Char(','));
    // Fields beyond the last match row are ignored.
    const int rows = std::min(int(fields.size()), MatchRowCount());
    for (int row = 0; row < rows; ++row)
        for (int k = 0; k < 3; ++k)
            SetPick(row, k, fields[row].contains(QChar(u'0' + Outcomes[k])));
}

bool TfmCFseniorSet::RangeValid()
{
    // Equal bounds are valid and ask for an exact count.
    if (cbb_max->currentIndex() >= cbb_min->currentIndex())
        return true;
    ShowErrorBox(this, lbl_CapTin->text() + QStringLiteral("设置不正确！"));
    return false;
}

void TfmCFseniorSet::btnAddClick()
{
    // Nothing else is tested: a line equal to an existing one, or one with no ticks at all, is
    // added as well.
    if (RangeValid())
        lstResut->addItem(GridCondition());
}

void TfmCFseniorSet::btnReplaceClick()
{
    const QList<QListWidgetItem*> selected = lstResut->selectedItems();
    if (selected.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("请选择需要替换的数据！"));
        return;
    }
    if (!RangeValid())
        return;
    // Several lines can be selected but one is replaced: the current line if it is among them,
    // otherwise the first selected.
    QListWidgetItem* target = lstResut->currentItem();
    if (!target || !target->isSelected())
        target = selected.first();
    target->setText(GridCondition());
}

void TfmCFseniorSet::btnDeleteClick()
{
    // Deleting a list item takes it out of the widget. selectedItems returns a separate list, so
    // removing items while going through it does no harm.
    qDeleteAll(lstResut->selectedItems());
}

// However the editor is left, it ends with mrOk and hands back the list.
void TfmCFseniorSet::done(int)
{
    // The results are set before the base class closes the window, so they are ready when a modal
    // call returns.
    setcount = lstResut->count();
    QString text;
    for (int k = 0; k < lstResut->count(); ++k)
        text += lstResut->item(k)->text() + QLatin1Char(';');
    RWSRS = text;
    TfrmBase::done(mrOk);
}
