#pragma once
// The partner binding page of the account centre ("合买绑定"): the site, the user name bound on
// it (read-only when bound), "绑定" ("3003" id 1, not waited for) and "合买记录". A binding's
// answer ends the window and, on success, opens the partner's page. Main thread.

#include "account/uAccountTab.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class SkinButton;

class TAccPartnerTab : public TAccountTab {
    Q_OBJECT
public:
    explicit TAccPartnerTab(QWidget* parent = nullptr);

    QRadioButton* rbsite0;    // 彩票Pelmora, in the group 请选择绑定网站
    QLabel* lblsiteuser;      // "Pelmora用户名：" (by site)
    QLineEdit* edtsiteuser;
    SkinButton* btnbind;      // 绑定
    SkinButton* btnhemailog;  // 合买记录

    // The label of a site's user name.
    static QString SiteUserCaption(int site);
    // The page for site 0 to 2: its label, the bound name loaded (LoadBoundSiteUser); a bound
    // name is read-only and "绑定" disabled.
    void ShowPartnerSite(int site);
    void btnbindClick();
};
