#pragma once
// Codecs, digests and small helpers shared by the request bodies, the play pages and the
// record windows. Plain functions without state; all of them may run on any thread.
//
// Packed forms (text <-> GBK bytes; code texts are ASCII):
//   EncodeCodeText:  bytes -> zlib -> zlib -> Base64 (CR LF after every 76 characters)
//   ZipBase64Encode: bytes -> zlib -> Base64
//   code file:       the EncodeCodeText form, its Base64 characters compressed once more
// Decoders never throw: input that is not Base64, does not inflate or inflates beyond its
// limit (MaxCodeTextSize for code texts and code files, MaxInflatedSize otherwise) gives the
// empty text. Every layer is deflated and inflated as a whole buffer (libdeflate); no inflate
// writes past its limit, whatever the stream claims. The streams are ordinary zlib streams.
//
// A server uses the same functions: DecodeCodeText for a "code" parameter, EncodeCodeText
// and ZipDeflate for the code files it serves, the digests to check and sign bodies.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class QIODevice;

// Upper limit of any inflated result; a longer stream counts as not inflating.
constexpr int64_t MaxInflatedSize = int64_t(256) * 1024 * 1024;

// The largest thing an exchange carries is a code list, and the largest code list is the one
// the web filter takes: at most 1,000,000 codes. A code line is at most 31 positions, ":", a
// multiple of up to six digits and CR LF, 40 bytes: 1,000,000 x 40 = 40,000,000 bytes of code
// text. DecodeCodeText and DecodeCodeFile give nothing larger.
constexpr int64_t MaxCodeListCodes = 1000000;
constexpr int64_t MaxCodeLineBytes = 31 + 1 + 6 + 2;
constexpr int64_t MaxCodeTextSize = MaxCodeListCodes * MaxCodeLineBytes;
// Packed (EncodeCodeText) and put into a body's JSON: each deflate adds at most 0.04%, Base64
// makes 4 characters of 3 bytes, and the CR LF behind every 76 characters is written "\r\n"
// (80 characters for 76): 40,000,000 x 1.0008 x 4/3 x 80/76 = 56.2 MB, below 1.5 x the text,
// 60,000,000 bytes. That is also the limit of a code file's content.
constexpr int64_t MaxPackedCodeTextSize = MaxCodeTextSize * 3 / 2;
// The JSON text of a body (both protocols): one packed code list and the rest of its envelope
// (selection, description, and the prizes of the codes: 1,000,000 x up to 12 characters), which
// the 16 MiB added cover: 60,000,000 + 16,777,216 = 76,777,216 bytes (73.2 MiB). A body that
// inflates beyond it is refused.
constexpr int64_t MaxBodyInflatedSize = MaxPackedCodeTextSize + int64_t(16) * 1024 * 1024;

// ---- zlib streams (RFC 1950) and Base64 ---------------------------------------------------
// level as zlib's: 0 (stored) to 9, -1 for the default, 6.
QByteArray ZipDeflate(const QByteArray& data, int level = -1);
// false when data is not one complete zlib stream or inflates beyond maxSize. Bytes behind
// the end of the stream are ignored.
bool ZipInflate(const QByteArray& data, QByteArray& out, int64_t maxSize = MaxInflatedSize);
// Standard alphabet, "=" padding, CR LF after every 76 output characters (also at the end
// when the length is a multiple of 76).
QByteArray Base64EncodeLines(const QByteArray& data);
// Skips every character outside the alphabet; false when the characters left do not form
// Base64 (a dangling single character).
bool Base64DecodeLoose(const QByteArray& text, QByteArray& out);

// ToAnsi / FromAnsi with a fast path for pure ASCII.
QByteArray TextToAnsiFast(const QString& text);
QString AnsiToTextFast(const QByteArray& bytes);

// ---- codecs -------------------------------------------------------------------------------
QString EncodeCodeText(const QString& text);
QString DecodeCodeText(const QString& text);
QString ZipBase64Encode(const QString& text);
QString ZipBase64Decode(const QString& text);
// A code file's bytes (as served at CodeDownUrl + hash) to its code text; empty on failure.
QString DecodeCodeFile(const QByteArray& body);
// The code file a server serves for a code text.
QByteArray EncodeCodeFile(const QString& text);

// ---- digests (upper-case hexadecimal) -----------------------------------------------------
QString BytesToHex(const QByteArray& bytes);
// SHA-256 of the device from its current position to its end; the position is then set to 0.
QString StreamSha256Hex(QIODevice& stream);
QString BytesSha256Hex(const QByteArray& bytes);
QString StrSha1Hex(const QString& text);   // over UTF-16LE
QString Utf8Md5Hex(const QString& text);   // over UTF-8
QString StrMd5Hex(const QString& text);    // over the GBK bytes

// ---- helpers ----------------------------------------------------------------------------
// 1-based position of ch in text searching from start (1-based) leftwards or rightwards;
// 0 when not found.
int FindCharPos(QChar ch, const QString& text, int start, bool fromRight);
int32_t StrToIntNoComma(const QString& text);
double StrToFloatNoComma(const QString& text);
