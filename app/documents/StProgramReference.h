#pragma once
// Sets a program-wide reference for a scope, and back to null however the scope ends.

template <typename T>
class StProgramReference {
public:
    StProgramReference(T*& reference, T* value) : mReference(reference) { mReference = value; }
    ~StProgramReference() { mReference = nullptr; }
    StProgramReference(const StProgramReference&) = delete;
    StProgramReference& operator=(const StProgramReference&) = delete;

private:
    T*& mReference;
};
