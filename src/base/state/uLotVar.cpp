/*
 * Translates lottery kind codes into path segments, names, companion kinds and selector positions
 * by fixed tables, with no shared state. LotIndexToType and LotTypeToIndex must be changed
 * together: positions 0 to 4 survive the trip to a kind and back.
 */
#include "base/state/uLotVar.h"

QString LotTypeToPath(uint8_t kind, bool proxy)
{
    switch (kind) {
    case LotKind::DcSf: return QStringLiteral("/dcsf");
    case LotKind::Jc: return proxy ? QStringLiteral("/jc/dg") : QStringLiteral("/jc");
    case LotKind::R9: return QStringLiteral("/r9");
    case LotKind::Zc: return QStringLiteral("/zc");
    default: return QString();
    }
}

QString LotTypeName(uint8_t kind)
{
    // Bit 7 is dropped first, so 0x81 is named like 1 (DcSpf).
    switch (kind & 0x7f) {
    case LotKind::DcSpf: return QStringLiteral("北单");
    case LotKind::DcSf: return QStringLiteral("胜负过关");
    case LotKind::DcBf: return QStringLiteral("北单比分");
    case LotKind::R9: return QStringLiteral("任九");
    case LotKind::Zc: return QStringLiteral("胜负彩");
    default: return QStringLiteral("竞彩");
    }
}

int LotListCompanion(int kind)
{
    switch (kind) {
    case LotKind::DcSpf: return LotKind::DcBf;
    case LotKind::Jc: return LotKind::JcDg;
    default: return kind;
    }
}

LotTypeAndProxy LotIndexToType(int32_t index)
{
    switch (index) {
    case 1: return {LotKind::DcSf, false};
    case 2: return {LotKind::Jc, false};
    case 3: return {LotKind::R9, false};
    case 4: return {LotKind::Jc, true};
    default: return {LotKind::DcSpf, false};
    }
}

int32_t LotTypeToIndex(uint8_t kind, bool proxy)
{
    if (kind == LotKind::DcSpf)
        return 0;
    if (kind == LotKind::R9)
        return 3;
    if (kind == LotKind::DcSf)
        return 1;
    // Any kind not tested above ends here: Jc gives 2, or 4 with proxy.
    return proxy ? 4 : 2;
}
