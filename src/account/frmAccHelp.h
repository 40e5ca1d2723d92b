#pragma once
// The VIP help of the account centre ("帮助中心"): the seven VIP levels with their conditions
// and benefits, "详情" opening the web site's VIP page, "关 闭". Shown modally without owner by
// the account centre's "帮助" button. Main thread.

#include "ui/kit/frmBase.h"

#include <QStringList>
#include <vector>

class TfmAccHelp : public TfrmBase {
    Q_OBJECT
public:
    struct Level {
        QString label;
        QString condition;
        QStringList benefits;
    };
    // The level table as the window shows it.
    static const std::vector<Level>& Levels();

    explicit TfmAccHelp(QWidget* owner = nullptr);

    SkinLinkLabel* lbldetail;   // "详情"

    // "详情": the web site's "/help/index/14" in the browser.
    void lbldetailClick();
};
