/*
 * Builds the settings side of a filter request and keeps a list of parameter groups, turning both
 * into stored JSON and back. The constructor lays out two pages under one tab strip; the values on
 * the first page are the source of a new group, which becomes a row on the second. Adding,
 * changing or deleting a row ends in a refresh of the totals, which are worked out from lstparam,
 * the same list that feeds the stored array. GetConfig and SetConfig mirror each other for the
 * user's settings, as FilterValues and TakeFilterValues do for a stored filter.
 */
#include "r9/fraR9Filter.h"

#include "r9/frmR9Help.h"
#include "base/wire/JsonRead.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/pages/uPageCodeArea.h"
#include "ui/rows/uBetRows.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <climits>
#include <cmath>

namespace {

// The range starts at 1 and QSpinBox pulls a set value into its range, so a stored negative number
// shows as 1 and one above max shows as max.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int max, const QRect& geo)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(1, max);
    s->setGeometry(geo);
    return s;
}

// A stored whole number; fallback when absent, 0 or no number.
int StoredWhole(const TSettingsMember& cfg, const char* key, int fallback)
{
    const Json& o = *cfg;
    const auto it = o.find(key);
    if (it == o.end() || !it->is_number())
        return fallback;
    // Fractions round up: 0.2 reads as 1 and 4.5 as 5, while -0.5 becomes zero and so gives the
    // fallback.
    const double v = std::ceil(it->get<double>());
    if (v == 0 || !std::isfinite(v))
        return fallback;
    // Clamped while still a double, because converting a double outside the range of int is
    // undefined.
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

} // namespace

TfaR9Filter::TfaR9Filter(QWidget* AOwner) : TfaPageFilter(AOwner)
{
    setObjectName(QStringLiteral("fr9fltr1"));
    resize(424, 600);

    // ---- the two tabs ----
    // The second tab's group list shows ParamRowsShown groups without scrolling; the code area
    // starts below the tabs.
    const int listHeight = ParamRowStep * ParamRowsShown;
    // With a step of 23 and three rows the list is 69 high, the pages are 40 + 69 + 18 = 127 high,
    // and the code area starts at 28 + 127 = 155.
    const int tabHeight = 40 + listHeight + 18;
    const int codeTop = 28 + tabHeight;
    auto* top = MakePanel(this, "pnlparamtop", QStringLiteral("righttoppanel2"));
    top->setGeometry(0, 0, 424, codeTop);
    pg1 = MakeTabBar(top, "pg1", {QStringLiteral("  单个参数  "), QStringLiteral("  组合参数  ")}, {8, 2});
    pgcParam = new QStackedWidget(top);
    pgcParam->setObjectName(QStringLiteral("pgcParam"));
    pgcParam->setGeometry(0, 28, 424, tabHeight);
    // Connected once pgcParam exists, because pg1Change dereferences it.
    connect(pg1, &QTabBar::currentChanged, this, &TfaR9Filter::pg1Change);

    // First tab: one request's settings.
    auto* single = new QWidget(pgcParam);
    single->setObjectName(QStringLiteral("tabsingle"));
    BuildCountRow(single, 4, false, [] { ShowR9Help(0); });
    BuildCodeTypes(single, "rbwin", {12, 30, 84, 22}, "rbbonus", {100, 30, 84, 22}, 0);
    MakeLabel(single, QStringLiteral("请输入倍数："), {196, 30, 76, 22});
    spnedtmulti = MakeSpin(single, "spnedtmulti", 99, {272, 30, 48, 22});
    spSkinButton1 = MakeButton(single, "spSkinButton1", QStringLiteral("添加到组合参数"), {324, 29, 96, 24});
    MakeLabel(single, QStringLiteral("奖金段: 最小"), {12, 56, 76, 22});
    spnedtmin = MakeSpin(single, "spnedtmin", 99999999, {88, 56, 96, 22});
    MakeLabel(single, QStringLiteral("最大 "), {188, 56, 32, 22});
    spnedtmax = MakeSpin(single, "spnedtmax", 999999999, {220, 56, 100, 22});
    spsknbtnhelp3 = MakeHelpButton(single, "spsknbtnhelp3", QPoint(398, 57), [] { ShowR9Help(3); });
    lblparamcount = MakeLabel(single, QString(), {12, 80, 300, 20}, "lblparamcount", QStringLiteral("redlabel"));

    // Second tab: the groups.
    auto* groups = new QWidget(pgcParam);
    groups->setObjectName(QStringLiteral("tabgroups"));
    htmllbltotal = MakeLabel(groups, QString(), {12, 0, 260, 20}, "htmllbltotal");
    htmllbltotal->setTextFormat(Qt::RichText);
    spsknbtnselect2 = MakeButton(groups, "spsknbtnselect2", QStringLiteral("智能过滤"), {290, 0, 104, 24},
                                 QStringLiteral("buttonok"));
    spsknbtnhelp2 = MakeHelpButton(groups, "spsknbtnhelp2", QPoint(398, 2), [] { ShowR9Help(0); });
    const int titles[5] = {10, 123, 190, 270, 340};
    const char* names[5] = {"主攻奖金段", "过滤类型", "注数", "倍数", "删除"};
    for (int k = 0; k < 5; ++k)
        MakeLabel(groups, QString::fromUtf8(names[k]), {titles[k], 22, 70, 18});
    sbparams = new QScrollArea(groups);
    sbparams->setObjectName(QStringLiteral("sbparams"));
    sbparams->setGeometry(0, 40, 424, listHeight);
    sbparams->setFrameShape(QFrame::NoFrame);
    // More groups scroll up and down; the rows always fit the width.
    sbparams->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: setWidget below hands it to the scroll area, which then owns it.
    // The area leaves the widget's size alone, so the panel's height, kept at step times rows,
    // decides how far the list scrolls.
    pnlparams = new QWidget;
    pnlparams->setObjectName(QStringLiteral("pnlparams"));
    pnlparams->resize(416, 0);
    sbparams->setWidget(pnlparams);
    spSkinLabel8 = new SkinLinkLabel(QStringLiteral("继续添加"), groups);
    spSkinLabel8->setObjectName(QStringLiteral("spSkinLabel8"));
    spSkinLabel8->setGeometry(360, 40 + listHeight, 60, 18);
    connect(spSkinLabel8, &SkinLinkLabel::clicked, this, &TfaR9Filter::spSkinLabel8Click);
    // The order gives the page indexes, 0 for the single request and 1 for the groups, and has to
    // match the order of the tabs in pg1.
    pgcParam->addWidget(single);
    pgcParam->addWidget(groups);

    // ---- code area ----
    BuildCodeArea(codeTop);
    btnresult->hide();
    BuildPlanBar(QStringLiteral("我要"), false, [] { ShowR9Help(1); });
}

