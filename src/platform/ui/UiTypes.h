#pragma once

namespace rf {
// Registers the UI components content may use: "Canvas", "UiRect", "Label", "Button", "Slider",
// "Image", "RawImage", "ScrollView".
void registerUiTypes();
}  // namespace rf
