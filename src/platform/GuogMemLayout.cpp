/*
 * Carries the data of the tool windows through byte blocks of fixed layout, and supplies the
 * captions, places and sizes that go with them. A block type has one field list that takes a
 * visitor: Write() runs it with Writer and Read() with Reader, so both directions share the same
 * offsets. Numbers are stored low byte first, texts as GBK behind a length byte.
 */
#include "platform/GuogMemLayout.h"

#include "platform/AnsiCodec.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

using namespace GuogLayout;

// The result points into a static table, so it stays valid and must not be freed. A name outside
// the table gives nullptr, which GuogCaption turns into an empty caption.
const TGuogToolWindow* GuogToolWindowOf(const QString& block)
{
    static const TGuogToolWindow windows[] = {
        {KxGuogBlock, "TfmDcJSGuog", "北单胜平负即时过关(订单号："},
        {KxSfGuogBlock, "TfmDcSfJSGuog", "胜负即时过关(订单号："},
        {KxBfGuogBlock, "TfmDcBfJSGuog", "北单比分即时过关(订单号："},
        {JcGuogBlock, "TfmJcJSGuog", "竞彩即时过关(订单号："},
        {R9GuogBlock, "TfmR9JSGuog", "任九即时过关(订单号："},
    };
    for (const TGuogToolWindow& w : windows)
        if (block == QLatin1String(w.block))
            return &w;
    return nullptr;
}

QString GuogCaption(const QString& block, int64_t id)
{
    const TGuogToolWindow* w = GuogToolWindowOf(block);
    return w ? QString::fromUtf8(w->captionPrefix) + QString::number(id) + QLatin1Char(')') : QString();
}

// Tries the right side of the owner, then the left, then a place over its right edge. Window k
// moves k steps further down and, beside the owner, further away from it; a negative k counts as
// 0. Were w 400, an owner with right() 999 and k 0 would give x = 1007, taken if screen.right() is
// at least 1407.
QPoint GuogToolPlace(const QRect& owner, const QRect& screen, int k)
{
    const int w = GuogToolSize.width(), h = GuogToolSize.height();
    const int step = GuogCascadeStep * std::max(0, k);
    int x;
    if (owner.right() + 8 + step + w <= screen.right())
        x = owner.right() + 8 + step;
    else if (owner.left() - 8 - step - w >= screen.left())
        x = owner.left() - 8 - step - w;
    else
        x = owner.right() - w - step;
    const int y = owner.top() + step;
    // QRect::right() is left + width - 1, hence the + 1. std::clamp needs an upper bound not below
    // the lower one; the inner max grants that when the tool is larger than the screen, and its
    // top left corner then stays visible.
    return QPoint(std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - w)),
                  std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - h)));
}

// Takes exactly two whole numbers, with blanks allowed around them, such as "120, -40". The point
// is not fitted to a screen here.
std::optional<QPoint> GuogPlaceFromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool okX = false, okY = false;
    const int x = parts[0].trimmed().toInt(&okX), y = parts[1].trimmed().toInt(&okY);
    if (!okX || !okY)
        return std::nullopt;
    return QPoint(x, y);
}

int GuogBlockSize(const QString& name)
{
    if (name == QLatin1String(TypeGuogBlock))
        return Type::Size;
    if (name == QLatin1String(KxGuogBlock) || name == QLatin1String(KxSfGuogBlock) || name == QLatin1String(KxBfGuogBlock))
        return Dc::Size;
    if (name == QLatin1String(JcGuogBlock))
        return Jc::Size;
    if (name == QLatin1String(R9GuogBlock))
        return R9::Size;
    return 0;
}

int GuogHandshakeOffset(const QString& name)
{
    // Goes by size, so the three names that share the Dc layout need one case. The sizes of the
    // three layouts must differ, since equal case labels do not compile.
    switch (GuogBlockSize(name)) {
    case Dc::Size: return Dc::Handshake.offset;
    case Jc::Size: return Jc::Handshake.offset;
    case R9::Size: return R9::Handshake.offset;
    default: return -1;
    }
}

