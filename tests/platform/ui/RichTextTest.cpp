/*
 * Checks how colour markup in a string becomes a list of coloured text runs, which colour names
 * are known, and what plain text is left once the markup is stripped. Text that does not form
 * valid markup must come through unchanged, so a label can hold a bare "<".
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

namespace rf {
namespace {

constexpr Color kBase{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Named green is half-bright, 128 of 255, unlike #00ff00. Channels are written as byte / 255 to
// match what parsing a hex colour gives: 0x12 is 18 / 255.
const Color kGreen{0, 128 / 255.0f, 0, 1};
const Color kOrange{1, 165 / 255.0f, 0, 1};
const Color kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};

struct MarkupCase {
    const char* text;
    std::vector<TextRun> runs;
};

TEST(UiRichText, ParsesColourMarkupIntoRuns) {
    const Color hex{0x12 / 255.0f, 0xAB / 255.0f, 0xEF / 255.0f, 1};
    const Color hexAlpha{1, 0, 0, 0x80 / 255.0f};
    // Neighbouring runs of one colour merge, so grey "a" and gray "b" come back as a single "ab",
    // and empty text gives no runs at all. When an opening tag is rejected, its closing tag has
    // nothing to close and stays in the text as well.
    const MarkupCase cases[] = {
        {"plain", {{"plain", kBase}}},
        {"", {}},
        {"Press <color=red>Throttle</color> now", {{"Press ", kBase}, {"Throttle", kRed}, {" now", kBase}}},
        {"<color=#12ABEF>x</color>", {{"x", hex}}},
        {"<color=#ff000080>half</color>", {{"half", hexAlpha}}},
        {"<color=\"orange\">q</color>", {{"q", kOrange}}},
        {"<color=Green>g</color>", {{"g", kGreen}}},
        {"<color=grey>a</color><color=gray>b</color>", {{"ab", kGrey}}},
        // Nesting returns to the outer colour.
        {"<color=red>a<color=green>b</color>c</color>d",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kBase}}},
        // Left open: the colour runs to the end.
        {"a<color=red>b", {{"a", kBase}, {"b", kRed}}},
        // Bold and italic are dropped.
        {"<b>big</b> <i>slanted</i>", {{"big slanted", kBase}}},
        // Not markup: kept as written.
        {"1 < 2 > 0", {{"1 < 2 > 0", kBase}}},
        {"<color=nosuch>x</color>", {{"<color=nosuch>x</color>", kBase}}},
        {"<color=#12345>x", {{"<color=#12345>x", kBase}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
        {"x</color>", {{"x</color>", kBase}}},
        {"<color=red", {{"<color=red", kBase}}},
        {"<size=30>big</size>", {{"<size=30>big</size>", kBase}}},
    };
    for (const MarkupCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRichText(c.text, kBase), c.runs);
    }
}

TEST(UiRichText, NamedColoursCoverTheUsualNames) {
    for (const char* name :
         {"red", "green", "blue", "yellow", "white", "black", "orange", "cyan", "magenta", "grey", "gray"})
        EXPECT_TRUE(colorFromName(name).has_value()) << name;
    EXPECT_EQ(*colorFromName("yellow"), (Color{1, 1, 0, 1}));
    EXPECT_EQ(*colorFromName("cyan"), (Color{0, 1, 1, 1}));
    EXPECT_FALSE(colorFromName("").has_value());
}

TEST(UiRichText, StripLeavesWhatThePlayerReads) {
    EXPECT_EQ(stripRichText("<color=red>3</color>/<color=#00ff00>10</color> flips"), "3/10 flips");
    EXPECT_EQ(stripRichText("a < b"), "a < b");
}

}  // namespace
}  // namespace rf
