#pragma once
// A small selection for the tests: a named object with a magnitude. Two are equal when their
// names are; a clone can be made to fail; every destruction is counted. Its records are the base
// part (the name under the name key) and, in a stream, the name after it; the class "TSel" is
// registered by RegisterTestSelectionClass.

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LListener.h"

#include <string>
#include <vector>

class TestSelection : public TSelection
{
public:
    static constexpr OSType kClassID = FourCC("TSel");

    explicit TestSelection(const std::string& name, double magnitude = 5.0)
        : TSelection(0, 0, 9500), mMagnitude(magnitude)
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    explicit TestSelection(LStream* stream) : TSelection(stream)
    {
        if (stream != nullptr) {
            LStr255 name;
            stream->ReadPString(name);
            SetName(&name);
        }
    }
    ~TestSelection() override { sDeleted.push_back(GetNameText()); }

    TSelection* Clone() const override { return mCloneFails ? nullptr : new TestSelection(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetNameText() == GetNameText(); }
    OSType GetClassID() const override { return kClassID; }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void WriteStream(LStream& stream) const override
    {
        TSelection::WriteStream(stream);
        stream.WritePString(LStr255(GetNameText().c_str()));
    }

    bool mCloneFails = false;
    static inline std::vector<std::string> sDeleted;

protected:
    TestSelection(const TestSelection& other) = default;

private:
    double mMagnitude = 5.0;
};

inline void RegisterTestSelectionClass()
{
    RegisterSelectionClass<TestSelection>();
}

// Records the codes of the messages it hears.
class MessageRecorder : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { codes.push_back(message.GetMessage()); }
    std::vector<MessageT> codes;
};
