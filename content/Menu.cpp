#include "content/Menu.h"

namespace content {

void BuildMenu(engine::World&) {}

}  // namespace content
