#include "input/MobileControls.h"

#include "camera/CameraInstance.h"

namespace Game::Character {

MobileControls& MobileControls::MakeInstance() {
    return CameraInstance::CreateInstance<MobileControls>("MobileControls");
}

float MobileControls::GetAxis(const std::string&) const {
    return 0.f;
}
bool MobileControls::GetButton(const std::string&) const {
    return false;
}
bool MobileControls::GetButtonDown(const std::string&) const {
    return false;
}
bool MobileControls::GetButtonUp(const std::string&) const {
    return false;
}
float MobileControls::GetZoom(const std::string&) const {
    return 0.f;
}
float MobileControls::GetRotation(const std::string&) const {
    return 0.f;
}

engine::Vector2 MobileControls::GetPan(const std::string&) {
    isPanning = false;
    return engine::Vector2(0.f);
}

}  // namespace Game::Character
