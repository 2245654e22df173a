// content/ads.json: the shipped file reads, and a broken one is reported with its file and field
// while the game goes on with the built-in settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/networks/AdSettings.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "state/Statics.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Reads the shipped file by its explicit path; a ContentError would escape and fail the test.
TEST(AdSettings, TheShippedFileReads) {
    const ads::AdSettings s = ads::readAdSettings(contentRoot() / "ads.json");
    EXPECT_TRUE(s.vexa.rewardedVideo.fill);
    EXPECT_LE(s.pelto.interstitial.loadSeconds, 0.5f) << "loaded before the start-up scene moves on";
    EXPECT_FALSE(s.promotions.empty());
}

// Each broken text is tried twice: readAdSettings must throw with the field's path, then
// adSettings must swallow the same error, log it and fall back.
TEST(AdSettings, ABrokenFileNamesItsFieldAndTheDefaultsStand) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Paths are dotted from the root, with array entries by index, as in promotions[0].picture;
    // wrong types, unknown words, negative times and unknown keys are all covered.
    const Case cases[] = {
        {R"({"vexa": {"video": {"fill": "yes"}}})", "vexa.video.fill"},
        {R"({"pelto": {"rewarded": {"viewer": "sleeps"}}})", "pelto.rewarded.viewer"},
        {R"({"pelto": {"banner": {"loadSeconds": -1}}})", "pelto.banner.loadSeconds"},
        {R"({"pelto": {"popup": {}}})", "pelto.popup"},
        {R"({"promotions": [{"picture": "boat"}]})", "promotions[0].picture"},
        {R"({"pelto": )", ""},
    };
    const fs::path root = fs::temp_directory_path() / ("rf-ads-" + std::to_string(::getpid()));
    fs::create_directories(root);
    const fs::path previousRoot = contentRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the read; opening it also truncates the previous case.
        std::ofstream(root / "ads.json") << c.text;
        try {
            ads::readAdSettings(root / "ads.json");
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(e.file.find("ads.json"), std::string::npos);
        }
        setContentRoot(root);
        // Statics are reset after the root changes, so adSettings reads this case's file instead
        // of keeping settings from earlier.
        resetAllStatics();
        log::Capture captured;
        EXPECT_TRUE(ads::adSettings().pelto.rewarded.fill) << "the built-in settings";
        EXPECT_TRUE(captured.contains("ads.json"));
        setContentRoot(previousRoot);
    }
    resetAllStatics();
    fs::remove_all(root);
}

}  // namespace
}  // namespace rf
