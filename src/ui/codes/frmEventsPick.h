#pragma once
// The league and date picker ("赛事选择"): ticks the leagues and sale days of a page's league and
// date document (see uEventDoc.h). The page hands its own document over before each show and
// reads it back after "确定"; the picker edits that very document, so it must outlive the show.

#include "ui/kit/frmBase.h"
#include "base/state/uAppVar.h"

class QFrame;
class TfaEventsPick;

class TfrmEventPick : public TfrmBase {
    Q_OBJECT
public:
    static constexpr int MaxDays = 10;

    explicit TfrmEventPick(QWidget* owner = nullptr);

    QLabel* lblevent;
    TfaEventsPick* EventsPick1;     // leagues, 3 columns
    QFrame* pnl1;                   // divider
    TfaEventsPick* faEventsPick2;   // sale days, 4 columns

    // Write: shows the document's leagues (count 0 left out, equal texts once) and its first
    // ten sale days, and sizes the window to the number of leagues.
    void SetJsValue(Json& doc);
    // Read: writes the ticks back into the document (the first entry of each array with an
    // item's name) and returns it; entries that were not shown keep their "check".
    Json& JsValue();

    // Write, show modally, and read back after "确定"; false (document untouched) otherwise.
    bool Execute(Json& doc);

private:
    void Arrange();

    Json* FjsValue = nullptr;
    Json FNone;
};
