#pragma once

#include <cassert>
#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count shared by nodes and actions. Objects start at zero and live while a
// RefPtr (a parent, a list, a running dispatch) holds them.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++refCount_; }
    void release()
    {
        assert(refCount_ > 0);
        if (--refCount_ == 0)
            delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    int refCount_ = 0;
};

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    RefPtr(T* p)
        : p_(p)
    {
        if (p_)
            p_->retain();
    }
    RefPtr(const RefPtr& o)
        : RefPtr(o.p_)
    { }
    RefPtr(RefPtr&& o) noexcept
        : p_(std::exchange(o.p_, nullptr))
    { }
    template <class U>
    RefPtr(const RefPtr<U>& o)
        : RefPtr(static_cast<T*>(o.get()))
    { }
    ~RefPtr()
    {
        if (p_)
            p_->release();
    }
    RefPtr& operator=(const RefPtr& o) noexcept
    {
        RefPtr copy(o);
        std::swap(p_, copy.p_);
        return *this;
    }
    // A plain move: vectors of node lists shift their elements this way on every insert and erase.
    RefPtr& operator=(RefPtr&& o) noexcept
    {
        T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
        if (old)
            old->release();
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Only from a named pointer: `Node* n = Node::create();` would dangle the moment the temporary lets go.
    operator T*() const& { return p_; }
    operator T*() const&& = delete;

private:
    T* p_ = nullptr;
};

template <class T, class... Args> RefPtr<T> makeRef(Args&&... args)
{
    return RefPtr<T>(new T(std::forward<Args>(args)...));
}

} // namespace engine
