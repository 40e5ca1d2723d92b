/*
 * Builds the issue chooser for a replay: SetIssues fills the box, ItemIndex reads the choice, and
 * SetMessage swaps the text above it.
 */
#include "ui/codes/frmRegain.h"

#include <QComboBox>
#include <QLabel>

TfmRegain::TfmRegain(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmRegain"));
    setWindowTitle(QStringLiteral("系统提示（复盘）"));
    setClientSize(360, 138);
    QWidget* client = clientArea();

    msg = new QLabel(client);
    msg->setObjectName(QStringLiteral("msg"));
    msg->setTextFormat(Qt::PlainText);
    msg->setWordWrap(true);
    SetSkin(msg, QStringLiteral("label"));
    msg->setGeometry(24, 16, 312, 20);
    // Called after setGeometry because the height is worked out from the label's width.
    SetMessage(QStringLiteral("选择历史期号，系统自动进入复盘功能。"));

    lblissue = new QLabel(QStringLiteral("期号："), client);
    lblissue->setObjectName(QStringLiteral("lblissue"));
    SetSkin(lblissue, QStringLiteral("label"));
    lblissue->setGeometry(24, 54, 40, 24);

    cbbissue = new QComboBox(client);
    cbbissue->setObjectName(QStringLiteral("cbbissue"));
    cbbissue->setGeometry(66, 54, 170, 24);

    btnok->move(96, 99);
    btncancel->move(190, 99);
}

void TfmRegain::SetIssues(const QStringList& issues, int index)
{
    cbbissue->clear();
    cbbissue->addItems(issues);
    // With three issues an index of 7 selects 2 and -1 selects 0; an empty list leaves nothing
    // selected, so ItemIndex gives -1.
    if (!issues.isEmpty())
        cbbissue->setCurrentIndex(std::clamp(index, 0, int(issues.size()) - 1));
}

int TfmRegain::ItemIndex() const { return cbbissue->currentIndex(); }

void TfmRegain::SetMessage(const QString& text)
{
    msg->setText(text);
    // One line as designed; a longer text takes a second line above the issue box.
    msg->setFixedHeight(std::max(20, msg->heightForWidth(msg->width())));
}
