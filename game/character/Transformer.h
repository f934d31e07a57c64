#pragma once
#include "engine/scene/Component.h"

namespace Game::Character {

/// A robot-to-car transformer's form. The hero's body asks it before a ragdoll swap: a
/// transformer in car form is not knocked down.
class Transformer : public engine::Component {
  public:
    enum class Form { Robot = 0, Car = 1 };
    Form currentForm = Form::Robot;
};

}  // namespace Game::Character
