#pragma once
// Frame bases.
//
//   Tfabase     the common frame: a designed look (light grey, 宋体 9 pt) and no behaviour.
//   TfaBet      the base of every betting frame a play page embeds beside its match list
//               (filter, proxy-buy, batch and jingcai betting frames): its settings object in
//               UserSettings under its class name, private copies of the page's match items and
//               issue, the virtual operations the page drives it with, and OnMatchChange.
//   TfaBetting  a frame in which the user sets pass types and a multiple and bets at once.
//
// Two-step creation: C++ does not dispatch virtual calls from constructors, so a frame is made
// with TfaBet::Create<T>(owner, ...), which constructs it and then runs init() (InitConfig and
// the most derived SetConfig). Before a frame is deleted its settings are saved explicitly with
// SaveConfig() (the most derived GetConfig, then Config stored under the class name); the play
// page does that for all its frames in TfaLottery::BeforeDestruction, and TfaBet::Free() does it
// for a frame deleted on its own.
//
// Settings key: the frame's run-time class name (its moc class name, a string literal), so every
// descendant must carry Q_OBJECT.

#include "base/state/uAppVar.h"
#include "base/net/uReq.h"
#include "lottery/uDcList.h"

#include <QFrame>
#include <QPointer>
#include <memory>
#include <string>

class QLabel;
class QSpinBox;
class SkinButton;
class SkinLinkLabel;

// The frame's member of a settings document (UserSettings or LocalSettings), named after the
// class. It is always the live member of the document that is current now: reading or writing
// through it after the document was replaced (a log-in) reaches the new document, and the member
// is created as an empty object when missing. Use it like the JSON object itself:
//   Config["key"] = 1;  Config.value("key", 0);  Config->contains("key");  Json& o = *Config;
class TSettingsMember {
public:
    TSettingsMember(Json* document, QString key = QString());

    void Bind(const QString& key);
    const QString& Key() const { return FKey; }
    bool Bound() const { return !FKey.isEmpty(); }

    // The member itself (created empty when missing or not an object).
    Json& get() const;
    Json& operator*() const { return get(); }
    Json* operator->() const { return &get(); }
    operator Json&() const { return get(); }
    Json& operator[](const char* name) const { return get()[name]; }
    Json& operator[](const std::string& name) const { return get()[name]; }
    Json& operator[](const QString& name) const { return get()[name.toStdString()]; }
    template <typename T>
    T value(const char* name, const T& fallback) const
    {
        const Json& o = get();
        const auto it = o.find(name);
        if (it == o.end() || it->is_null())
            return fallback;
        try {
            return it->template get<T>();
        } catch (const Json::exception&) {
            return fallback;
        }
    }
    bool contains(const char* name) const { return get().contains(name); }
    // Replaces the whole member.
    TSettingsMember& operator=(const Json& value);

private:
    Json* FDocument;
    QString FKey;
};

// The common frame of the system.
class Tfabase : public QFrame {
    Q_OBJECT
public:
    explicit Tfabase(QWidget* AOwner = nullptr);
};

// Keeps a widget filling its parent's client area (the parent need not have a layout).
void FillParentClient(QWidget* widget);

// Index: the match, Item: the outcome or row item, Value: picked or not. -1 for Index and Item
// reports a change of the whole list.
using TMatchChangeEvent = TBoundEvent<void(int Index, int Item, bool Value)>;

class TfaBet : public Tfabase {
    Q_OBJECT
public:
    // Constructs T (its designed controls included), then init(): use this to create frames.
    template <typename T, typename... Args>
    static T* Create(Args&&... args)
    {
        T* frame = new T(std::forward<Args>(args)...);
        frame->init();
        return frame;
    }
    // Saves the frame's settings (SaveConfig) and deletes it.
    static void Free(TfaBet* frame);

    ~TfaBet() override;

    // Second step of creation: InitConfig, then the most derived SetConfig. Runs once.
    void init();
    // First step of destruction: the most derived GetConfig, then Config stored in UserSettings
    // under the class name. Runs once; later calls do nothing.
    void SaveConfig();
    bool ConfigSaved() const { return FConfigSaved; }

    // The settings key: the run-time class name.
    QString ClassName() const;

    // Binds Config to the member of UserSettings named after the class (created empty when
    // missing, at once).
    void InitConfig();
    // The main window's IsLogin(ShowLogin, True).
    bool IsLogin(bool ShowLogin);

    // ---- virtual operations, in slot order ----
    // The page's selection changed: Value holds the selected items (the page's, valid only during
    // the call), ACode the page's selection or code text (may be empty).
    virtual void ChangeMatch(const TDcItems* Value, const QString& ACode);
    virtual void ChangeMatchDcSf(const TDcSfItems* Value, const QString& ACode);
    // Forget the codes or bets the frame shows.
    virtual void ClearCode();
    // Write the frame's controls into Config.
    virtual void GetConfig();
    // Load the frame's controls from Config.
    virtual void SetConfig();
    // Replay mode was switched on or off.
    virtual void SetAllowRegain(bool value);
    // allitems := independent copies of Value's items, in order.
    virtual void SetAllMatchItems(const TDcItems& Value);
    virtual void SetAllDcSfMatchItems(const TDcSfItems& Value);

    TMatchChangeEvent OnMatchChange;

    explicit TfaBet(QWidget* AOwner = nullptr);

    // The frame's own copies of the page's match items, and the page's current issue.
    TDcItems allitems;
    TDcSfItems allDcSfitems;
    QString issuecur;

protected:
    TSettingsMember Config{&UserSettings};

private:
    bool FInitDone = false;
    bool FConfigSaved = false;
};

class TfaBetting : public TfaBet {
    Q_OBJECT
public:
    // Fills its parent's client area.
    explicit TfaBetting(QWidget* AOwner = nullptr);
    ~TfaBetting() override;

    // The bet expression (the base getter returns the stored text, the setter stores it).
    virtual QString GetCode();
    virtual void SetCode(const QString& value);
    // Empty; nobody calls it.
    virtual void InitControl();

    // 64-bit: a parlay of many matches at the highest multiple overflows 32 bits.
    int64_t Count() const { return FCount; }
    void SetCount(int64_t value) { FCount = value; }
    int Multiple() const { return FMultiple; }
    // Stores 1 for any value below 1.
    void SetMultiple(int value) { FMultiple = value < 1 ? 1 : value; }

    // Designed controls.
    QFrame* spSkinPanel1;
    QFrame* spSkinPanel2;
    QFrame* sknpnl11;
    QFrame* sknpnl12;
    QFrame* sknpnl13;
    QFrame* spSkinPanel3;
    QFrame* spSkinPanel6;
    QFrame* spSkinPanel4;
    QLabel* spSkinPanel5;
    QFrame* spSkinPanel8;
    QFrame* spSkinPanel7;
    QLabel* spSkinLabel4;
    QSpinBox* spsknspndtmultiple;
    QLabel* spSkinLabel1;
    SkinButton* btn1;
    SkinLinkLabel* lblfilter;
    QFrame* Shape3;
    QFrame* Shape6;
    QFrame* Shape7;

private:
    QString FCode;
    int64_t FCount = 0;
    int FMultiple = 1;
};
