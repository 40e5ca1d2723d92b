/*
 * Lists parameter groups in a grid and keeps their total of bets times multiple beneath it. Each
 * showing runs ShowParams, which gets its array from Params(), fills the grid and fits the window
 * to the rows; showjson must therefore be set before the window is shown. A delete click goes to
 * DeleteRow, which changes the array, the grid and the total together and relies on grid row i
 * standing for array element i.
 */
#include "records/frmr9combset.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"
#include "ui/codes/uDisGrid.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/LotteryHost.h"
#include "ui/kit/SkinFactory.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {
constexpr int kCombRowHeight = 24;
constexpr int MinRows = 4;   // the header row and three data rows, as designed

// A missing "ct", or one that AsNumber cannot read, leaves v without a value; that equals neither
// 0.0 nor 1.0, so the cell stays blank, as it does for other numbers.
QString filterTypeText(const Json& e)
{
    const Json* ct = e.is_object() && e.contains("ct") ? &e["ct"] : nullptr;
    const std::optional<double> v = ct ? JsonRead::AsNumber(*ct) : std::nullopt;
    if (v == 0.0)
        return QStringLiteral("中奖优先");
    if (v == 1.0)
        return QStringLiteral("奖金优先");
    return QString();
}
}

Tfmr9combset::Tfmr9combset(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmr9combset"));
    setWindowTitle(QStringLiteral("组合参数"));
    setClientSize(419, 332);
    btnok->hide();
    btncancel->hide();

    grdparams = new QTableWidget(clientArea());
    grdparams->setObjectName(QStringLiteral("grdparams"));
    grdparams->setGeometry(0, 0, 419, MinRows * kCombRowHeight + 2);
    grdparams->setColumnCount(5);
    grdparams->setHorizontalHeaderLabels({QStringLiteral("主攻奖金段"), QStringLiteral("过滤类型"), QStringLiteral("注数"),
                                          QStringLiteral("倍数"), QStringLiteral("删除")});
    grdparams->verticalHeader()->hide();
    grdparams->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdparams->verticalHeader()->setDefaultSectionSize(kCombRowHeight);
    grdparams->horizontalHeader()->setFixedHeight(kCombRowHeight);
    grdparams->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c) {
        grdparams->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        grdparams->setColumnWidth(c, 70);
    }
    grdparams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdparams->setSelectionMode(QAbstractItemView::NoSelection);
    grdparams->setFocusPolicy(Qt::NoFocus);
    grdparams->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdparams->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // MinRows counts the header, which QTableWidget does not, hence 3 data rows.
    grdparams->setRowCount(MinRows - 1);
    connect(grdparams, &QTableWidget::cellClicked, this, [this](int row, int col) {
        // cellClicked counts rows from 0, DeleteRow from 1.
        if (col == ColDelete && !showjson)
            DeleteRow(row + 1);
    });

    lbltotal = MakeLabel(clientArea(), QString(), QRect(10, MinRows * kCombRowHeight + 8, 399, 20), "lbltotal");
    // WriteTotal colours the number with a FONT tag, which needs rich text.
    lbltotal->setTextFormat(Qt::RichText);
    WriteTotal();
}

void Tfmr9combset::showEvent(QShowEvent* e)
{
    // Reset on each showing, so the flag speaks only of deletions made since the window was last
    // shown.
    haschanged = false;
    ShowParams();
    TfrmBase::showEvent(e);
    // Centred on the main window when there is one (else on the screen, as every dialog).
    if (TLotteryHost* host = LotteryHost())
        if (QWidget* main = host->HostWindow(); main && main->isVisible())
            move(main->frameGeometry().center() - rect().center());
}

// Returns a reference, not a copy: without showjson an erase through it changes UserSettings
// itself. When the stored "params" array is absent, or showjson is set, the reference is to
// r9cbatm, so the opener's showjson is left as it was.
Json& Tfmr9combset::Params()
{
    if (!showjson) {
        Json* filter = UserSettings.is_object() && UserSettings.contains("TfaR9Filter") ? &UserSettings["TfaR9Filter"]
                                                                                        : nullptr;
        if (filter && filter->is_object() && JsonRead::Array(*filter, "params"))
            return (*filter)["params"];
    }
    return r9cbatm;
}

