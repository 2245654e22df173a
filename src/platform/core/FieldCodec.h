/*
 * Turns JSON values into typed fields and carries those fields over to a cloned object, with the
 * handling chosen at compile time from the field's C++ type. The primary template has no body, so
 * a field of an unsupported type fails to compile. Reading checks the JSON's shape before
 * converting it, and numbers, alone or inside vectors, go through shared range checks. Copying is
 * plain assignment for value types, while references are looked up in a remap table so that a
 * clone points at its own parts. Lists hand each element to the element type's codec, so both
 * behaviours carry through nested lists.
 */
#pragma once
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

// How a field type reads from content and copies into an instantiated clone.
// Specialise for new field types; read() throws std::invalid_argument naming the problem.
template <class V, class Enable = void>
struct FieldCodec;

namespace codec_detail {
// Runs before each get<>() because the JSON library reports a wrong type with its own exception
// class, which a handler for std::invalid_argument would not catch.
inline void expect(bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("expected ") + what);
}
// Numbers are refused when they do not fit the field: 1e39 would be infinity in a float and
// 4294967386 would wrap round in an int.
inline float toFloat(const nlohmann::json& j) {
    // Whole numbers pass too, so 3 is as good as 3.0 for a decimal field.
    expect(j.is_number(), "a number");
    const double d = j.get<double>();
    // The test is made on the double, before narrowing; after the cast the original size would be
    // lost. Tiny values are not refused: 1e-50 becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX))
        throw std::invalid_argument("number " + j.dump() + " is too large for a decimal field");
    return static_cast<float>(d);
}
inline int toInt(const nlohmann::json& j) {
    // A number written with a fraction part is refused even when it is whole: 3.0 is stored as a
    // float, not an integer.
    expect(j.is_number_integer(), "an integer");
    // Unsigned values are compared as uint64_t because a signed read could wrap into range:
    // 18446744073709551615 would come out as -1 and pass the second test.
    const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                             : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
    if (!fits) throw std::invalid_argument("number " + j.dump() + " does not fit an integer field");
    return static_cast<int>(j.get<int64_t>());
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static void read(const nlohmann::json& j, bool& v, FieldContext&) {
        // Numbers are not taken as truth values, so 0 and 1 are refused.
        codec_detail::expect(j.is_boolean(), "true or false");
        v = j.get<bool>();
    }
    static void copy(const bool& s, bool& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<int> {
    static constexpr const char* kind = "int";
    static void read(const nlohmann::json& j, int& v, FieldContext&) { v = codec_detail::toInt(j); }
    static void copy(const int& s, int& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<float> {
    static constexpr const char* kind = "float";
    static void read(const nlohmann::json& j, float& v, FieldContext&) { v = codec_detail::toFloat(j); }
    static void copy(const float& s, float& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<std::string> {
    static constexpr const char* kind = "text";
    static void read(const nlohmann::json& j, std::string& v, FieldContext&) {
        codec_detail::expect(j.is_string(), "a text");
        v = j.get<std::string>();
    }
    static void copy(const std::string& s, std::string& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kind = "vec3";
    static void read(const nlohmann::json& j, Vec3& v, FieldContext&) {
        // The order matters: && stops at the first failure, so no element is indexed unless the
        // value is an array of exactly three.
        codec_detail::expect(
            j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number(),
            "[x, y, z]");
        // All three conversions finish before the assignment, so a component out of range throws
        // and leaves v as it was.
        v = {codec_detail::toFloat(j[0]), codec_detail::toFloat(j[1]), codec_detail::toFloat(j[2])};
    }
    static void copy(const Vec3& s, Vec3& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<Vec2> {
    static constexpr const char* kind = "vec2";
    static void read(const nlohmann::json& j, Vec2& v, FieldContext&) {
        codec_detail::expect(j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number(), "[x, y]");
        v = {codec_detail::toFloat(j[0]), codec_detail::toFloat(j[1])};
    }
    static void copy(const Vec2& s, Vec2& d, const ObjectRemap&) { d = s; }
};
template <>
struct FieldCodec<Color> {
    static constexpr const char* kind = "color";
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void read(const nlohmann::json& j, Color& v, FieldContext&);
    static void copy(const Color& s, Color& d, const ObjectRemap&) { d = s; }
};

template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* kind = "object";
    static void read(const nlohmann::json& j, Ref<GameObject>& v, FieldContext& ctx) {
        // Null means "no target" and has to be handled before the text check, which would refuse
        // it.
        if (j.is_null()) {
            v.reset();
            return;
        }
        codec_detail::expect(j.is_string(), "an object path");
        v = Ref<GameObject>(ctx.resolveObject(j.get<std::string>()));
    }
    static void copy(const Ref<GameObject>& s, Ref<GameObject>& d, const ObjectRemap& remap) {
        // A target inside the cloned set is swapped for its copy; any other keeps the original
        // reference. If a cloned door refers to its own handle, the new door gets the new handle,
        // but a reference to a lamp outside the set still means the same lamp. An expired target
        // is not looked up, and s is copied unchanged.
        auto p = s.weak().lock();
        auto it = p ? remap.find(p.get()) : remap.end();
        // The static cast checks nothing, so the remap must pair a GameObject with another
        // GameObject.
        d = it != remap.end() ? Ref<GameObject>(std::static_pointer_cast<GameObject>(it->second)) : s;
    }
};

// A reference to a component: content names the object, the field's type picks the component.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kind = "component";
    static void read(const nlohmann::json& j, Ref<C>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        codec_detail::expect(j.is_string(), "an object path");
        auto obj = ctx.resolveObject(j.get<std::string>());
        // The path only leads to the object; C selects the component on it, so the same path can
        // serve fields of different component types.
        C* c = obj->template getComponent<C>();
        if (!c)
            throw std::invalid_argument("object '" + j.get<std::string>() +
                                        "' has no component of the field's type");
        v = c->template refAs<C>();
    }
    static void copy(const Ref<C>& s, Ref<C>& d, const ObjectRemap& remap) {
        auto p = s.weak().lock();
        auto it = p ? remap.find(p.get()) : remap.end();
        // The lookup key is the component itself, not its object. The cast from the remap's stored
        // type down to C is checked at run time and gives a null pointer on a mismatch.
        d = it != remap.end() ? Ref<C>(std::dynamic_pointer_cast<C>(it->second)) : s;
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr const char* kind = "list";
    static void read(const nlohmann::json& j, std::vector<E>& v, FieldContext& ctx) {
        codec_detail::expect(j.is_array(), "a list");
        // Clearing first makes resize build every element afresh, so nothing from the list's
        // earlier contents survives under the new items.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::read(j[i], v[i], ctx);
            } catch (const std::invalid_argument& e) {
                // Each nesting level adds its own index, so a bad entry in a list of lists reads
                // "item 2: item 0: expected a number". Items before the failing one have already
                // been stored in v.
                throw std::invalid_argument("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static void copy(const std::vector<E>& s, std::vector<E>& d, const ObjectRemap& remap) {
        d.resize(s.size());
        // Elements go through their codec instead of a whole-vector assignment, which would leave
        // references in the clone's list pointing at the original's parts.
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<E>::copy(s[i], d[i], remap);
    }
};

}  // namespace rf
