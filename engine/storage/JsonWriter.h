#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Writes compact JSON (no whitespace) in the game's stored-text notation:
/// - doubles in invariant notation with up to 15 significant digits, the exponent written as in
///   1E-05, ".0" appended when the text holds neither ".", "e" nor "E";
/// - floats first rounded to 7 significant digits, then written as a double (0.1f gives 0.1);
/// - infinities and not-a-number as the strings "Infinity", "-Infinity" and "NaN";
/// - strings with \" \\ \0 \a \b \t \n \f \r, every character above U+007F as \u and four
///   lower-case hex digits (UTF-16, so characters above U+FFFF become a surrogate pair), every
///   other character unchanged. Bytes that are not UTF-8 are written as \ufffd.
/// Member names are escaped the same way, so any dictionary key reads back unchanged.
class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    /// The next member's name; the value follows with one of the value calls.
    void Name(std::string_view name);
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Double(double value);
    void Float(float value);
    void String(std::string_view value);

    const std::string& Text() const { return out_; }
    std::string Take() { return std::move(out_); }

    /// A finite double in the notation above; infinities and NaN give their names without quotes.
    static std::string FormatDouble(double value);
    /// A float rounded to 7 significant digits, then formatted as a double.
    static std::string FormatFloat(float value);
    /// Appends value as a quoted JSON string.
    static void AppendQuoted(std::string& out, std::string_view value);

  private:
    void BeforeValue();

    std::string out_;
    /// One entry per open container: true once it holds an element.
    std::vector<bool> hasElement_;
    bool afterName_ = false;
};

}  // namespace engine
