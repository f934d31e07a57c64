/*
 * Turns a named button's press into a click, looking up the engine button when the reference is
 * empty.
 */
#include "input/InputButton.h"

#include "engine/scene/GameObject.h"

#include "input/Controls.h"

namespace Game::UI {

void InputButton::OnFrame() {
    if (!button) button = GetComponent<engine::Button>();
    if (button && Controls::GetButtonDown(InputButtonName)) button->onClick.Invoke();
}

}  // namespace Game::UI
