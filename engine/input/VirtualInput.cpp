/*
 * Looks virtual axes and buttons up by name in two maps that share ownership with the controls.
 * Both Register calls go through one template that refuses null and taken names, while SetAxis and
 * Button create what they do not find. Plain axis reads create nothing.
 */
#include "engine/input/VirtualInput.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

template <class T>
bool Register(std::map<std::string, std::shared_ptr<T>>& map, const std::shared_ptr<T>& item,
              const char* kind) {
    if (!item) return false;
    // emplace leaves an existing entry alone, so the first holder of the name stays.
    if (!map.emplace(item->name(), item).second) {
        Log::Error(std::string("A virtual ") + kind + " named \"" + item->name() +
                   "\" is already registered");
        return false;
    }
    return true;
}

}  // namespace

bool VirtualInput::RegisterAxis(const std::shared_ptr<VirtualAxis>& axis) {
    return Register(axes_, axis, "axis");
}

std::shared_ptr<VirtualAxis> VirtualInput::RegisterAxis(const std::string& name) {
    auto axis = std::make_shared<VirtualAxis>(name);
    // The result is ignored: on a taken name the caller still gets a working but unregistered
    // axis.
    RegisterAxis(axis);
    return axis;
}

void VirtualInput::UnregisterAxis(const std::string& name) {
    axes_.erase(name);
}

std::shared_ptr<VirtualAxis> VirtualInput::FindAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : it->second;
}

float VirtualInput::GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second->GetValue();
}

void VirtualInput::SetAxis(const std::string& name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(name, std::make_shared<VirtualAxis>(name)).first;
    it->second->Update(value);
}

bool VirtualInput::RegisterButton(const std::shared_ptr<VirtualButton>& button) {
    return Register(buttons_, button, "button");
}

void VirtualInput::UnregisterButton(const std::string& name) {
    buttons_.erase(name);
}

// The reference stays valid while the name is registered; unregistering may destroy the button.
VirtualButton& VirtualInput::Button(const std::string& name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(name, std::make_shared<VirtualButton>(name)).first;
    return *it->second;
}

}  // namespace engine
