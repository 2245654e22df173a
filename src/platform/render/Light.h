#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rf {

template <class T>
class TypeBuilder;

// A light. A directional light shines along its object's +z; the brightest enabled one lights
// the scene as the sun. Point and spot lights (a few, nearest first) add local light.
class Light : public Component {
  public:
    enum class Type { Directional, Point, Spot };
    Type type = Type::Directional;
    Color color{1.0f, 0.956f, 0.839f, 1};
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // full cone angle, degrees

    static void describe(TypeBuilder<Light>& t);
};

const char* lightTypeName(Light::Type type);

}  // namespace rf
