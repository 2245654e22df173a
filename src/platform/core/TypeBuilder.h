/*
 * Describes component classes to the registry so that content can set their fields and call their
 * methods by name. registerType creates or resets the entry, gives it a factory, and lets
 * T::describe fill it through a builder. The builder wraps member pointers in functions that take
 * a plain Component and cast it down to T without a check, so an entry's functions may only be
 * given objects of T or a class derived from it.
 */
#pragma once
#include <typeindex>

#include "platform/core/FieldCodec.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

// Registers a component class, its content fields and its named methods:
//
//   void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
//       t.field("cpIndex", &Checkpoint::cpIndex).method("Activate", &Checkpoint::Activate);
//   }
//   registerType<Checkpoint>("Checkpoint");
template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<V>::kind;
        // The member pointer is captured by value, because this function stays in the registry
        // long after the builder is gone.
        f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            FieldCodec<V>::read(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](const Component& s, Component& d, const ObjectRemap& remap) {
            // Copies through the codec with the remap at hand, so a codec can swap references to
            // template objects for their copies.
            FieldCodec<V>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, remap);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A field whose content form needs its own reader (enums, shapes); copied by assignment.
    template <class V, class Reader>
    TypeBuilder& fieldWith(const std::string& name, V T::*member, const std::string& kind, Reader reader) {
        FieldInfo f;
        f.name = name;
        f.kind = kind;
        f.read = [member, reader](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            reader(j, static_cast<T&>(c).*member, ctx);
        };
        // The remap is ignored: a pointer copied here keeps pointing at the source's object, so
        // this form suits plain values.
        f.copy = [member](const Component& s, Component& d, const ObjectRemap&) {
            static_cast<T&>(d).*member = static_cast<const T&>(s).*member;
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A field set through accessor functions (for values that must notify, like a body's mass).
    template <class V>
    TypeBuilder& property(const std::string& name, V (T::*getter)() const, void (T::*setter)(V)) {
        FieldInfo f;
        f.name = name;
        f.kind = FieldCodec<std::decay_t<V>>::kind;
        f.read = [setter](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            // Accessors may use a const reference type, which cannot be filled in, so the value is
            // read into a decayed local: const std::string& becomes std::string.
            std::decay_t<V> v{};
            FieldCodec<std::decay_t<V>>::read(j, v, ctx);
            (static_cast<T&>(c).*setter)(v);
        };
        f.copy = [getter, setter](const Component& s, Component& d, const ObjectRemap& remap) {
            std::decay_t<V> v{};
            // Copying also goes through the setter, so whatever it notifies happens for
            // instantiated copies as well as for loaded objects.
            FieldCodec<std::decay_t<V>>::copy((static_cast<const T&>(s).*getter)(), v, remap);
            (static_cast<T&>(d).*setter)(v);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        type_.methods.push_back(
            {name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // The parameter type of the member function picks the overload and with it the argument kind.
    // This one and the by-value form below both take Text, since add() strips the reference.
    TypeBuilder& method(const std::string& name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::Text, fn);
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(std::string)) {
        return add(name, ArgKind::Text, fn);
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(int)) { return add(name, ArgKind::Int, fn); }
    TypeBuilder& method(const std::string& name, void (T::*fn)(float)) {
        return add(name, ArgKind::Float, fn);
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)(bool)) { return add(name, ArgKind::Bool, fn); }
    TypeBuilder& method(const std::string& name, void (T::*fn)(Ref<GameObject>)) {
        return add(name, ArgKind::Object, fn);
    }

    // Takes over the fields and methods registered for a base class.
    template <class Base>
    TypeBuilder& inherit() {
        // The base has to be registered first; if it is not found, nothing is taken over and no
        // error is raised.
        const ComponentType* base = TypeRegistry::global().find(std::type_index(typeid(Base)));
        if (base) {
            // Base entries go in front: a base with a and b plus an own c gives a, b, c. Lookup by
            // name returns the first match, so a name present in both resolves to the base's.
            type_.fields.insert(type_.fields.begin(), base->fields.begin(), base->fields.end());
            type_.methods.insert(type_.methods.begin(), base->methods.begin(), base->methods.end());
        }
        return *this;
    }

  private:
    template <class A>
    TypeBuilder& add(const std::string& name, ArgKind kind, void (T::*fn)(A)) {
        using V = std::decay_t<A>;
        // std::get does not convert, so the caller must pass exactly the type that goes with the
        // kind: a Float method needs a float, not an int.
        type_.methods.push_back({name, kind, [fn](Component& c, const MethodArg& arg) {
                                     (static_cast<T&>(c).*fn)(std::get<V>(arg));
                                 }});
        return *this;
    }
    ComponentType& type_;
};

// Registers T under its content name. T::describe(TypeBuilder<T>&) is used when present.
template <class T>
ComponentType& registerType(const std::string& name) {
    ComponentType& type = TypeRegistry::global().add(name, std::type_index(typeid(T)), [] {
        auto made = std::make_shared<T>();
        // Done here because the concrete type is lost once the pointer is cast to Component.
        made->setSteps(Component::stepsOf<T>());
        return std::static_pointer_cast<Component>(std::move(made));
    });
    // Decided at compile time. A describe inherited from a base takes that base's builder, does
    // not match, and counts as absent, leaving the entry without fields or methods.
    if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
        TypeBuilder<T> builder(type);
        T::describe(builder);
    }
    return type;
}

}  // namespace rf
