/*
 * Shows a modal, paged list of the records Partner::ProjectLog returns, filtered by period and
 * lottery. The constructor, the filters and the pager all end in load1; Query reads the widgets at
 * that moment, and OnDone1 fills the grid when the reply comes. The TPageRequests tag joins the
 * two halves, so a reply is shown only while no newer load has been started. Row 0 of the grid
 * holds the headings as ordinary cells, which is why data handling starts at row 1.
 */
#include "account/frmHemailog.h"
#include "ui/kit/uUserBound.h"

#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/kit/uPageNav.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <climits>

namespace {
// Headings, widths and the cells array in OnDone1 share one column order, and ProjectColumn (5)
// counts into it too, so a column moved in one must move in the others.
const char* const kHeaders[TfmHemailog::ColumnCount] = {"用户", "期号", "Vornex单号", "首场比赛时间",
                                                        "发起合买时间", "合买方案编号", "合买类型", "合买状态"};
const int kWidths[TfmHemailog::ColumnCount] = {107, 68, 95, 140, 145, 94, 88, 68};

QTableWidgetItem* Cell(const QString& text, bool underline = false)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (underline) {
        QFont f = item->font();
        f.setUnderline(true);
        item->setFont(f);
        item->setForeground(QColor(0x00, 0x33, 0x99));
    }
    return item;
}
}

TfmHemailog::TfmHemailog(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmHemailog"));
    CloseWhenUserLeaves(this);
    setWindowTitle(QStringLiteral("合买记录"));
    btnok->hide();
    btncancel->hide();
    // 4 spare pixels plus the widths give 809, and the 8 pixel margin on each side makes the
    // client area 825 wide.
    int gridWidth = 4;
    for (int w : kWidths)
        gridWidth += w;
    setClientSize(gridWidth + 16, 560);
    QWidget* client = clientArea();

    auto* period = new QGroupBox(client);
    period->setObjectName(QStringLiteral("rgperiod"));
    period->setGeometry(8, 6, 360, 34);
    const QString periods[] = {QStringLiteral("近一周"), QStringLiteral("近两周"), QStringLiteral("近1个月"), QStringLiteral("近2个月")};
    for (int i = 0; i < 4; ++i) {
        rbperiod[size_t(i)] = MakeRadio(period, QStringLiteral("rbperiod%1").arg(i).toLatin1().constData(), periods[i],
                                        QRect(10 + 86 * i, 8, 82, 20));
        connect(rbperiod[size_t(i)], &QRadioButton::clicked, this, &TfmHemailog::FilterChange);
    }
    // setChecked does not emit clicked, so presetting the radio buttons starts no load; the one at
    // the end of the constructor is the first.
    rbperiod[0]->setChecked(true);

    MakeLabel(client, QStringLiteral("彩种"), QRect(384, 14, 30, 20));
    cblot = new QComboBox(client);
    cblot->setObjectName(QStringLiteral("cblot"));
    cblot->addItems({QStringLiteral("北单胜平负"), QStringLiteral("竞彩胜平负"), QStringLiteral("任九胜平负")});
    cblot->setGeometry(416, 11, 110, 22);
    // Connected after the items are added: the first item moves the index from -1 to 0, and
    // FilterChange would then run before nav exists.
    connect(cblot, &QComboBox::currentIndexChanged, this, &TfmHemailog::FilterChange);

    auto* site = new QGroupBox(client);
    site->setObjectName(QStringLiteral("rgsite"));
    site->setGeometry(540, 6, 120, 34);
    rbsite = MakeRadio(site, "rbsite0", QStringLiteral("Pelmora"), QRect(10, 8, 100, 20));
    rbsite->setChecked(true);
    connect(rbsite, &QRadioButton::clicked, this, &TfmHemailog::FilterChange);

    grd = new QTableWidget(PageSize + 1, ColumnCount, client);
    grd->setObjectName(QStringLiteral("grd"));
    grd->setGeometry(8, 48, gridWidth, 22 * (PageSize + 1) + 4);
    grd->horizontalHeader()->hide();
    grd->verticalHeader()->hide();
    grd->verticalHeader()->setDefaultSectionSize(22);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionMode(QAbstractItemView::NoSelection);
    grd->setFocusPolicy(Qt::NoFocus);
    grd->setWordWrap(false);
    for (int c = 0; c < ColumnCount; ++c) {
        grd->setColumnWidth(c, kWidths[c]);
        QTableWidgetItem* head = Cell(QString::fromUtf8(kHeaders[c]));
        head->setBackground(QColor(0xe8, 0xef, 0xf8));
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        grd->setItem(0, c, head);
    }
    connect(grd, &QTableWidget::cellClicked, this, &TfmHemailog::grdClick);

    TPageNavCaptions captions;
    captions.first = QStringLiteral("[<<]");
    captions.prior = QStringLiteral("[<]");
    captions.next = QStringLiteral("[>]");
    captions.last = QStringLiteral("[>>]");
    captions.gotoText = QStringLiteral("  跳转到第");
    nav = new TPageNav(client, QPoint(8, grd->geometry().bottom() + 10), QStringLiteral("总数:%1　每页：20 页次:%2/%3"),
                       PageSize, captions);
    nav->OnPageChange = [this] { load1(); };

    FilterChange();
}

