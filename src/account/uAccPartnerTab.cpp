/*
 * Shows which partner site user name is bound to the account and lets the user bind one if there
 * is none. ShowPartnerSite loads the name through the shared BoundSiteUsers table and sets the box
 * and button to match. btnbindClick sends a new name; either outcome closes the account window
 * through closeRequested, and success then opens the address from the answer.
 */
#include "account/uAccPartnerTab.h"

#include "account/frmHemailog.h"
#include "api/Partner.h"
#include "base/state/uAppVar.h"
#include "ui/kit/OpenInBrowser.h"
#include "ui/kit/SkinFactory.h"
#include "ui/kit/SkinKit.h"
#include "ui/kit/frmMessageBox.h"
#include "ui/purchase/uLoadBindName.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

TAccPartnerTab::TAccPartnerTab(QWidget* parent) : TAccountTab(QStringLiteral("tspartner"), parent)
{
    auto* sites = new QGroupBox(QStringLiteral("请选择绑定网站"), this);
    sites->setObjectName(QStringLiteral("rgsite"));
    sites->setGeometry(40, 20, 600, 56);
    // Three columns; one site offered.
    rbsite0 = MakeRadio(sites, "rbsite0", QStringLiteral("彩票Pelmora"), QRect(16, 24, 180, 20));
    rbsite0->setChecked(true);
    // The clicked signal is not emitted by setChecked, so building the page loads nothing;
    // clicking the checked button again reloads the name.
    connect(rbsite0, &QRadioButton::clicked, this, [this] { ShowPartnerSite(0); });
    lblsiteuser = Caption(this, SiteUserCaption(0), 40, 102, 120, "lblsiteuser");
    edtsiteuser = new QLineEdit(this);
    edtsiteuser->setObjectName(QStringLiteral("edtsiteuser"));
    edtsiteuser->setMaxLength(50);
    edtsiteuser->setGeometry(160, 99, 180, 24);
    btnbind = MakeButton(this, "btnbind", QStringLiteral("绑定"), QRect(160, 140, 80, 28));
    btnhemailog = MakeButton(this, "btnhemailog", QStringLiteral("合买记录"), QRect(260, 140, 80, 28));
    connect(btnbind, &QPushButton::clicked, this, &TAccPartnerTab::btnbindClick);
    connect(btnhemailog, &QPushButton::clicked, this, [this] { TfmHemailog::Execute(window()); });
}

QString TAccPartnerTab::SiteUserCaption(int site)
{
    switch (site) {
    case 1: return QStringLiteral("爱彩票用户名：");
    case 2: return QStringLiteral("菠菜娃娃用户名：");
    default: return QStringLiteral("Pelmora用户名：");
    }
}

void TAccPartnerTab::ShowPartnerSite(int site)
{
    // The site is used as an index into BoundSiteUsers, so a value outside the table is ignored
    // before the page changes.
    if (site < 0 || site >= int(BoundSiteUsers.size()))
        return;
    lblsiteuser->setText(SiteUserCaption(site));
    btnbind->setEnabled(false);
    emit busy(true);
    // The page may be destroyed before the load returns, so members are touched again only if the
    // guard still holds.
    QPointer<TAccPartnerTab> self(this);
    LoadBoundSiteUser(site);
    if (!self)
        return;
    emit busy(false);
    const QString name = BoundSiteUsers[size_t(site)];
    edtsiteuser->setText(name);
    // An existing binding cannot be edited: a non-empty name locks the box and leaves the button
    // disabled, while an empty one opens both.
    edtsiteuser->setReadOnly(!name.isEmpty());
    btnbind->setEnabled(name.isEmpty());
}

void TAccPartnerTab::btnbindClick()
{
    const QString name = edtsiteuser->text().trimmed();
    if (name.isEmpty()) {
        ShowErrorBox(this, QStringLiteral("绑定用户名不能为空，请输入！"));
        edtsiteuser->setFocus();
        return;
    }
    // The button is not enabled again in the answer, because both outcomes end the window.
    btnbind->setEnabled(false);
    emit busy(true);
    auto* job = Partner::Bind(this, CurUser.UserName, name, [this](const TBindResult& r) {
        emit busy(false);
        if (!r.ok) {
            ShowErrorBox(this, r.error);
            emit closeRequested(mrCancel);
            return;
        }
        // The partner's page opens over the window's owner once the window has ended.
        QWidget* owner = window() ? window()->parentWidget() : nullptr;
        emit closeRequested(mrCancel);
        // Only an http or https address opens.
        OpenInBrowser(r.dirUrl, owner);
    });
    job->Run();
}
