#pragma once
// The configuration documents "/news/cfg", "/news/cfg/sale_stop", "/news/cfg/userregprotocol"
// and "/news/cfg/wtdgprotocol".
//
// "/news/cfg/wtdgprotocol" serves the entry "wtdgprotocol" (the proxy-purchase agreement, HTML),
// which "/news/cfg" leaves out; an empty value is served as an empty "result".
//
// Table "service_cfg": name, value (text; JSON text for the entries the client parses again),
// ord. Filled with the default entries at start (existing rows are kept, so a test or an
// operator can change a value in the database). "{base}" in a value stands for the service's
// own address. The "viplevel" and "preferential" members of the document are rows of the same
// table under those names.
//
// The default "jc" entry holds the real sales hours (09:00-23:55 every day); a service with demo
// data opens sales around the clock (00:00 to 00:00 of the next day) unless the database holds
// hours of its own.

#include "ServiceRoutes.h"

namespace vsvc {
// Sets one configuration entry (value as stored: text, or JSON text).
void setServiceCfg(ServiceDb& db, const std::string& name, const std::string& value);
// How often "/news/cfg/wtdgprotocol" was asked, by every service of this process so far (tests
// compare the figure before and after).
int64_t proxyProtocolRequests();
// The "result" object of "/news/cfg".
Json serviceCfgDocument(ServiceDb& db, const QString& baseUrl, const QDate& today);
}
