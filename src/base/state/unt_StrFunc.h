#pragma once
// Small text chores of the account and record windows that TShareFunc does not cover: the
// UTF-8 percent-encoding of one address segment. Class functions only, no state, any thread.
//
// GetCharCount is TShareFunc::GetCharCount, reached from here as well.

#include <QChar>
#include <QString>

class TStrFunc {
public:
    TStrFunc() = delete;

    // Number of occurrences of c in str (TShareFunc::GetCharCount).
    static int GetCharCount(QChar c, const QString& str);
    // str made one address segment: ASCII letters, digits and "-._~" stay, every other
    // character becomes "%XX" for each byte of its UTF-8 form ("中" -> "%E4%B8%AD", " " -> "%20").
    static QString UrlUtf8Encode(const QString& szInput);
};
