#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// UTF-8 decoding and encoding for the JSON text.
class Utf8 {
  public:
    /// The replacement character, used for bytes that are not well-formed UTF-8 and for lone surrogates.
    static constexpr char32_t Replacement = 0xFFFD;

    /// Decodes the code point starting at text[pos] and advances pos past it. A byte that does not
    /// start a well-formed sequence (overlong forms and encoded surrogates included) yields
    /// Replacement and advances by one byte.
    static char32_t Decode(std::string_view text, std::size_t& pos);
    /// Appends the UTF-8 form of a code point (Replacement for surrogates and values above U+10FFFF).
    static void Append(std::string& out, char32_t cp);
};

}  // namespace engine
