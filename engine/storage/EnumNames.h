#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// One member of an enumeration's name table.
template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

/// The member-name table of an enumeration, in declaration order. Specialise it next to each
/// enumeration whose member names are stored or used as keys:
///   template <> struct engine::EnumNames<MyEnum> { static std::span<const EnumMember<MyEnum>> Members(); };
template <class E>
struct EnumNames;

/// The member name of value; empty when the value is not a member.
template <class E>
std::string_view EnumName(E value) {
    for (const EnumMember<E>& m : EnumNames<E>::Members())
        if (m.value == value) return m.name;
    return {};
}

/// The member of that name (exact, case-sensitive), or none.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    for (const EnumMember<E>& m : EnumNames<E>::Members())
        if (m.name == name) return m.value;
    return std::nullopt;
}

}  // namespace engine
