/*
 * Builds short message dialogs, runs them modally and turns the way they were closed into the
 * caller's answer. A Show function creates a box, fills its labels, sets up its buttons, applies
 * the width rule and then hands it to RunBox, directly or through RunMessageBox. RunBox blocks
 * until the box closes, reads the answer and deletes the box, so no pointer to it may be kept.
 * Texts and sizes have to be settled before that call.
 */
#include "ui/kit/frmMessageBox.h"

#include "ui/kit/UiServices.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace {

constexpr int MinBoxWidth = 350;
// Text starts at x 104, so 120 leaves 16 pixels to its right. With the minimum of 350, texts up to
// 230 pixels wide all get the same box.
constexpr int TextMargin = 120;

} // namespace

// Every picture gets the same rectangle, ending at x 89 and so clear of the texts at 104; a box
// that stacks several must keep all but one hidden. The label belongs to parent and is freed with
// it.
QLabel* NewBoxPicture(BoxIcon icon, QWidget* parent, const char* name)
{
    auto* img = new QLabel(parent);
    img->setObjectName(QLatin1String(name));
    img->setGeometry(24, 35, 65, 61);
    img->setAlignment(Qt::AlignCenter);
    img->setPixmap(DrawBoxIcon(icon, QSize(65, 61)));
    return img;
}

namespace {

// A one-line, auto-sizing text; outside texts show as they are, never as markup.
QLabel* NewText(QWidget* parent, const char* name, const QString& skin, int y)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    SetSkin(label, skin);
    label->move(104, y);
    return label;
}

// The labels are placed by hand, not by a layout, so a new text needs adjustSize or it is cut at
// the old size.
void SetText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

void MoveY(QWidget* w, int y) { w->move(w->x(), y); }

using Buttons = BoxButtons;

// Sizes the box to its widest text and places its buttons.
void ApplyWidthRule(TfrmBase* box, const QStringList& texts, Buttons buttons)
{
    // The width is estimated from character codes, not read from the labels, so the texts must be
    // passed in even when they are already set.
    int widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, TextPixelWidth(t));
    SizeBoxToText(box, widest, buttons);
}
} // namespace

// Changes only the width and the buttons' x; height and y stay as the box's constructor set them.
// A 400 pixel text gives width 520: One puts btnok at 230, Two puts the buttons at 160 and 290,
// ErrorFilter at 185 and 290.
void SizeBoxToText(TfrmBase* box, int textWidth, BoxButtons buttons)
{
    const int width = std::max(textWidth + TextMargin, MinBoxWidth);
    box->setClientSize(width, box->clientSize().height());
    switch (buttons) {
    case Buttons::One:
        box->btnok->move(width / 2 - 30, box->btnok->y());
        break;
    case Buttons::Two:
        box->btnok->move(width / 2 - 100, box->btnok->y());
        box->btncancel->move(width / 2 + 30, box->btncancel->y());
        break;
    case Buttons::ErrorFilter:
        box->btnok->move(width / 2 - 75, box->btnok->y());
        box->btncancel->move(width / 2 + 30, box->btncancel->y());
        break;
    }
}

namespace {

// Shows a box modally and frees it; survives the owner going away meanwhile.
template <class Box, class After>
auto RunBox(Box* box, After after)
{
    // The box is a child of its owner, so an owner destroyed during the modal loop deletes it too.
    // The guard then turns null, and the final delete does nothing instead of freeing it twice.
    QPointer<Box> guard(box);
    const int result = UiServices::instance().execDialog(box);
    // Runs before the delete so that it may read the box, but it must accept null.
    auto answer = after(guard.data(), result);
    delete guard.data();
    return answer;
}

} // namespace

int RunMessageBox(TfrmBase* box)
{
    return RunBox(box, [](TfrmBase*, int result) { return result; });
}

