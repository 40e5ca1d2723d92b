/*
 * Builds one fixed-size row of the interview list and offers BreakTitle to wrap a title by display
 * width. The constructor sets placeholder texts; the labels and FJsData are public for the owner
 * to fill, and a click on the button is passed on through OnDetailClick.
 */
#include "account/uCustomInterviewRow.h"

#include "ui/kit/SkinKit.h"
#include "base/state/unt_ShareFunc.h"

#include <QLabel>
#include <QPushButton>

namespace {
QLabel* rowLabel(QWidget* parent, const char* name, const QString& text, const QRect& r, const QString& skin)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // Interview texts come from the service: never rich text.
    l->setTextFormat(Qt::PlainText);
    SetSkin(l, skin);
    l->setGeometry(r);
    return l;
}
}

TCustomInterviewRowGrd::TCustomInterviewRowGrd(QWidget* owner) : QFrame(owner)
{
    setGeometry(0, 0, 700, 150);
    SetSkin(this, QStringLiteral("panelzjjy"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);

    lblissue = rowLabel(this, "lblissue", QStringLiteral("第一期"), QRect(25, 13, 65, 20), QStringLiteral("labelbzjlt"));
    lblissue->setAlignment(Qt::AlignCenter);
    lbluser = rowLabel(this, "lbluser", QStringLiteral("北单高手"), QRect(120, 13, 120, 20), QStringLiteral("labelbzjlt"));
    lbluser->setAlignment(Qt::AlignCenter);
    lblbonus = rowLabel(this, "lblbonus", QStringLiteral("奖金：0.00"), QRect(260, 13, 200, 20), QStringLiteral("labelbzjlt"));
    lblbonus->setAlignment(Qt::AlignCenter);
    lbltitle = rowLabel(this, "lbltitle", QString(), QRect(30, 45, 500, 120), QStringLiteral("stdlabel"));
    lbltitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lines break only at newlines already in the text, such as those BreakTitle puts in.
    lbltitle->setWordWrap(false);
    QFont f = lbltitle->font();
    f.setPixelSize(11);
    lbltitle->setFont(f);

    btndetail = new QPushButton(QStringLiteral("点击查看"), this);
    btndetail->setObjectName(QStringLiteral("btndetail"));
    SetSkin(btndetail, QStringLiteral("buttonzjlt"));
    btndetail->setCursor(Qt::PointingHandCursor);
    btndetail->setToolTip(QStringLiteral("点击查看"));
    btndetail->setFocusPolicy(Qt::NoFocus);
    btndetail->setGeometry(550, 60, 120, 30);
    connect(btndetail, &QPushButton::clicked, this, [this] {
        // Looked up at the click, so the handler may be set or replaced after construction;
        // without one the click does nothing.
        if (OnDetailClick)
            OnDetailClick(btndetail);
    });
}

// Adds characters one by one and checks the width afterwards, so a line may pass the limit by one
// unit: two wide characters make a line of 4 for maxUnits 3. With maxUnits 4, "ab中de" gives "ab中"
// (1 + 1 + 2) and then "de". A limit of 0 or less puts each character on its own line.
QString BreakTitle(const QString& title, int maxUnits)
{
    QStringList lines;
    QString line;
    int width = 0;
    for (const QChar ch : title) {
        line += ch;
        width += DisplayWidth(QString(ch));
        if (width >= maxUnits) {
            lines << line;
            line.clear();
            width = 0;
        }
    }
    // Keeps the unfinished last line. A title that ends just as a line fills up gets no empty line
    // after it, and an empty title comes back empty.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}
