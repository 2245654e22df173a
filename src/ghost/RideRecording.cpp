/*
 * Turns a ride into the bytes of its file and back. recordingFromBytes() walks the blocks in the
 * order toBytes() wrote them, with one offset, `at`, and stops at the first thing wrong, so a
 * caller gets a complete ride or none. The two have to change together: the reader refuses a
 * header that lacks a field it asks for.
 */
#include "ghost/RideRecording.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/text/Format.h"
#include "state/RideKeys.h"

namespace rf::ghost {

namespace {
constexpr char kMark[] = "RFRIDE 1\n";
// Leaves out the terminating zero: 9 bytes are written and compared.
constexpr size_t kMarkSize = sizeof kMark - 1;

// Lowest byte first: 300 (0x12C) becomes 2C 01 00 00.
void putLength(std::string& out, size_t n) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
}

// Needs `at` to be no greater than in.size(), or the subtraction wraps round. On success `n` bytes
// are there after `at`, which the caller relies on when it cuts the block out.
bool getLength(const std::string& in, size_t& at, size_t& n) {
    if (in.size() - at < 4) return false;
    n = 0;
    for (int i = 0; i < 4; ++i) n |= static_cast<size_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    at += 4;
    return n <= in.size() - at;
}

std::optional<GameMode> modeFromWord(const std::string& word) {
    if (word == "free ride") return GameMode::FreeRide;
    if (word == "challenge") return GameMode::Challenge;
    return std::nullopt;
}

// get() throws on a type it cannot convert, and a missing field is thrown by hand, so both end in
// one error message.
template <class T>
bool readField(const nlohmann::json& j, const char* name, T& out, std::string& error) {
    auto it = j.find(name);
    try {
        if (it == j.end()) throw std::invalid_argument("missing");
        out = it->get<T>();
        return true;
    } catch (const std::exception&) {
        error = text::concat("the header's field '", name, "' is missing or of the wrong type");
        return false;
    }
}
}  // namespace

const char* modeWord(GameMode mode) {
    return mode == GameMode::Challenge ? "challenge" : mode == GameMode::Race ? "race" : "free ride";
}

std::string RideRecording::toBytes() const {
    nlohmann::ordered_json h;
    h["mode"] = modeWord(mode);
    h["level"] = level;
    h["bike"] = bike;
    h["parts"] = parts;
    h["gameVersion"] = gameVersion;
    // Kept as text, since JSON readers that hold numbers as doubles lose digits above 2^53.
    h["contentHash"] = text::concat(contentHash);
    h["finishTime"] = finishTime;
    h["frontFlips"] = frontFlips;
    h["backFlips"] = backFlips;
    h["bodies"] = poses.bodies();
    h["steps"] = poses.steps();
    // Made an object at once: with no start values it would otherwise be written as null, which
    // the reader refuses.
    nlohmann::ordered_json start = nlohmann::ordered_json::object();
    for (const auto& [key, value] : startState) start[key] = value;
    h["startState"] = start;
    h["presses"] = presses;
    const std::string header = h.dump(1);
    const std::string track = poses.encode();
    std::string out(kMark, kMarkSize);
    putLength(out, header.size());
    out += header;
    putLength(out, track.size());
    out += track;
    return out;
}

std::optional<RideRecording> recordingFromBytes(const std::string& bytes, std::string& error) {
    if (bytes.size() > kMaxRecordingBytes) {
        error = "larger than a recording can be";
        return std::nullopt;
    }
    if (bytes.compare(0, kMarkSize, kMark, kMarkSize) != 0) {
        // The first 7 bytes are "RFRIDE " without the version, so "RFRIDE 2" is told apart from a
        // file of another kind.
        error = bytes.compare(0, 7, kMark, 7) == 0 ? "a recording of a newer format" : "not a ride recording";
        return std::nullopt;
    }
    size_t at = kMarkSize, headerSize = 0, trackSize = 0;
    if (!getLength(bytes, at, headerSize) || headerSize > kMaxHeaderBytes) {
        error = "the header is cut short";
        return std::nullopt;
    }
    // With exceptions off, text that does not parse gives a discarded value, which the object test
    // below turns away.
    const nlohmann::json h = nlohmann::json::parse(bytes.substr(at, headerSize), nullptr, false);
    at += headerSize;
    if (!h.is_object()) {
        error = "the header is not a JSON object";
        return std::nullopt;
    }
    RideRecording r;
    std::string mode, hash;
    int bodies = 0, steps = 0;
    if (!readField(h, "mode", mode, error) || !readField(h, "level", r.level, error) ||
        !readField(h, "bike", r.bike, error) || !readField(h, "parts", r.parts, error) ||
        !readField(h, "gameVersion", r.gameVersion, error) || !readField(h, "contentHash", hash, error) ||
        !readField(h, "finishTime", r.finishTime, error) ||
        !readField(h, "frontFlips", r.frontFlips, error) || !readField(h, "backFlips", r.backFlips, error) ||
        !readField(h, "bodies", bodies, error) || !readField(h, "steps", steps, error) ||
        !readField(h, "presses", r.presses, error))
        return std::nullopt;
    nlohmann::json start;
    if (!readField(h, "startState", start, error)) return std::nullopt;
    if (!start.is_object()) {
        error = "the header's start state is not an object";
        return std::nullopt;
    }
    for (const auto& [key, value] : start.items()) {
        const bool known = std::find(keys::kRideStartKeys.begin(), keys::kRideStartKeys.end(), key) !=
                           keys::kRideStartKeys.end();
        // The integer test stands before get(), which throws on a string or an object.
        if (!known || !value.is_number_integer() || value.get<long long>() < -1000000 ||
            value.get<long long>() > 1000000) {
            error = "the header's start state holds '" + key + "', which is not a ride's";
            return std::nullopt;
        }
        r.startState.emplace_back(key, value.get<int>());
    }
    const auto m = modeFromWord(mode);
    // An unknown mode gets 40 here, but the !m test then refuses it.
    const int lastLevel = m == GameMode::Challenge ? 20 : 40;
    if (!m || r.level < 1 || r.level > lastLevel) {
        error = "the header names no free-ride or challenge level";
        return std::nullopt;
    }
    r.mode = *m;
    // The negated range also refuses NaN, which fails each comparison.
    if (r.bike < 0 || r.bike > 7 || !(r.finishTime >= 0.0f && r.finishTime < 36000.0f)) {
        error = "the header's bike or finish time is out of range";
        return std::nullopt;
    }
    // stoull() would accept a sign or leading spaces, and on empty text it throws
    // invalid_argument, which the catch below does not cover. The largest 64-bit value has 20
    // digits; a larger 20-digit number, such as 99999999999999999999, ends in out_of_range.
    if (hash.empty() || hash.size() > 20 || hash.find_first_not_of("0123456789") != std::string::npos) {
        error = "the header's content hash is not a number";
        return std::nullopt;
    }
    try {
        r.contentHash = std::stoull(hash);
    } catch (const std::out_of_range&) {
        error = "the header's content hash is out of range";
        return std::nullopt;
    }
    // The track must end exactly at the last byte, so extra bytes after it are refused as well.
    if (!getLength(bytes, at, trackSize) || at + trackSize != bytes.size()) {
        error = "the pose track is cut short";
        return std::nullopt;
    }
    auto track = PoseTrack::decode(bytes.substr(at, trackSize), bodies, steps, error);
    if (!track) return std::nullopt;
    r.poses = std::move(*track);
    return r;
}

}  // namespace rf::ghost
