/*
 * Stores the poses of a fixed number of bodies, step after step, and packs them into a compact
 * byte string. Encoding rounds each pose to seven integers, predicts each from the two steps
 * before, writes the difference as a varint and deflates the lot. Decoding runs the same steps
 * backwards with an identical Predictor, so both sides must visit bodies and values in the same
 * order. Decoding also checks sizes and ranges as it goes and returns an error text instead of a
 * partial track.
 */
#include "ghost/PoseTrack.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rf::ghost {

namespace {
constexpr float kPositionScale = 500.0f;  // 2 mm
constexpr float kRotationScale = 4096.0f;
constexpr int kValuesPerPose = 7;
constexpr int64_t kMostPoses = 1600000;

// Rounds to the nearest unit: a position of 1.2345 becomes 617 and reads back as 1.234. A value
// that is not finite becomes 0. The clamp keeps the result inside int32 and any prediction
// difference within 8e9, which still fits a five-byte varint.
int32_t quantise(float value, float scale) {
    const double q = std::round(static_cast<double>(value) * scale);
    if (!std::isfinite(q)) return 0;
    return static_cast<int32_t>(std::clamp(q, -2.0e9, 2.0e9));
}

void quantisedValues(const BodyPose& p, int32_t out[kValuesPerPose]) {
    out[0] = quantise(p.position.x, kPositionScale);
    out[1] = quantise(p.position.y, kPositionScale);
    out[2] = quantise(p.position.z, kPositionScale);
    out[3] = quantise(p.rotation.w, kRotationScale);
    out[4] = quantise(p.rotation.x, kRotationScale);
    out[5] = quantise(p.rotation.y, kRotationScale);
    out[6] = quantise(p.rotation.z, kRotationScale);
}

BodyPose poseOf(const int32_t v[kValuesPerPose]) {
    BodyPose p;
    p.position = Vec3(v[0], v[1], v[2]) / kPositionScale;
    p.rotation =
        Quat(v[3] / kRotationScale, v[4] / kRotationScale, v[5] / kRotationScale, v[6] / kRotationScale);
    // Rounding leaves the quaternion slightly off unit length, so it is scaled back. One near zero
    // has no direction to keep and becomes the identity.
    const float length = glm::length(p.rotation);
    p.rotation = length > 1e-6f ? p.rotation / length : Quat(1, 0, 0, 0);
    return p;
}

// Each value is written as its difference from where the two steps before it point (the body
// moves on as it was moving): a steady ride leaves small numbers that deflate well.
class Predictor {
  public:
    // One slot for each value of each body, so every value is predicted from its own past only.
    explicit Predictor(int bodies)
        : last_(static_cast<size_t>(bodies) * kValuesPerPose, 0), before_(last_.size(), 0) {}
    // After 100 and 103 the guess is 106, so an actual 107 is written as 1. The first step has no
    // past and is written whole; the second is written against the first. The sum is 64-bit
    // because doubling an int32 can overflow.
    int64_t guess(size_t slot, size_t step) const {
        if (step == 0) return 0;
        if (step == 1) return last_[slot];
        return 2 * static_cast<int64_t>(last_[slot]) - before_[slot];
    }
    // Call once per value, after guess: it shifts the history along, and a guess made afterwards
    // would belong to the next step.
    void note(size_t slot, int32_t value) {
        before_[slot] = last_[slot];
        last_[slot] = value;
    }

  private:
    std::vector<int32_t> last_, before_;
};

void putVarint(std::string& out, int64_t value) {
    // Zigzag puts the sign in the lowest bit, so small negatives stay short too: 0, -1, 1, -2
    // become 0, 1, 2, 3. Seven bits go into each byte, lowest first, with the top bit set while
    // more follow. -100 becomes 199, written as the bytes C7 01.
    uint64_t zigzag = (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
    while (zigzag >= 0x80) {
        out.push_back(static_cast<char>((zigzag & 0x7F) | 0x80));
        zigzag >>= 7;
    }
    out.push_back(static_cast<char>(zigzag));
}

// Returns false when the input ends inside a number or when ten bytes pass without a last one.
// `at` has moved on even then.
bool getVarint(const std::string& in, size_t& at, int64_t& value) {
    uint64_t zigzag = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= in.size()) return false;
        const auto byte = static_cast<unsigned char>(in[at++]);
        zigzag |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) {
            value = static_cast<int64_t>(zigzag >> 1) ^ -static_cast<int64_t>(zigzag & 1);
            return true;
        }
    }
    return false;
}
}  // namespace

