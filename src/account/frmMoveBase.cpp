/*
 * Turns a plain widget into a hover window holding up to two rich-text lines. MakeHoverWindow sets
 * the window flags and leaves it hidden; ShowBesidePointer then only moves, shows and raises it,
 * so it relies on that earlier call.
 */
#include "account/frmMoveBase.h"


#include <QLabel>

TfmMoveBase::TfmMoveBase(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("fmMoveBase"));
    MakeHoverWindow(this);
    setStyleSheet(QStringLiteral("TfmMoveBase { background: #fffdf2; border: 1px solid #e0c878; }"));
    setAttribute(Qt::WA_StyledBackground);
    const auto line = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::RichText);
        l->setGeometry(12, 16, Width - 20, 18);
        return l;
    };
    lbl1 = line("lbl1");
    lbl2 = line("lbl2");
    resize(Width, 50);
}

void TfmMoveBase::SetLines(const QStringList& html)
{
    // value() gives an empty string past the end, so an empty or one-entry list needs no check:
    // the lower label is blanked and hidden, and the height is 50.
    lbl1->setText(html.value(0));
    lbl2->setText(html.value(1));
    const bool two = html.size() > 1;
    lbl1->move(12, 16);
    lbl2->move(12, 41);
    lbl2->setVisible(two);
    resize(Width, two ? 73 : 50);
}

void MakeHoverWindow(QWidget* window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->hide();
}

void ShowBesidePointer(QWidget* window, const QPoint& pointer)
{
    window->move(pointer + QPoint(-74, 16));
    window->show();
    window->raise();
}
