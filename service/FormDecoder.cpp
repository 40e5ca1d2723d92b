/*
 * Decodes form bytes one at a time into a key and a value buffer and moves each finished pair into
 * the caller's map. An unfinished escape is held in a member between bytes, so chunks may be cut
 * anywhere, and finish() must run for the last pair to be stored.
 */
#include "FormDecoder.h"

namespace vsvc {
namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
}

void FormDecoder::feed(const char* data, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        put(data[i]);
}

void FormDecoder::put(char c)
{
    if (!m_escape.empty()) {
        m_escape.push_back(c);
        if (m_escape.size() < 3)
            return;
        const int hi = hexValue(m_escape[1]);
        const int lo = hexValue(m_escape[2]);
        if (hi >= 0 && lo >= 0) {
            target().push_back(char(hi * 16 + lo));
            m_escape.clear();
            return;
        }
        // Not an escape: the "%" stands, the two characters after it are read again.
        const std::string rest = m_escape.substr(1);
        // Cleared before the bytes are fed again, or they would join the old escape: "%%41" yields
        // "%", then "%4" opens a new escape that "1" completes as "A".
        m_escape.clear();
        target().push_back('%');
        feed(rest.data(), rest.size());
        return;
    }
    switch (c) {
    case '&':
        endField();
        break;
    case '=':
        if (m_inValue)
            m_value.push_back(c);
        m_inValue = true;
        break;
    case '+':
        target().push_back(' ');
        break;
    case '%':
        m_escape.push_back('%');
        break;
    default:
        target().push_back(c);
        break;
    }
}

void FormDecoder::endField()
{
    // "a=" is stored with an empty value and "=x" under an empty key, while "&&" adds nothing.
    if (!m_key.empty() || m_inValue)
        m_fields.emplace(std::move(m_key), std::move(m_value));
    m_key.clear();
    m_value.clear();
    m_inValue = false;
}

void FormDecoder::finish()
{
    target() += m_escape;
    m_escape.clear();
    endField();
}
}