void TfaR9Filter::pg1Change(int index)
{
    // QTabBar reports -1 when it has no current tab; the stacked page then stays as it is.
    if (index >= 0 && index < pgcParam->count())
        pgcParam->setCurrentIndex(index);
}

void TfaR9Filter::spSkinLabel8Click()
{
    pg1->setCurrentIndex(0);
    // Set directly as well, since the strip emits no change when it already stands at 0.
    pgcParam->setCurrentIndex(0);
}

void TfaR9Filter::ClearCode()
{
    TfaBet::ClearCode();
    edtbefore->setText(QStringLiteral("0"));
}

int64_t TfaR9Filter::AfterCount() const
{
    return WantedCount(0);
}

int64_t TfaR9Filter::KeptAfterCount() const
{
    return WantedCount(5000);
}

Json TfaR9Filter::FilterValues() const
{
    return Json{{"minzgjj", spnedtmin->value()},
                {"maxzgjj", spnedtmax->value()},
                {"rgcodetype", CodeType()},
                {"edtafter", KeptAfterCount()}};
}

// The fallback for the maximum is 5000 here but 10000 in SetConfig, so the two readers are not
// interchangeable. Writing edtafter emits textChanged when the text differs, and the page empties
// its code list on that signal.
void TfaR9Filter::TakeFilterValues(const Json& ft)
{
    const auto whole = [&](const char* key, int64_t fallback) {
        const int64_t v = JsonRead::Whole(ft, key);
        return v == 0 ? fallback : v;
    };
    spnedtmin->setValue(int(std::clamp<int64_t>(whole("minzgjj", 100), INT_MIN, INT_MAX)));
    spnedtmax->setValue(int(std::clamp<int64_t>(whole("maxzgjj", 5000), INT_MIN, INT_MAX)));
    SetCodeType(JsonRead::Whole(ft, "rgcodetype"));
    edtafter->setText(QString::number(whole("edtafter", 5000)));
}

// ---- groups ------------------------------------------------------------------------------------

Json TfaR9Filter::ReadToCfg() const
{
    Json a = Json::array();
    for (const TR9ParamRowGrd* row : lstparam)
        a.push_back(row->paramcfg());
    return a;
}

int64_t TfaR9Filter::CalTotalCount() const
{
    int64_t total = 0;
    for (const TR9ParamRowGrd* row : lstparam)
        total += row->subcount();
    return total;
}

// For two groups of 100 codes with multiples 1 and 2 and a count of 100, the sum is 100 + 200 =
// 300 and equals 100 x 3, so the result is 0. If the first group asks for 50, the sum is 250 and
// is returned.
int64_t TfaR9Filter::CalTotalFLCount(int64_t count) const
{
    int64_t multiples = 0;
    for (const TR9ParamRowGrd* row : lstparam)
        multiples += std::max(row->multi(), 1);
    const int64_t sum = CalTotalCount();
    return sum == count * multiples ? 0 : sum;
}

