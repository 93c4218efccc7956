#pragma once
// A reference to an object or component that reads as "none" once its target
// has been destroyed (destruction takes effect at the end of the frame).
#include <memory>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& target) : target_(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : target_(other.weak()) {}

    T* get() const { return target_.expired() ? nullptr : target_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !target_.expired(); }
    bool operator==(std::nullptr_t) const { return target_.expired(); }
    template <class U>
    bool operator==(const Ref<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void reset() { target_.reset(); }
    const std::weak_ptr<T>& weak() const { return target_; }

    // A reference to a derived type, or none when the target is not one.
    template <class U>
    Ref<U> as() const { return Ref<U>(std::dynamic_pointer_cast<U>(target_.lock())); }

private:
    std::weak_ptr<T> target_;
};

}  // namespace engine
