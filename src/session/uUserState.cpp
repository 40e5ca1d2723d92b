/*
 * Tracks two ownerships that end at different times: m_owner covers the play state and is cleared
 * at sign-out, while UserSettingsOwner covers the settings and stays. A change of user leads
 * through Forget, which resets the globals and then emits userLeft. The cache functions turn the
 * settings owner into a member of the document and back.
 */
#include "session/uUserState.h"

#include "base/state/uAppVar.h"

TUserState& TUserState::instance()
{
    static TUserState state;
    return state;
}

bool TUserState::IsOtherUser(const QString& userName) const
{
    return !m_owner.isEmpty() && m_owner.compare(userName, Qt::CaseInsensitive) != 0;
}

void TUserState::UserSignedIn(const QString& userName)
{
    // Compared before m_owner is overwritten; afterwards the names would match and Forget would
    // not run.
    const bool other = IsOtherUser(userName);
    m_owner = userName;
    if (other)
        Forget();
}

bool TUserState::SettingsOfOtherUser(const QString& userName)
{
    return UserSettingsOwner.OtherThan(userName);
}

void TUserState::TakeSettings(const QString& userName, const std::optional<Json>& stored)
{
    if (stored)
        UserSettings = *stored;
    else if (SettingsOfOtherUser(userName))
        UserSettings = Json::object();
    UserSettingsOwner = TSettingsOwner::Of(userName);
}

Json TUserState::CachedSettings()
{
    // Works on a copy, so the owner member does not get into UserSettings itself.
    Json cache = UserSettings.is_object() ? UserSettings : Json::object();
    switch (UserSettingsOwner.kind) {
    case TSettingsOwner::TKind::Account:
        cache[kCacheOwnerKey] = UserSettingsOwner.name.toStdString();
        break;
    case TSettingsOwner::TKind::Nobody:
        cache[kCacheOwnerKey] = "";
        break;
    case TSettingsOwner::TKind::Unnamed:   // stays as the older version left it
        cache.erase(kCacheOwnerKey);
        break;
    }
    return cache;
}

void TUserState::TakeCachedSettings(Json cache)
{
    if (!cache.is_object())
        cache = Json::object();
    const TSettingsOwner unnamed{TSettingsOwner::TKind::Unnamed, {}};
    const auto owner = cache.find(kCacheOwnerKey);
    if (owner == cache.end()) {
        // Nothing cached is nobody's; what an older version cached is some account's.
        UserSettingsOwner = cache.empty() ? TSettingsOwner{} : unnamed;
    } else {
        // A member that is not text names no account and counts as unnamed; an empty text means
        // nobody's.
        if (!owner->is_string())
            UserSettingsOwner = unnamed;
        else if (const QString name = QString::fromStdString(owner->get<std::string>()); name.isEmpty())
            UserSettingsOwner = TSettingsOwner{};
        else
            UserSettingsOwner = TSettingsOwner::Of(name);
        // Erased only after the name has been read through the iterator, and before the document
        // becomes UserSettings.
        cache.erase(owner);
    }
    UserSettings = std::move(cache);
}

void TUserState::UserSignedOut()
{
    m_owner.clear();
    Forget();
}

void TUserState::Forget()
{
    FilterPlanId = 0;
    RepeatBuyConfirmed = false;
    AllowRepeatNotRemind = false;
    BoundSiteUsers = {};
    emit userLeft();
}
