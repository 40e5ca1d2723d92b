/*
 * Provides the base of the betting pages: their stored settings, their life cycle and the common
 * panel layout. A frame is built first, then init() binds Config to a JSON member named after the
 * frame's class and calls SetConfig to load the controls. On the way out Free calls SaveConfig,
 * which runs GetConfig while the object is still whole, and then deletes the frame. TfaBetting
 * builds the panels and the bottom bar on top of this and fills its parent.
 */
#include "ui/pages/fraBet.h"

#include "ui/kit/SkinKit.h"
#include "ui/pages/fraLottery.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// =============================================================================================
// TSettingsMember

TSettingsMember::TSettingsMember(Json* document, QString key)
    : FDocument(document), FKey(std::move(key))
{
}

void TSettingsMember::Bind(const QString& key)
{
    // The get() that follows creates the member at once, so a bound key exists in the document
    // even if nothing is ever written to it.
    FKey = key;
    get();
}

// Looks the member up afresh on each call and repairs the document on the way, so it can change
// the document although it is const. Once a key is set, FDocument must not be null.
Json& TSettingsMember::get() const
{
    if (FKey.isEmpty()) {
        // Not bound yet: a scratch object, so nothing lands under an empty name.
        static Json scratch;
        // Emptied on each call, so what was written through one unbound call is gone at the next.
        scratch = Json::object();
        return scratch;
    }
    Json& doc = *FDocument;
    if (!doc.is_object())
        doc = Json::object();
    // operator[] adds a missing key as null, which the next check turns into an empty object; a
    // stored number or array is replaced the same way.
    Json& member = doc[FKey.toStdString()];
    if (!member.is_object())
        member = Json::object();
    return member;
}

// Keeps the rule that a member is an object: assigning 5 or an array stores an empty object.
TSettingsMember& TSettingsMember::operator=(const Json& value)
{
    get() = value.is_object() ? value : Json::object();
    return *this;
}

// =============================================================================================
// Filling the parent

namespace {
// Keeps a widget as large as its parent's contents by watching the parent's resize events. It is a
// child of the widget and dies with it.
class ParentFiller : public QObject {
public:
    ParentFiller(QWidget* widget, QWidget* parent)
        : QObject(widget), m_widget(widget)
    {
        parent->installEventFilter(this);
        // Fits the widget once now, since the next resize of the parent may be long in coming.
        m_widget->setGeometry(parent->contentsRect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Compared with the current parent, so once the widget has moved to another parent, the
        // old one's resizes no longer touch it.
        if (e->type() == QEvent::Resize && watched == m_widget->parentWidget())
            m_widget->setGeometry(m_widget->parentWidget()->contentsRect());
        // False lets the parent handle its own resize as well.
        return false;
    }

private:
    QWidget* m_widget;
};
}

void FillParentClient(QWidget* widget)
{
    // Without a parent there is nothing to fill, and the widget keeps its size.
    if (!widget || !widget->parentWidget())
        return;
    new ParentFiller(widget, widget->parentWidget());
}

// =============================================================================================
// Tfabase

Tfabase::Tfabase(QWidget* AOwner)
    : QFrame(AOwner)
{
    resize(451, 304);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_StyledBackground, true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF8, 0xF8, 0xF8));
    setPalette(pal);
    QFont f(QStringLiteral("宋体"));
    // Sized in pixels, like the fixed positions and heights of the controls, so the text keeps its
    // proportion to them.
    f.setPixelSize(12);
    setFont(f);
}

// =============================================================================================
// TfaBet

TfaBet::TfaBet(QWidget* AOwner)
    : Tfabase(AOwner)
{
    resize(559, 408);
}

TfaBet::~TfaBet()
{
    // The most derived GetConfig cannot run any more; what the frame stored stays.
    if (FInitDone && !FConfigSaved)
        qWarning("%s deleted without SaveConfig(); its last control values are not stored",
                 metaObject()->className());
}

void TfaBet::Free(TfaBet* frame)
{
    if (!frame)
        return;
    // Must come before delete: in the destructor the derived part, which knows the controls, is
    // already gone.
    frame->SaveConfig();
    delete frame;
}

// Kept apart from the constructor, where calls would not yet reach a derived class's SetConfig and
// ClassName would give the base's name. Further calls do nothing.
void TfaBet::init()
{
    if (FInitDone)
        return;
    FInitDone = true;
    // Binding comes first, so that SetConfig finds this frame's own member in Config.
    InitConfig();
    SetConfig();
}

