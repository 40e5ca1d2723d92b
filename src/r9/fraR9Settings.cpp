// The choose-9 page's filter settings kept on the service: "保存设置" stores the picks and the
// filter frame's prize range, type and after count under a name; "调出设置" lists the stored
// settings and takes the chosen one back.
#include "r9/fraR9.h"

#include "api/Plans.h"
#include "base/wire/JsonRead.h"
#include "base/wire/WireJson.h"
#include "r9/frmFilterSetsave.h"
#include "ui/codes/frmsavedistribtn.h"
#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>

void TfaR9::WireSettings()
{
    connect(actsetsave, &QAction::triggered, this, &TfaR9::actsetsaveExecute);
    connect(actsetout, &QAction::triggered, this, &TfaR9::actsetoutExecute);
}

// Builds the text that TakeFilterSetting later reads: the picks sit under "mc" inside an inner
// object that again uses the key "mc", and the frame's values sit under "ft". Both methods must
// use the same keys, or a stored setting comes back with empty picks or filter values.
QString TfaR9::FilterSettingValue() const
{
    Json value = Json::object();
    value["mc"] = Json{{"mc", GetHaveAutoSelCode().toStdString()}};
    value["ft"] = fr9fltr1->FilterValues();
    return WriteJsonText(value);
}

void TfaR9::TakeFilterSetting(const QString& value)
{
    Json setting;
    // Text that is not a JSON object becomes an empty one, so the picks and the filter frame are
    // still handed empty input and do not keep their present state.
    if (!ParseJsonObject(value.toStdString(), setting))
        setting = Json::object();
    ClearCheck();
    const Json* picks = JsonRead::Object(setting, "mc");
    SetHaveAutoSelCode(picks ? JsonRead::Text(*picks, "mc") : QString());
    const Json* filter = JsonRead::Object(setting, "ft");
    fr9fltr1->TakeFilterValues(filter ? *filter : Json::object());
}

void TfaR9::actsetsaveExecute()
{
    // Tested before the login and the name dialog, so a choice of eight matches is turned down
    // without either. Taking a setting back has no such limit.
    if (CurrentSel < 9) {
        ShowErrorBox(this, QStringLiteral("本软件仅支持9串1~14串1，请选择9~14场比赛！"));
        return;
    }
    // The page may be destroyed while the login or the dialog waits. The pointer then turns null,
    // which is why it is tested after both before a member is touched.
    QPointer<TfaR9> self(this);
    if (!IsLogin(false) || !self)
        return;
    Tfrmsavedistribtn dlg(this);
    dlg.setWindowTitle(QStringLiteral("保存设置"));
    dlg.adved1->setValidator(nullptr);   // a setting's name is any text
    if (UiServices::instance().execDialog(&dlg) != mrOk || !self)
        return;
    // Stays disabled until OnSettingSaveDone, so a second trigger cannot start another store while
    // this one runs.
    actsetsave->setEnabled(false);
    auto* job = Plans::StoreFilterSet(this, LotKind::R9, FilterSetKind, dlg.SaveName(), QString(),
                                      FilterSettingValue(),
                                      [this](const Plans::TFilterSetStatus& r) { OnSettingSaveDone(r); });
    job->Run();
}

void TfaR9::OnSettingSaveDone(const Plans::TFilterSetStatus& r)
{
    // Enabled before the result is looked at, so a taken name or a failed call can be tried again.
    actsetsave->setEnabled(true);
    if (r.ok)
        ShowSuccessBox(this, QStringLiteral("保存成功"));
    else if (r.errorCode == Plans::FilterSetNameTaken)
        ShowErrorBox(this, QStringLiteral("保存名称不允许重复，请重新输入！"));
    else
        ShowErrorBox(this, r.error);
}

void TfaR9::actsetoutExecute()
{
    QPointer<TfaR9> self(this);
    if (!IsLogin(false) || !self)
        return;
    TfmFilterSetsave dlg(this, LotKind::R9, FilterSetKind);
    // An empty value must stop here: TakeFilterSetting would read it as an empty setting and
    // replace the current picks.
    if (UiServices::instance().execDialog(&dlg) != mrOk || !self || dlg.selvalue.isEmpty())
        return;
    TakeFilterSetting(dlg.selvalue);
}
