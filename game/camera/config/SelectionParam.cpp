/*
 * Keeps a chosen index apart from its option texts: the value list carries both, while blending
 * and Set move the index alone. The same index can therefore mean another text in a parameter with
 * other options.
 */
#include "camera/config/SelectionParam.h"

#include "camera/config/ParamList.h"

namespace Game::Character::Config {

engine::JsonList SelectionParam::Serialize() const {
    engine::JsonList list{engine::JsonValue("Selection"), engine::JsonValue(std::int32_t(index))};
    for (const std::string& option : value) list.emplace_back(option);
    return list;
}

void SelectionParam::Deserialize(const engine::JsonList& list) {
    ParamList in(list, Kind, 2);
    int i = in.Int(1);
    std::vector<std::string> options;
    // Options start at element 2 and may be absent. The list "Selection", 1, "A", "B" gives index
    // 1 and two options, so Selected returns "B".
    for (std::size_t k = 2; k < in.Size(); ++k) options.push_back(in.Text(k));
    index = i;
    value = std::move(options);
}

void SelectionParam::Interpolate(const Param& /*p0*/, const Param& p1, float /*t*/) {
    index = ParamCast<SelectionParam>(p1).index;
}

void SelectionParam::Set(const Param& p) {
    index = ParamCast<SelectionParam>(p).index;
}

std::unique_ptr<Param> SelectionParam::Clone() const {
    return std::make_unique<SelectionParam>(*this);
}

int SelectionParam::Find(const std::string& val) const {
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i] == val) return int(i);
    return -1;
}

const std::string* SelectionParam::Selected() const {
    // The sign test comes first, because a negative index cast to size_t would become huge.
    return index >= 0 && std::size_t(index) < value.size() ? &value[std::size_t(index)] : nullptr;
}

}  // namespace Game::Character::Config
