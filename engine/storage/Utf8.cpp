/*
 * Converts between UTF-8 bytes and code points by masking and shifting six-bit groups, replacing
 * what is not valid.
 */
#include "engine/storage/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts and the payload bits it carries; 0 for a bad lead.
int SequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) return bits = lead, 1;
    if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
    if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
    if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
    return 0;
}

bool WellFormed(char32_t cp, int length) {
    // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to 0
    // with length 2, below 0x80, so it is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF) return false;
    return cp < 0xD800 || cp > 0xDFFF;
}

}  // namespace

// The caller must keep pos below text.size(), as the lead byte is read unchecked.
char32_t Utf8::Decode(std::string_view text, std::size_t& pos) {
    char32_t cp = 0;
    int length = SequenceLength(static_cast<unsigned char>(text[pos]), cp);
    // Skipping one byte, not the claimed length, keeps what follows: E2 41 gives Replacement, then
    // "A".
    if (length == 0 || pos + length > text.size()) return ++pos, Replacement;
    for (int i = 1; i < length; ++i) {
        auto c = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(c)) return ++pos, Replacement;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (!WellFormed(cp, length)) return ++pos, Replacement;
    pos += length;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = Replacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC splits into 2, 02 and 2C, giving E2 82 AC.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace engine
