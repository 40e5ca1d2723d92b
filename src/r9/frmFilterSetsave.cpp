/*
 * Lists stored filter settings page by page and lets the user delete one or hand one back to the
 * caller. LoadPage sends a numbered request and OnListDone rebuilds the grid from the answer, with
 * each row's id and value kept in hidden columns. The click handlers work from those cells alone,
 * so no separate copy of the list is held. A finished delete leads back to LoadPage, while a
 * double click fills selvalue and closes the dialog.
 */
#include "r9/frmFilterSetsave.h"

#include "api/Plans.h"
#include "ui/kit/DrawnRowKit.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <climits>

namespace {
// Titles and widths follow the order of the Column enum from ColSerial to ColDelete; moving a
// column means changing all three.
const char* const kTitles[] = {"序号", "类别", "名称", "备注", "更新时间", "删除"};
const int kFilterSetWidths[] = {37, 64, 108, 146, 123, 33};
constexpr int kFilterSetRowHeight = 22;

QTableWidgetItem* FilterSetCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The delete picture, centred in its cell; clicks go through to the grid.
QLabel* FilterSetDeletePicture()
{
    auto* picture = new QLabel;
    picture->setPixmap(RowImages(TRowImageList::Icon16).at(4));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    return picture;
}
}

TfmFilterSetsave::TfmFilterSetsave(QWidget* owner, int lt, int type) : TfrmBase(owner), FLt(lt), FType(type)
{
    setObjectName(QStringLiteral("fmFilterSetsave"));
    setWindowTitle(QStringLiteral("过滤设置"));
    // With both buttons hidden, a double click on a stored row is the way to end with mrOk.
    btnok->hide();
    btncancel->hide();

    QWidget* client = clientArea();
    // The time column shows a whole "yyyy-MM-dd HH:mm:ss" in the font on show.
    int widths[ColDelete + 1];
    std::copy(std::begin(kFilterSetWidths), std::end(kFilterSetWidths), widths);
    widths[ColTime] = std::max(widths[ColTime], client->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 12);
    // The base widths add up to 511, so the grid is at least 515 wide, and wider when the time
    // column had to grow.
    int gridWidth = 4;
    for (int w : widths)
        gridWidth += w;
    // Room for the title row and a full page: 22 * 21 + 4 = 466.
    const int gridHeight = kFilterSetRowHeight * (Plans::FilterSetPageSize + 1) + 4;

    lblhint = MakeLabel(client, QStringLiteral("请选择一行记录，双击返回调出设置"), QRect(8, 6, gridWidth, 20), "lblhint");
    gl1 = new QTableWidget(2, ColumnCount, client);
    gl1->setObjectName(QStringLiteral("gl1"));
    gl1->setGeometry(8, 30, gridWidth, gridHeight);
    gl1->horizontalHeader()->hide();
    gl1->verticalHeader()->hide();
    gl1->verticalHeader()->setDefaultSectionSize(kFilterSetRowHeight);
    gl1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl1->setSelectionBehavior(QAbstractItemView::SelectRows);
    gl1->setSelectionMode(QAbstractItemView::SingleSelection);
    gl1->setWordWrap(false);
    gl1->setFocusPolicy(Qt::NoFocus);
    for (int c = 0; c <= ColDelete; ++c) {
        gl1->setColumnWidth(c, widths[c]);
        QTableWidgetItem* title = FilterSetCell(QString::fromUtf8(kTitles[c]));
        title->setBackground(QColor(0xe8, 0xef, 0xf8));
        // The titles are ordinary cells of row 0. Without the selectable flag they cannot be
        // picked like a setting.
        title->setFlags(Qt::ItemIsEnabled);
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        gl1->setItem(0, c, title);
    }
    gl1->setColumnHidden(ColId, true);
    gl1->setColumnHidden(ColValue, true);
    connect(gl1, &QTableWidget::cellClicked, this, &TfmFilterSetsave::gl1Click);
    connect(gl1, &QTableWidget::cellDoubleClicked, this, &TfmFilterSetsave::gl1DblClick);

    // The 20 in the caption below is plain text, so a changed page size stops the build until the
    // caption is changed too.
    static_assert(Plans::FilterSetPageSize == 20, "the status line names the page size");
    nav = new TPageNav(client, QPoint(8, gl1->geometry().bottom() + 10), QStringLiteral("总数:%1　每页：20 页次:%2/%3"),
                       Plans::FilterSetPageSize);
    nav->OnPageChange = [this] { LoadPage(); };
    setClientSize(std::max(gridWidth, nav->lblPage->geometry().right()) + 16, gridHeight + 76);
    // Comes last because the request reads its page from nav, and the answer fills gl1.
    LoadPage();
}

