/*
 * Checks how audio components take their settings from JSON content. Fields are found by name
 * through the type registry and read one by one into a component, which is then copied into a
 * running engine along with its object. Sound names are looked up while a field is read, so the
 * clips must be defined beforehand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClipField.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"

namespace rf {
namespace {

// These fields should refer to no other object, so any attempt to resolve one fails loudly.
struct NoReferences : FieldContext {
    std::shared_ptr<GameObject> resolveObject(const std::string& reference) override {
        throw std::invalid_argument("no object '" + reference + "'");
    }
};

// Named clips of a steady tone, standing in for a game's sounds.
void defineTestClips() {
    for (const char* name : {"test.engine", "test.coin", "test.thunder", "test.thunder2"})
        AudioClips::define(
            name, [name] { return AudioClip::fromFloats(name, 1000, std::vector<float>(100, 0.5f), true); });
}

void readFields(Component& c, const nlohmann::json& fields) {
    NoReferences context;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = c.type()->field(it.key());
        // Stops at the first unknown field. An assertion returns only from this function, so the
        // calling test would go on.
        ASSERT_NE(f, nullptr) << it.key();
        f->read(c, it.value(), context);
    }
}

TEST(AudioContentTest, SourceReadsItsFieldsAndKeepsThemInCopies) {
    // Must come before the lookup below, whose result is used without a check.
    registerAudioTypes();
    defineTestClips();
    Engine engine;
    // The prototype is built outside the engine, so only its copy takes part in the game.
    auto prototype = std::make_shared<GameObject>("Bike");
    auto made = TypeRegistry::global().find("AudioSource")->make();
    prototype->attach(made);
    readFields(*made,
               nlohmann::json::parse(R"({"clip": "test.engine", "volume": 0.3, "pitch": 1.2, "loop": true,
        "playOnAwake": false, "spatialBlend": 1, "minDistance": 3, "maxDistance": 40, "mute": false})"));

    auto copy = engine.instantiate(*prototype);
    auto* source = copy->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // Both must be the very same clip: copying a source shares its sound and does not duplicate
    // it.
    EXPECT_EQ(source->clip(), AudioClips::get("test.engine"));
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_TRUE(source->loop());
    EXPECT_FALSE(source->playOnAwake);
    // With playOnAwake false, the copy must stay silent even though it has a clip and is active.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->minDistance(), 3.0f);
    EXPECT_FLOAT_EQ(source->maxDistance(), 40.0f);
    // Calls the method by its registered name, as content would, and reports whether that worked.
    EXPECT_TRUE(source->callMethod("play"));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NE(TypeRegistry::global().find("AudioListener"), nullptr);
}

TEST(AudioContentTest, ClipFieldsRejectUnknownNamesAndReadLists) {
    defineTestClips();
    NoReferences context;
    AudioClipRef clip;
    FieldCodec<AudioClipRef>::read("test.coin", clip, context);
    EXPECT_EQ(clip, AudioClips::get("test.coin"));
    // JSON null is a valid value and clears the clip, unlike an unknown name or a number, which
    // are refused.
    FieldCodec<AudioClipRef>::read(nullptr, clip, context);
    EXPECT_EQ(clip, nullptr);
    try {
        FieldCodec<AudioClipRef>::read("kazoo", clip, context);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("unknown sound clip 'kazoo'"), std::string::npos);
    }
    EXPECT_THROW(FieldCodec<AudioClipRef>::read(3, clip, context), std::invalid_argument);

    std::vector<AudioClipRef> thunders;
    FieldCodec<std::vector<AudioClipRef>>::read(nlohmann::json::parse(R"(["test.thunder", "test.thunder2"])"),
                                                thunders, context);
    ASSERT_EQ(thunders.size(), 2u);
    // The list keeps its order, so the second name gives the second clip.
    EXPECT_EQ(thunders[1], AudioClips::get("test.thunder2"));
}

}  // namespace
}  // namespace rf
