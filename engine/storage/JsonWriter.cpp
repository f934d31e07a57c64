/*
 * Builds JSON by appending to one string. The value calls pass through BeforeValue, which places
 * commas from a stack holding one flag per open container. Callers must balance each Begin with
 * its End, because End pops the flag that Begin pushed, and must follow each Name with one value.
 */
#include "engine/storage/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "engine/storage/Utf8.h"

namespace engine {
namespace {

const char kHex[] = "0123456789abcdef";

void AppendUnit(std::string& out, unsigned unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// The escape of an ASCII character, or 0 when it is written unchanged.
char EscapeOf(char c) {
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case '\0':
            // This is the digit character, not the value 0, so NUL stays distinct from the "no
            // escape" result.
            return '0';
        case '\a':
            return 'a';
        case '\b':
            return 'b';
        case '\t':
            return 't';
        case '\n':
            return 'n';
        case '\f':
            return 'f';
        case '\r':
            return 'r';
        default:
            return 0;
    }
}

std::string NonFiniteName(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

// A value right after its name takes no comma, since Name already placed the one before the pair.
// Otherwise the innermost flag decides: for 1 and 2 in an array the flag is false at 1 and true at
// 2, giving 1,2. At top level there is no flag and nothing is added.
void JsonWriter::BeforeValue() {
    if (afterName_) {
        afterName_ = false;
        return;
    }
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_ += ',';
        hasElement_.back() = true;
    }
}

void JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    hasElement_.push_back(false);
}

void JsonWriter::EndObject() {
    out_ += '}';
    hasElement_.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    hasElement_.push_back(false);
}

void JsonWriter::EndArray() {
    out_ += ']';
    hasElement_.pop_back();
}

void JsonWriter::Name(std::string_view name) {
    BeforeValue();
    AppendQuoted(out_, name);
    out_ += ':';
    afterName_ = true;
}

void JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonWriter::Double(double value) {
    // String calls BeforeValue itself, so this has to return before the call below; running it
    // twice would add a stray comma inside a container.
    if (!std::isfinite(value)) return String(NonFiniteName(value));
    BeforeValue();
    out_ += FormatDouble(value);
}

void JsonWriter::Float(float value) {
    if (!std::isfinite(value)) return String(NonFiniteName(value));
    BeforeValue();
    out_ += FormatFloat(value);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(out_, value);
}

std::string JsonWriter::FormatDouble(double value) {
    if (!std::isfinite(value)) return NonFiniteName(value);
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    // A whole number keeps a mark of being a double: 5 becomes 5.0. 1e20 comes out as 1E+20 and is
    // left alone because of its exponent.
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

std::string JsonWriter::FormatFloat(float value) {
    if (!std::isfinite(value)) return NonFiniteName(value);
    char buffer[40];
    // Widened to double, 0.1f is about 0.100000001490116, and FormatDouble would print all those
    // digits. Cutting to seven gives "0.1", and parsing that back gives the double nearest to 0.1,
    // which prints short.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::general, 7);
    double rounded = 0;
    std::from_chars(buffer, result.ptr, rounded);
    return FormatDouble(rounded);
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view value) {
    out += '"';
    std::size_t pos = 0;
    while (pos < value.size()) {
        char c = value[pos];
        if (static_cast<unsigned char>(c) < 0x80) {
            char escape = EscapeOf(c);
            if (escape)
                out += '\\', out += escape;
            else
                out += c;
            ++pos;
            continue;
        }
        // Decode receives pos and has to move it past the character, as nothing else in this
        // branch advances the loop.
        char32_t cp = Utf8::Decode(value, pos);
        if (cp < 0x10000) {
            AppendUnit(out, unsigned(cp));
        } else {
            cp -= 0x10000;
            AppendUnit(out, unsigned(0xD800 + (cp >> 10)));
            AppendUnit(out, unsigned(0xDC00 + (cp & 0x3FF)));
        }
    }
    out += '"';
}

}  // namespace engine