// Cuts the text to at most n bytes without splitting a character. With n = 5 and three two-byte
// characters, the third would end at 6, so 4 bytes are returned.
QByteArray GuogFieldText(const QString& text, int n)
{
    const QByteArray bytes = ToAnsi(text);
    // GBK: a byte below 0x81 stands alone; a lead byte 0x81-0xFE takes one more byte, or three
    // more when the next is a digit (the four-byte form).
    qsizetype at = 0;
    while (at < bytes.size()) {
        const auto b = uchar(bytes[at]);
        qsizetype len = 1;
        if (b >= 0x81 && b <= 0xFE && at + 1 < bytes.size())
            len = uchar(bytes[at + 1]) >= 0x30 && uchar(bytes[at + 1]) <= 0x39 ? 4 : 2;
        if (at + len > n)
            break;
        at += len;
    }
    return bytes.left(at);
}

namespace {
// Every field of a block with its member, in layout order; the writer and the readers below
// walk the same lists. The handshake byte is not listed: only the writer touches it, last.
template <typename D, typename V>
void TypeFields(D& d, V&& v)
{
    // D is deduced as const when writing and as plain when reading, so one list serves both.
    v(Type::DataBlock, d.dataBlock);
    v(Type::BaseUrl, d.baseUrl);
}

template <typename D, typename V>
void DcFields(D& d, V&& v)
{
    v(Dc::Id, d.id);
    v(Dc::BetsBefore, d.betsBefore);
    v(Dc::BetsAfter, d.betsAfter);
    v(Dc::Ratio, d.ratio);
    v(Dc::Pass, d.pass);
    v(Dc::FilterType, d.filterType);
    v(Dc::Multiple, d.multiple);
    v(Dc::Money, d.money);
    v(Dc::Hash, d.hash);
    v(Dc::Matches, d.matches);
    v(Dc::Issue, d.issue);
    v(Dc::Progress, d.progress);
    v(Dc::Prize, d.prize);
}

template <typename D, typename V>
void JcFields(D& d, V&& v)
{
    v(Jc::Id, d.id);
    v(Jc::Progress, d.progress);
    v(Jc::Prize, d.prize);
    v(Jc::Matches, d.matches);
    v(Jc::Sp1, d.sp1);
    v(Jc::Sp2, d.sp2);
    v(Jc::AmountBefore, d.amountBefore);
    v(Jc::MultipleText, d.multipleText);
    v(Jc::TotalAmount, d.totalAmount);
    v(Jc::Multiple, d.multiple);
    v(Jc::FilterType, d.filterType);
    v(Jc::FilterKind, d.filterKind);
    v(Jc::ProxyList, d.proxyList);
    v(Jc::Hash, d.hash);
    v(Jc::Pass, d.pass);
    v(Jc::BetsBefore, d.betsBefore);
    v(Jc::BetsAfter, d.betsAfter);
    v(Jc::Ratio, d.ratio);
    v(Jc::Invested, d.invested);
    v(Jc::Tmo, d.tmo);
    v(Jc::Tmv, d.tmv);
    v(Jc::Mixed, d.mixed);
}

template <typename D, typename V>
void R9Fields(D& d, V&& v)
{
    v(R9::Id, d.id);
    v(R9::Issue, d.issue);
    v(R9::Matches, d.matches);
    v(R9::Hash, d.hash);
    v(R9::Pass, d.pass);
    v(R9::BetsBefore, d.betsBefore);
    v(R9::BetsAfter, d.betsAfter);
    v(R9::Ratio, d.ratio);
    v(R9::Multiple, d.multiple);
    v(R9::Money, d.money);
}

// The span must cover the whole layout, because the stores index it without a range check.
struct Writer {
    std::span<uint8_t> b;
    void operator()(Int f, int32_t v) const
    {
        // The unsigned copy gives the shifts a defined result for negative numbers too: -2 is
        // stored as FE FF FF FF.
        const auto u = uint32_t(v);
        for (int k = 0; k < 4; ++k)
            b[size_t(f.offset + k)] = uint8_t(u >> (8 * k));
    }
    void operator()(Str f, const QString& text) const
    {
        const QByteArray bytes = GuogFieldText(text, f.n);
        // The length must fit this one byte. Bytes of the field behind the new text keep their old
        // content, so a reader has to go by the length.
        b[size_t(f.offset)] = uint8_t(bytes.size());
        std::memcpy(b.data() + f.offset + 1, bytes.constData(), size_t(bytes.size()));
    }
    void operator()(Str f, const std::optional<QString>& text) const
    {
        // An absent text leaves the field as it stands in the block, length byte included.
        if (text)
            (*this)(f, *text);
    }
    void operator()(Byte f, bool v) const { b[size_t(f.offset)] = v ? 1 : 0; }
};

struct Reader {
    std::span<const uint8_t> b;
    void operator()(Int f, int32_t& v) const
    {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k)
            u |= uint32_t(b[size_t(f.offset + k)]) << (8 * k);
        v = int32_t(u);
    }
    void operator()(Str f, QString& text) const
    {
        // A length byte above the field size is cut to it, so the read stays within the field.
        const int len = std::min<int>(b[size_t(f.offset)], f.n);
        text = FromAnsi(QByteArray(reinterpret_cast<const char*>(b.data() + f.offset + 1), len));
    }
    void operator()(Str f, std::optional<QString>& text) const
    {
        // Reading yields a value in any case: an empty field comes back as an empty text, not as
        // an absent one.
        QString t;
        (*this)(f, t);
        text = t;
    }
    void operator()(Byte f, bool& v) const { v = b[size_t(f.offset)] != 0; }
};

