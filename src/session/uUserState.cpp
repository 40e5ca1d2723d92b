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
    const bool other = IsOtherUser(userName);
    m_owner = userName;
    if (other)
        Forget();
}

bool TUserState::SettingsOfOtherUser(const QString& userName)
{
    return !UserSettingsOwner.isEmpty() && UserSettingsOwner.compare(userName, Qt::CaseInsensitive) != 0;
}

void TUserState::TakeSettings(const QString& userName, const std::optional<Json>& stored)
{
    if (stored)
        UserSettings = *stored;
    else if (SettingsOfOtherUser(userName))
        UserSettings = Json::object();
    UserSettingsOwner = userName;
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
