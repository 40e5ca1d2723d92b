/*
 * Lists the saved distributions of one play tag and shows the chosen one as a grid of numbers or
 * bars. LoadList copies the index of xflag into the list, and ShowRow loads the file of a row into
 * the grid. Deleting and clearing change the index and then load the list anew, so the list
 * mirrors the index line by line. xflag has to be set before the first show, which is when the
 * list is read.
 */
#include "ui/codes/frmHisDistribution.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>

TfmHisDistribution::TfmHisDistribution(QWidget* owner)
    : TfmHisDistribution(owner, TDisColumns::WinDrawLose())
{
}

TfmHisDistribution::TfmHisDistribution(QWidget* owner, const TDisColumns& columns)
    : TfrmBase(owner), FColumns(columns)
{
    setObjectName(QStringLiteral("fmHisDistribution"));
    setWindowTitle(QStringLiteral("查看历史号码分布"));
    setClientSize(795, 449);
    QWidget* client = clientArea();
    btnok->hide();
    btncancel->hide();

    lblhis = new QLabel(QStringLiteral("历史分布列表"), client);
    lblhis->setObjectName(QStringLiteral("lblhis"));
    lblhis->setGeometry(8, 6, 200, 18);

    advstrngrd1 = new QTableWidget(client);
    advstrngrd1->setObjectName(QStringLiteral("advstrngrd1"));
    advstrngrd1->setGeometry(8, 28, 216, 413);
    advstrngrd1->setColumnCount(3);
    advstrngrd1->setHorizontalHeaderLabels({QStringLiteral("日期"), QStringLiteral("名称"), QString()});
    advstrngrd1->setColumnWidth(0, 93);
    advstrngrd1->setColumnWidth(1, 119);
    // The hidden third column carries the file path of each entry, which ShowRow reads back.
    advstrngrd1->setColumnHidden(2, true);
    advstrngrd1->verticalHeader()->hide();
    advstrngrd1->verticalHeader()->setDefaultSectionSize(22);
    advstrngrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    advstrngrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    advstrngrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    advstrngrd1->setContextMenuPolicy(Qt::CustomContextMenu);
    pmList = new QMenu(this);
    pmList->setObjectName(QStringLiteral("pmList"));
    QAction* del = pmList->addAction(QStringLiteral("删除选择"));
    del->setObjectName(QStringLiteral("actdelete"));
    QAction* clear = pmList->addAction(QStringLiteral("清空"));
    clear->setObjectName(QStringLiteral("actclear"));
    connect(del, &QAction::triggered, this, &TfmHisDistribution::DeleteSelected);
    connect(clear, &QAction::triggered, this, &TfmHisDistribution::ClearAll);
    // A scroll area reports the menu position relative to its viewport, so it is mapped from there
    // and not from the table, which would be off by the header.
    connect(advstrngrd1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pmList->popup(advstrngrd1->viewport()->mapToGlobal(pos)); });
    // The list's rows are numbered from 1 as in the index (the header is row 0).
    connect(advstrngrd1, &QTableWidget::cellClicked, this, [this](int row, int) { ShowRow(row + 1); });

    advstrngrd2 = new QTableWidget(client);
    advstrngrd2->setObjectName(QStringLiteral("advstrngrd2"));
    advstrngrd2->setGeometry(230, 28, 557, 413);
    SetupDisGrid(advstrngrd2, QStringLiteral("赔率"), FColumns);
    FDelegate = new TDisBarDelegate(advstrngrd2, FColumns);
    advstrngrd2->setItemDelegate(FDelegate);

    spSkinButton1 = new SkinButton(QStringLiteral("图形显示"), client);
    spSkinButton1->setObjectName(QStringLiteral("spSkinButton1"));
    SetSkin(spSkinButton1, QStringLiteral("buttondis"));
    spSkinButton1->setGeometry(707, 3, 80, 22);
    connect(spSkinButton1, &QPushButton::clicked, this, &TfmHisDistribution::spSkinButton1Click);
    // Set directly and not through SetShowMap, so the button keeps the caption it was made with
    // until a file is shown or the button is clicked.
    FDelegate->ShowMap = FShowMap;
}

