#pragma once
// A sky view, a window and the program's services as recording fakes, over the situation's own
// test world (stub layers, a home location on the Earth, the program's resource file), and a
// temporary folder for the documents' files.

#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TNocturoDoc.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "skyview/situation/tests/SituationFakes.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace document_test {

// A view whose whole state is one number: "FakeViewField" in value lists, a 32-bit word in the
// document stream.
class FakeView : public TDocumentView {
public:
    explicit FakeView(TSituation* shown) : situation(shown) {}
    TSituation* GetSituation() const override { return situation; }
    void WriteState(TValueList& list) override
    {
        if (gSceneBeingWritten == this)
            ++writesWhileCurrent;
        list.SetLong(LStr255("FakeViewField"), field, false);
    }
    void ReadState(TValueList& list) override
    {
        ++stateReads;
        if (failNextRead) {
            failNextRead = false;
            field = -1;
            throw std::runtime_error("the view could not be read");
        }
        list.GetLong(LStr255("FakeViewField"), field);
    }
    void WriteLegacyState(LStream& stream, int32_t) override { stream.WriteSInt32(field); }
    void ReadLegacyState(LStream& stream, int32_t) override { field = stream.ReadSInt32(); }
    void StopTracking() override { (sharedLog ? *sharedLog : log).push_back("stop tracking"); }
    int32_t GetDomeListenPort() const override { return 4711; }
    bool ExportPicture(int32_t quality, std::string& outJpeg) override
    {
        ++pictures;
        (sharedLog ? *sharedLog : log).push_back("picture");
        lastQuality = quality;
        outJpeg = std::string("\xFF\xD8\xFF\xE0picture ") + std::to_string(pictures) + "\xFF\xD9";
        return true;
    }
    void DoSceneCommand(CommandT command) override { commands.push_back(command); }
    void GetFieldOfView(double& outHorizontal, double& outVertical) const override
    {
        outHorizontal = 1.0, outVertical = 0.5;
    }
    void GetViewDirection(double& outLatitude, double& outLongitude) const override
    {
        outLatitude = 0.25, outLongitude = -1.0;
    }

    TSituation* situation;
    int32_t field = 7;
    int stateReads = 0, writesWhileCurrent = 0, pictures = 0;
    int32_t lastQuality = 0;
    bool failNextRead = false;
    std::vector<std::string> log;
    std::vector<std::string>* sharedLog = nullptr; // where the log goes instead, when set
    std::vector<CommandT> commands;
};

class FakeWindow : public TDocumentWindow {
public:
    void GetContentRect(int16_t& outTop, int16_t& outLeft, int16_t& outBottom, int16_t& outRight) const override
    {
        outTop = 40, outLeft = 12, outBottom = 700, outRight = 980;
    }
    bool IsZoomedOrNotWindowed() const override { return zoomed; }
    void SetContentBounds(int16_t top, int16_t left, int16_t bottom, int16_t right) override
    {
        bounds.push_back({top, left, bottom, right});
    }
    void SetTitle(const std::string& text) override { title = text; }

    bool zoomed = false;
    std::vector<std::vector<int16_t>> bounds;
    std::string title;
};

// The situation's world, the document services reset around each test, the alerts recorded.
class StDocumentWorld {
public:
    StDocumentWorld()
    {
        SetSmoothTransitions(false);
        LoadFileTypeExtensions();
        GetDocumentServices() = DocumentServices();
        TNocturoDoc::InstallSituationHook();
        auto& services = GetDocumentServices();
        services.views = [this] { return views; };
        services.alert = [this](int16_t message, int16_t explanation) {
            alerts.push_back(std::to_string(message) + "/" + std::to_string(explanation));
        };
        services.monotonicSeconds = [this] { return clock; };
        services.crossFadeSeconds = [] { return 0.0; };
    }
    ~StDocumentWorld() { GetDocumentServices() = DocumentServices(); }
    StDocumentWorld(const StDocumentWorld&) = delete;
    StDocumentWorld& operator=(const StDocumentWorld&) = delete;

    situation_test::StSituationWorld situationWorld;
    nc_test::TempFolder folder;
    std::vector<TDocumentView*> views;
    std::vector<std::string> alerts;
    double clock = 100.0;
};

} // namespace document_test
