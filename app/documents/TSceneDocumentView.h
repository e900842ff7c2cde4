#pragma once
// A sky view pane as the documents see it: its situation, its stored state, its commands, its
// picture and its projector's field of view and direction. One is kept for every listed scene.

#include "app/documents/DocumentNeighbours.h"

#include <vector>

class TScene;

class TSceneDocumentView : public TDocumentView {
public:
    explicit TSceneDocumentView(TScene& scene) : mScene(scene) {}

    TScene& GetScene() const { return mScene; }

    // The documents' side of every scene in the program's list, in its order, and of the
    // current one (null without); the sides of scenes that left the list are let go here.
    static std::vector<TDocumentView*> ViewsOfScenes();
    static TDocumentView* ViewOfCurrentScene();
    // The side of the listed scene (made on first use); null for a scene not in the list.
    static TDocumentView* ViewOfScene(const TScene* scene);
    // Makes the documents find their views among the program's scenes.
    static void InstallSceneViews();

    TSituation* GetSituation() const override;
    void WriteState(TValueList& list) override;
    void ReadState(TValueList& list) override;
    void WriteLegacyState(LStream& stream, int32_t version) override;
    void ReadLegacyState(LStream& stream, int32_t version) override;
    void StopTracking() override;
    // The port of the scene's dome link; 0 without one.
    int32_t GetDomeListenPort() const override;
    bool ExportPicture(int32_t quality, std::string& outJpeg) override;
    void DoSceneCommand(CommandT command) override;
    void GetFieldOfView(double& outHorizontal, double& outVertical) const override;
    void GetViewDirection(double& outLatitude, double& outLongitude) const override;

private:
    TScene& mScene;
};
