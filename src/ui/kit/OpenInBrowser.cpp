#include "ui/kit/OpenInBrowser.h"

#include "ui/kit/UiServices.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

constexpr int AddressWidth = 420;

// The box that says no browser could be started, with the address in a read-only box, selected
// and focused, so that Ctrl+C copies it.
void ShowNoBrowserBox(QWidget* owner, const QUrl& address)
{
    const QString text1 = QStringLiteral("未能启动浏览器，请复制下面的地址，在浏览器中打开：");
    auto* box = new TfrmMessageBox(owner);
    box->ShowIcon(BoxIcon::Error);
    box->msg->setText(text1);
    box->msg->adjustSize();
    box->msg->move(box->msg->x(), 40);
    box->msg1->hide();
    auto* edit = new QLineEdit(box->msg->parentWidget());
    edit->setObjectName(QStringLiteral("edtaddress"));
    edit->setReadOnly(true);
    const QString text = address.toString(QUrl::FullyEncoded);
    edit->setText(text);
    edit->setGeometry(box->msg->x(), 66, AddressWidth, 24);
    // Selected from its end back to its start: the cursor stays at the start, so a long
    // address shows its beginning.
    edit->setSelection(int(text.size()), -int(text.size()));
    SizeBoxToText(box, std::max(TextPixelWidth(text1), AddressWidth), BoxButtons::One);
    edit->setFocus();
    RunMessageBox(box);
}

} // namespace

bool OpenInBrowser(const QUrl& url, QWidget* owner)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    if (UiServices::instance().openUrl(url))
        return true;
    ShowNoBrowserBox(owner, url);
    return false;
}

bool OpenInBrowser(const QString& url, QWidget* owner)
{
    return OpenInBrowser(QUrl(url.trimmed(), QUrl::TolerantMode), owner);
}
