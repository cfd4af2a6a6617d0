#pragma once

#include <memory>

namespace wok {

// Liveness token shared by an object and the weak handles that point at it.
// The object owns the only strong reference; when it dies every handle
// reads as empty, so a late callback finds nothing instead of freed memory.
struct LifeToken {
    void* object;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::weak_ptr<LifeToken> token, T* typed) : token_(std::move(token)), typed_(typed) {}

    template <class U>
    Ref(const Ref<U>& other) : token_(other.token()), typed_(other.rawUnchecked()) {}

    T* get() const { return token_.expired() ? nullptr : typed_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return token_.expired(); }
    void reset() {
        token_.reset();
        typed_ = nullptr;
    }

    const std::weak_ptr<LifeToken>& token() const { return token_; }
    T* rawUnchecked() const { return typed_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }

private:
    std::weak_ptr<LifeToken> token_;
    T* typed_ = nullptr;
};

// Whom a deferred callback (timer, tween completion, frame listener) belongs
// to: nobody, and it always runs, or an object's life token, and it runs only
// while that object lives. A token already gone when it is handed over counts
// as gone.
class Owner {
public:
    Owner() = default;
    Owner(std::weak_ptr<LifeToken> token) : token_(std::move(token)) {}
    Owner(const std::shared_ptr<LifeToken>& token) : token_(token) {}

    bool gone() const { return held() && token_.expired(); }

private:
    // Set at all, alive or not: an empty weak_ptr orders equal to a default one.
    bool held() const {
        const std::weak_ptr<LifeToken> none;
        return token_.owner_before(none) || none.owner_before(token_);
    }

    std::weak_ptr<LifeToken> token_;
};

// Base for objects that hand out weak handles to themselves.
class Living {
public:
    Living() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    Living(const Living&) : Living() {}
    Living& operator=(const Living&) { return *this; }
    virtual ~Living() = default;

    template <class T>
    Ref<T> refAs(T* self) const {
        return Ref<T>(life_, self);
    }
    std::weak_ptr<LifeToken> lifeToken() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
};

}  // namespace wok
