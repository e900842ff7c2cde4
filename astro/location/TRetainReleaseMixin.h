#pragma once
// Reference counting for objects shared by several holders: the count starts at 1, the last
// Release deletes the object.

#include <cstdint>

class TRetainReleaseMixin
{
public:
    TRetainReleaseMixin() = default;
    // A copy is a new object with its own single reference.
    TRetainReleaseMixin(const TRetainReleaseMixin&) {}
    TRetainReleaseMixin& operator=(const TRetainReleaseMixin&) { return *this; }
    virtual ~TRetainReleaseMixin() = default;

    virtual void Retain() { ++mRetainCount; }
    // Deletes the object at a count of 1 (the count is not lowered first), else counts down.
    // A count of 0 or less means a holder released a reference it did not have.
    virtual void Release();
    int32_t GetRetainCount() const { return mRetainCount; }

private:
    int32_t mRetainCount = 1;
};

// Holds one reference for the scope: the object cannot go away in the middle of a call that
// hands it to others.
template <typename T>
class StRetain
{
public:
    explicit StRetain(T* object) : mObject(object)
    {
        if (mObject)
            mObject->Retain();
    }
    ~StRetain()
    {
        if (mObject)
            mObject->Release();
    }
    StRetain(const StRetain&) = delete;
    StRetain& operator=(const StRetain&) = delete;

private:
    T* mObject;
};
