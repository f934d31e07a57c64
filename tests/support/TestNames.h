#pragma once
#include <cstdio>
#include <string>
#include <type_traits>

namespace testing_support {

/// A number as part of a parameterised test's name, which takes letters, digits and '_' only:
/// 0.25 -> "0_25", -5 -> "Minus5", 2147000000 -> "2147000000".
template <class Number>
std::string NamePart(Number value) {
    std::string text;
    if constexpr (std::is_integral_v<Number>) {
        text = std::to_string(value);
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", double(value));
        text = buffer;
    }
    std::string name;
    for (char c : text) {
        if (c == '-')
            name += "Minus";
        else if (c == '.' || c == '+')
            name += '_';
        else
            name += c;
    }
    return name;
}

/// The name generator of a table whose cases carry their own readable `name`.
struct ByName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support
