/*
 * Shows one or two lines of rich text in a modal box laid out like the plain ones. The two Show
 * functions set the texts first, because SetTexts sizes the labels that TextWidth reads; that
 * width then feeds SizeBoxToText, and RunMessageBox shows and frees the box.
 */
#include "ui/kit/uMsgBoxHtml.h"

#include "ui/kit/frmMessageBox.h"

#include <QLabel>

namespace {
QLabel* NewHtmlLine(QWidget* parent, const char* name, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    SetSkin(label, QStringLiteral("label"));
    label->move(104, y);
    return label;
}
}

TfmMsgboxHtml::TfmMsgboxHtml(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("fmMsgboxHtml"));
    setClientSize(406, 139);
    QWidget* client = clientArea();
    img1 = NewBoxPicture(BoxIcon::Information, client, "img1");
    img2 = NewBoxPicture(BoxIcon::Error, client, "img2");
    img3 = NewBoxPicture(BoxIcon::Question, client, "img3");
    img4 = NewBoxPicture(BoxIcon::Success, client, "img4");
    // All four pictures lie on the same spot, so only the information one may stay visible.
    img2->hide();
    img3->hide();
    img4->hide();

    btnok->move(117, 104);
    btncancel->move(208, 104);

    msg = NewHtmlLine(client, "msg", 57);
    msg1 = NewHtmlLine(client, "msg1", 77);
    msg2 = NewHtmlLine(client, "msg2", 98);
    // The design's templates; every caller replaces them.
    SetTexts(QStringLiteral("<b>提示</b>"), QString());
}

void TfmMsgboxHtml::SetTexts(const QString& html1, const QString& html2)
{
    msg->setText(html1);
    msg->adjustSize();
    msg1->setText(html2);
    msg1->adjustSize();
    // Both tops are set in either case, so a later call with one line puts msg back at 57.
    const bool two = !html2.isEmpty();
    msg->move(msg->x(), two ? 47 : 57);
    msg1->move(msg1->x(), two ? 67 : 77);
}

int TfmMsgboxHtml::TextWidth() const
{
    // text() is the HTML source, so only its emptiness is tested; the width is that of the label
    // after adjustSize. An empty line counts 0 whatever its label's width.
    const int w1 = msg->text().isEmpty() ? 0 : msg->width();
    const int w2 = msg1->text().isEmpty() ? 0 : msg1->width();
    return std::max(w1, w2);
}

void ShowHtmlInfoBox(QWidget* owner, const QString& html1, const QString& html2)
{
    auto* box = new TfmMsgboxHtml(owner);
    box->SetTexts(html1, html2);
    box->btncancel->hide();
    SizeBoxToText(box, box->TextWidth(), BoxButtons::One);
    RunMessageBox(box);
}

int ShowHtmlYesNoBox(QWidget* owner, const QString& html1, const QString& html2)
{
    auto* box = new TfmMsgboxHtml(owner);
    box->SetTexts(html1, html2);
    box->img1->hide();
    box->img3->show();
    box->btnok->setText(QStringLiteral("是"));
    box->btnok->setModalResult(mrYes);
    box->btncancel->setText(QStringLiteral("否"));
    box->btncancel->setModalResult(mrNo);
    box->btncancel->show();
    SizeBoxToText(box, box->TextWidth(), BoxButtons::Two);
    return RunMessageBox(box);
}