void Tfmr9combset::WriteTotal()
{
    lbltotal->setText(QStringLiteral("总注数：<FONT color=\"#FF0000\">%1</FONT> 注").arg(zhushu));
}

void Tfmr9combset::ShowParams()
{
    zhushu = 0;
    // Starts from the base height, which stays when there are no groups; the height for the rows
    // is worked out after the loop.
    setClientSize(clientSize().width(), 114);
    // Filled before Params() is called, since that may return it. A showjson that is no array
    // gives an empty list.
    r9cbatm = showjson && showjson->is_array() ? *showjson : Json::array();
    if (showjson) {
        grdparams->setColumnHidden(ColDelete, true);
        setClientSize(419 - 70, clientSize().height());
        grdparams->resize(419 - 70, grdparams->height());
    }
    const Json& arr = Params();
    grdparams->clearContents();
    // Back to three blank rows; the loop adds a row only from the fourth group on.
    grdparams->setRowCount(MinRows - 1);
    const QPixmap cross = RowImages(TRowImageList::Tile310).at(4);
    int row = 0;
    for (const Json& e : arr) {
        if (row >= grdparams->rowCount())
            grdparams->setRowCount(row + 1);
        // A group of 120 bets with multiple 2 adds 240.
        zhushu += JsonRead::Whole(e, "nu") * JsonRead::Whole(e, "mu");
        SetDisCell(grdparams, 0, row, JsonRead::Text(e, "bo"));
        SetDisCell(grdparams, 1, row, filterTypeText(e));
        SetDisCell(grdparams, 2, row, QString::number(JsonRead::Whole(e, "nu")));
        SetDisCell(grdparams, 3, row, QString::number(JsonRead::Whole(e, "mu")));
        if (!showjson) {
            SetDisCell(grdparams, ColDelete, row, QString());
            grdparams->item(row, ColDelete)->setData(Qt::DecorationRole, cross);
        }
        ++row;
    }
    if (row > 0) {
        // The header counts as a row here. Five groups give 6 rows: the grid becomes 6 * 24 + 2 =
        // 146 high and the total moves to y = 152. One to three groups give 4 rows, blank ones
        // included.
        const int gridRows = grdparams->rowCount() + 1;
        const int client = gridRows * kCombRowHeight + 70 - SkinCaptionBar::Height - 2 * SkinFrame::Border;
        setClientSize(clientSize().width(), client);
        grdparams->resize(grdparams->width(), gridRows * kCombRowHeight + 2);
        lbltotal->move(10, gridRows * kCombRowHeight + 8);
    }
    WriteTotal();
}

void Tfmr9combset::DeleteRow(int r)
{
    Json& arr = Params();
    // Blank filler rows can be clicked too: with one group stored, a click on the second row gives
    // r = 2, which is beyond the array and ignored.
    if (r < 1 || !arr.is_array() || int(arr.size()) < r)
        return;
    arr.erase(arr.begin() + (r - 1));
    haschanged = true;
    // What the row showed: bets 0 and multiple 1 where they are no number.
    auto number = [this, r](int col, int64_t fallback) {
        bool ok = false;
        const QTableWidgetItem* it = grdparams->item(r - 1, col);
        const int64_t v = it ? it->text().toLongLong(&ok) : 0;
        return ok ? v : fallback;
    };
    // Read from the cells, so this has to happen before removeRow takes them away.
    zhushu -= number(2, 0) * number(3, 1);
    grdparams->removeRow(r - 1);
    WriteTotal();
    // Keeps the grid at three data rows or more. Going from 3 rows to 2 gives 2 + 1 < 4, so a
    // blank row is appended and the layout stays; going from 5 to 4 gives 5, so the grid shrinks
    // by one row and the total moves up with it.
    if (grdparams->rowCount() + 1 < MinRows) {
        grdparams->insertRow(grdparams->rowCount());
    } else {
        setClientSize(clientSize().width(), clientSize().height() - 20);
        grdparams->resize(grdparams->width(), grdparams->height() - kCombRowHeight);
        lbltotal->move(lbltotal->x(), lbltotal->y() - kCombRowHeight);
    }
}
