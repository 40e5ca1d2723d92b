#pragma once
// The account centre's exchanges beside the balances: records "9", prize-voucher activation
// "caijinactivate", experience sharing "3002" (AccountCentre.cpp).

#include <QString>

namespace vsvc {
// Demo voucher code n (1 to 20): 13 characters, each usable once, 10 to 100 yuan
// (10 x ((n - 1) % 10 + 1)).
QString demoVoucherCode(int n);
}
