#include "platform/ui/Label.h"

namespace rf {

const std::vector<TextRun>& Label::runs() const {
    if (!runsValid_ || runsText_ != text || !(runsColor_ == color) || runsRich_ != richText) {
        runs_ = richText ? parseRichText(text, color) : std::vector<TextRun>{{text, color}};
        if (!richText && text.empty()) runs_.clear();
        runsText_ = text;
        runsColor_ = color;
        runsRich_ = richText;
        runsValid_ = true;
    }
    return runs_;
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
                               "expected an alignment: UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                               "MiddleRight, LowerLeft, LowerCenter or LowerRight");
                   })
        .field("richText", &Label::richText)
        .field("wrap", &Label::wrap)
        .field("lineSpacing", &Label::lineSpacing)
        .field("raycastTarget", &Label::raycastTarget);
}

}  // namespace rf
