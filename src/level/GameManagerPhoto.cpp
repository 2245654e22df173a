// GameManager: the crash photo. On some failures the level freezes the camera's picture of the
// crash into an image, shows it in a framed panel with a flash, and lets the player save it to
// the photo folder or close it; the fail panel follows either way.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "camera/SmoothFollow.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/services/DeviceServices.h"
#include "platform/text/DeviceClock.h"
#include "platform/text/Format.h"
#include "platform/ui/UiImage.h"

namespace rf {

namespace {

constexpr int kPhotoWidth = 1024;
constexpr int kPhotoHeight = 576;
constexpr float kPhotoFieldOfView = 40.0f;

Camera* gameplayCamera() {
    if (LevelManager* lm = LevelManager::inst.get())
        if (Camera* cam = lm->cam.get()) return cam;
    return Camera::main();
}

// The photo is 24-bit colour: whatever alpha the render target held, the picture is opaque. A
// run without a renderer (headless) gets the camera's background colour instead of a picture.
void makeOpaque(Image& photo, bool rendered, const Color& background) {
    if (!rendered) {
        const uint8_t rgb[3] = {static_cast<uint8_t>(std::clamp(background.r, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(background.g, 0.0f, 1.0f) * 255.0f + 0.5f),
                                static_cast<uint8_t>(std::clamp(background.b, 0.0f, 1.0f) * 255.0f + 0.5f)};
        for (size_t i = 0; i + 3 < photo.rgba.size(); i += 4) std::copy(rgb, rgb + 3, photo.rgba.begin() + i);
    }
    for (size_t i = 3; i < photo.rgba.size(); i += 4) photo.rgba[i] = 255;
    ++photo.version;
}

}  // namespace

void GameManager::FailSnap() {
    guarded("crash photo", [&] {
        Camera* cam = gameplayCamera();
        if (!cam) {
            log::warn("crash photo: the level has no gameplay camera; no photo taken");
            return;
        }
        cam->fieldOfView = kPhotoFieldOfView;
        bool rendered = false;
        auto photo = std::make_shared<Image>(cam->renderToImage(kPhotoWidth, kPhotoHeight, &rendered));
        if (photo->width != kPhotoWidth || photo->height != kPhotoHeight) {
            log::warn("crash photo: the camera gave no picture");
            return;
        }
        if (!rendered)
            log::info("crash photo: nothing was rendered (headless run); the photo is a plain card");
        makeOpaque(*photo, rendered, cam->backgroundColor);
        tempPhototexture = photo;
        if (GameObject* shown = RAWimageBG.get())
            if (RawImage* raw = shown->getComponent<RawImage>()) raw->texture = photo;
        snapOpen_ = true;
    });
    guarded("crash photo flash", [&] {
        show(FlashSnap, true);
        stopEngineSound();
        // The camera stays where the crash happened while the photo is up.
        if (SmoothFollow* follow = SmoothFollow::ins.get()) follow->setEnabled(false);
    });
    invoke("ShowSnap", 0.5f);
    invoke("HideSnappp", 2.5f);
}

void GameManager::ShowSnap() {
    if (!snapOpen_) return;  // no photo was taken: an empty frame would only hold up the fail panel
    guarded("show crash photo", [&] {
        GameObject* border = BorderImage.get();
        GameObject* frame = border ? border->parentObject() : nullptr;
        if (!frame) return;
        if (frame->transform().childCount() > 2) frame->transform().child(2).gameObject().setActive(true);
        if (GameObject* snapshot = frame->parentObject()) snapshot->setActive(true);
    });
}

void GameManager::HideSnappp() {
    snapOpen_ = false;
    invoke("levelFailed", 0.1f);
    invoke("FailLargeBanner", 0.1f);
    closeSnapFrame();
    invoke("ShowFailAd", 0.3f);
}

void GameManager::askToSaveSnap() {
    if (!snapOpen_) return;
    if (DeviceServices::current().hasStoragePermission()) {
        closeSnap(0.2f, true);
        return;
    }
    // The photo waits while the player answers the question.
    cancelInvoke("HideSnappp");
    show(AskPermissionPanel, true);
}

void GameManager::answerSavePermission(bool allowed) {
    show(AskPermissionPanel, false);
    const bool granted = allowed && DeviceServices::current().requestStoragePermission();
    if (allowed && !granted) log::info("crash photo: saving photos is not allowed; the photo is not saved");
    closeSnap(0.2f, granted);
}

// Closes the crash photo: the fail panel follows after `delay`, the fail interstitial 0.3 s later.
// A photo closes once: a second tap while it slides away, or the automatic close still pending,
// would show the interstitial a second time.
void GameManager::closeSnap(float delay, bool save) {
    if (!snapOpen_) return;
    snapOpen_ = false;
    cancelInvoke("HideSnappp");
    invoke("levelFailed", delay);
    invoke("FailLargeBanner", delay);
    closeSnapFrame();
    invoke("ShowFailAd", 0.3f);
    if (save) SavePhoto(tempPhototexture);
}

void GameManager::closeSnapFrame() {
    guarded("close crash photo", [&] {
        if (GameObject* border = BorderImage.get())
            if (GameObject* frame = border->parentObject())
                if (Animator* anim = frame->getComponent<Animator>()) anim->setTrigger("close");
    });
}

std::string GameManager::ScreenShotName(int width, int height) {
    const std::string stamp = DeviceClock::localNow().toString("yyyy-MM-dd_HH-mm-ss");
    const std::string file = text::concat("screen_", width, "x", height, "_", stamp, ".png");
    return (DeviceServices::current().pictureFolder() / file).string();
}

void GameManager::SavePhoto(const std::shared_ptr<const Image>& image) {
    guarded("save crash photo", [&] {
        if (!image || image->width <= 0 || image->height <= 0) {
            log::warn("crash photo: there is no photo to save");
            return;
        }
        // The name gives the photo's real size.
        std::filesystem::path path = ScreenShotName(image->width, image->height);
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            log::warn("crash photo: the photo folder " + path.parent_path().string() +
                      " cannot be made: " + error.message());
            return;
        }
        // Two photos within one second keep both.
        const std::filesystem::path stem = path.parent_path() / path.stem();
        for (int n = 2; std::filesystem::exists(path, error) && n < 100; ++n)
            path = stem.string() + text::concat("_", n, ".png");
        if (!writePng(*image, path.string())) {
            log::warn("crash photo: could not write " + path.string());
            return;
        }
        log::info("crash photo: saved " + path.string());
    });
}

}  // namespace rf
