/*
 * Builds the save dialogs around a shared group of format options. A derived constructor adds its
 * options with AddFormat and then calls LayoutForm, or LayoutDc when it has tabs, since both
 * measure the options present at that moment. Closing with OK runs through done, which calls the
 * virtual Confirm to copy the choice into public fields; RunDcSaveCodeDialog reads those fields
 * afterwards. The tab row decides between one file and splitting, and swaps the controls shown
 * under it.
 */
#include "ui/codes/frmSaveCode.h"

#include "ui/kit/UiServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int Margin = 10;
constexpr int OptionTop = 26;      // first option under the group's caption
constexpr int OptionStep = 24;
constexpr int GroupBottom = 12;    // under the last option
constexpr int ButtonGap = 8;       // between the group and the buttons
constexpr int BottomGap = 13;
constexpr int MinClientWidth = 405;
} // namespace

// ---- format group ---------------------------------------------------------------------------

TSaveFormatDialog::TSaveFormatDialog(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmsavecode"));
    setWindowTitle(QStringLiteral("号码保存"));
    grpformat = new QGroupBox(QStringLiteral("      保存格式"), clientArea());
    grpformat->setObjectName(QStringLiteral("grpformat"));
}

void TSaveFormatDialog::AddFormat(int code, const QString& caption)
{
    auto* rb = new QRadioButton(caption, grpformat);
    rb->setObjectName(QStringLiteral("rbformat%1").arg(code));
    rb->setCursor(Qt::PointingHandCursor);
    // The first option added starts out checked, so the order of the AddFormat calls sets the
    // default.
    if (m_formats.empty())
        rb->setChecked(true);
    m_formats.emplace_back(code, rb);
}

QRadioButton* TSaveFormatDialog::FormatButton(int code) const
{
    for (const auto& [c, rb] : m_formats)
        if (c == code)
            return rb;
    return nullptr;
}

int TSaveFormatDialog::SelectedFormat() const
{
    // isHidden reports an explicit hide, unlike isVisible, which is also false while the window
    // itself is not yet shown. When the checked option is hidden, the first option's code is
    // returned instead.
    for (const auto& [c, rb] : m_formats)
        if (rb->isChecked() && !rb->isHidden())
            return c;
    return m_formats.empty() ? 0 : m_formats.front().first;
}

void TSaveFormatDialog::LayoutForm(int top)
{
    int width = MinClientWidth - 2 * Margin;
    int y = OptionTop;
    for (const auto& [c, rb] : m_formats) {
        if (rb->isHidden())
            continue;
        rb->adjustSize();
        rb->move(14, y);
        // The 28 is the left inset of 14 mirrored on the right: an option 400 wide gives a group
        // of 428 and a client width of 448.
        width = std::max(width, rb->width() + 28);
        y += OptionStep;
    }
    grpformat->setGeometry(Margin, top, width, y + GroupBottom);
    const int clientWidth = width + 2 * Margin;
    // bottom() is the last row inside the rectangle, hence the + 1. Two options with top 8 give y
    // = 74, a height of 86, a bottom of 93 and buttons at 102.
    const int buttonTop = grpformat->geometry().bottom() + 1 + ButtonGap;
    setClientSize(clientWidth, buttonTop + btnok->height() + BottomGap);
    btncancel->move(clientWidth - Margin - btncancel->width(), buttonTop);
    btnok->move(btncancel->x() - 16 - btnok->width(), buttonTop);
}

void TSaveFormatDialog::Confirm() { scodetype = SelectedFormat(); }

void TSaveFormatDialog::done(int result)
{
    // The fields are filled before the base class ends the dialog, so the caller finds them set
    // when execDialog returns.
    if (result == mrOk)
        Confirm();
    TfrmBase::done(result);
}

// ---- single-match dialogs -------------------------------------------------------------------

TDcSaveCodeDialog::TDcSaveCodeDialog(QWidget* owner) : TSaveFormatDialog(owner)
{
    tabsave = new QTabBar(clientArea());
    tabsave->setObjectName(QStringLiteral("tabsave"));
    tabsave->addTab(QStringLiteral(" 保  存 "));
    tabsave->addTab(QStringLiteral(" 拆分保存 "));
    tabsave->setCurrentIndex(0);
    tabsave->setDrawBase(false);
    tabsave->setExpanding(false);

    pnlsplit = new QWidget(clientArea());
    pnlsplit->setObjectName(QStringLiteral("pnlsplit"));
    auto* each = new QLabel(QStringLiteral("每"), pnlsplit);
    spnpagenum = new QSpinBox(pnlsplit);
    spnpagenum->setObjectName(QStringLiteral("spnpagenum"));
    spnpagenum->setRange(1, 1);
    auto* rest = new QLabel(QStringLiteral("注，保存到一个文本文件"), pnlsplit);
    each->adjustSize();
    rest->adjustSize();
    each->move(0, 4);
    spnpagenum->setGeometry(each->width() + 4, 0, 90, 22);
    rest->move(spnpagenum->geometry().right() + 5, 4);
    pnlsplit->resize(rest->geometry().right() + 1, 24);
    pnlsplit->hide();

    // Connected last because adding the first tab already emits currentChanged, and TabChanged
    // needs pnlsplit to exist. The lambda calls the virtual method, so an override gets the change
    // too.
    connect(tabsave, &QTabBar::currentChanged, this, [this](int index) { TabChanged(index); });
}