template <typename D, typename Fields>
void Write(std::span<uint8_t> b, const D& d, Fields fields, int handshake)
{
    // The handshake byte is cleared after the fields are stored; done earlier, it would stand
    // cleared over a half-written block. A negative offset marks a layout without that byte.
    fields(d, Writer{b});
    if (handshake >= 0)
        b[size_t(handshake)] = 0;
}

template <typename D, typename Fields>
D Read(std::span<const uint8_t> b, Fields fields)
{
    D d;
    fields(d, Reader{b});
    return d;
}
}

void WriteGuogBlock(std::span<uint8_t> b, const TGuogTypeData& d)
{
    // The generic lambda is needed because a function template cannot itself be passed as an
    // argument; the lambda leaves the choice of types to the call inside Write().
    Write(b, d, [](auto& x, auto&& v) { TypeFields(x, v); }, -1);
}

void WriteGuogBlock(std::span<uint8_t> b, const TGuogDcData& d)
{
    Write(b, d, [](auto& x, auto&& v) { DcFields(x, v); }, Dc::Handshake.offset);
}

void WriteGuogBlock(std::span<uint8_t> b, const TGuogJcData& d)
{
    Write(b, d, [](auto& x, auto&& v) { JcFields(x, v); }, Jc::Handshake.offset);
}

void WriteGuogBlock(std::span<uint8_t> b, const TGuogR9Data& d)
{
    Write(b, d, [](auto& x, auto&& v) { R9Fields(x, v); }, R9::Handshake.offset);
}

TGuogTypeData ReadGuogTypeBlock(std::span<const uint8_t> b)
{
    return Read<TGuogTypeData>(b, [](auto& x, auto&& v) { TypeFields(x, v); });
}

TGuogDcData ReadGuogDcBlock(std::span<const uint8_t> b)
{
    return Read<TGuogDcData>(b, [](auto& x, auto&& v) { DcFields(x, v); });
}

TGuogJcData ReadGuogJcBlock(std::span<const uint8_t> b)
{
    return Read<TGuogJcData>(b, [](auto& x, auto&& v) { JcFields(x, v); });
}

TGuogR9Data ReadGuogR9Block(std::span<const uint8_t> b)
{
    return Read<TGuogR9Data>(b, [](auto& x, auto&& v) { R9Fields(x, v); });
}
