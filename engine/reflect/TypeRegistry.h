/*
 * Builds and stores the reflection tables through which components are created, read, written and
 * called by name. TypeRegistry::add makes a TypeInfo and passes a TypeBuilder to T::reflect, which
 * appends fields and operations to it. Each entry wraps a member pointer in a lambda that casts
 * the Component to T and converts through Value, with the traits in detail choosing the kind at
 * compile time. Base types have to be registered before types that inherit from them, and so do
 * referenced types if their names are to appear in the table.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
// Left undefined on purpose for other types: a field whose type has no specialisation fails to
// compile.
template <class M>
struct FieldTraits;
template <>
struct FieldTraits<bool> {
    static constexpr FieldType type = FieldType::Bool;
};
template <>
struct FieldTraits<int> {
    static constexpr FieldType type = FieldType::Int;
};
template <>
struct FieldTraits<float> {
    static constexpr FieldType type = FieldType::Float;
};
template <>
struct FieldTraits<std::string> {
    static constexpr FieldType type = FieldType::String;
};
template <>
struct FieldTraits<Vec3> {
    static constexpr FieldType type = FieldType::Vector;
};
template <>
struct FieldTraits<Colour> {
    static constexpr FieldType type = FieldType::Colour;
};
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldType type = FieldType::ObjectRef;
};
template <>
struct FieldTraits<ActionBinding> {
    static constexpr FieldType type = FieldType::Action;
};
// Covers references to components. Ref<GameObject> has its own full specialisation, which the
// compiler prefers, so it never meets the assertion here.
template <class C>
struct FieldTraits<Ref<C>> {
    static_assert(std::is_base_of_v<Component, C>, "Ref fields point at GameObject or a Component type");
    static constexpr FieldType type = FieldType::ComponentRef;
};

// A reference to any component type is widened to Ref<Component>, the one component reference a
// Value can hold; fromValue narrows it again.
template <class M>
Value toValue(const M& m) {
    if constexpr (std::is_same_v<M, Ref<GameObject>>) return Value(m);
    else if constexpr (FieldTraits<M>::type == FieldType::ComponentRef) return Value(Ref<Component>(m.get()));
    else return Value(m);
}

// A component of another type than the field's fails the dynamic_cast and gives a null reference.
// A Value holding a different kind altogether makes as() throw std::bad_variant_access.
template <class M>
M fromValue(const Value& v) {
    if constexpr (std::is_same_v<M, Ref<GameObject>>) return v.as<Ref<GameObject>>();
    else if constexpr (FieldTraits<M>::type == FieldType::ComponentRef)
        return M(dynamic_cast<typename std::remove_pointer_t<decltype(std::declval<M>().get())>*>(
            v.as<Ref<Component>>().get()));
    else return v.as<M>();
}

// Tells array fields from single ones and gives the element type, which for a non-vector is the
// type itself.
template <class M>
struct IsVector : std::false_type {
    using Element = M;
};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class M>
struct RefTarget {
    using type = void;
};
template <class C>
struct RefTarget<Ref<C>> {
    using type = C;
};

// Only int, float and std::string parameters have a specialisation, so an operation taking
// anything else, such as bool, does not compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgType type = ArgType::Int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgType type = ArgType::Float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgType type = ArgType::String;
};
} // namespace detail

/// Adds detail to the field just declared.
class FieldBuilder {
public:
    explicit FieldBuilder(FieldInfo& f) : m_field(f) {}
    FieldBuilder& range(double min, double max) {
        m_field.min = min;
        m_field.max = max;
        return *this;
    }
    // Leaves max unset, so the field has no upper bound.
    FieldBuilder& min(double min) {
        m_field.min = min;
        return *this;
    }
    /// An array field must hold exactly this many elements.
    FieldBuilder& length(int n) {
        m_field.arrayLength = n;
        return *this;
    }

private:
    // Refers to an element of the type's fields vector. Declaring another field may reallocate
    // that vector, so finish the chained calls before the next declaration and don't keep the
    // builder.
    FieldInfo& m_field;
};

// TypeBuilder holds a reference to the registry while the registry's add creates a TypeBuilder.
// The builder's members that look types up are therefore defined after both classes.
class TypeRegistry;

/// Builds the reflection table of component type T: each script lists its fields and public operations once.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeInfo& info, TypeRegistry& registry) : m_info(info), m_registry(registry) {}

    template <class M, class Owner>
    FieldBuilder field(std::string name, M Owner::*member);

    /// A field read and written through the component's own accessors (for values that clamp or notify).
    template <class V, class S, class G, class W>
    FieldBuilder property(std::string name, V (G::*getter)() const, void (W::*setter)(S)) {
        // The accessors may be declared in a base class of T, and the two need not come from the
        // same one.
        static_assert(std::is_base_of_v<G, T> && std::is_base_of_v<W, T>);
        using M = std::remove_cvref_t<V>;
        static_assert(!detail::IsVector<M>::value, "array properties are not supported");
        FieldInfo f;
        f.name = std::move(name);
        f.type = detail::FieldTraits<M>::type;
        f.get = [getter](const Component& c) { return detail::toValue<M>((static_cast<const T&>(c).*getter)()); };
        // The cast is unchecked, so the component passed in must be a T. Writing goes through the
        // setter, so whatever clamping it does applies here too.
        f.set = [setter](Component& c, const Value& v) { (static_cast<T&>(c).*setter)(detail::fromValue<M>(v)); };
        if constexpr (detail::FieldTraits<M>::type == FieldType::ComponentRef) {
            using Target = typename detail::RefTarget<M>::type;
            // Turns a reference to an object into the component of the wanted type on that object.
            f.pick = [](GameObject& o) -> Component* { return o.getComponent<Target>(); };
            f.refType = refTypeName(typeid(Target));
        }
        m_info.fields.push_back(std::move(f));
        return FieldBuilder(m_info.fields.back());
    }

    void op(std::string name, void (T::*fn)()) {
        m_info.operations.push_back(
            {std::move(name), ArgType::None, [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); }});
    }
    template <class A>
    void op(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        // The parameter's const and reference are stripped first, so an operation taking const
        // std::string& is listed as String. The Value must already hold exactly that type, since
        // as() does not convert.
        m_info.operations.push_back({std::move(name), detail::ArgTraits<Arg>::type,
                                     [fn](Component& c, const Value& v) { (static_cast<T&>(c).*fn)(v.as<Arg>()); }});
    }
    /// Copies the fields and operations of an already registered base type.
    template <class Base>
    void inherit();

    /// Declares the type's own check of its field values (see TypeInfo::validate).
    void validate(std::vector<FieldProblem> (T::*fn)() const) {
        m_info.validate = [fn](const Component& c) { return (static_cast<const T&>(c).*fn)(); };
    }

    /// Declares the type's load-time expansion (see TypeInfo::expand).
    void expand(void (T::*fn)(SceneExpansion&)) {
        m_info.expand = [fn](Component& c, SceneExpansion& x) { (static_cast<T&>(c).*fn)(x); };
    }

private:
    std::string refTypeName(std::type_index type) const;
    TypeInfo& m_info;
    TypeRegistry& m_registry;
};

/// Every component type the engine can create by name, filled by registration functions at start-up.
class TypeRegistry {
public:
    /// Registers T under name, with the table that T::reflect(TypeBuilder<T>&) fills.
    template <class T>
    const TypeInfo& add(std::string name) {
        // Allocated separately so that its address stays fixed when m_types grows; both maps and
        // callers keep plain pointers to it.
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = typeid(T);
        // An abstract type can't be instantiated, so its create stays empty. It can still be
        // registered for others to inherit from.
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
        info->lineage.push_back(typeid(T));
        TypeBuilder<T> builder(*info, *this);
        // The table is filled before the type is entered below, so an exception thrown here
        // registers nothing, and lookups during reflect don't find T itself.
        T::reflect(builder);
        TypeInfo& ref = *info;
        // Registering a name again redirects the lookup to the newer table; the older one stays in
        // m_types, so pointers to it remain valid.
        m_byName[ref.name] = &ref;
        m_byType[ref.type] = &ref;
        m_types.push_back(std::move(info));
        return ref;
    }

    const TypeInfo* find(std::string_view name) const {
        auto it = m_byName.find(std::string(name));
        return it == m_byName.end() ? nullptr : it->second;
    }
    const TypeInfo* find(std::type_index type) const {
        auto it = m_byType.find(type);
        return it == m_byType.end() ? nullptr : it->second;
    }
    template <class T>
    const TypeInfo& of() const {
        if (auto* t = find(typeid(T))) return *t;
        // For callers that can't go on without the type, unlike find, which returns null.
        throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    }
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return m_types; }

private:
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, const TypeInfo*> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
};

template <class T>
template <class M, class Owner>
FieldBuilder TypeBuilder<T>::field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo f;
    f.name = std::move(name);
    using Element = std::conditional_t<detail::IsVector<M>::value, typename detail::IsVector<M>::Element, M>;
    // An array is described by its element: std::vector<float> gives type Float with isArray set,
    // and float gives Float with it clear.
    f.type = detail::FieldTraits<Element>::type;
    f.isArray = detail::IsVector<M>::value;
    if constexpr (detail::FieldTraits<Element>::type == FieldType::ComponentRef) {
        using Target = typename detail::RefTarget<Element>::type;
        f.pick = [](GameObject& o) -> Component* { return o.getComponent<Target>(); };
        f.refType = refTypeName(typeid(Target));
    }
    if constexpr (detail::IsVector<M>::value) {
        f.get = [member](const Component& c) {
            ValueList list;
            for (auto& e : static_cast<const T&>(c).*member) list.push_back(detail::toValue(e));
            return Value(std::move(list));
        };
        // The whole list is converted before the member is assigned, so an element of the wrong
        // kind throws and leaves the old contents in place.
        f.set = [member](Component& c, const Value& v) {
            M out;
            for (auto& e : v.as<ValueList>()) out.push_back(detail::fromValue<Element>(e));
            static_cast<T&>(c).*member = std::move(out);
        };
    } else {
        f.get = [member](const Component& c) { return detail::toValue(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Value& v) { static_cast<T&>(c).*member = detail::fromValue<M>(v); };
    }
    m_info.fields.push_back(std::move(f));
    return FieldBuilder(m_info.fields.back());
}

template <class T>
std::string TypeBuilder<T>::refTypeName(std::type_index type) const {
    // The name depends on registration order: a target type not yet registered is recorded as
    // "Component".
    const TypeInfo* known = m_registry.find(type);
    return known ? known->name : "Component";
}

template <class T>
template <class Base>
void TypeBuilder<T>::inherit() {
    // Throws if Base is not registered yet. The entries are copied, so later changes to the base
    // table don't reach this one.
    const TypeInfo& base = m_registry.template of<Base>();
    m_info.fields.insert(m_info.fields.end(), base.fields.begin(), base.fields.end());
    m_info.operations.insert(m_info.operations.end(), base.operations.begin(), base.operations.end());
    // T's own type was put in by add, so it stays first, followed by the base's lineage.
    m_info.lineage.insert(m_info.lineage.end(), base.lineage.begin(), base.lineage.end());
    // The type's own check wins over the base's whichever is declared first, because validate()
    // overwrites what was inherited. With several bases, the first one that has a check supplies
    // it. The same goes for expand.
    if (!m_info.validate) m_info.validate = base.validate;
    if (!m_info.expand) m_info.expand = base.expand;
}

} // namespace engine
