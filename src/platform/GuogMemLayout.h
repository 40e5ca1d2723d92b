#pragma once
// The six shared-memory blocks through which the program hands one plan to the instant-parlay
// tool: their names, sizes and byte layouts, the writers the program uses and the readers the
// tool uses. Both sides include this header, so the layout has one definition.
//
// Every integer is 32-bit little-endian. A text field str[n] takes n + 1 bytes: a length byte
// (0 to n) and n bytes of GBK text (platform/AnsiCodec), a longer text cut at the last whole
// character within n bytes; the bytes after the text are left as they were. Bytes no field
// names are padding. The handshake byte is written last, as 0; the tool sets it to 1 once it
// has read the blocks.
//
// The type block names the data block of this start and carries the service's base address.

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace GuogLayout {

struct Str {
    int offset;
    int n;   // the text's bytes; the field takes n + 1
    constexpr int end() const { return offset + 1 + n; }
};
struct Int {
    int offset;
    constexpr int end() const { return offset + 4; }
};
struct Byte {
    int offset;
    constexpr int end() const { return offset + 1; }
};

// "TypeGuogMemShareData"
namespace Type {
constexpr int Size = 132;
constexpr Str DataBlock{0, 30};
constexpr Str BaseUrl{31, 100};
}

// "KxGuogMemShareData", "KxSfGuogMemShareData", "KxBfGuogMemShareData": single-match plans.
namespace Dc {
constexpr int Size = 272;
constexpr Int Id{0};
constexpr Int BetsBefore{4};
constexpr Int BetsAfter{8};
constexpr Str Ratio{12, 5};
constexpr Str Pass{18, 20};
constexpr Str FilterType{39, 10};
constexpr Int Multiple{52};
constexpr Int Money{56};
constexpr Str Hash{60, 32};
constexpr Str Matches{93, 128};
constexpr Str Issue{222, 10};
constexpr Int Progress{236};
constexpr Str Prize{240, 30};
constexpr Byte Handshake{271};
}

// "JcGuogMemShareData": jingcai plans.
namespace Jc {
constexpr int Size = 860;
constexpr Int Id{0};
constexpr Int Progress{4};
constexpr Str Prize{8, 30};
constexpr Str Matches{39, 128};
constexpr Str Sp1{168, 255};
constexpr Str Sp2{424, 255};
constexpr Str AmountBefore{680, 20};
constexpr Str MultipleText{701, 6};
constexpr Str TotalAmount{708, 30};
constexpr Int Multiple{740};
constexpr Str FilterType{744, 10};
constexpr Str FilterKind{755, 10};
constexpr Byte ProxyList{766};
constexpr Str Hash{767, 32};
constexpr Str Pass{800, 20};
constexpr Int BetsBefore{824};
constexpr Int BetsAfter{828};
constexpr Str Ratio{832, 5};
constexpr Int Invested{840};
constexpr Int Tmo{844};
constexpr Int Tmv{848};
constexpr Byte Handshake{852};
constexpr Int Mixed{856};
}

// "R9GuogMemShareData": choose-9 plans.
namespace R9 {
constexpr int Size = 228;
constexpr Int Id{0};
constexpr Str Issue{4, 10};
constexpr Str Matches{15, 128};
constexpr Str Hash{144, 32};
constexpr Str Pass{177, 20};
constexpr Int BetsBefore{200};
constexpr Int BetsAfter{204};
constexpr Str Ratio{208, 5};
constexpr Int Multiple{216};
constexpr Int Money{220};
constexpr Byte Handshake{224};
}

// Fields in offset order lie apart, inside the block, integers on 4-byte boundaries.
template <typename... F>
constexpr bool Fits(int size, F... fields)
{
    int at = 0;
    bool ok = true;
    auto one = [&](auto f) {
        ok = ok && f.offset >= at && f.end() <= size;
        if constexpr (std::is_same_v<decltype(f), Int>)
            ok = ok && f.offset % 4 == 0;
        at = f.end();
    };
    (one(fields), ...);
    return ok;
}
static_assert(Fits(Type::Size, Type::DataBlock, Type::BaseUrl));
static_assert(Fits(Dc::Size, Dc::Id, Dc::BetsBefore, Dc::BetsAfter, Dc::Ratio, Dc::Pass, Dc::FilterType, Dc::Multiple,
                   Dc::Money, Dc::Hash, Dc::Matches, Dc::Issue, Dc::Progress, Dc::Prize, Dc::Handshake));
static_assert(Dc::Handshake.end() == Dc::Size);
static_assert(Fits(Jc::Size, Jc::Id, Jc::Progress, Jc::Prize, Jc::Matches, Jc::Sp1, Jc::Sp2, Jc::AmountBefore,
                   Jc::MultipleText, Jc::TotalAmount, Jc::Multiple, Jc::FilterType, Jc::FilterKind, Jc::ProxyList,
                   Jc::Hash, Jc::Pass, Jc::BetsBefore, Jc::BetsAfter, Jc::Ratio, Jc::Invested, Jc::Tmo, Jc::Tmv,
                   Jc::Handshake, Jc::Mixed));
static_assert(Jc::Mixed.end() == Jc::Size);
static_assert(Fits(R9::Size, R9::Id, R9::Issue, R9::Matches, R9::Hash, R9::Pass, R9::BetsBefore, R9::BetsAfter,
                   R9::Ratio, R9::Multiple, R9::Money, R9::Handshake));
static_assert(R9::Handshake.end() + 3 == R9::Size);

}   // namespace GuogLayout