namespace {

// The common two-text box. With moveUp, a non-empty text2 moves both lines up from y 57 and 77
// to y 47 and 67.
TfrmMessageBox* NewTwoTextBox(QWidget* owner, BoxIcon icon, const QString& text1,
                              const QString& text2, bool moveUp)
{
    auto* box = new TfrmMessageBox(owner);
    box->ShowIcon(icon);
    SetText(box->msg, text1);
    SetText(box->msg1, text2);
    if (moveUp && !text2.isEmpty()) {
        MoveY(box->msg, 47);
        MoveY(box->msg1, 67);
    }
    return box;
}

void ShowOneButtonBox(QWidget* owner, BoxIcon icon, const QString& text1, const QString& text2, bool moveUp)
{
    auto* box = NewTwoTextBox(owner, icon, text1, text2, moveUp);
    ApplyWidthRule(box, {text1, text2}, Buttons::One);
    RunMessageBox(box);
}

void SetSecondButton(TfrmBase* box, const QString& caption, int result, const QString& skin)
{
    box->btncancel->setText(caption);
    box->btncancel->setModalResult(result);
    SetSkin(box->btncancel, skin);
    // The constructor of TfrmMessageBox hides btncancel, so a two-button box must show it again.
    box->btncancel->show();
}

} // namespace

int TextPixelWidth(const QString& text)
{
    int width = 0;
    // For example, "确定OK" counts 2 * 12 + 2 * 8 = 40. A character outside the basic plane is two
    // UTF-16 units and counts 24.
    for (QChar c : text)
        width += c.unicode() < 129 ? 8 : 12;
    return width;
}

// ---- boxes ----------------------------------------------------------------------------------

TfrmMessageBox::TfrmMessageBox(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmMessageBox"));
    setClientSize(406, 139);
    QWidget* client = clientArea();
    img1 = NewBoxPicture(BoxIcon::Success, client, "img1");
    img2 = NewBoxPicture(BoxIcon::Error, client, "img2");
    img3 = NewBoxPicture(BoxIcon::Question, client, "img3");
    img4 = NewBoxPicture(BoxIcon::Information, client, "img4");
    // Must follow the creation of all four pictures, because ShowIcon touches each of them.
    ShowIcon(BoxIcon::Success);

    btnok->move(117, 104);
    btncancel->move(208, 104);
    btncancel->hide();

    msg = NewText(client, "msg", QStringLiteral("label"), 57);
    SetText(msg, QStringLiteral("您已使用最新版本!"));
    msg1 = NewText(client, "msg1", QStringLiteral("redlabel"), 77);
    msg2 = NewText(client, "msg2", QStringLiteral("redlabel"), 98);
    msg2->hide();
}

void TfrmMessageBox::ShowIcon(BoxIcon icon)
{
    img1->setVisible(icon == BoxIcon::Success);
    img2->setVisible(icon == BoxIcon::Error);
    img3->setVisible(icon == BoxIcon::Question);
    img4->setVisible(icon == BoxIcon::Information);
}

TfrmMessageBoxok::TfrmMessageBoxok(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmMessageBoxok"));
    setClientSize(406, 139);
    QWidget* client = clientArea();
    img1 = NewBoxPicture(BoxIcon::Success, client, "img1");
    btnok->move(117, 104);
    btncancel->hide();
    msg = NewText(client, "msg", QStringLiteral("label"), 57);
    msg1 = new SkinLinkLabel(QStringLiteral("完成有奖任务获得Fenlo币奖励"), client);
    msg1->setObjectName(QStringLiteral("msg1"));
    msg1->move(104, 77);
    msg1->adjustSize();
    connect(msg1, &SkinLinkLabel::clicked, this, &TfrmMessageBoxok::msg1Click);
}

void TfrmMessageBoxok::msg1Click()
{
    // Set before done, which ends the modal loop; ShowAwardOkBox answers from this flag and
    // ignores the result code.
    FAwardTask = true;
    done(mrOk);
}

// ---- the functions --------------------------------------------------------------------------

void ShowErrorBox(QWidget* owner, const QString& text1, const QString& text2)
{
    ShowOneButtonBox(owner, BoxIcon::Error, text1, text2, true);
}

void ShowSuccessBox(QWidget* owner, const QString& text1, const QString& text2)
{
    ShowOneButtonBox(owner, BoxIcon::Success, text1, text2, true);
}

void ShowInfoBox(QWidget* owner, const QString& text1, const QString& text2)
{
    ShowOneButtonBox(owner, BoxIcon::Information, text1, text2, false);
}

int ShowConfirmBox(QWidget* owner, const QString& text1, const QString& text2)
{
    auto* box = NewTwoTextBox(owner, BoxIcon::Information, text1, text2, false);
    // btnok keeps the caption and result it got from TfrmBase; only the second button is set up
    // here.
    SetSecondButton(box, QStringLiteral("取消"), mrCancel, QStringLiteral("buttoncancel"));
    ApplyWidthRule(box, {text1, text2}, Buttons::Two);
    return RunMessageBox(box);
}