void PoseTrack::add(const std::vector<BodyPose>& step) {
    // Drops a step of the wrong size whole, because at() relies on each step taking exactly
    // bodies_ entries.
    if (static_cast<int>(step.size()) != bodies_) return;
    poses_.insert(poses_.end(), step.begin(), step.end());
}

const BodyPose& PoseTrack::at(int step, int body) const {
    static const BodyPose none;
    if (empty() || body < 0 || body >= bodies_) return none;
    // Steps outside the track give the nearest end, which lets callers ask for step + 1 without a
    // check. The returned reference points into poses_, so a later add can invalidate it.
    step = std::clamp(step, 0, steps() - 1);
    return poses_[static_cast<size_t>(step) * bodies_ + body];
}

std::string PoseTrack::encode() const {
    std::string raw;
    raw.reserve(poses_.size() * 4);
    Predictor predictor(bodies_);
    for (size_t i = 0; i < poses_.size(); ++i) {
        int32_t values[kValuesPerPose];
        quantisedValues(poses_[i], values);
        for (int v = 0; v < kValuesPerPose; ++v) {
            // Poses lie body by body within a step: with 3 bodies, pose 7 is body 1 of step 2, and
            // its values use slots 7 to 13.
            const size_t slot = (i % bodies_) * kValuesPerPose + v;
            putVarint(raw, values[v] - predictor.guess(slot, i / bodies_));
            predictor.note(slot, values[v]);
        }
    }
    // compress2 reads this as the room available and overwrites it with the length used, which the
    // resize below relies on.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(size);
    return packed;
}

std::optional<PoseTrack> PoseTrack::decode(const std::string& bytes, int bodies, int steps,
                                           std::string& error) {
    // Half an hour of a rig of a few dozen bodies at most: a header cannot make us allocate more.
    if (bodies < 1 || bodies > 64 || steps < 0 || static_cast<int64_t>(bodies) * steps > kMostPoses) {
        error = "the pose track's size is out of range";
        return std::nullopt;
    }
    // A varint of a delta is at most 5 bytes; anything that inflates past that bound is not ours.
    const size_t most = static_cast<size_t>(bodies) * steps * kValuesPerPose * 5 + 16;
    // The buffer is the limit: uncompress fails when the data needs more room than this.
    std::string raw(most, '\0');
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                   static_cast<uLong>(bytes.size())) != Z_OK) {
        error = "the pose track does not inflate";
        return std::nullopt;
    }
    raw.resize(size);
    PoseTrack track(bodies);
    track.poses_.reserve(static_cast<size_t>(bodies) * steps);
    Predictor predictor(bodies);
    size_t at = 0;
    for (int i = 0; i < bodies * steps; ++i) {
        int32_t values[kValuesPerPose];
        for (int v = 0; v < kValuesPerPose; ++v) {
            const size_t slot = static_cast<size_t>(i % bodies) * kValuesPerPose + v;
            int64_t delta = 0;
            // The bound on the difference also keeps the 64-bit sum below from overflowing, so the
            // int32 range can be tested afterwards.
            if (!getVarint(raw, at, delta) || delta < -(int64_t{1} << 40) || delta > (int64_t{1} << 40)) {
                error = "the pose track is cut short";
                return std::nullopt;
            }
            const int64_t value = predictor.guess(slot, i / bodies) + delta;
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                error = "the pose track holds a value out of range";
                return std::nullopt;
            }
            values[v] = static_cast<int32_t>(value);
            predictor.note(slot, values[v]);
        }
        track.poses_.push_back(poseOf(values));
    }
    // Every byte must have been used; a remainder means the data does not match the given counts.
    if (at != raw.size()) {
        error = "the pose track holds more than its steps";
        return std::nullopt;
    }
    return track;
}

// Sends the track through encode and decode, so it holds exactly the poses a stored copy would
// give back. If that fails, the result is an empty track for the same number of bodies.
PoseTrack PoseTrack::quantised() const {
    std::string error;
    auto back = decode(encode(), bodies_, steps(), error);
    return back ? *back : PoseTrack(bodies_);
}

}  // namespace rf::ghost
