#pragma once
// A hand-made handler list of stub handlers (background, stars, planets and two recording
// layers), a home location on the Earth, a fake scene and document, and selection records of
// named directions, for the situation's tests.

#include "astro/location/HomeLocation.h"
#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "layers/framework/LayerServices.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/tests/LayerFakes.h"
#include "skyview/selection/tests/TestSelection.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace situation_test {

// The test selection under the name the situation's tests use.
using RecordSelection = TestSelection;

// The record key of a selection's name.
inline std::string NameKey(int32_t record)
{
    return MakeIndexedKey(kSelectionRecordKeys, kNameKeyItem, record).ToStdString();
}

// Puts a test selection of that name as record n of the list.
inline void PutRecord(TValueList& list, int32_t record, const char* name)
{
    TestSelection(name).WriteValueList(list, record);
}

class FakeSituationScene : public TSituationScene
{
public:
    TSituation* GetSituation() const override { return situation; }
    void StartCrossFade(double seconds) override { crossFades.push_back(seconds); }
    void ResetView() override { ++resets; }
    void ReadViewValues(TValueList&) override
    {
        ++viewReads;
        if (failNextRead) {
            failNextRead = false;
            throw std::runtime_error("the view could not be read");
        }
    }
    double GetFrameSeconds() const override { return frameSeconds; }
    void SetKeepAnimating() override { ++keepAnimating; }
    bool IsTrackingSettled() const override { return trackingSettled; }
    // Spaceship mode: aiming the gaze makes it the identity; the rise records where it ended.
    void GetGazeMatrix(TMatrix& out) const override { out = gaze; }
    void SetGazeVector(int32_t, const TCartesian&) override { gaze = TMatrix(); }
    void SetOrientationSwitch(bool on) override { orientationSwitch = on; }
    TSelection* CopyCentredObject() override { return centred ? centred->Clone() : nullptr; }
    void SetTrackedObject(TSelection* object, bool, bool, bool) override { tracked.reset(object); }
    const TSelection* GetTrackedObject() const override { return tracked.get(); }
    void FlyToElevation(TLocation& location, double metres) override
    {
        flewTo = metres;
        location.SetElevation(metres, true);
        location.GetPosition(kFrameJ2000, risenPosition);
        location.GetOrientationMatrix(risenOrientation);
    }

    TSituation* situation = nullptr;
    std::vector<double> crossFades;
    int resets = 0, viewReads = 0, keepAnimating = 0;
    bool failNextRead = false;
    bool trackingSettled = true;
    TMatrix gaze;
    bool orientationSwitch = false;
    std::unique_ptr<TSelection> centred;
    std::unique_ptr<TSelection> tracked;
    double flewTo = 0.0;
    TCartesian risenPosition;
    TMatrix risenOrientation;
    double frameSeconds = 1.0 / 60.0;
};

// A document whose whole state is its situation's stream form.
class FakeDocument : public TSituationDocument
{
public:
    explicit FakeDocument(TSituation& s) : situation(s) {}
    void ApplyValueList(TValueList& values, bool reset) override
    {
        ++applications;
        situation.ReadValues(values, reset);
    }
    void WriteStream(LStream& stream, int32_t version) override { situation.WriteStream(stream, version); }
    void ReadStateStream(LStream& stream, int32_t version) override
    {
        if (failNextRead) {
            failNextRead = false;
            stream.SetMarker(8, streamFrom_Marker);
            throw std::runtime_error("the snapshot could not be read");
        }
        situation.ReadStream(stream, version);
    }
    void RestartStopwatch() override { ++stopwatchRestarts; }
    void SendStateToDome() override { ++domeSends; }

    TSituation& situation;
    int applications = 0, stopwatchRestarts = 0, domeSends = 0;
    bool failNextRead = false;
};

// A layer that records what the situation asks of it.
class RecordingLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void Draw(LayerScene*, const TRect32&, bool) override { ++draws; }
    int draws = 0;
};

class RecordingLH : public TStandInLH
{
public:
    RecordingLH(int32_t id, const char* name) : TStandInLH(id, id, name) {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new RecordingLayer(situation, this); }
};

// The handler list, home location, resources and services of one test.
class StSituationWorld
{
public:
    explicit StSituationWorld(bool withStars = true)
    {
        mHandlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        if (withStars)
            mHandlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        mHandlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        mHandlers.AddHandler(new RecordingLH(20001, "Recorder One"));
        mHandlers.AddHandler(new RecordingLH(20002, "Recorder Two"));
        TLHList::SetProgramList(&mHandlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        RegisterTestSelectionClass();
        GetSituationServices() = SituationServices();
        GetSituationServices().scenes = [this] { return std::vector<TSituationScene*>{&scene}; };
        GetSituationServices().findDocument = [this](TSituation* s) -> TSituationDocument* {
            return document && &document->situation == s ? document.get() : nullptr;
        };
    }
    ~StSituationWorld()
    {
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        TLHList::SetProgramList(nullptr);
    }
    StSituationWorld(const StSituationWorld&) = delete;
    StSituationWorld& operator=(const StSituationWorld&) = delete;

    layer_test::StProgramResources resources;
    TLHList mHandlers;
    FakeSituationScene scene;
    std::unique_ptr<FakeDocument> document;
};

// Records the codes of the situation's messages.
class SituationLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { codes.push_back(message.GetMessage()); }
    std::vector<MessageT> codes;
};

} // namespace situation_test
