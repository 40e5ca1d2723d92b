#pragma once
// Codecs, digests and small helpers shared by the request bodies, the play pages and the
// record windows. Plain functions without state; all of them may run on any thread.
//
// Packed forms (text <-> GBK bytes; code texts are ASCII):
//   EncodeCodeText:  bytes -> zlib -> zlib -> Base64 (CR LF after every 76 characters)
//   ZipBase64Encode: bytes -> zlib -> Base64
//   code file:       the EncodeCodeText form, its Base64 characters compressed once more
// Decoders never throw: input that is not Base64, does not inflate or inflates beyond
// MaxInflatedSize gives the empty text.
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

// ---- zlib (RFC 1950 streams, default level) and Base64 -----------------------------------
QByteArray ZipDeflate(const QByteArray& data, int level = -1 /* zlib's default, 6 */);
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
