#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"

namespace rf {

// A broken content value: names the file, the object path (or the line, in line-based files)
// and the field. The message reads "file: object 'A/B', field 'Type.field': problem"; parts that
// are not known are left out.
class ContentError : public std::runtime_error {
  public:
    ContentError(std::string file, std::string objectPath, std::string field, const std::string& problem);
    ContentError(std::string file, int line, std::string field, const std::string& problem);
    const std::string file, objectPath, field, problem;
    const int line = 0;
};

// What a field reader needs from the loader: references resolved by path or template name.
// Readers throw std::invalid_argument with a short problem text; the loader adds file, path, field.
class FieldContext {
  public:
    virtual ~FieldContext() = default;
    // "Panel/Button" relative to the object being loaded, "/Root/Panel" from the scene root,
    // "../Sibling" upward; "@Name" names a template.
    virtual std::shared_ptr<GameObject> resolveObject(const std::string& reference) = 0;
};

// Old object -> its copy, while a template is instantiated.
using ObjectRemap = std::unordered_map<const Object*, std::shared_ptr<Object>>;

struct FieldInfo {
    std::string name;
    std::string kind;  // "float", "int", "bool", "text", "vec3", "color", "object", "component", "list", ...
    std::function<void(Component&, const nlohmann::json&, FieldContext&)> read;
    std::function<void(const Component& src, Component& dst, const ObjectRemap&)> copy;
};

enum class ArgKind { None, Text, Int, Float, Bool, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct ComponentType {
    std::string name;
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(const std::string& n) const;
    const MethodInfo* method(const std::string& n) const;
};

// Per class, once: the content fields and the methods content and delayed calls may name.
class TypeRegistry {
  public:
    static TypeRegistry& global();

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    ComponentType& add(const std::string& name, std::type_index type,
                       std::function<std::shared_ptr<Component>()> make);
    std::vector<std::string> names() const;

  private:
    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace rf
