/*
 * Shows a league and date document as two groups of check boxes and writes the ticks back into
 * that same document. SetJsValue fills the groups and sizes the window; JsValue goes through the
 * boxes and finds their entries again by the name cut out of each box's text. The document is only
 * borrowed through FjsValue, so it has to stay alive from the one call to the other. Execute runs
 * both around the modal show.
 */
#include "ui/codes/frmEventsPick.h"

#include "base/wire/JsonRead.h"
#include "ui/codes/fraEventsPick.h"
#include "ui/kit/UiServices.h"

#include <QFrame>
#include <QLabel>

namespace {

constexpr int kEventsPickWidth = 440;
constexpr int DayGroupHeight = 72;

// "name(N场)"; the name is what stands before the count's bracket (a name may hold brackets).
QString ItemText(const Json& entry)
{
    return QStringLiteral("%1(%2场)").arg(JsonRead::Text(entry, "name")).arg(JsonRead::Whole(entry, "count"));
}

QString ItemName(const QString& text)
{
    // The last bracket is the one ItemText added: "A(B)(3场)" gives back "A(B)".
    const qsizetype bracket = text.lastIndexOf(u'(');
    return bracket < 0 ? text : text.left(bracket);
}

// The array member of a document; nullptr when missing or no array.
Json* Array(Json& doc, const char* key)
{
    if (!doc.is_object())
        return nullptr;
    // The pointer leads into the document itself, so a change made through it changes the caller's
    // data.
    const auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? &*it : nullptr;
}

// Stops at the first entry of that name, so later entries with the same name keep their tick. Null
// entries are accepted, which lets JsValue pass on the result of Array unchecked.
void SetFirst(Json* entries, const char* key, const QString& value, bool checked)
{
    if (!entries)
        return;
    const std::string wanted = value.toStdString();
    for (Json& e : *entries) {
        if (e.is_object() && e.value(key, std::string()) == wanted) {
            e["check"] = checked;
            return;
        }
    }
}

void ShowEntry(TAdvOfficeCheckGroup* group, const Json& entry)
{
    const QString text = ItemText(entry);
    // One box per text: a league found in both arrays with the same name and count shares a box,
    // and the entry read last sets its tick.
    int index = group->IndexOf(text);
    if (index < 0)
        index = group->Add(text);
    group->SetChecked(index, JsonRead::Boolean(entry, "check", true));
}

} // namespace

TfrmEventPick::TfrmEventPick(QWidget* owner) : TfrmBase(owner)
{
    setObjectName(QStringLiteral("frmEventPick"));
    setWindowTitle(QStringLiteral("赛事选择"));
    QWidget* client = clientArea();

    lblevent = new QLabel(QStringLiteral("联赛选择："), client);
    lblevent->setObjectName(QStringLiteral("lblevent"));
    SetSkin(lblevent, QStringLiteral("label"));
    lblevent->setGeometry(12, 6, 200, 20);

    EventsPick1 = new TfaEventsPick(client);
    EventsPick1->setObjectName(QStringLiteral("EventsPick1"));
    EventsPick1->chckgrp1->SetColumns(3);

    pnl1 = new QFrame(client);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setStyleSheet(QStringLiteral("background: #a9b6c6;"));

    faEventsPick2 = new TfaEventsPick(client);
    faEventsPick2->setObjectName(QStringLiteral("faEventsPick2"));
    faEventsPick2->chckgrp1->SetColumns(4);
    faEventsPick2->SetButtonsVisible(false);

    // An empty document gives the window its first layout. It is a local, so FjsValue is reset
    // afterwards and JsValue does not follow a dangling pointer.
    Json empty = Json::object();
    SetJsValue(empty);
    FjsValue = nullptr;
}

void TfrmEventPick::SetJsValue(Json& doc)
{
    FjsValue = &doc;
    TAdvOfficeCheckGroup* leagues = EventsPick1->chckgrp1;
    TAdvOfficeCheckGroup* days = faEventsPick2->chckgrp1;
    // Both groups are emptied first, as the same window can be filled again for another show.
    leagues->Clear();
    days->Clear();

    for (const char* key : {"letname5", "letname"}) {
        if (const Json* entries = Array(doc, key)) {
            for (const Json& e : *entries)
                if (e.is_object() && JsonRead::Whole(e, "count") != 0)
                    ShowEntry(leagues, e);
        }
    }
    if (const Json* entries = Array(doc, "grpdate")) {
        int shown = 0;
        for (const Json& e : *entries) {
            // The count goes up for each entry looked at, even one that is no object; the eleventh
            // ends the loop.
            if (shown++ >= MaxDays)
                break;
            if (e.is_object())
                ShowEntry(days, e);
        }
    }
    Arrange();
}

void TfrmEventPick::Arrange()
{
    // The window height follows the number of leagues.
    const int leagueItems = EventsPick1->chckgrp1->Count();
    // Adding 3 before the whole-number division rounds up: 9 leagues give 12 / 4 = 3 steps of 20,
    // so 338 in all. Caption and frame are then taken off to get the client height.
    const int height = (leagueItems + 3) / 4 * 20 + 278;
    setClientSize(kEventsPickWidth, height - SkinCaptionBar::Height - 2 * SkinFrame::Border);
    const int clientH = clientSize().height();

    // Placed from the bottom up: buttons, then days, then the divider. The leagues get the height
    // that is left, but at least 40.
    const int buttonsTop = clientH - 36;
    const int dayTop = buttonsTop - 8 - DayGroupHeight;
    faEventsPick2->setGeometry(10, dayTop, kEventsPickWidth - 20, DayGroupHeight);
    pnl1->setGeometry(10, dayTop - 2, kEventsPickWidth - 20, 1);
    EventsPick1->setGeometry(10, 28, kEventsPickWidth - 20, std::max(40, dayTop - 6 - 28));
    btnok->move(kEventsPickWidth / 2 - 85, buttonsTop);
    btncancel->move(kEventsPickWidth / 2 + 10, buttonsTop);
}

Json& TfrmEventPick::JsValue()
{
    if (!FjsValue) {
        // Without a document the caller gets a fresh empty object each time, so nothing written
        // into an earlier one comes back.
        FNone = Json::object();
        return FNone;
    }
    Json& doc = *FjsValue;
    TAdvOfficeCheckGroup* leagues = EventsPick1->chckgrp1;
    for (int i = 0; i < leagues->Count(); ++i) {
        const QString name = ItemName(leagues->Text(i));
        // A league may stand in either array or in both, so its tick goes to both; an array that
        // is missing is passed over.
        SetFirst(Array(doc, "letname5"), "name", name, leagues->Checked(i));
        SetFirst(Array(doc, "letname"), "name", name, leagues->Checked(i));
    }
    TAdvOfficeCheckGroup* days = faEventsPick2->chckgrp1;
    for (int i = 0; i < days->Count(); ++i)
        SetFirst(Array(doc, "grpdate"), "name", ItemName(days->Text(i)), days->Checked(i));
    return doc;
}

bool TfrmEventPick::Execute(Json& doc)
{
    SetJsValue(doc);
    // On cancel the changed ticks stay in the boxes and never reach the document. FjsValue goes on
    // pointing at doc after the return in both cases.
    if (UiServices::instance().execDialog(this) != mrOk)
        return false;
    JsValue();
    return true;
}
