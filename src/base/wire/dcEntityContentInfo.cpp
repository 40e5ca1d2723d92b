#include "base/wire/dcEntityContentInfo.h"

#include "base/wire/DcFun.h"
#include "platform/AnsiCodec.h"
#include "platform/DeploySettings.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Long-key bodies carry code lists of megabytes: level 4 packs them within a tenth of what
// zlib's default level takes and in about a tenth more bytes (at 6 a body of a plain list of
// 100,000 lines takes about 50 ms). Any level gives an ordinary zlib stream.
constexpr int BodyLevel = 4;

// GBK bytes of JSON text parsed as one object. ASCII (what WireJson writes) is parsed in place;
// other text is converted to UTF-8 a piece at a time, each piece ending behind an ASCII byte
// that stands alone (so no double-byte character is split), which gives what converting the
// whole at once gives.
bool ParseAnsiJsonObject(const QByteArray& bytes, Json& out)
{
    const qsizetype n = bytes.size();
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    qsizetype firstHigh = 0;
    while (firstHigh < n && p[firstHigh] < 0x80)
        ++firstHigh;
    if (firstHigh == n)
        return ParseJsonObject(std::string_view(bytes.constData(), size_t(n)), out);
    std::string utf8(bytes.constData(), size_t(firstHigh));
    utf8.reserve(size_t(n + n / 2));
    constexpr qsizetype Piece = 64 * 1024;
    for (qsizetype i = firstHigh; i < n;) {
        qsizetype j = i;
        bool asciiLast = false;
        while (j < n && (j - i < Piece || !asciiLast)) {
            asciiLast = p[j] < 0x80;
            j += p[j] >= 0x81 && p[j] <= 0xFE ? 2 : 1;
        }
        j = std::min(j, n);
        utf8 += FromAnsi(QByteArray::fromRawData(bytes.constData() + i, j - i)).toStdString();
        i = j;
    }
    return ParseJsonObject(utf8, out);
}

} // namespace

// ---- long-key body -------------------------------------------------------------------------

void TdcEntityContentInfo::Clear()
{
    FContent.clear();
    FRawContent.clear();
}

QString TdcEntityContentInfo::CheckText(const QByteArray& compressed)
{
    return StrSha1Hex(BytesSha256Hex(compressed));
}

QString TdcEntityContentInfo::Contents() const
{
    return AnsiToTextFast(FContent);
}

bool TdcEntityContentInfo::ContentsObject(Json& out) const
{
    return ParseAnsiJsonObject(FContent, out);
}

void TdcEntityContentInfo::setContents(const QString& text)
{
    FContent.append(TextToAnsiFast(text));
    SetHeaders();
}

void TdcEntityContentInfo::setContents(const Json& document)
{
    setContents(WriteJsonText(document));
}

void TdcEntityContentInfo::SetHeaders()
{
    const QByteArray compressed = ZipDeflate(FContent, BodyLevel);
    const QByteArray check = ToAnsi(CheckText(compressed)).left(MaxCheckTextLength);
    // The body is rebuilt as a whole, so writing the content twice never leaves stale bytes.
    FRawContent = QByteArray(HeaderSize, '\0');
    FRawContent[0] = char(uint8_t(check.size()));
    std::memcpy(FRawContent.data() + 1, check.constData(), size_t(check.size()));
    const uint32_t tag = uint32_t(FTag);
    for (int i = 0; i < 4; ++i)
        FRawContent[TagOffset + i] = char((tag >> (8 * i)) & 0xFF);
    FRawContent.append(compressed);
}

QString TdcEntityContentInfo::Verify()
{
    QByteArray header(HeaderSize, '\0');
    std::memcpy(header.data(), FRawContent.constData(), size_t(std::min<qsizetype>(HeaderSize, FRawContent.size())));
    uint32_t tag = 0;
    for (int i = 0; i < 4; ++i)
        tag |= uint32_t(uint8_t(header[TagOffset + i])) << (8 * i);
    FTag = int32_t(tag);
    // A length above 128 would reach into the reserved bytes; the text field ends there.
    const int n = std::min<int>(uint8_t(header[0]), MaxCheckTextLength);
    return FromAnsi(header.mid(1, n));
}

bool TdcEntityContentInfo::ProcessContents()
{
    if (FRawContent.isEmpty())
        return false;
    const QString expected = Verify();
    const QByteArray compressed = FRawContent.size() > HeaderSize
        ? QByteArray::fromRawData(FRawContent.constData() + HeaderSize, FRawContent.size() - HeaderSize)
        : QByteArray();
    if (CheckText(compressed) != expected)
        return false;
    QByteArray inflated;
    if (!ZipInflate(compressed, inflated, MaxBodyInflatedSize))
        return false;
    FContent = std::move(inflated);
    return true;
}

// ---- short-key body --------------------------------------------------------------------------

QString TdcJsonEntityContentInfo::DeployedKey()
{
    return Deploy::value(QStringLiteral("ShortKey"));
}

TdcJsonEntityContentInfo::TdcJsonEntityContentInfo()
    : FAgentID(ClientAgentID()), FKey(DeployedKey())
{
}

void TdcJsonEntityContentInfo::Clear()
{
    FContent = Json::object();
    FRawContent.clear();
}

QString TdcJsonEntityContentInfo::Sign(const QString& agentId, const QString& key, const QString& packed)
{
    return Utf8Md5Hex(agentId + key + packed);
}

void TdcJsonEntityContentInfo::setContents(const Json& inner)
{
    JsonContent = inner;
    SetHeaders();
}

void TdcJsonEntityContentInfo::SetHeaders()
{
    if (!FContent.is_object())
        FContent = Json::object();
    FContent["v"] = FVersion;
    const QString packed = ZipBase64Encode(WriteJsonText(JsonContent));
    FContent["h"] = Sign(FAgentID, FKey, packed).toStdString();
    FContent["c"] = packed.toStdString();
    FRawContent = TextToAnsiFast(WriteJsonText(FContent));
}

QString TdcJsonEntityContentInfo::Verify() const
{
    return JsonMemberText(FContent, "h");
}

bool TdcJsonEntityContentInfo::ProcessContents()
{
    JsonContent = nullptr;
    if (FRawContent.isEmpty())
        return false;
    if (!ParseAnsiJsonObject(FRawContent, FContent)) {
        FContent = Json::object();
        return false;
    }
    const auto h = FContent.find("h");
    const auto c = FContent.find("c");
    if (h == FContent.end() || c == FContent.end() || !h->is_string() || !c->is_string())
        return false;
    const QString packed = QString::fromStdString(c->get_ref<const std::string&>());
    if (Sign(FAgentID, FKey, packed) != QString::fromStdString(h->get_ref<const std::string&>()))
        return false;
    // "c" is Base64 (its other characters are skipped) of a zlib stream of the inner JSON.
    const std::string& cText = c->get_ref<const std::string&>();
    QByteArray deflated, innerBytes;
    Json inner;
    if (!Base64DecodeLoose(QByteArray::fromRawData(cText.data(), qsizetype(cText.size())), deflated)
        || !ZipInflate(deflated, innerBytes, MaxBodyInflatedSize) || !ParseAnsiJsonObject(innerBytes, inner))
        return false;
    JsonContent = std::move(inner);
    return true;
}