int ShowYesNoBox(QWidget* owner, const QString& text1, const QString& text2)
{
    auto* box = NewTwoTextBox(owner, BoxIcon::Question, text1, text2, true);
    box->btnok->setText(QStringLiteral("是"));
    box->btnok->setModalResult(mrYes);
    SetSecondButton(box, QStringLiteral("否"), mrNo, QStringLiteral("buttoncancel"));
    ApplyWidthRule(box, {text1, text2}, Buttons::Two);
    return RunMessageBox(box);
}

int ShowOkBackBox(QWidget* owner, const QString& text1, const QString& text2)
{
    auto* box = NewTwoTextBox(owner, BoxIcon::Information, text1, text2, true);
    box->btnok->setModalResult(mrYes);
    SetSecondButton(box, QStringLiteral("返回重选"), mrNo, QStringLiteral("buttoncancel"));
    ApplyWidthRule(box, {text1, text2}, Buttons::Two);
    return RunMessageBox(box);
}

int ShowErrorFilterBox(QWidget* owner, const QString& text1, const QString& text2)
{
    auto* box = NewTwoTextBox(owner, BoxIcon::Error, text1, text2, true);
    SetSecondButton(box, QStringLiteral("自定义过滤"), mrYes, QStringLiteral("buttonok"));
    ApplyWidthRule(box, {text1, text2}, Buttons::ErrorFilter);
    return RunMessageBox(box);
}

void ShowInfoLines(QWidget* owner, const QString& text)
{
    // Lines end at CR LF, CR or LF; a final line break does not start another line.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // For "a\r\nb\n" the split gives "a", "b" and ""; the last is dropped and two lines remain. CR
    // LF comes first in the pattern, or it would count as two breaks. An empty text stays one
    // empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // Taken before the padding, since the positions depend on the real number of lines; the
    // padding makes the fixed indexes below valid. Lines after the third are neither shown nor
    // measured.
    const qsizetype count = lines.size();
    while (lines.size() < 3)
        lines << QString();

    auto* box = new TfrmMessageBox(owner);
    box->ShowIcon(BoxIcon::Information);
    SetText(box->msg, lines[0]);
    SetText(box->msg1, lines[1]);
    SetText(box->msg2, lines[2]);
    // Both labels are created with the red skin, which these plain lines must not keep.
    SetSkin(box->msg1, QStringLiteral("label"));
    SetSkin(box->msg2, QStringLiteral("label"));
    box->msg2->show();
    if (count >= 3) {
        MoveY(box->msg, 37);
        MoveY(box->msg1, 57);
        MoveY(box->msg2, 77);
    } else if (count == 2) {
        MoveY(box->msg, 44);
        MoveY(box->msg1, 64);
        MoveY(box->msg2, 217);   // empty, outside the box
    }
    ApplyWidthRule(box, {lines[0], lines[1], lines[2]}, Buttons::One);
    RunMessageBox(box);
}

int ShowImportFormatHelp(QWidget* owner)
{
    auto* box = NewTwoTextBox(owner, BoxIcon::Information, QStringLiteral("目前支持的格式："),
                              QStringLiteral("Pelmora格式：SPF|110523003=0,110524001=3|2*1_2"), false);
    MoveY(box->msg, 44);
    MoveY(box->msg1, 64);
    box->btnok->setText(QStringLiteral("导入号码"));
    SetSecondButton(box, QStringLiteral("取消"), mrCancel, QStringLiteral("buttoncancel"));
    // The width comes from these literals, not from the labels. The second has 44 narrow and 3
    // wide characters: 44 * 8 + 3 * 12 = 388, so the box is 508 wide.
    ApplyWidthRule(box,
                   {QStringLiteral("目前支持的格式："),
                    QStringLiteral("Pelmora格式：SPF|110523002[-1]=0,110524001=3|2*1_2")},
                   Buttons::Two);
    return RunMessageBox(box);
}

bool ShowAwardOkBox(QWidget* owner, const QString& text)
{
    auto* box = new TfrmMessageBoxok(owner);
    SetText(box->msg, text);
    ApplyWidthRule(box, {text, box->msg1->text()}, Buttons::One);
    // If the box was destroyed along with its owner, b is null and the answer is false.
    return RunBox(box, [](TfrmMessageBoxok* b, int) { return b && b->AwardTask(); });
}
