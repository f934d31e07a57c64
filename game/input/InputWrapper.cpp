/*
 * Picks the source of each named query by the static Mobile flag, which is read anew on every
 * call, so a switch takes effect at the next query. Axes and buttons have a source on both sides,
 * while zoom, rotation and pan come from MobileControls alone.
 */
#include "input/InputWrapper.h"

#include "engine/input/Input.h"
#include "input/MobileControls.h"

namespace Game::Character {

float InputWrapper::GetAxis(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetAxis(name) : engine::Input::Current().GetAxis(name);
}

bool InputWrapper::GetButton(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButton(name) : engine::Input::Current().GetButton(name);
}

bool InputWrapper::GetButtonDown(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButtonDown(name)
                  : engine::Input::Current().GetButtonDown(name);
}

bool InputWrapper::GetButtonUp(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetButtonUp(name) : engine::Input::Current().GetButtonUp(name);
}

// The desktop's 0 reads as no input: Moved rejects it, so MobileZoomRotationStep then leaves its
// slots alone.
float InputWrapper::GetZoom(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetZoom(name) : 0.f;
}

float InputWrapper::GetRotation(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetRotation(name) : 0.f;
}

engine::Vector2 InputWrapper::GetPan(const std::string& name) {
    return Mobile ? MobileControls::Instance().GetPan(name) : engine::Vector2(0.f);
}

}  // namespace Game::Character
