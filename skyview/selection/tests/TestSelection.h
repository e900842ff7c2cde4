#pragma once
// A small selection for the tests: a named direction. Two are equal when their names are; a
// clone can be made to fail; every destruction is counted.

#include "layers/selection/TSelection.h"
#include "platform/powerplant/LListener.h"

#include <string>
#include <vector>

class TestSelection : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("TSel");

    explicit TestSelection(std::string name, double magnitude = 5.0)
        : mName(std::move(name)), mMagnitude(magnitude)
    {
    }
    ~TestSelection() override { sDeleted.push_back(mName); }

    TSelection* Clone() const override { return mCloneFails ? nullptr : new TestSelection(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetName() == mName; }
    OSType GetClassID() const override { return kClassID; }
    std::string GetName() const override { return mName; }
    double GetMagnitude() const override { return mMagnitude; }

    bool mCloneFails = false;
    static inline std::vector<std::string> sDeleted;

private:
    TestSelection(const TestSelection& other) = default;
    std::string mName;
    double mMagnitude;
};

// Records the codes of the messages it hears.
class MessageRecorder : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { codes.push_back(message.GetMessage()); }
    std::vector<MessageT> codes;
};
