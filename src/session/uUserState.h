#pragma once
// What the client holds of the signed-in user, and the one place that lets it go when that user
// signs out or another user signs in: the plan number of the last smart filter, the hash of the
// codes on show, the answers to the repeat question and the partner-site names
// (base/state/uAppVar), and whatever a page or window keeps of the user (codes, plan numbers,
// records), which each drops on TUserState::userLeft:
//
//   connect(&TUserState::instance(), &TUserState::userLeft, this, [this] { ... });
//
// The sign-in paths call TakeSettings and UserSignedIn with the name that signed in, the sign-out
// UserSignedOut.
// The state belongs to the user who signed in last; signing in again as the same user (a session
// the service forgot) keeps it, and what was made while nobody was signed in (a replay, imported
// codes) is nobody's and stays for the user who signs in.
//
// Main thread.

#include "base/wire/WireJson.h"

#include <QObject>
#include <QString>
#include <optional>

class TUserState : public QObject {
    Q_OBJECT
public:
    static TUserState& instance();

    // The user whose state the client holds: who signed in last; empty after a sign-out.
    QString Owner() const { return m_owner; }

    // A user signed in (the log-in dialog, the registration, the re-login of a forgotten session).
    void UserSignedIn(const QString& userName);
    // The signed-in user signed out.
    void UserSignedOut();
    // UserSettings for userName, who has just signed in; stored is the document the service keeps
    // for him ("set"), nullopt when it keeps none. Stored settings replace the current ones.
    // Without them the current ones stay when they are nobody's yet or already his; another
    // user's settings are never carried over: he starts from an empty document. The settings
    // belong to userName afterwards (UserSettingsOwner), also after a sign-out and across a
    // restart (the settings cache below), until the next sign-in.
    void TakeSettings(const QString& userName, const std::optional<Json>& stored);
    // True when UserSettings belong to another user than userName.
    static bool SettingsOfOtherUser(const QString& userName);
    // The settings cache ("kxi") keeps whose the settings are across a restart: CachedSettings
    // is UserSettings with their owner in the member kCacheOwnerKey (the account's name, "" for
    // nobody's); TakeCachedSettings reads such a document back into UserSettings and
    // UserSettingsOwner. A cache without the member (written by an older version) belongs to an
    // account the client cannot name: whoever signs in next takes the service's copy or starts
    // from an empty document, never that cache.
    static constexpr const char* kCacheOwnerKey = "$owner";
    static Json CachedSettings();
    static void TakeCachedSettings(Json cache);
    // True when userName is another user than the one whose state the client holds (the names
    // compare without case, as the service's do); false when the client holds nobody's.
    bool IsOtherUser(const QString& userName) const;

signals:
    // The user whose state the client held has gone; the play state is clear already.
    void userLeft();

private:
    TUserState() = default;
    // Clears the play state of the user and tells the pages and windows.
    void Forget();

    QString m_owner;
};
