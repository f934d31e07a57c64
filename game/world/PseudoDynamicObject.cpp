#include "world/PseudoDynamicObject.h"

void PseudoDynamicObject::ReplaceOnDynamic(const engine::Vector3& /*force*/,
                                           const engine::Vector3& /*direction*/) {}