void TfmHisDistribution::showEvent(QShowEvent* e)
{
    TfrmBase::showEvent(e);
    // Showing the window again does not read the list again. LoadList sets the flag as well, so a
    // call before the first show counts as the first load.
    if (!FListLoaded) {
        FListLoaded = true;
        LoadList();
    }
}

void TfmHisDistribution::SetShowMap(bool value)
{
    FShowMap = value;
    FDelegate->ShowMap = value;
    // The caption names the view that the next click brings, not the present one.
    spSkinButton1->setText(value ? QStringLiteral("数字显示") : QStringLiteral("图形显示"));
    // Changing the delegate's flag paints nothing by itself; the cells have to be redrawn.
    advstrngrd2->viewport()->update();
}

void TfmHisDistribution::LoadList()
{
    FListLoaded = true;
    advstrngrd1->clearContents();
    advstrngrd1->setRowCount(0);
    const QStringList lines = ReadDisIndex(xflag);
    // Row i of the list is line i of the index. DeleteSelected relies on this when it passes the
    // row on as a line number, so the list must not be sorted or filtered.
    advstrngrd1->setRowCount(int(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const TDisIndexEntry e = SplitDisIndexLine(lines[i]);
        const QString cells[] = {e.date, e.name, e.file};
        for (int c = 0; c < 3; ++c)
            advstrngrd1->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
    // Selecting a row in code does not send cellClicked, so ShowRow is called by hand below. For
    // an empty list it finds 1 > 0 rows and just empties the view.
    if (!lines.isEmpty())
        advstrngrd1->selectRow(0);
    ShowRow(1);
}

void TfmHisDistribution::ShowRow(int r)
{
    // Emptied first; a file that is gone leaves it empty.
    ClearView();
    // r counts from 1, so row 1 is item 0 of the table.
    if (r < 1 || r > advstrngrd1->rowCount())
        return;
    const QTableWidgetItem* fileItem = advstrngrd1->item(r - 1, 2);
    const QString file = fileItem ? fileItem->text() : QString();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    // Whatever a failed load has put into the grid is removed again.
    if (!LoadDisGridFile(advstrngrd2, file)) {
        ClearView();
        return;
    }
    // The file's own outcome columns, not the window's.
    const TDisColumns columns = TDisColumns::OfGrid(advstrngrd2);
    // The columns can be read only after the load, as they are taken from the grid. Spans and
    // delegate must both get the same set, or the bars would be painted for other columns than the
    // grid has.
    SetDisGridSpans(advstrngrd2, columns);
    FDelegate->SetColumns(columns);
    // Each file opens with the bars, whichever view was chosen for the one before.
    SetShowMap(true);
    SetDisCell(advstrngrd2, 1, 0, QStringLiteral("\n场次"));
}

void TfmHisDistribution::ClearView()
{
    // Brings grid and delegate back to the window's own columns together, since the last file may
    // have left others in both.
    SetupDisGrid(advstrngrd2, QString(), FColumns);
    advstrngrd2->clearContents();
    FDelegate->SetColumns(FColumns);
}

void TfmHisDistribution::spSkinButton1Click()
{
    SetShowMap(!FShowMap);
}

void TfmHisDistribution::DeleteSelected()
{
    const int row = advstrngrd1->currentRow();
    // currentRow is -1 when nothing is selected; then the index is left alone and the list is just
    // read again, which selects the first row.
    if (row >= 0)
        RemoveDisIndexLine(xflag, row);
    LoadList();
}

void TfmHisDistribution::ClearAll()
{
    ClearDisIndex(xflag);
    // With no index lines left, this empties both the list and the grid.
    LoadList();
}