void TfaBet::SaveConfig()
{
    if (FConfigSaved)
        return;
    // Set before the work, so the controls are read once: Free after an explicit SaveConfig does
    // not read them again.
    FConfigSaved = true;
    if (!Config.Bound())
        InitConfig();   // made without Create: bind now that the class is complete
    GetConfig();
    // Config is the live member of the current UserSettings; make sure it is stored there.
    Config.get();
}

// The name of the most derived class that has its own Q_OBJECT. It is the settings key, so
// renaming a class makes its frame start from an empty member.
QString TfaBet::ClassName() const
{
    return QString::fromLatin1(metaObject()->className());
}

void TfaBet::InitConfig()
{
    Config.Bind(ClassName());
}

bool TfaBet::IsLogin(bool ShowLogin)
{
    if (TLotteryHost* host = LotteryHost())
        return host->IsLogin(ShowLogin, true);
    // Without a host no login window can be asked for, so ShowLogin has no effect here.
    return CurUser.IsLogin;
}

// These do nothing by default; a frame supplies its own where it needs one.
void TfaBet::ChangeMatch(const TDcItems*, const QString&) {}
void TfaBet::ChangeMatchDcSf(const TDcSfItems*, const QString&) {}
void TfaBet::ClearCode() {}
void TfaBet::GetConfig() {}
void TfaBet::SetConfig() {}
void TfaBet::SetAllowRegain(bool) {}

void TfaBet::SetAllMatchItems(const TDcItems& Value)
{
    allitems.Load(Value);
}

void TfaBet::SetAllDcSfMatchItems(const TDcSfItems& Value)
{
    allDcSfitems.Load(Value);
}

// =============================================================================================
// TfaBetting

namespace {
QFrame* skinPanel(QWidget* parent, const char* name, const char* skin)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QString::fromLatin1(name));
    SetSkin(p, QString::fromLatin1(skin));
    p->setAttribute(Qt::WA_StyledBackground, true);
    return p;
}

QFrame* rule(QWidget* parent, const char* name, const QColor& colour)
{
    auto* r = new QFrame(parent);
    r->setObjectName(QString::fromLatin1(name));
    r->setFixedHeight(1);
    r->setAutoFillBackground(true);
    QPalette pal = r->palette();
    pal.setColor(QPalette::Window, colour);
    r->setPalette(pal);
    // The colour is given twice; the style sheet takes precedence over the palette when the line
    // is drawn.
    r->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    return r;
}
}

