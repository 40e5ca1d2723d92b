/*
 * Builds small controls as children of the given parent, which then owns them, and sets name, skin
 * and geometry in one call. The skin goes through SetSkin, so the style sheet rules for it apply
 * at once. MakeHelpButton is built on MakeButton.
 */
#include "ui/kit/SkinFactory.h"

#include "ui/kit/SkinKit.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& geo, const char* name, const QString& skin)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    if (!skin.isEmpty())
        SetSkin(l, skin);
    // A default QRect has width 0 and is not valid, so the position stays free for a layout.
    if (geo.isValid())
        l->setGeometry(geo);
    return l;
}

SkinButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& geo, const QString& skin,
                       const QString& hint)
{
    auto* b = new SkinButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    SetSkin(b, skin);
    b->setFocusPolicy(Qt::NoFocus);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    if (geo.isValid())
        b->setGeometry(geo);
    return b;
}

SkinButton* MakeHelpButton(QWidget* parent, const char* name, const QPoint& at, std::function<void()> open)
{
    SkinButton* b = MakeButton(parent, name, QStringLiteral("?"), QRect(at, QSize(20, 20)));
    // The geometry alone could be changed by a layout; the fixed size holds it at 20x20.
    b->setFixedSize(20, 20);
    b->setToolTip(QStringLiteral("帮助"));
    // The button is the context object, so the stored function lives as long as the connection to
    // it. An empty function makes the click do nothing.
    QObject::connect(b, &QPushButton::clicked, b, [open = std::move(open)] {
        if (open)
            open();
    });
    return b;
}

QFrame* MakePanel(QWidget* parent, const char* name, const QString& skin)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    SetSkin(p, skin);
    p->setAttribute(Qt::WA_StyledBackground, true);
    return p;
}

QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, const QRect& geo)
{
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setFocusPolicy(Qt::NoFocus);
    if (geo.isValid())
        r->setGeometry(geo);
    return r;
}

QTabBar* MakeTabBar(QWidget* parent, const char* name, const QStringList& tabs, const QPoint& at)
{
    auto* bar = new QTabBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setDrawBase(false);
    bar->setExpanding(false);
    bar->setFocusPolicy(Qt::NoFocus);
    for (const QString& t : tabs)
        bar->addTab(t);
    bar->move(at);
    // The size depends on the tabs, so this comes after they are added.
    bar->adjustSize();
    return bar;
}
