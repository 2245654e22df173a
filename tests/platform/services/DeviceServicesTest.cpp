// Device services: opening addresses, share, permission, folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "platform/core/Log.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/Paths.h"
#include "platform/store/TempDir.h"

namespace rf {
namespace {

using testing::TempDir;

TEST(DeviceServices, OnlyWebAndMailAddressesAreAccepted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.example.com/store/apps/details?id=com.torvix.ridgeflip", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:support@example.com?subject=feedback&body=please%20type", true},
        {"MailTo:a@b.c", true},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"-h", false},
        {"; rm -rf ~", false},
        {"", false},
        {"https://example.com/\nrm", false},
        {"https://example.com/\x7f", false},
        {"httpx://example.com", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceServices::isAllowedUrl(c.url), c.allowed) << c.url;
}

TEST(DeviceServices, HeadlessRecordsInsteadOfLaunching) {
    DeviceServices s;  // headless by default
    bool launched = false;
    // The assignment is also the return value: the launcher notes that it ran and reports success.
    s.setLauncher([&](const std::string&) { return launched = true; });
    EXPECT_TRUE(s.openUrl("https://example.com/a b"));
    EXPECT_FALSE(launched);
    ASSERT_EQ(s.openedUrls().size(), 1u);
    // The address is recorded as given, with the space neither escaped nor removed.
    EXPECT_EQ(s.openedUrls()[0], "https://example.com/a b");
}

TEST(DeviceServices, RefusedAddressesAreLoggedAndNotRecorded) {
    // Desktop mode matters here. In headless mode the launcher stays unused anyway, so the test
    // would not show that the refusal stopped it.
    DeviceServices s(DeviceServices::Mode::Desktop);
    bool launched = false;
    s.setLauncher([&](const std::string&) { return launched = true; });
    // The capture has to exist before the call whose messages it checks.
    log::Capture cap;
    EXPECT_FALSE(s.openUrl("file:///etc/passwd"));
    EXPECT_FALSE(launched);
    EXPECT_TRUE(s.openedUrls().empty());
    EXPECT_TRUE(cap.contains("refused"));
}

TEST(DeviceServices, DesktopPassesTheExactAddressToTheLauncher) {
    DeviceServices s(DeviceServices::Mode::Desktop);
    std::vector<std::string> got;
    s.setLauncher([&](const std::string& url) {
        got.push_back(url);
        return true;
    });
    // The address already holds percent escapes. Decoding or escaping them again would change the
    // text the mail program receives, so the launcher must get the very same string.
    const std::string mail =
        "mailto:feedback@example.com?subject=feedback&body=please%20type%20your%20message";
    EXPECT_TRUE(s.openUrl(mail));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], mail);
    // Desktop mode keeps the record as well, so openedUrls() can be read in both modes.
    EXPECT_EQ(s.openedUrls(), got);
}

TEST(DeviceServices, LauncherFailuresAreSwallowed) {
    DeviceServices s(DeviceServices::Mode::Desktop);
    log::Capture cap;
    s.setLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(s.openUrl("https://example.com"));
    EXPECT_TRUE(cap.contains("could not start"));
    // The return type is written out because a body that only throws would be deduced as void,
    // which does not fit a launcher returning bool.
    s.setLauncher([](const std::string&) -> bool { throw std::runtime_error("boom"); });
    // The inner check sits inside the outer one so that a single call shows both that nothing is
    // thrown and that the result is false.
    EXPECT_NO_THROW(EXPECT_FALSE(s.openUrl("https://example.com")));
    EXPECT_TRUE(cap.contains("boom"));
}

