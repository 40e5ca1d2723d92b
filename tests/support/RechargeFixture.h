#pragma once
// The local service of MenuWindowsFixture with empty user settings and no bank table read yet:
// what the recharge dialogs' tests share, with a way to find a bank's tile.
#include "MenuWindowsFixture.h"

#include "ui/purchase/frabank.h"

// The frame's tile of the bank; null when it has none.
inline Tbank* TileOf(Tfabank* frame, const QString& code)
{
    for (const auto& item : frame->Factivestr)
        if (item.second->Code() == code)
            return item.second;
    return nullptr;
}

class RechargeFixture : public MenuWindowsFixture {
protected:
    void SetUp() override
    {
        MenuWindowsFixture::SetUp();
        UserSettings = Json::object();
        BankInf = Json();
    }
    void TearDown() override
    {
        UserSettings = Json::object();
        BankInf = Json();
        MenuWindowsFixture::TearDown();
    }
};
