#pragma once
// The VIP level table of the service at BaseUrl ("/news/cfg" "viplevel") taken into VipLevelCfg,
// as the data module takes it at start: for the account windows opened without one.
#include "base/net/unt_http.h"
#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

// False when the service served no table.
inline bool TakeServiceVipLevels()
{
    const Json cfg = Json::parse(InetGetText(BaseUrl + QStringLiteral("/news/cfg")).toStdString(), nullptr, false);
    VipLevelCfg = JsonRead::At(JsonRead::At(cfg, "result"), "viplevel");
    return VipLevelCfg.is_array();
}
