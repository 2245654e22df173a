#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/FieldCodec.h"

namespace rf {

// A sound clip in content is its name in the clip library (AudioClips) or null for none.
// Lists of clips (std::vector<AudioClipRef>) read as lists of names.
template <>
struct FieldCodec<AudioClipRef> {
    static constexpr const char* kind = "sound clip";
    static void read(const nlohmann::json& j, AudioClipRef& v, FieldContext&) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        codec_detail::expect(j.is_string(), "a sound clip name");
        AudioClipRef clip = AudioClips::get(j.get<std::string>());
        if (!clip) throw std::invalid_argument("unknown sound clip '" + j.get<std::string>() + "'");
        v = std::move(clip);
    }
    static void copy(const AudioClipRef& s, AudioClipRef& d, const ObjectRemap&) { d = s; }
};

}  // namespace rf
