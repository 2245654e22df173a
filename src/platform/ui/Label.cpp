/*
 * Keeps a UI text and two cached stages made from it: text and colour become coloured runs, and
 * the runs become placed runs inside a box. Both are rebuilt on access when their inputs differ
 * from the stored copies, so the public fields can be written directly. A version counter ties the
 * stages together: new runs outdate the layout too.
 */
#include "platform/ui/Label.h"

namespace rf {

const std::vector<TextRun>& Label::runs() const {
    if (!runsValid_ || runsText_ != text || !(runsColor_ == color) || runsRich_ != richText) {
        runs_ = richText ? parseRichText(text, color) : std::vector<TextRun>{{text, color}};
        // The braces above make one run even from an empty text; clearing it agrees with
        // parseRichText, which drops empty runs.
        if (!richText && text.empty()) runs_.clear();
        runsText_ = text;
        runsColor_ = color;
        runsRich_ = richText;
        runsValid_ = true;
        ++runsVersion_;
    }
    return runs_;
}

const std::vector<PlacedRun>& Label::layout(const UiRectF& box, const TextLayoutOptions& options) const {
    const std::vector<TextRun>& current = runs();
    // fontSize, alignment and the like are not read here, so a change to them reaches this cache
    // only through options.
    if (!placedValid_ || placedRunsVersion_ != runsVersion_ || !(placedBox_ == box) ||
        !(placedOptions_ == options)) {
        placed_ = layoutText(current, box, options);
        placedBox_ = box;
        placedOptions_ = options;
        placedRunsVersion_ = runsVersion_;
        placedValid_ = true;
    }
    return placed_;
}

std::string Label::plainText() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

void Label::describe(TypeBuilder<Label>& t) {
    t.field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color)
        .fieldWith("alignment", &Label::alignment, "alignment",
                   [](const nlohmann::json& j, TextAlign& v, FieldContext&) {
                       if (!j.is_string() || !textAlignFromName(j.get<std::string>(), v))
                           throw std::invalid_argument(
                               "expected an alignment: UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
                               "MiddleCenter, "
                               "MiddleRight, LowerLeft, LowerCenter or LowerRight");
                   })
        .field("richText", &Label::richText)
        .field("wrap", &Label::wrap)
        .field("lineSpacing", &Label::lineSpacing)
        .field("raycastTarget", &Label::raycastTarget)
        .field("bold", &Label::bold)
        .field("shadowColor", &Label::shadowColor)
        .field("outlineColor", &Label::outlineColor)
        .field("outlineWidth", &Label::outlineWidth);
}

}  // namespace rf
