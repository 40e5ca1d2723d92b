#pragma once
// The picks a single-match page takes from the clipboard ("粘贴号码"): items "number=picks"
// joined by ",", each with blanks allowed around its parts, picks of the page's outcome
// characters and an optional "T" (a banker) after them. GUI-free; any thread.

#include <QHash>
#include <QString>
#include <optional>

struct TPastedPick {
    QString picks;
    bool banker = false;
};

// The items by match number (the last item of a number wins; empty items are left out); none
// when any item is otherwise or its number does not fit an int.
std::optional<QHash<int, TPastedPick>> ReadPastedPicks(const QString& text, const QString& outcomes);