// The real launcher runs xdg-open from PATH with the address as its single argument, without a
// shell: a fake xdg-open records its arguments.
TEST(DeviceServices, SpawnedOpenerGetsOneArgumentAndNoShell) {
    TempDir dir;
    auto record = dir / "args.txt";
    auto marker = dir / "pwned";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes to a temporary name and then renames it. The record therefore appears
        // only when both lines are complete, and the waiting loop cannot read half a file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << ".tmp'\nmv '"
               << record.string() << ".tmp' '" << record.string() << "'\n";
    }
    // A newly created file has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    // The fake folder goes first so that it wins over an installed xdg-open. The rest of PATH
    // stays, because the script itself needs mv.
    setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);
    // A shell would run the touch command in this address and create the marker file, and would
    // cut the text at the semicolon. Passed as a plain argument, it stays one string.
    const std::string url = "https://example.com/?q=$(touch " + marker.string() + ")&x=`id`; echo hi";
    bool started = DeviceServices::spawnXdgOpen(url);
    // PATH is restored before the first ASSERT, since a failing ASSERT leaves the test at once and
    // would carry the changed PATH into later tests.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(started);
    // The opener runs in its own process, so its record may appear after the call returns. The
    // loop waits up to 500 * 10 ms = 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(record));
    std::ifstream in(record);
    std::string count, arg;
    // The script prints the number of arguments on the first line and the first argument on the
    // second.
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(DeviceServices, MissingOpenerIsReportedNotThrown) {
    const char* oldPath = getenv("PATH");
    std::string saved = oldPath ? oldPath : "";
    TempDir empty;
    // PATH holds nothing but an empty folder, so the lookup fails even on a machine that has
    // xdg-open.
    setenv("PATH", empty.path().c_str(), 1);
    log::Capture cap;
    bool started = DeviceServices::spawnXdgOpen("https://example.com");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_TRUE(cap.contains("xdg-open"));
}

TEST(DeviceServices, ShareTextIsRecordedWithANotice) {
    DeviceServices s;
    s.shareText("https://example.com/ridgeflip");
    ASSERT_EQ(s.sharedTexts().size(), 1u);
    EXPECT_EQ(s.sharedTexts()[0], "https://example.com/ridgeflip");
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice.has_value());
    EXPECT_NE(notice->find("clipboard"), std::string::npos);
    // Taking the notice also removes it, so a caller that polls shows it a single time.
    EXPECT_FALSE(s.takeNotice().has_value());  // shown once
}

TEST(DeviceServices, DesktopShareWithoutVideoShowsTheText) {
    DeviceServices s(DeviceServices::Mode::Desktop);  // SDL video is not initialised in tests
    log::Capture cap;
    s.shareText("https://example.com/x");
    auto notice = s.takeNotice();
    ASSERT_TRUE(notice.has_value());
    // SDL's clipboard needs its video part running. Without it the notice carries the text itself,
    // so the user can still copy it by hand.
    EXPECT_NE(notice->find("https://example.com/x"), std::string::npos);
}

TEST(DeviceServices, StoragePermissionAndPictureFolder) {
    DeviceServices s;
    EXPECT_TRUE(s.hasStoragePermission());
    EXPECT_TRUE(s.requestStoragePermission());
    s.setStoragePermission(false);
    // Asking does not turn a refusal into a grant; the answer stays what setStoragePermission()
    // set.
    EXPECT_FALSE(s.requestStoragePermission());
    // The granted and the refused request both count, while the plain query hasStoragePermission()
    // does not.
    EXPECT_EQ(s.permissionRequestCount(), 2);
    s.setPictureFolder(std::filesystem::path("/tmp/pics"));
    EXPECT_EQ(s.pictureFolder(), "/tmp/pics");
    // Clearing the choice brings back the default folder inside the data folder.
    s.setPictureFolder(std::nullopt);
    EXPECT_EQ(s.pictureFolder(), paths::dataDir() / "photos");
}

TEST(DeviceServices, GlobalInstanceIsInjectable) {
    auto mine = std::make_shared<DeviceServices>();
    auto previous = DeviceServices::install(mine);
    DeviceServices::current().openUrl("https://example.com");
    EXPECT_EQ(mine->openedUrls().size(), 1u);
    // Restores the shared instance, so later tests do not write into this one.
    DeviceServices::install(previous);
    EXPECT_NE(&DeviceServices::current(), mine.get());
}