void TfmHemailog::Execute(QWidget* owner)
{
    // The guarded pointer turns null if the window is destroyed while execDialog runs, for
    // instance with its owner, and deleting null does nothing.
    QPointer<TfmHemailog> dlg = new TfmHemailog(owner);
    UiServices::instance().execDialog(dlg);
    delete dlg.data();
}

QString TfmHemailog::TypeText(int type)
{
    switch (type) {
    case 0: return QStringLiteral("未知");
    case 1: return QStringLiteral("直接代购");
    case 2: return QStringLiteral("直接发起合买");
    case 3: return QStringLiteral("先发起后上传");
    default: return QString();
    }
}

QString TfmHemailog::StatusText(int status)
{
    switch (status) {
    case 0: return QStringLiteral("未知");
    case 1: return QStringLiteral("发起成功");
    case 2: return QStringLiteral("发起失败");
    case 3: return QStringLiteral("上传成功");
    case 4: return QStringLiteral("上传失败");
    default: return QString();
    }
}

int TfmHemailog::KindOfIndex(int index)
{
    // Index 0 gives 1 and index 1 gives 10; every other index, the -1 of an empty selection
    // included, gives 20.
    return index == 0 ? 1 : index == 1 ? 10 : 20;
}

TProjectLogQuery TfmHemailog::Query() const
{
    TProjectLogQuery q;
    q.page = std::max(1, nav->CurPage);
    q.clot = clot;
    q.site = 0;   // the site choice's one entry, Pelmora
    // The period goes out as the checked button's index, 0 to 3; 0 also stands when none is
    // checked.
    q.period = 0;
    for (int i = 0; i < 4; ++i)
        if (rbperiod[size_t(i)]->isChecked())
            q.period = i;
    return q;
}

void TfmHemailog::FilterChange()
{
    clot = KindOfIndex(cblot->currentIndex());
    nav->Reset();
    nav->CurPage = 1;
    if (nav->cb1->count() > 0) {
        const QSignalBlocker block(nav->cb1);
        nav->cb1->setCurrentIndex(0);
    }
    load1();
}

void TfmHemailog::load1()
{
    nav->CurPage = std::max(1, nav->CurPage);
    // The new generation must be taken before the tag is read; a tag of the old one would make
    // this load's own reply look outdated.
    requests.SelectionChanged();
    const TPageRequestTag tag = requests.Tag();
    auto* job = Partner::ProjectLog(this, Query(), [this, tag](const TProjectLogResult& r) { OnDone1(tag, r); });
    job->Run();
}

void TfmHemailog::OnDone1(const TPageRequestTag& tag, const TProjectLogResult& r)
{
    // Checked before the error too, so a failed older load shows no box over a newer one.
    if (!requests.IsCurrent(tag))
        return;
    if (!r.ok) {
        ShowErrorBox(this, r.error);
        return;
    }
    // takeItem hands the cell to the caller, so it is deleted here; cells already blank yield
    // null. Row 0 keeps the headings.
    for (int row = 1; row < grd->rowCount(); ++row)
        for (int c = 0; c < ColumnCount; ++c)
            delete grd->takeItem(row, c);
    // The counts arrive as 64-bit numbers: negatives become 0 and 3000000000 becomes INT_MAX. The
    // pager is set before the empty check so that an empty result also updates it.
    changestate1(int(std::clamp<int64_t>(r.pages, 0, INT_MAX)), int(std::clamp<int64_t>(r.count, 0, INT_MAX)));
    if (r.items.empty())
        return;
    grd->setRowCount(std::max(int(r.items.size()) + 1, 2));
    int row = 1;
    for (const TPartnerProjectRow& e : r.items) {
        const QString cells[ColumnCount] = {e.userName, e.lotIssue, e.betId, e.lotDate, e.sendDate, e.projectId,
                                            TypeText(e.projectType), StatusText(e.projectStatus)};
        for (int c = 0; c < ColumnCount; ++c)
            grd->setItem(row, c, Cell(cells[c], c == ProjectColumn));
        ++row;
    }
}

void TfmHemailog::changestate1(int p, int c)
{
    nav->changestate(p, c);
}

void TfmHemailog::grdClick(int row, int column)
{
    if (row < 1 || column != ProjectColumn)
        return;
    const QTableWidgetItem* item = grd->item(row, column);
    if (!item)
        return;
    const QString address = Partner::ProjectPageAddress(clot, item->text());
    if (!address.isEmpty())
        OpenInBrowser(address, this);
}
