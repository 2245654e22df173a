/*
 * Holds the rule for combining two surface coefficients and turns JSON content into physics types.
 * Each reader checks the JSON kind first, then the name or range, and throws std::invalid_argument
 * with the expected form, so bad content never yields a half-read value. The enum readers share
 * one table lookup. The material reader builds on the number and combine readers and starts from
 * the struct's defaults. Nothing here keeps state between calls.
 */
#include "platform/physics/PhysicsTypes.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rf {

// Relies on the enumerators' numeric order as priority. Average (0) against Multiply (2) picks
// Multiply, so 0.6 and 0.5 give 0.3. Swapping the two sides gives the same result.
float combineMaterialValue(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Average:
            return 0.5f * (a + b);
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; it is treated
    // as Average.
    return 0.5f * (a + b);
}

namespace physics_content {

namespace {
struct FlagName {
    const char* name;
    RigidbodyConstraints flag;
};
constexpr FlagName kConstraintNames[] = {
    {"None", RigidbodyConstraints::None},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
};

// Exact, case-sensitive match. The combined names yield several bits at once.
RigidbodyConstraints constraintByName(const std::string& name) {
    for (auto& f : kConstraintNames)
        if (name == f.name) return f.flag;
    throw std::invalid_argument("unknown constraint '" + name +
                                "' (FreezePositionX … FreezeRotationZ, FreezePosition, "
                                "FreezeRotation, FreezeAll, None)");
}

// The index in the table becomes the enum value, so a table must list its names in declaration
// order, starting at 0 without gaps. Reordering either side alone would silently change what
// content means.
template <class E, size_t N>
E enumByName(const nlohmann::json& j, const char* const (&names)[N], const char* what) {
    if (j.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) return static_cast<E>(i);
    }
    // A wrong type and an unknown name both end here, so the error can list the accepted names.
    std::string list;
    for (size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::string(names[i]);
    throw std::invalid_argument(std::string("expected ") + what + ": " + list);
}

// The key must exist in j, because the const lookup does not handle a missing one; readMaterial
// passes only keys it has just met.
float readNonNegative(const nlohmann::json& j, const char* key) {
    if (!j[key].is_number()) throw std::invalid_argument(std::string(key) + ": expected a number");
    float v = j[key].get<float>();
    // The negated comparison also catches NaN, for which v >= 0 is false.
    if (!(v >= 0.0f) || !std::isfinite(v))
        throw std::invalid_argument(std::string(key) + ": expected a number >= 0");
    return v;
}
}  // namespace

RigidbodyConstraints readConstraints(const nlohmann::json& j) {
    if (j.is_string()) return constraintByName(j.get<std::string>());
    if (j.is_array()) {
        // Starting from None makes an empty list mean no constraints. FreezePositionX (2) with
        // FreezeRotationZ (64) gives 66, and repeated names change nothing.
        RigidbodyConstraints c = RigidbodyConstraints::None;
        for (auto& item : j) {
            if (!item.is_string()) throw std::invalid_argument("expected a list of constraint names");
            c = c | constraintByName(item.get<std::string>());
        }
        return c;
    }
    throw std::invalid_argument("expected a constraint name or a list of them");
}

ForceMode readForceMode(const nlohmann::json& j) {
    static const char* const names[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
    return enumByName<ForceMode>(j, names, "a force mode");
}

CollisionDetectionMode readCollisionDetectionMode(const nlohmann::json& j) {
    static const char* const names[] = {"Discrete", "Continuous", "ContinuousDynamic",
                                        "ContinuousSpeculative"};
    return enumByName<CollisionDetectionMode>(j, names, "a collision detection mode");
}

PhysicMaterialCombine readCombine(const nlohmann::json& j) {
    static const char* const names[] = {"Average", "Minimum", "Multiply", "Maximum"};
    return enumByName<PhysicMaterialCombine>(j, names, "a combine rule");
}

PhysicMaterial readMaterial(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("expected a material {\"dynamicFriction\": …}");
    // Fields missing from the JSON keep the defaults, so {"bounciness": 1} still has friction 0.6.
    PhysicMaterial m;
    for (auto& [key, value] : j.items()) {
        if (key == "staticFriction") {
            m.staticFriction = readNonNegative(j, "staticFriction");
        } else if (key == "dynamicFriction") {
            m.dynamicFriction = readNonNegative(j, "dynamicFriction");
        } else if (key == "bounciness") {
            // Capped rather than rejected: 1.5 becomes 1. Friction has no upper cap.
            m.bounciness = std::min(readNonNegative(j, "bounciness"), 1.0f);
        } else if (key == "frictionCombine") {
            m.frictionCombine = readCombine(value);
        } else if (key == "bounceCombine") {
            // The keys "name" and "comment" pass without effect; any other unknown key throws, so
            // a misspelt field is noticed.
            m.bounceCombine = readCombine(value);
        } else if (key != "name" && key != "comment") {
            throw std::invalid_argument("unknown material field '" + key + "'");
        }
    }
    return m;
}

float readLimit(const nlohmann::json& j) {
    // Checked before the number test, since both spellings of no limit are not JSON numbers.
    if (j.is_null() || (j.is_string() && j.get<std::string>() == "Infinity")) return kInfinity;
    if (!j.is_number()) throw std::invalid_argument("expected a number, or null / \"Infinity\" for no limit");
    float v = j.get<float>();
    if (std::isnan(v) || v < 0.0f) throw std::invalid_argument("expected a number >= 0");
    return v;
}

int readAxis(const nlohmann::json& j) {
    // Only integer JSON numbers count, so 1.0 is refused although its value is in range.
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 2) return v;
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "X") return 0;
        if (s == "Y") return 1;
        if (s == "Z") return 2;
    }
    throw std::invalid_argument("expected an axis: \"X\", \"Y\", \"Z\" or 0, 1, 2");
}

}  // namespace physics_content
}  // namespace rf
