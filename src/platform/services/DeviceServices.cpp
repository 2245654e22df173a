/*
 * Passes addresses and texts on to the desktop, or only records them when headless, through one
 * process-wide instance that install() swaps. An address is checked by isAllowedUrl, recorded, and
 * then given to the launcher, which by default spawns xdg-open. A shared text goes to the SDL
 * clipboard and leaves a notice that waits until takeNotice() collects it. In openUrl, refusals
 * and failures end as a log line and a false return, so callers need no error handling of their
 * own.
 */
#include "platform/services/DeviceServices.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/Paths.h"

extern char** environ;

namespace rf {
namespace {
// Built on first use, so it does not depend on the order in which static objects are initialised.
// It returns a reference to the pointer itself so that install() can replace it.
std::shared_ptr<DeviceServices>& installed() {
    static std::shared_ptr<DeviceServices> services = std::make_shared<DeviceServices>();
    return services;
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

constexpr const char* kCopiedNotice = "Link copied to the clipboard: paste it anywhere to share.";

// An address for a log line: at most 200 characters.
std::string shortened(const std::string& url) {
    return url.size() > 200 ? url.substr(0, 200) + "..." : url;
}
}  // namespace

DeviceServices::DeviceServices(Mode mode) : mode_(mode), launcher_(&DeviceServices::spawnXdgOpen) {}

DeviceServices& DeviceServices::current() {
    return *installed();
}

std::shared_ptr<DeviceServices> DeviceServices::install(std::shared_ptr<DeviceServices> services) {
    // This copy keeps the old instance alive while the slot is overwritten. A reference obtained
    // earlier from current() stays valid only as long as somebody still owns that instance.
    auto previous = installed();
    installed() = services ? std::move(services) : std::make_shared<DeviceServices>();
    return previous;
}

bool DeviceServices::isAllowedUrl(std::string_view url) {
    for (char c : url) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as below 32
        // without this cast.
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127) return false;
    }
    if (startsWithIgnoreCase(url, "http://") || startsWithIgnoreCase(url, "https://"))
        return url.size() > url.find("://") + 3;
    if (startsWithIgnoreCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool DeviceServices::openUrl(const std::string& url) {
    try {
        if (!isAllowedUrl(url)) {
            log::warn("device services: refused to open \"" + shortened(url) +
                      "\" (only http, https and mailto addresses are opened)");
            return false;
        }
        // Recorded before the launch, so an address whose opener fails to start is listed too.
        openedUrls_.push_back(url);
        if (mode_ == Mode::Headless) {
            log::info("device services: would open " + shortened(url));
            return true;
        }
        // Calling an empty std::function throws, so an unset launcher is tested first and takes
        // the same path as a failed start.
        if (!launcher_ || !launcher_(url)) {
            log::warn("device services: could not start an opener for " + shortened(url));
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        log::warn(std::string("device services: opening an address failed: ") + e.what());
        return false;
    } catch (...) {
        // The launcher can be replaced by any callable, which may throw something not derived from
        // std::exception.
        log::warn("device services: opening an address failed");
        return false;
    }
}

bool DeviceServices::spawnXdgOpen(const std::string& url) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The opener gets an empty standard input, so it cannot take input from the terminal the game
    // was started in.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Blocked and ignored signals are inherited across a spawn. An empty mask and default handlers
    // keep the game's own signal setup out of the opener.
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);  // not killed by a Ctrl-C meant for the game
    // Each attribute set above takes effect only when its flag is given here.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string program = "xdg-open";
    // argv needs writable char pointers, so the program name and the address are copied into local
    // strings that outlive the spawn call.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        // posix_spawnp returns the error number instead of setting errno, hence strerror(rc).
        log::warn(std::string("device services: xdg-open could not be started: ") + std::strerror(rc));
        return false;
    }
    // Reap the opener whenever it ends, without blocking the frame loop.
    std::thread([pid] {
        int status = 0;
        // Repeats only when a signal interrupts the wait. Without the wait, each finished opener
        // would remain as a zombie process while the game runs.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // True means only that the process started; the exit status of xdg-open is not looked at.
    return true;
}

void DeviceServices::shareText(const std::string& text) {
    try {
        sharedTexts_.push_back(text);
        if (mode_ == Mode::Headless) {
            // The UI sees the same notice as on the desktop; nothing leaves the process.
            log::info("device services: would share " + shortened(text));
            notice_ = kCopiedNotice;
            return;
        }
        // The video check comes first, so the clipboard is not touched before SDL is ready;
        // SDL_SetClipboardText returns 0 on success.
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0) {
            notice_ = kCopiedNotice;
        } else {
            notice_ = "Share this link: " + text;
            log::warn("device services: the clipboard is not available; showing the text instead");
        }
    } catch (const std::exception& e) {
        log::warn(std::string("device services: sharing failed: ") + e.what());
    }
}

std::optional<std::string> DeviceServices::takeNotice() {
    // Moving out of an optional leaves it holding a moved-from string, so without the reset the
    // next call would return a notice again.
    auto n = std::move(notice_);
    notice_.reset();
    return n;
}

std::filesystem::path DeviceServices::pictureFolder() const {
    return pictureFolder_ ? *pictureFolder_ : paths::dataDir() / "photos";
}

// The permission setting, launcher and picture folder are kept; only the records and the request
// counter go back to empty.
void DeviceServices::clearRecords() {
    openedUrls_.clear();
    sharedTexts_.clear();
    notice_.reset();
    permissionRequests_ = 0;
}

}  // namespace rf
