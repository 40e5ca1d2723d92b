#pragma once
// The deployment settings: everything that belongs to one installation (service addresses,
// shared keys, partner numbers), read from "vornex.conf" next to the executable or else in the
// user's config folder ($XDG_CONFIG_HOME/vornex/). The environment variable VORNEX_CONF, when
// set, names the file instead (set but empty: no file); the test programs set it empty, and
// pass it on to the programs they start. An ini file; keys are read from its [General] section.
//
// Keys in use:
//   BaseUrl          address of the application service, e.g. http://127.0.0.1:18480
//   WebUrl           address of the web site (signed-in pages, help, /mapi)
//   FilterUrl        address of the filter service
//   ShortKey         the 27-character key of short-key bodies
//   FilterText       the 8-character text shared with the filter service
//   PrintToolNumber  the number handed to the ticket-printing program
//   PrintToolPath    where the ticket-printing program is installed
//   PrintToolDownloadUrl  where it can be downloaded
//   HezuoNo, PnKey   partner cooperation number and account word
//   TradeUrl         partner trade site
//   ChatHost         the chat service's address (default: WebUrl)
//   ChatCompanyId    our company number at the chat service (6 digits)
//   ChatAccounts     our account number at the chat service (10 digits)
//   ServicePhone     the customer-service number the expert recommendations name
//   UpdatePublicKey  Base64 of the Ed25519 key that signs update packages
//   CommonDataDir    the common application-data folder (default /etc/xdg)

#include <QString>

namespace Deploy {
// The value of a key; fallback when the key is absent.
QString value(const QString& key, const QString& fallback = QString());
// Overrides one key for this process (tests, the local service).
void setValue(const QString& key, const QString& value);
// Reads the file; called by the first value() when nobody loaded explicitly.
void load(const QString& path);
// The file the settings came from, empty when none was found.
QString sourcePath();
// Forgets every value (tests); the next value() reads the file again.
void reset();
}
