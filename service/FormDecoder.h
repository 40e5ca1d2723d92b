#pragma once
// Reads an application/x-www-form-urlencoded body as it arrives, chunk by chunk, straight into
// its decoded fields, so that a large form is held once (its decoded values) and never as a
// whole body beside them.
//
//   std::multimap<std::string, std::string> fields;
//   FormDecoder form(fields);
//   read([&](const char* data, size_t n) { form.feed(data, n); return true; });
//   form.finish();
//
// "+" is a space and "%XY" the byte XY; a "%" not followed by two hexadecimal digits stands as
// it is. A pair without "=" is a field with an empty value; empty pairs are left out.

#include <map>
#include <string>

namespace vsvc {

class FormDecoder {
public:
    explicit FormDecoder(std::multimap<std::string, std::string>& fields)
        : m_fields(fields)
    {
    }

    void feed(const char* data, size_t size);
    // Ends the last field; call once after the last chunk.
    void finish();

private:
    void put(char c);
    void endField();
    std::string& target() { return m_inValue ? m_value : m_key; }

    std::multimap<std::string, std::string>& m_fields;
    std::string m_key;
    std::string m_value;
    bool m_inValue = false;
    std::string m_escape;  // "%" or "%X" while an escape is open across chunks
};
}
