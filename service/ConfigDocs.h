#pragma once
// The configuration documents "/news/cfg", "/news/cfg/sale_stop", "/news/cfg/userregprotocol"
// and "/news/cfg/wtdgprotocol".
//
// Table "service_cfg": name, value (text; JSON text for the entries the client parses again),
// ord. Filled with the default entries at start (existing rows are kept, so a test or an
// operator can change a value in the database). "{base}" in a value stands for the service's
// own address. The "viplevel" and "preferential" members of the document are rows of the same
// table under those names.

#include "ServiceRoutes.h"

namespace vsvc {
// Sets one configuration entry (value as stored: text, or JSON text).
void setServiceCfg(ServiceDb& db, const std::string& name, const std::string& value);
// The "result" object of "/news/cfg".
Json serviceCfgDocument(ServiceDb& db, const QString& baseUrl, const QDate& today);
}
