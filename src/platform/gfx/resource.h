#pragma once
// Reference-counted device objects. Whoever creates or is handed an object with AddRef calls Release once;
// the device itself holds a reference to what is bound to it, so releasing a bound texture or buffer is
// safe: it lives until it is unbound.
#include <atomic>
#include <cstdint>

namespace gfx {

class Resource;

// Told before what a resource it watches holds changes: a device that recorded drawing which reads the
// resource makes that drawing first.
class ContentWatcher {
public:
    virtual void ContentChanging(Resource* resource) = 0;

protected:
    ~ContentWatcher() = default;
};

class Resource {
public:
    Resource() : content_(NextContent()) {}
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    uint32_t AddRef() { return ++references_; }
    // Gives the remaining references; the object is deleted when that is 0.
    uint32_t Release() {
        uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    // Names what the resource holds: no two contents of any resources, whenever they lived, share a
    // number, so the same number again means the same bytes. A device compares it to tell that a
    // drawing would come out as it did before.
    uint64_t Content() const { return content_; }
    // One watcher at a time; null lets go.
    void Watch(ContentWatcher* watcher) { watcher_ = watcher; }
    ContentWatcher* Watcher() const { return watcher_; }

protected:
    virtual ~Resource() = default;
    // After the resource's bytes changed, before a backend's copy of them does: the watcher is told first.
    void ContentChanged() {
        if (watcher_)
            watcher_->ContentChanging(this);
        content_ = NextContent();
    }

private:
    static uint64_t NextContent() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    uint32_t references_ = 1;
    uint64_t content_;
    ContentWatcher* watcher_ = nullptr;
};

// Releases and nulls a pointer to a resource; does nothing for null.
template <typename T>
void SafeRelease(T*& p) {
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// Holds one reference; for the device's bindings and for code that prefers scopes.
template <typename T>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* adopt) : p_(adopt) {}
    Ref(const Ref& o) : p_(o.p_) {
        if (p_)
            p_->AddRef();
    }
    Ref& operator=(const Ref& o) {
        Reset(o.p_);
        return *this;
    }
    ~Ref() { SafeRelease(p_); }
    // Takes a new reference on `p` (which may be null) and drops the old one.
    void Reset(T* p = nullptr) {
        if (p)
            p->AddRef();
        SafeRelease(p_);
        p_ = p;
    }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

}  // namespace gfx
