// QlnObject: the intrusively reference-counted root of every engine, device and image object,
// with the named-object base and the reference arrays every engine list is made of.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

class QlnObject {
public:
    QlnObject() = default;
    QlnObject(const QlnObject&) = delete;
    QlnObject& operator=(const QlnObject&) = delete;
    virtual ~QlnObject() = default;

    // Adds one reference; returns the count as it was before.
    int32_t AddRef() { return refCount_++; }
    // Drops one reference; returns the new count and destroys the object when it reaches 0.
    int32_t Release()
    {
        const int32_t count = --refCount_;
        if (count == 0)
            delete this;
        return count;
    }
    int32_t RefCount() const { return refCount_; }

private:
    int32_t refCount_ = 1;
};

// An engine object with an owned, NUL-terminated name (or none).
class QlnNamedObject : public QlnObject {
public:
    explicit QlnNamedObject(const char* name = nullptr) { SetName(name); }
    ~QlnNamedObject() override { delete[] name_; }

    // Frees the current name; a null text leaves the object unnamed.
    void SetName(const char* text)
    {
        delete[] name_;
        name_ = nullptr;
        if (!text)
            return;
        const size_t length = std::strlen(text) + 1;
        name_ = new (std::nothrow) char[length];
        if (name_)
            std::memcpy(name_, text, length);
    }
    // The stored name, or null when unnamed.
    const char* Name() const { return name_; }

private:
    char* name_ = nullptr;
};

// True when two names are equal after folding ASCII A-Z to lower case.
inline bool QlnNamesEqual(const char* a, const char* b)
{
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (;; ++a, ++b) {
        if (fold(static_cast<unsigned char>(*a)) != fold(static_cast<unsigned char>(*b)))
            return false;
        if (*a == 0)
            return true;
    }
}

enum class QlnOwnership { Owning, Plain };

// An array of object pointers that grows by one element per append and never shrinks.
// Owning arrays hold one reference per element and release them, in order, on destruction.
template <typename T, QlnOwnership Kind = QlnOwnership::Owning>
class QlnRefArray {
public:
    QlnRefArray() = default;
    QlnRefArray(const QlnRefArray&) = delete;
    QlnRefArray& operator=(const QlnRefArray&) = delete;
    ~QlnRefArray()
    {
        if constexpr (Kind == QlnOwnership::Owning)
            for (int32_t i = 0; i < count_; ++i)
                elements_[i]->Release();
        delete[] elements_;
    }

    // Appends the object (taking a reference when owning); false for null or when out of memory.
    bool Append(T* object)
    {
        if (!object)
            return false;
        T** block = new (std::nothrow) T*[count_ + 1];
        if (!block)
            return false;
        for (int32_t i = 0; i < count_; ++i)
            block[i] = elements_[i];
        delete[] elements_;
        block[count_] = object;
        elements_ = block;
        ++count_;
        if constexpr (Kind == QlnOwnership::Owning)
            object->AddRef();
        return true;
    }
    int32_t Count() const { return count_; }
    // The element at index; the caller keeps 0 <= index < Count().
    T* At(int32_t index) const { return elements_[index]; }
    T* operator[](int32_t index) const { return elements_[index]; }
    T* const* begin() const { return elements_; }
    T* const* end() const { return elements_ + count_; }

private:
    T** elements_ = nullptr;
    int32_t count_ = 0;
};

template <typename T>
using QlnPlainArray = QlnRefArray<T, QlnOwnership::Plain>;

// The first element whose name equals text without regard to ASCII case; null when none or text is null.
template <typename T, QlnOwnership Kind>
T* QlnFindByName(const QlnRefArray<T, Kind>& array, const char* text)
{
    if (!text)
        return nullptr;
    for (T* element : array)
        if (element->Name() && QlnNamesEqual(element->Name(), text))
            return element;
    return nullptr;
}

// Drops the reference a plain pointer holds (if any) and nulls the pointer.
template <typename T>
void QlnReleaseAndClear(T*& object)
{
    if (object != nullptr)
        object->Release();
    object = nullptr;
}

// A member holding one reference to an object (or none).
template <typename T>
class QlnRef {
public:
    QlnRef() = default;
    QlnRef(const QlnRef&) = delete;
    QlnRef& operator=(const QlnRef&) = delete;
    ~QlnRef() { Set(nullptr); }

    // Takes a reference to the new object before releasing the old one, so re-setting is harmless.
    void Set(T* object)
    {
        if (object)
            object->AddRef();
        if (object_)
            object_->Release();
        object_ = object;
    }
    // Holds a newly made object, taking over its creator's reference.
    void Adopt(T* object)
    {
        Set(object);
        if (object)
            object->Release();
    }
    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};