TR9ParamRowGrd* TfaR9Filter::AddParamRow(const Json& cfg)
{
    auto* row = new TR9ParamRowGrd(pnlparams);
    ++Frowindex;
    row->setObjectName(QStringLiteral("r9pr%1").arg(Frowindex));
    // Filled before OnChange is connected, so this step cannot refresh the totals while the row is
    // still missing from lstparam. Callers refresh them after adding.
    row->Setparamcfg(cfg);
    // The size before the append is the new row's place: a third row goes to 23 x 2 = 46.
    row->move(0, ParamRowStep * int(lstparam.size()));
    connect(row, &TR9ParamRowGrd::OnChange, this, [this] { ShowParamTotals(); });
    connect(row, &TR9ParamRowGrd::OnDelClick, this, [this, row] { DeleteParamRow(row); });
    lstparam.append(row);
    pnlparams->resize(pnlparams->width(), ParamRowStep * int(lstparam.size()));
    // A child added to a parent that is already visible stays hidden until it is shown.
    row->show();
    return row;
}

// The configurations move, not the widgets. With groups A, B and C, deleting A puts B in the first
// row and C in the second, and the third widget goes. Positions and object names thus stay in step
// with the list order.
void TfaR9Filter::DeleteParamRow(QObject* Sender)
{
    const int i = int(lstparam.indexOf(static_cast<TR9ParamRowGrd*>(Sender)));
    if (i < 0)
        return;
    for (int j = i + 1; j < lstparam.size(); ++j)
        lstparam[j - 1]->Setparamcfg(lstparam[j]->paramcfg());
    TR9ParamRowGrd* last = lstparam.takeLast();
    // The row may be the one whose click runs now.
    last->hide();
    last->deleteLater();
    pnlparams->resize(pnlparams->width(), ParamRowStep * int(lstparam.size()));
    ShowParamTotals();
}

// Deletes the rows at once, unlike DeleteParamRow, so it must not run from a signal of one of
// these rows.
void TfaR9Filter::FreeParamRows()
{
    qDeleteAll(lstparam);
    lstparam.clear();
    Frowindex = 0;
}

void TfaR9Filter::ShowParamTotals()
{
    htmllbltotal->setText(QStringLiteral("总注数：<FONT color=\"#FF0000\">%1</FONT> 注").arg(CalTotalCount()));
    // Told only while there are groups: an empty stored list leaves the line blank.
    lblparamcount->setText(lstparam.isEmpty() ? QString() : QStringLiteral("您添加了%1组参数").arg(lstparam.size()));
}

// A range of 100 to 5000, type 0, after count 300 and multiple 2 become bo "100-5000", ct 0, nu
// 300 and mu 2. The group is a copy of the values, so later edits on the first tab leave it
// unchanged.
void TfaR9Filter::spSkinButton1Click()
{
    const int64_t after = AfterCount();
    if (after <= 0) {
        ShowErrorBox(this, QStringLiteral("请输入有效的注数！"));
        return;
    }
    Json cfg = Json::object();
    cfg["bo"] = QStringLiteral("%1-%2").arg(spnedtmin->value()).arg(spnedtmax->value()).toStdString();
    cfg["ct"] = CodeType();
    cfg["nu"] = std::min<int64_t>(after, INT_MAX);
    cfg["mu"] = spnedtmulti->value();
    AddParamRow(cfg);
    ShowParamTotals();
    pg1->setCurrentIndex(1);
    pgcParam->setCurrentIndex(1);
}

// ---- settings ----------------------------------------------------------------------------------

void TfaR9Filter::GetConfig()
{
    Config["rgcodetype"] = CodeType();
    Config["minzgjj"] = spnedtmin->value();
    Config["maxzgjj"] = spnedtmax->value();
    Config["muti"] = spnedtmulti->value();
    Config["edtafter"] = KeptAfterCount();
    Config["rgSelType"] = std::max(pg1->currentIndex(), 0);
    Config["params"] = ReadToCfg();
}

// Tab and page are set together for the same reason as in spSkinLabel8Click. The tab is limited on
// both sides: a stored 7 ends at 1, a negative number at 0.
void TfaR9Filter::SetConfig()
{
    const int tab = std::max(Config.value("rgSelType", 0), 0);
    pg1->setCurrentIndex(std::min(tab, pg1->count() - 1));
    pgcParam->setCurrentIndex(pg1->currentIndex());
    SetCodeType(Config.value("rgcodetype", 0));
    spnedtmin->setValue(StoredWhole(Config, "minzgjj", 100));
    spnedtmax->setValue(StoredWhole(Config, "maxzgjj", 10000));
    spnedtmulti->setValue(StoredWhole(Config, "muti", 1));
    edtafter->setText(QString::number(StoredWhole(Config, "edtafter", 5000)));
    const Json& o = *Config;
    const auto params = o.find("params");
    // Without a params array the present rows stay; with one, even an empty one, they are
    // replaced.
    if (params != o.end() && params->is_array()) {
        FreeParamRows();
        for (const Json& cfg : *params)
            AddParamRow(cfg);
        ShowParamTotals();
    }
}