TfaBetting::TfaBetting(QWidget* AOwner)
    : TfaBet(AOwner)
{
    resize(456, 518);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    spSkinPanel1 = skinPanel(this, "spSkinPanel1", "panel");
    outer->addWidget(spSkinPanel1);

    // From top to bottom: 41 pixels, a middle that stretches, then 149 and 65. At a height of 518
    // the middle gets 263, of which the pass panels take 62 + 28 and spSkinPanel3 the remaining
    // 173.
    auto* main = new QVBoxLayout(spSkinPanel1);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    spSkinPanel2 = skinPanel(spSkinPanel1, "spSkinPanel2", "righttoppanel2");
    spSkinPanel2->setFixedHeight(41);
    main->addWidget(spSkinPanel2);

    sknpnl11 = skinPanel(spSkinPanel1, "sknpnl11", "panel");
    main->addWidget(sknpnl11, 1);
    auto* mid = new QHBoxLayout(sknpnl11);
    mid->setContentsMargins(0, 0, 0, 0);
    mid->setSpacing(0);
    sknpnl12 = skinPanel(sknpnl11, "sknpnl12", "rightmidpanel");
    sknpnl12->setFixedWidth(5);
    auto* centre = new QWidget(sknpnl11);
    sknpnl13 = skinPanel(sknpnl11, "sknpnl13", "rightmidpanel4");
    sknpnl13->setFixedWidth(4);
    mid->addWidget(sknpnl12);
    mid->addWidget(centre, 1);
    mid->addWidget(sknpnl13);

    auto* centreLayout = new QVBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->setSpacing(0);
    spSkinPanel3 = skinPanel(centre, "spSkinPanel3", "panel");
    spSkinPanel6 = skinPanel(centre, "spSkinPanel6", "panel");
    centreLayout->addWidget(spSkinPanel3, 1);
    centreLayout->addWidget(spSkinPanel6);

    auto* passLayout = new QVBoxLayout(spSkinPanel6);
    passLayout->setContentsMargins(0, 0, 0, 0);
    passLayout->setSpacing(0);
    spSkinPanel4 = skinPanel(spSkinPanel6, "spSkinPanel4", "righttoppanel3");
    spSkinPanel4->setFrameShape(QFrame::Box);
    spSkinPanel4->setFixedHeight(62);
    spSkinPanel5 = new QLabel(QStringLiteral("过关方式"), spSkinPanel6);
    spSkinPanel5->setObjectName(QStringLiteral("spSkinPanel5"));
    SetSkin(spSkinPanel5, QStringLiteral("level3panel"));
    spSkinPanel5->setAttribute(Qt::WA_StyledBackground, true);
    spSkinPanel5->setFixedHeight(28);
    spSkinPanel5->setAlignment(Qt::AlignCenter);
    passLayout->addWidget(spSkinPanel4);
    passLayout->addWidget(spSkinPanel5);

    spSkinPanel8 = skinPanel(spSkinPanel1, "spSkinPanel8", "botompanel3");
    spSkinPanel8->setFixedHeight(149);
    main->addWidget(spSkinPanel8);

    spSkinPanel7 = skinPanel(spSkinPanel1, "spSkinPanel7", "botompanel2");
    spSkinPanel7->setFixedHeight(65);
    main->addWidget(spSkinPanel7);

    // The bottom bar: three rules on top, then the multiple, the amount and the bet button.
    auto* rules = new QVBoxLayout;
    rules->setContentsMargins(0, 0, 0, 0);
    rules->setSpacing(0);
    Shape3 = rule(spSkinPanel7, "Shape3", QColor(0xD9, 0xD9, 0xD9));
    Shape6 = rule(spSkinPanel7, "Shape6", Qt::white);
    Shape7 = rule(spSkinPanel7, "Shape7", QColor(0xB4, 0xBC, 0xBF));
    rules->addWidget(Shape3);
    rules->addWidget(Shape6);
    rules->addWidget(Shape7);
    // Takes up the rest of the height, so the three one-pixel lines stay together at the top edge.
    rules->addStretch(1);
    spSkinPanel7->setLayout(rules);

    spSkinLabel4 = new QLabel(QStringLiteral("投注倍数："), spSkinPanel7);
    spSkinLabel4->setObjectName(QStringLiteral("spSkinLabel4"));
    // The controls of the bar stand at fixed positions outside its layout, which holds just the
    // lines; they do not move when the bar gets wider.
    spSkinLabel4->move(99, 17);
    spsknspndtmultiple = new QSpinBox(spSkinPanel7);
    spsknspndtmultiple->setObjectName(QStringLiteral("spsknspndtmultiple"));
    SetSkin(spsknspndtmultiple, QStringLiteral("spinedit"));
    // The multiple cannot fall below 1 or rise above 99, typed or stepped.
    spsknspndtmultiple->setRange(1, 99);
    spsknspndtmultiple->setSingleStep(1);
    spsknspndtmultiple->setValue(1);
    spsknspndtmultiple->setGeometry(159, 18, 58, 20);
    spSkinLabel1 = new QLabel(QStringLiteral("投注金额："), spSkinPanel7);
    spSkinLabel1->setObjectName(QStringLiteral("spSkinLabel1"));
    spSkinLabel1->move(99, 41);
    btn1 = new SkinButton(QStringLiteral("立即投注"), spSkinPanel7);
    btn1->setObjectName(QStringLiteral("btn1"));
    SetSkin(btn1, QStringLiteral("buttondg"));
    btn1->setGeometry(278, 18, 105, 21);
    lblfilter = new SkinLinkLabel(QStringLiteral("<u>后续过滤</u>"), spSkinPanel7);
    lblfilter->setObjectName(QStringLiteral("lblfilter"));
    lblfilter->setTextFormat(Qt::RichText);
    lblfilter->move(387, 21);

    // With a parent this replaces the 456 by 518 set at the start.
    FillParentClient(this);
}

TfaBetting::~TfaBetting() = default;

QString TfaBetting::GetCode()
{
    return FCode;
}

void TfaBetting::SetCode(const QString& value)
{
    // Just stored; no control is updated from it here.
    FCode = value;
}

// Empty here, and the constructor does not call it.
void TfaBetting::InitControl() {}
