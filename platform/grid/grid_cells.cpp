#include "platform/grid/grid_cells.h"

#include "platform/win/kernel/text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace wd::grid {
namespace {

int32_t ReadInt32(const BYTE* value) {
    const uint32_t bits = static_cast<uint32_t>(value[0]) | static_cast<uint32_t>(value[1]) << 8 |
                          static_cast<uint32_t>(value[2]) << 16 | static_cast<uint32_t>(value[3]) << 24;
    return static_cast<int32_t>(bits);
}

void WriteInt32(BYTE* value, int32_t number) {
    const auto bits = static_cast<uint32_t>(number);
    for (int i = 0; i < 4; ++i)
        value[i] = static_cast<BYTE>(bits >> (8 * i));
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The whole text as a number (of the base, for integers), or false.
template <typename T, typename... Base>
bool ParseWhole(const std::string& text, T& number, Base... base) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, number, base...);
    return ec == std::errc() && ptr == end && begin != end;
}

} // namespace

const CellFormat::Letters* CellFormat::FindLetters(BYTE letter1, BYTE letter2) {
    static constexpr Letters kKnown[] = {
        {'s', 's', Kind::Text, 1}, {'b', 'i', Kind::Byte, 4}, {'n', 'l', Kind::Integer, 4},
        {'n', 'W', Kind::Hex, 4},  {'n', 'd', Kind::Real, 8},
    };
    for (const Letters& known : kKnown)
        if (known.letter1 == letter1 && known.letter2 == letter2)
            return &known;
    return nullptr;
}

CellFormat::CellFormat(BYTE letter1, BYTE letter2, int dataWidth, const std::string& format)
    : m_kind(Kind::Text), m_dataWidth(dataWidth) {
    if (const Letters* pLetters = FindLetters(letter1, letter2))
        m_kind = pLetters->kind;
    if (m_kind == Kind::Byte && !format.empty()) {
        size_t start = 0;
        for (;;) {
            const size_t bar = format.find('|', start);
            m_byteTexts.push_back(
                format.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
    }
}

bool CellFormat::Known(BYTE letter1, BYTE letter2, int dataWidth) {
    const Letters* pLetters = FindLetters(letter1, letter2);
    return pLetters != nullptr && dataWidth >= pLetters->minWidth;
}

std::string CellFormat::Text(const BYTE* value) const {
    switch (m_kind) {
    case Kind::Text:
        return std::string(reinterpret_cast<const char*>(value),
                           strnlen(reinterpret_cast<const char*>(value), static_cast<size_t>(m_dataWidth)));
    case Kind::Byte: {
        const int32_t number = ReadInt32(value);
        const int index = static_cast<BYTE>(number);
        if (index < static_cast<int>(m_byteTexts.size()) && !m_byteTexts[static_cast<size_t>(index)].empty())
            return m_byteTexts[static_cast<size_t>(index)];
        return std::to_string(index);
    }
    case Kind::Integer:
        return std::to_string(ReadInt32(value));
    case Kind::Hex: {
        char text[16];
        const auto [ptr, ec] =
            std::to_chars(text, text + sizeof text, static_cast<uint32_t>(ReadInt32(value)), 16);
        std::string result = "0x";
        for (const char* c = text; c != ptr; ++c)
            result += static_cast<char>(*c >= 'a' ? *c - 'a' + 'A' : *c);
        return result;
    }
    case Kind::Real: {
        double number = 0;
        std::memcpy(&number, value, sizeof number);
        char text[64];
        const auto [ptr, ec] = std::to_chars(text, text + sizeof text, number);
        return ec == std::errc() ? std::string(text, ptr) : std::string();
    }
    }
    return {};
}

bool CellFormat::Parse(const std::string& raw, BYTE* value) const {
    switch (m_kind) {
    case Kind::Text: {
        // At most dataWidth - 1 bytes, cut on a character boundary, then zeros.
        size_t length = std::min(raw.size(), static_cast<size_t>(m_dataWidth - 1));
        while (length > 0 && length < raw.size() && (static_cast<BYTE>(raw[length]) & 0xC0) == 0x80)
            --length;
        std::memset(value, 0, static_cast<size_t>(m_dataWidth));
        std::memcpy(value, raw.data(), length);
        return true;
    }
    case Kind::Byte: {
        const std::string text = Trim(raw);
        for (size_t i = 0; i < m_byteTexts.size(); ++i) {
            if (!m_byteTexts[i].empty() && lstrcmpiA(m_byteTexts[i].c_str(), text.c_str()) == 0) {
                WriteInt32(value, static_cast<int8_t>(static_cast<BYTE>(i)));
                return true;
            }
        }
        int number = 0;
        if (!ParseWhole(text, number) || number < -128 || number > 255)
            return false;
        WriteInt32(value, static_cast<int8_t>(static_cast<BYTE>(number)));
        return true;
    }
    case Kind::Integer: {
        int32_t number = 0;
        if (!ParseWhole(Trim(raw), number))
            return false;
        WriteInt32(value, number);
        return true;
    }
    case Kind::Hex: {
        std::string text = Trim(raw);
        if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
            text.erase(0, 2);
        uint32_t number = 0;
        if (!ParseWhole(text, number, 16))
            return false;
        WriteInt32(value, static_cast<int32_t>(number));
        return true;
    }
    case Kind::Real: {
        double number = 0;
        const std::string text = Trim(raw);
        if (!ParseWhole(text, number) || !std::isfinite(number))
            return false;
        std::memcpy(value, &number, sizeof number);
        return true;
    }
    }
    return false;
}

} // namespace wd::grid
