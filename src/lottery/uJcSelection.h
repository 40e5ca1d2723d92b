#pragma once
// The matches a jingcai page has picked, as one value. The page builds it from its picked rows
// in grid order (Add, one call a row) and hands it to whatever sends, prices or shows a plan of
// those matches; nothing writes it behind the holder's back.
//
// Texts: text is the selection in the page's form, one item "k=p/p/B" a match (k its place
// among the selected from 0, its picks in the row's order joined by "/", B "T" for a banker and
// "F" otherwise), items joined by ","; RequestForm is the same in the service's form.
//
// Plain data, any thread. Movable, not copyable: items holds copies of the matches.

#include "lottery/uJcList.h"

#include <QString>
#include <QStringList>

struct TJcSelection {
    // A plan takes 2串1 up to 12串1: 2 to 12 matches.
    static constexpr int MinMatches = 2;
    static constexpr int MaxMatches = 12;

    QString ids;             // the matches' service ids joined by ","
    int first = -1;          // 0-based positions in the loaded list of the first and last match
    int last = -1;
    QString text;            // the selection text (see above)
    QStringList names;       // "host VS away"
    QStringList dateIds;     // the matches' date codes (JcMatchDateCode)
    QStringList numbers;     // the match numbers (Index)
    QStringList positions;   // 1-based positions in the loaded list
    TJcItems items;          // copies of the matches, in order

    TJcSelection() = default;
    TJcSelection(TJcSelection&& other) noexcept;
    TJcSelection& operator=(TJcSelection&& other) noexcept;

    int Count() const { return int(numbers.size()); }
    // 2 to 12 matches.
    bool Plannable() const { return Count() >= MinMatches && Count() <= MaxMatches; }
    // The text in the service's form: bankers first, then "$" when there is one, then the others.
    QString RequestForm() const;
    // Appends a picked match: its item, its 1-based position in the loaded list, its picks
    // (outcome codes in the row's order) and whether it is a banker.
    void Add(const TDcItem& item, int position, const QString& picks, bool banker);
    void Clear();
};
