/*
 * Polls the named controls once per update and hands each result to SetInput, which drops those
 * whose slot is disabled. Look input comes from the stick first and from the mouse only as a
 * fallback.
 */
#include "input/FPSInput.h"

#include "devtools/CursorLocking.h"
#include "engine/input/Input.h"
#include "input/InputWrapper.h"

namespace Game::Character {

void FPSInput::UpdateInput(InputArray& inputs) {
    using W = InputWrapper;
    engine::Vector2 rotate(W::GetAxis("Horizontal_R"), W::GetAxis("Vertical_R"));
    // The threshold is so small that only a squared length of zero falls below it: any measurable
    // stick deflection beats the mouse, which also needs a locked cursor.
    if (glm::dot(rotate, rotate) < kInputEpsilon && CursorLocking::IsLocked)
        rotate = {W::GetAxis("Mouse X"), W::GetAxis("Mouse Y")};
    SetInput(inputs, InputType::Rotate, rotate);
    SetInput(inputs, InputType::Move, SmoothedMove());
    // Either an axis or a button of this name works; an axis at 0.6 counts as held, at exactly 0.5
    // it does not.
    SetInput(inputs, InputType::Aim, AlwaysAim || W::GetAxis("Aim") > 0.5f || W::GetButton("Aim"));
    SetInput(inputs, InputType::Fire, W::GetAxis("Fire") > 0.5f || W::GetButton("Fire"));
    engine::Input* keys = engine::Input::TryCurrent();
    SetInput(inputs, InputType::Crouch, (keys && keys->GetKey(engine::KeyCode::C)) || W::GetButton("Crouch"));
    SetInput(inputs, InputType::Walk, W::GetButton("Walk"));
    SetInput(inputs, InputType::Jump, W::GetButton("Jump"));
    SetInput(inputs, InputType::Sprint, W::GetButton("Sprint"));
}

}  // namespace Game::Character