int TfmFilterSetsave::CurPage1() const
{
    // A pager that stands at 0 or below counts as page 1, both for the request and for the serial
    // numbers.
    return std::max(1, nav->CurPage);
}

void TfmFilterSetsave::LoadPage()
{
    // Each request takes the next number and its callback keeps a copy. If page 2 went out as
    // request 2 and page 3 as request 3, a late answer to request 2 finds FRequest at 3 and is
    // dropped.
    const int request = ++FRequest;
    auto* job = Plans::ListFilterSets(this, FLt, FType, CurPage1(), [this, request](const Plans::TFilterSetList& r) {
        // Only the answer to the latest page asked for counts.
        if (request == FRequest)
            OnListDone(r);
    });
    FJob = job;
    job->Run();
}

void TfmFilterSetsave::OnListDone(const Plans::TFilterSetList& r)
{
    // A failed request leaves the rows and the pager as they were.
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    gl1->clearSelection();
    // Shrinking to the title row removes the old data rows with their items and delete pictures,
    // so nothing from a longer page remains under a shorter one.
    gl1->setRowCount(1);
    // The 64-bit totals are limited before the cast; a negative one becomes 0 and one above
    // INT_MAX becomes INT_MAX.
    nav->changestate(int(std::clamp<int64_t>(r.pages, 0, INT_MAX)), int(std::clamp<int64_t>(r.count, 0, INT_MAX)));
    const int shown = int(std::min<size_t>(r.sets.size(), size_t(Plans::FilterSetPageSize)));
    // An empty page keeps one blank row under the titles. It has no id cell, so RowId gives 0 and
    // clicks on it do nothing.
    gl1->setRowCount(std::max(shown + 1, 2));
    for (int i = 0; i < shown; ++i) {
        const Plans::TFilterSet& s = r.sets[size_t(i)];
        const int row = i + 1;
        // Serials run on across pages: the first row of page 3 shows (3 - 1) * 20 + 0 + 1 = 41.
        gl1->setItem(row, ColSerial, FilterSetCell(QString::number((CurPage1() - 1) * Plans::FilterSetPageSize + i + 1)));
        gl1->setItem(row, ColKind, FilterSetCell(QStringLiteral("过滤设置")));
        gl1->setItem(row, ColName, FilterSetCell(s.name));
        gl1->setItem(row, ColRemark, FilterSetCell(s.remark));
        gl1->setItem(row, ColTime, FilterSetCell(s.dt));
        gl1->setCellWidget(row, ColDelete, FilterSetDeletePicture());
        gl1->setItem(row, ColId, FilterSetCell(QString::number(s.id)));
        gl1->setItem(row, ColValue, FilterSetCell(s.value));
    }
}

int64_t TfmFilterSetsave::RowId(int row) const
{
    if (row < 1 || row >= gl1->rowCount())
        return 0;
    const QTableWidgetItem* id = gl1->item(row, ColId);
    return id ? id->text().toLongLong() : 0;
}

void TfmFilterSetsave::gl1Click(int row, int column)
{
    if (column != ColDelete)
        return;
    if (const int64_t id = RowId(row))
        DeleteSetting(id);
}

void TfmFilterSetsave::gl1DblClick(int row, int column)
{
    // The id test also guards the next read: OnListDone sets the id and value cells together, so a
    // row with an id has a value item.
    if (column > ColDelete || RowId(row) == 0)
        return;
    selvalue = gl1->item(row, ColValue)->text();
    done(mrOk);
}

void TfmFilterSetsave::DeleteSetting(int64_t id)
{
    if (FDeleting)   // one delete at a time: a second click on the same picture sends nothing
        return;
    FDeleting = true;
    auto* job = Plans::DeleteFilterSet(this, FLt, FType, id, [this](const Plans::TFilterSetStatus& r) { OnDeleteDone(r); });
    job->Run();
}

void TfmFilterSetsave::OnDeleteDone(const Plans::TFilterSetStatus& r)
{
    // Reset before the result is tested, so a failed delete does not block the next one.
    FDeleting = false;
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    // While the page box has no entries, the page is set by hand and requested directly.
    if (nav->cb1->count() > 0) {
        nav->FirstClick();
    } else {
        nav->CurPage = 1;
        LoadPage();
    }
}
