/*
 * Ties a light's settings to their content fields and its type to a text name. The lightType
 * reader tests the text against lightTypeName for each type, so one switch sets the spelling for
 * both directions.
 */
#include "platform/render/Light.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeBuilder.h"

namespace rf {

const char* lightTypeName(Light::Type type) {
    switch (type) {
        case Light::Type::Directional:
            return "directional";
        case Light::Type::Point:
            return "point";
        case Light::Type::Spot:
            return "spot";
    }
    return "directional";
}

void Light::describe(TypeBuilder<Light>& t) {
    t.fieldWith("lightType", &Light::type, "light type",
                [](const nlohmann::json& j, Type& v, FieldContext&) {
                    // A new type needs a case in lightTypeName and a place in this list. Text that
                    // matches none, or a non-string, reaches the throw with v unchanged.
                    if (j.is_string())
                        for (auto k : {Type::Directional, Type::Point, Type::Spot})
                            if (j.get<std::string>() == lightTypeName(k)) {
                                v = k;
                                return;
                            }
                    throw std::invalid_argument("expected \"directional\", \"point\" or \"spot\"");
                })
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
}

}  // namespace rf