void TDcSaveCodeDialog::SetCodeCount(int count)
{
    // The range goes first, as setValue clips to it: under the initial range of 1 to 1 a count of
    // 500 would end up as 1. A count of 0 is treated as 1.
    spnpagenum->setRange(1, std::max(count, 1));
    spnpagenum->setValue(std::max(count, 1));
}

void TDcSaveCodeDialog::TabChanged(int index) { pnlsplit->setVisible(index == 1); }

void TDcSaveCodeDialog::LayoutDc()
{
    tabsave->move(Margin, 6);
    tabsave->adjustSize();
    const int row = tabsave->geometry().bottom() + 6;
    pnlsplit->move(Margin + 4, row);
    LayoutForm(row + 28);
}

void TDcSaveCodeDialog::Confirm()
{
    TSaveFormatDialog::Confirm();
    smode = tabsave->currentIndex();
    // The box holds whole numbers; a value typed but not yet taken over is read as well.
    spnpagenum->interpretText();
    // On the first tab the box is ignored and 0 is reported; on the second a value of 50 gives
    // smode 1 and spagenum 50.
    spagenum = smode == 0 ? 0 : int(std::ceil(double(spnpagenum->value())));
}

int RunDcSaveCodeDialog(TDcSaveCodeDialog& dialog, int count, int& smode, int& spagenum)
{
    dialog.SetCodeCount(count);
    if (UiServices::instance().execDialog(&dialog) != mrOk)
        return -1;
    smode = dialog.smode;
    spagenum = dialog.spagenum;
    return 200 + dialog.scodetype;
}

// ---- win/draw/lose --------------------------------------------------------------------------

Tfmsavecode::Tfmsavecode(QWidget* owner) : TDcSaveCodeDialog(owner)
{
    setObjectName(QStringLiteral("fmsavecode"));
    AddFormat(0, QStringLiteral("a)不含场次格式（所有网站通用）：310#30#10#31##"));
    AddFormat(1, QStringLiteral("b)Pelmora格式（含场次）：1→3,2→0,3→3,4→3,5→3,6→0,7→1 1 2 7_1"));
    AddFormat(2, QStringLiteral("c)QQ彩票格式（含场次）：1→3,2→0,3→3,4→3,5→3,6→0,7→1 1 2 7_1"));
    AddFormat(3, QStringLiteral("d)澳客网格式（含场次）：1→3,2→0,3→3,4→3,5→3,6→0,7→1"));
    AddFormat(4, QStringLiteral("e)爱彩网格式（含场次）：1:[3]/2:[0]/3:[3]/4:[3]/5:[3]/6:[0]/7:[1]"));
    AddFormat(5, QStringLiteral("f)网易彩票格式（含场次）：1:[3]/2:[0]/3:[3]/4:[3]/5:[3]/6:[0]/7:[1]"));
    AddFormat(6, QStringLiteral("g)500彩票网格式（含场次）：1:[3]/2:[0]/3:[3]/4:[3]/5:[3]/6:[0]/7:[1]"));

    lblhint = new QLabel(QStringLiteral("推荐使用爱彩网格式，各大网站通用"), clientArea());
    lblhint->setObjectName(QStringLiteral("lblhint"));
    SetSkin(lblhint, QStringLiteral("redlabel"));
    lblhint->adjustSize();
    LayoutDc();
    // Placed after LayoutDc, which positions pnlsplit. The hint shares that row with the panel,
    // and TabChanged shows only one of them at a time.
    lblhint->move(pnlsplit->x(), pnlsplit->y() + 4);
}

void Tfmsavecode::TabChanged(int index)
{
    TDcSaveCodeDialog::TabChanged(index);
    lblhint->setVisible(index == 0);
}

int ShowDcSaveCodeDialog(int count, int& smode, int& spagenum)
{
    Tfmsavecode dialog;
    return RunDcSaveCodeDialog(dialog, count, smode, spagenum);
}
