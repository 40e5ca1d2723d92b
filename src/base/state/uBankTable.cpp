/*
 * Looks up banks by code or name in the shared BankInf table. Both lookups first make sure the
 * table has entries, then scan it in order, so the first match wins when entries repeat.
 */
#include "base/state/uBankTable.h"

#include "base/state/uAppVar.h"
#include "base/wire/JsonRead.h"

Json BuiltinBankTable()
{
    static const char* const banks[][2] = {
        {"中国农业银行", "ABC"},      {"中国银行(全国)", "BOC"},     {"广发银行", "GDB"},
        {"上海浦东发展银行", "SPDB"}, {"上海农村商业银行", "SHRCC"}, {"杭州银行", "HZB"},
        {"中国工商银行", "ICBC"},     {"北京银行", "BOB"},           {"中国交通银行", "BCOM"},
        {"北京农村商业银行", "BJRCB"}, {"招商银行", "CMB"},          {"中国光大银行", "CEB"},
        {"中国民生银行", "CMBC"},     {"中信银行", "CITIC"},         {"平安银行", "PAB"},
        {"中国建设银行", "CCB"},      {"兴业银行", "CIB"},           {"宁波银行", "NBCB"},
        {"中国邮政储蓄", "POST"},     {"上海银行", "SHB"},           {"支付宝", "ZFB"},
    };
    Json list = Json::array();
    int index = 0;
    // The index follows the row order, "0" for the first row to "20" for the last, so moving a row
    // changes its number.
    for (const auto& b : banks)
        list.push_back(Json{{"Index", std::to_string(index++)}, {"Visible", "1"}, {"Name", b[0]}, {"Code", b[1]}});
    return list;
}

void EnsureBankInf()
{
    // A filled array is left alone, so configured banks survive repeated calls.
    if (!BankInf.is_array() || BankInf.empty())
        BankInf = BuiltinBankTable();
}

QString BankNameOfCode(const QString& code)
{
    EnsureBankInf();
    for (const Json& bank : BankInf) {
        if (!bank.is_object())
            continue;
        const QString c = JsonRead::Text(bank, "Code");
        // With an empty code the built-in table gives its first row, "ABC"; the code "ZFB" still
        // finds the wallet.
        if (code.isEmpty() ? c != WalletBankCode : c == code)
            return JsonRead::Text(bank, "Name");
    }
    return QString();
}

QString BankCodeOfName(const QString& name)
{
    EnsureBankInf();
    for (const Json& bank : BankInf)
        if (JsonRead::Text(bank, "Name") == name)
            return JsonRead::Text(bank, "Code");
    return QString();
}
