/*
 * Ties each UI component class to the string name it is registered under, all in one call to
 * registerUiTypes.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchControlsFade.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

namespace rf {

void registerUiTypes() {
    registerType<Canvas>("Canvas");
    registerType<UiRect>("UiRect");
    registerType<Label>("Label");
    registerType<Button>("Button");
    registerType<Slider>("Slider");
    // The registered name differs from the class here, so a search for "UiImage" will not find
    // content that uses it.
    registerType<UiImage>("Image");
    registerType<RawImage>("RawImage");
    registerType<ScrollView>("ScrollView");
    registerType<TouchControlsFade>("TouchControlsFade");
}

}  // namespace rf
