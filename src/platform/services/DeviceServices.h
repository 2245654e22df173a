#pragma once
// Device services of the platform: opening web and mail addresses, sharing text, the storage
// permission and the picture folder. Headless mode (the default, used by tests) records every
// request instead of acting on the desktop; the windowed app installs a Desktop instance.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class DeviceServices {
  public:
    enum class Mode { Headless, Desktop };
    // Starts the opener of an address; returns false when it could not be started.
    using Launcher = std::function<bool(const std::string& url)>;

    explicit DeviceServices(Mode mode = Mode::Headless);

    // The services the game uses (a headless instance unless the app installed another).
    static DeviceServices& current();
    // Installs services; nullptr restores a fresh headless instance. Returns the previous one.
    static std::shared_ptr<DeviceServices> install(std::shared_ptr<DeviceServices> services);

    Mode mode() const { return mode_; }

    // ---- web and mail addresses ----
    // Only "http://", "https://" and "mailto:" addresses (scheme in any case) without control
    // characters are accepted.
    static bool isAllowedUrl(std::string_view url);
    // Opens the address with the desktop's opener (xdg-open, started without a shell, the
    // address as its single argument). Refused addresses and failures are logged and swallowed;
    // returns whether the address was accepted and (on the desktop) its opener started. Every
    // accepted address is recorded in openedUrls(), in both modes.
    bool openUrl(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // Replaces how the desktop mode starts the opener (tests; the default spawns xdg-open).
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    // The default launcher: posix_spawnp("xdg-open", {"xdg-open", url}), reaped in the background.
    static bool spawnXdgOpen(const std::string& url);

    // ---- share sheet ----
    // Shares a text. Desktop: puts it on the clipboard (when SDL's video subsystem is up) and
    // leaves a notice for the UI. Headless: records it and leaves the same notice, so the UI
    // behaves alike in both modes. Every text is in sharedTexts().
    void shareText(const std::string& text);
    const std::vector<std::string>& sharedTexts() const { return sharedTexts_; }
    // The notice the UI should show after a share (once), e.g. "Link copied to the clipboard".
    std::optional<std::string> takeNotice();
    const std::optional<std::string>& pendingNotice() const { return notice_; }

    // ---- storage permission (write external storage) ----
    // Granted on the desktop; tests can refuse it.
    bool hasStoragePermission() const { return storagePermission_; }
    // Asks for the permission; returns whether it is granted.
    bool requestStoragePermission() {
        ++permissionRequests_;
        return storagePermission_;
    }
    int permissionRequestCount() const { return permissionRequests_; }
    void setStoragePermission(bool granted) { storagePermission_ = granted; }

    // ---- picture folder ----
    // Where the game's photos go: the "photos" folder of the player's data folder
    // (paths::dataDir()), so a --data-dir run keeps its photos with its progress, unless
    // overridden (tests point it at a temporary folder). Not created.
    std::filesystem::path pictureFolder() const;
    void setPictureFolder(std::optional<std::filesystem::path> folder) { pictureFolder_ = std::move(folder); }

    // Forgets the recorded addresses, texts and notice.
    void clearRecords();

  private:
    Mode mode_;
    Launcher launcher_;
    std::vector<std::string> openedUrls_;
    std::vector<std::string> sharedTexts_;
    std::optional<std::string> notice_;
    bool storagePermission_ = true;
    int permissionRequests_ = 0;
    std::optional<std::filesystem::path> pictureFolder_;
};

}  // namespace rf