// The block names.
inline constexpr const char* TypeGuogBlock = "TypeGuogMemShareData";
inline constexpr const char* KxGuogBlock = "KxGuogMemShareData";
inline constexpr const char* KxSfGuogBlock = "KxSfGuogMemShareData";
inline constexpr const char* KxBfGuogBlock = "KxBfGuogMemShareData";
inline constexpr const char* JcGuogBlock = "JcGuogMemShareData";
inline constexpr const char* R9GuogBlock = "R9GuogMemShareData";
// The tool's window for the plan of a data block: window class and caption prefix; the caption
// is the prefix, the order number and ")".
struct TGuogToolWindow {
    const char* block;
    const char* windowClass;
    const char* captionPrefix;
};
// The window of a data block; null for any other name.
const TGuogToolWindow* GuogToolWindowOf(const QString& block);
// prefix + id + ")"; empty for a name that is no data block.
QString GuogCaption(const QString& block, int64_t id);

// Beside the blocks the program writes the plan's picks, a line a match in GBK, for the tool to
// Folders::Temp() + "/" + the plan's hash + GuogPicksSuffix.
inline constexpr const char* GuogPicksSuffix = ".picks";

// Where a tool window opens. The program hands the top-left corner to the tool it starts in the
// environment variable GuogPlaceEnv as "x,y"; the tool opens its window of GuogToolSize there
// (kept on its screen), or where its desktop puts it without one.
inline constexpr const char* GuogPlaceEnv = "VORNEX_PARLAY_AT";
inline constexpr QSize GuogToolSize{460, 380};
inline constexpr int GuogCascadeStep = 24;
// The k-th open tool (from 0) beside its owner window (owner: its frame, screen: the available
// area of its screen): right of the owner when it fits, else left of it, else over the owner's
// right end; each further tool GuogCascadeStep lower and further out; always on the screen.
QPoint GuogToolPlace(const QRect& owner, const QRect& screen, int k);
// "x,y" of GuogPlaceEnv; nullopt when the text is no such pair.
std::optional<QPoint> GuogPlaceFromText(const QString& text);

// The size of a block by name; 0 for any other name.
int GuogBlockSize(const QString& name);
// The offset of a data block's handshake byte; -1 for any other name.
int GuogHandshakeOffset(const QString& name);

// The bytes of text in a field of n bytes: GBK, cut at the last whole character within n.
QByteArray GuogFieldText(const QString& text, int n);

// The contents of the blocks. A std::optional text is written only when it holds a value (the
// launchers leave some fields as they were); the readers always fill it.
struct TGuogTypeData {
    QString dataBlock;   // the name of the data block of this start
    QString baseUrl;
    bool operator==(const TGuogTypeData&) const = default;
};

struct TGuogDcData {
    int32_t id = 0;
    int32_t betsBefore = 0;
    int32_t betsAfter = 0;
    QString ratio;                        // "38%"
    QString pass;                         // "cm"
    std::optional<QString> filterType;    // "mkt"
    int32_t multiple = 0;
    int32_t money = 0;                    // bets after x multiple x 2
    QString hash;
    QString matches;
    QString issue;
    int32_t progress = 0;                 // "p"
    QString prize;                        // as shown under "过滤后中奖"
    bool operator==(const TGuogDcData&) const = default;
};

struct TGuogJcData {
    int32_t id = 0;
    int32_t progress = 0;
    QString prize;
    QString matches;
    QString sp1, sp2;                        // the SP list in two parts
    std::optional<QString> amountBefore;     // proxy-bet list only
    std::optional<QString> multipleText;     // proxy-bet list only
    std::optional<QString> totalAmount;      // proxy-bet list only
    int32_t multiple = 0;                    // proxy-bet list: the multiple; else 0
    QString filterType;
    QString filterKind;
    bool proxyList = false;
    QString hash;
    QString pass;
    int32_t betsBefore = 0;
    int32_t betsAfter = 0;
    QString ratio;
    int32_t invested = 0;
    int32_t tmo = 0;
    int32_t tmv = 0;
    int32_t mixed = 0;
    bool operator==(const TGuogJcData&) const = default;
};

struct TGuogR9Data {
    int32_t id = 0;
    QString issue;
    QString matches;
    QString hash;
    QString pass;
    int32_t betsBefore = 0;
    int32_t betsAfter = 0;
    QString ratio;
    int32_t multiple = 0;
    int32_t money = 0;
    bool operator==(const TGuogR9Data&) const = default;
};

// Writers: every field (optional ones when set), then the handshake byte 0. The block must hold
// the kind's size.
void WriteGuogBlock(std::span<uint8_t> block, const TGuogTypeData& d);
void WriteGuogBlock(std::span<uint8_t> block, const TGuogDcData& d);
void WriteGuogBlock(std::span<uint8_t> block, const TGuogJcData& d);
void WriteGuogBlock(std::span<uint8_t> block, const TGuogR9Data& d);

// Readers (the tool's side); a length byte above the field's n reads as n.
TGuogTypeData ReadGuogTypeBlock(std::span<const uint8_t> block);
TGuogDcData ReadGuogDcBlock(std::span<const uint8_t> block);
TGuogJcData ReadGuogJcBlock(std::span<const uint8_t> block);
TGuogR9Data ReadGuogR9Block(std::span<const uint8_t> block);
