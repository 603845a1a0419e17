#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when code goes through a reference whose target was destroyed or never set. The engine catches
/// it around every script callback and reports it, so one bad reference costs one callback, not the game.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Base of everything a Ref can point at: it owns the token whose expiry tells refs that it is gone.
class Referable {
public:
    Referable() : m_token(std::make_shared<char>(0)) {}
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;
    virtual ~Referable() = default;

    std::weak_ptr<const void> lifeToken() const { return m_token; }

protected:
    /// Makes every existing Ref to this read as none, before the object is actually freed.
    void expireRefs() { m_token.reset(); }

private:
    std::shared_ptr<const void> m_token;
};

/// A weak reference to an object or component. It reads as none once its target is destroyed, so scripts
/// can keep static references across scene loads without ever dereferencing a dangling pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_ptr(target) {
        if (target) m_token = static_cast<const Referable*>(target)->lifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr when none or destroyed.
    T* get() const { return (m_ptr && !m_token.expired()) ? m_ptr : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    /// The same target seen as another type, or none when it is not of that type.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T& deref() const {
        if (T* p = get()) return *p;
        throw MissingReference(m_ptr ? "reference to a destroyed object" : "reference not set");
    }

    T* m_ptr = nullptr;
    std::weak_ptr<const void> m_token;
};

} // namespace engine
