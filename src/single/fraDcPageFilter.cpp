// The single-match pages' follow-up filters: the local filter over the code list (the shared
// run of ui/codes/CodeFilterSet through the page's adapter) and the filter service's form shown
// in the web filter window, whose answer replaces the codes. The kind "后续过滤" runs is the
// page's Changefilter (1 the web form, 0 the local filter), kept in the page's settings.
#include "single/fraDcPage.h"

#include "base/state/uAppVar.h"
#include "lottery/uFilterRate.h"
#include "lottery/uJcWebFilter.h"
#include "ui/codes/CodeFilterSet.h"
#include "ui/codes/frmwebfilter.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <exception>
#include <iterator>
#include <vector>

namespace {
const QString kDcFilterEmptyText = QStringLiteral("没有投注号码，请先智能过滤！");
const QString BadFormatText = QStringLiteral("请复制正确的号码格式！");
constexpr int mrBack = 8;   // the web filter's "返回" or a page that could not be loaded

// The page as the shared local filter run sees it.
class TDcLocalFilter : public TLocalFilterPage {
public:
    TDcLocalFilter(TfaDcPage& page, QString form) : p(page), file(std::move(form)) {}
    int FilterPlayType() const override { return 1; }
    TDcCode& FilterCodes() override { return p.CurCode; }
    const TDcItems* FilterItems() const override { return p.curitms; }
    QStringList FilterSelMatchID() const override { return p.SelMatchOId; }
    QString FullVersionFile() const override { return file; }
    QString FilterAlphabet() const override
    {
        const QString picks = p.Profile().wholePicks;
        return picks.isEmpty() ? TLocalFilterPage::FilterAlphabet() : picks + QLatin1Char('#');
    }
    void SetChangefilter(bool web) override { p.SetChangefilter(web ? 1 : 0); }
    int32_t BeforeDelCount() const override { return p.Codes.BeforeDelCount(); }
    void SetBeforeDelCount(int32_t value) override { p.Codes.SetBeforeDelCount(value); }
    void RedrawCodes() override { p.ShowCode(1); }

private:
    TfaDcPage& p;
    QString file;
};
}

void TfaDcPage::WireFollowUp()
{
    connect(actfilter, &QAction::triggered, this, &TfaDcPage::actfilterExecute);
    connect(actfilter_old, &QAction::triggered, this, &TfaDcPage::actfilter_oldExecute);
    // The kind chooser: sets the kind and the button's caption and hint (its button is hidden
    // on this page, so the kind follows the setting and the last run).
    sknpmn4 = new QMenu(this);
    sknpmn4->setObjectName(QStringLiteral("sknpmn4"));
    const auto kind = [this](const QString& caption, int value) {
        QAction* a = sknpmn4->addAction(caption);
        connect(a, &QAction::triggered, this, [this, caption, value] {
            SetChangefilter(value);
            fdcspfltr1->spSkinButton5->setText(caption);
            fdcspfltr1->spSkinButton5->setToolTip(caption + QStringLiteral("【F8】"));
        });
    };
    kind(QStringLiteral("高级后续过滤"), 0);
    kind(QStringLiteral("普通后续过滤"), 1);
}

bool TfaDcPage::CheckFollowUp()
{
    QPointer<TfaDcPage> self(this);
    if (!IsLogin(false) || !self)   // the log-in dialog only when nobody is signed in
        return false;
    if (CurCode.Count() == 0) {
        ShowErrorBox(this, kDcFilterEmptyText);
        return false;
    }
    const int64_t before = FilterRate::ParseCount(fdcspfltr1->edtbefore->text()).value_or(0);
    if (const QString e = JcWebFilterCountError(before, CurCode.Count()); !e.isEmpty()) {
        ShowErrorBox(this, e);
        return false;
    }
    return true;
}

void TfaDcPage::actfilterExecute()
{
    if (FChangefilter != 1) {
        actfilter_oldExecute();
        return;
    }
    if (!CheckFollowUp())
        return;
    const QString file = BuildWebFilterFields();
    if (file.isEmpty())
        return;
    QPointer<TfaDcPage> self(this);
    // The page may go away while the window waits; the window goes with it then.
    QPointer<Tfmwebfilter> web = new Tfmwebfilter(this);
    web->SetXMLFilterName(file);
    const int result = UiServices::instance().execDialog(web);
    QFile::remove(file);
    if (!web || !self)
        return;
    const QString answer = web->glResult();
    delete web.data();
    if (result == mrOk) {
        TDcLocalFilter adapter(*this, QString());
        ReplaceCodesFromWebFilter(adapter, answer);
    } else if (result == mrBack) {
        actfilter_oldExecute();
    }
}

void TfaDcPage::actfilter_oldExecute()
{
    if (!CheckFollowUp())
        return;
    // Without the form the local filter still runs, only without the way into the web form.
    const QString file = BuildWebFilterFields();
    TDcLocalFilter adapter(*this, file);
    RunLocalFilter(adapter);
    if (!file.isEmpty())
        QFile::remove(file);
}

QString TfaDcPage::BuildWebFilterFields()
{
    // A page without draws (win/lose) sends no odds and no draw SP.
    const bool draws = FProfile.wholePicks.isEmpty() || FProfile.wholePicks.contains(QLatin1Char('1'));
    std::vector<TJcWebFilterMatch> matches;
    bool readable = true;
    for (const TDcRowView& v : RowViews()) {
        const QString picks = v.picks.trimmed();
        if (picks.isEmpty())
            continue;
        if (!v.item) {
            readable = false;
            break;
        }
        TJcWebFilterMatch m = WebFilterMatchOf(*v.item, picks, v.banker);
        if (!draws) {
            std::fill(std::begin(m.pl), std::end(m.pl), 0.0);
            m.sp[1] = 0;
        }
        matches.push_back(std::move(m));
    }
    QStringList codes;
    codes.reserve(CurCode.Count());
    for (int32_t i = 0; i < CurCode.Count(); ++i)
        codes << CurCode.GetStringCode(i);
    TJcWebFilterValues values;
    if (!readable || !BuildDcWebFilterValues(matches, codes, values)) {
        ShowErrorBox(this, BadFormatText);
        return QString();
    }
    try {
        return WriteWebFilterForm(WebFilterFormOf(values, GetChipMode(), cbbissue->currentText(), GetServerTime(), CurPlanId));
    } catch (const std::exception&) {
        ShowErrorBox(this, BadFormatText);
        return QString();
    }
}
