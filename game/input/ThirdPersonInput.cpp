/*
 * Fills the input array from named axes and buttons: rotation and reset first, then movement
 * through the pad filter, then the remaining buttons from a table.
 */
#include "input/ThirdPersonInput.h"

#include <utility>

#include "devtools/CursorLocking.h"
#include "input/Controls.h"

namespace Game::Character {

void ThirdPersonInput::UpdateInput(InputArray& inputs) {
    using UI::Controls;
    engine::Vector2 rotate(Controls::GetAxis(HorizontalRName), Controls::GetAxis(VerticalRName));
    // The dot product is the squared length, so the epsilon bounds the squared deflection. The
    // mouse replaces the rotation axes rather than adding to them, and only while the cursor is
    // locked.
    if (glm::dot(rotate, rotate) < kInputEpsilon && CursorLocking::IsLocked)
        rotate = {Controls::GetAxis(MouseXName), Controls::GetAxis(MouseYName)};
    SetInput(inputs, InputType::Rotate, rotate);
    SetInput(inputs, InputType::Reset, Controls::GetButton(ResetName));
    // Without a filter no Move value is set here.
    if (padFilter) {
        padFilter->AddSample({Controls::GetAxis(HorizontalName), Controls::GetAxis(VerticalName)});
        SetInput(inputs, InputType::Move, padFilter->GetValue());
    }
    static constexpr std::pair<const char*, InputType> kButtons[] = {
        {AimName, InputType::Aim},
        {FireName, InputType::Fire},
        {CrouchName, InputType::Crouch},
        {WalkName, InputType::Walk},
        {JumpName, InputType::Jump},
        {SprintName, InputType::Sprint},
        {JabName, InputType::MeleeArm},
        {CrossName, InputType::MeleeFoot},
        {ShootRopeName, InputType::ShootRope},
        {FlyName, InputType::Fly},
        {ActionName, InputType::Action},
    };
    for (const auto& [name, slot] : kButtons) SetInput(inputs, slot, Controls::GetButton(name));
}

}  // namespace Game::Character
