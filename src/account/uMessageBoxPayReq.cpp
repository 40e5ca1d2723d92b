/*
 * Builds a yes/no box with two plain lines and one line of markup. ShowPayReqBox creates it, fills
 * and sizes it through SetTexts, and returns what RunMessageBox gives; the buttons carry mrYes and
 * mrCancel.
 */
#include "account/uMessageBoxPayReq.h"

#include "ui/kit/SkinFactory.h"
#include "ui/kit/frmMessageBox.h"

#include <QLabel>
#include <algorithm>

TfrmMessageBoxPayReq::TfrmMessageBoxPayReq(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmMessageBoxPayReq"));
    setClientSize(406, 159);
    QWidget* client = clientArea();
    img1 = NewBoxPicture(BoxIcon::Information, client, "img1");
    const auto line = [client](const char* name, int y) {
        QLabel* l = MakeLabel(client, QString(), QRect(100, y, 290, 18), name);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    msg = line("msg", 37);
    msg1 = line("msg1", 57);
    msg2 = line("msg2", 77);
    // Only this line may hold markup; in the two above, tags would show as typed.
    msg2->setTextFormat(Qt::RichText);
    btnok->setText(QStringLiteral("是"));
    btnok->setModalResult(mrYes);
    btncancel->setText(QStringLiteral("否"));
    btncancel->setModalResult(mrCancel);
    btnok->move(btnok->x(), 122);
    btncancel->move(btncancel->x(), 122);
}

void TfrmMessageBoxPayReq::SetTexts(const QString& line1, const QString& line2, const QString& html)
{
    msg->setText(line1);
    msg1->setText(line2);
    msg2->setText(html);
    // The markup line is not measured, so a long one does not widen the box.
    const int width = std::max(TextPixelWidth(line1), TextPixelWidth(line2));
    SizeBoxToText(this, width, BoxButtons::Two);
    // Must follow SizeBoxToText, since it uses the final width: at 406 each label gets 406 - 100 -
    // 10 = 296.
    for (QLabel* l : {msg, msg1, msg2})
        l->resize(clientSize().width() - l->x() - 10, l->height());
}

int ShowPayReqBox(QWidget* owner, const QString& line1, const QString& line2, const QString& html)
{
    auto* box = new TfrmMessageBoxPayReq(owner);
    box->SetTexts(line1, line2, html);
    return RunMessageBox(box);
}
