#pragma once

namespace rf {
// Registers the input components content may use ("KeyBinding").
void registerInputTypes();
}  // namespace rf