// ---- folders ----

paths::EnvLookup envOf(std::map<std::string, std::string> vars) {
    // The lambda holds its own copy of the map, so it stays usable after envOf() returns. A
    // missing name gives nullopt, while a name set to nothing gives an empty string; the data
    // folder test uses both.
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Paths, DataFolder) {
    // XDG_DATA_HOME wins over HOME when it is an absolute path. The cases below show a missing,
    // relative or empty value falling back to .local/share under HOME.
    EXPECT_EQ(paths::defaultDataDir(envOf({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/data"}})),
              "/data/ridgeflip");
    EXPECT_EQ(paths::defaultDataDir(envOf({{"HOME", "/home/p"}})), "/home/p/.local/share/ridgeflip");
    EXPECT_EQ(paths::defaultDataDir(envOf({{"HOME", "/home/p"}, {"XDG_DATA_HOME", "relative"}})),
              "/home/p/.local/share/ridgeflip");
    EXPECT_EQ(paths::defaultDataDir(envOf({{"HOME", "/home/p"}, {"XDG_DATA_HOME", ""}})),
              "/home/p/.local/share/ridgeflip");
    paths::setDataDirOverride(std::filesystem::path("/tmp/override"));
    EXPECT_EQ(paths::dataDir(), "/tmp/override");
    // The override is global, so it is cleared again before the default is checked and before
    // other tests run.
    paths::setDataDirOverride(std::nullopt);
    EXPECT_EQ(paths::dataDir(), paths::defaultDataDir());
}

TEST(Paths, PictureFolderFromUserDirs) {
    // The wanted entry comes after a comment and another folder's entry, so the parser has to
    // match the key and not just take the first path.
    const std::string file =
        "# This file is written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(paths::picturesDirFromUserDirs(file, "/home/p"), std::filesystem::path("/home/p/Bilder"));
    EXPECT_EQ(paths::picturesDirFromUserDirs("XDG_PICTURES_DIR=\"/mnt/photos\"\n", "/home/p"),
              std::filesystem::path("/mnt/photos"));
    // $HOME must expand even when no slash follows it.
    EXPECT_EQ(paths::picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"),
              std::filesystem::path("/home/p"));
    EXPECT_EQ(paths::picturesDirFromUserDirs("#XDG_PICTURES_DIR=\"/x\"\n", "/home/p"), std::nullopt);
    // The key has to match in full: a longer name that merely begins with it is a different entry.
    EXPECT_EQ(paths::picturesDirFromUserDirs("XDG_PICTURES_DIRX=\"/x\"\n", "/home/p"), std::nullopt);
    EXPECT_EQ(paths::picturesDirFromUserDirs("", "/home/p"), std::nullopt);
}

TEST(Paths, PictureFolderLookupOrder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "config");
    {
        std::ofstream f(dir / "config" / "user-dirs.dirs");
        f << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    }
    std::string home = (dir / "home").string();
    std::string config = (dir / "config").string();
    // All three sources are available here and the environment variable wins. Each later call
    // removes one, showing the order: variable, then user-dirs.dirs, then Pictures under HOME.
    EXPECT_EQ(paths::picturesDir(
                  envOf({{"HOME", home}, {"XDG_PICTURES_DIR", "/pics"}, {"XDG_CONFIG_HOME", config}})),
              "/pics");
    EXPECT_EQ(paths::picturesDir(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", config}})),
              std::filesystem::path(home) / "Fotos");
    // The home folder was never created, so there is no user-dirs.dirs to find below it. The path
    // is returned although it does not exist.
    EXPECT_EQ(paths::picturesDir(envOf({{"HOME", home}})), std::filesystem::path(home) / "Pictures");
}

}  // namespace
}  // namespace rf
