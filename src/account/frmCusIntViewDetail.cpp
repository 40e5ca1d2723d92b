/*
 * Shows one interview read-only; the caller creates the window, fills it through SetInterview and
 * then runs it modally.
 */
#include "account/frmCusIntViewDetail.h"

#include "account/uCustomInterviewRow.h"

#include <QLabel>
#include <QPlainTextEdit>

TfmCusIntViewDetail::TfmCusIntViewDetail(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmCusIntViewDetail"));
    setWindowTitle(QStringLiteral(" 专家访谈明细"));
    setClientSize(593, 478);
    QWidget* client = clientArea();

    splblusername = new QLabel(client);
    splblusername->setObjectName(QStringLiteral("splblusername"));
    // User names and titles are service data, so plain text format shows any markup in them as
    // characters instead of rendering it.
    splblusername->setTextFormat(Qt::PlainText);
    SetSkin(splblusername, QStringLiteral("labelbzjlt"));
    QFont bold = splblusername->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    splblusername->setFont(bold);
    splblusername->setGeometry(20, 12, 553, 24);

    spskntxtlbltitle = new QLabel(client);
    spskntxtlbltitle->setObjectName(QStringLiteral("spskntxtlbltitle"));
    spskntxtlbltitle->setTextFormat(Qt::PlainText);
    SetSkin(spskntxtlbltitle, QStringLiteral("stdlabel"));
    spskntxtlbltitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    spskntxtlbltitle->setGeometry(20, 42, 553, 48);

    mmo1 = new QPlainTextEdit(client);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setReadOnly(true);
    mmo1->setGeometry(20, 96, 553, 366);

    // The standard buttons of the base window are not used here, as there is nothing to confirm.
    btnok->hide();
    btncancel->hide();
}

void TfmCusIntViewDetail::SetInterview(const QString& username, const QString& title, const QString& value)
{
    splblusername->setText(QStringLiteral("%1简介").arg(username));
    // The title gets its line breaks from BreakTitle, at 90 here against 60 in the narrower list
    // rows.
    spskntxtlbltitle->setText(BreakTitle(title, 90));
    mmo1->setPlainText(value);
}
