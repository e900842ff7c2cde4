#pragma once
// The slide player a scene hands its slide commands to (the presentation subsystem makes it at
// the scene's first slide command, through SceneServices::makeSlidePlayer).

class TScene;
class TValueList;

class TSceneSlidePlayer
{
public:
    virtual ~TSceneSlidePlayer() = default;
    virtual void HandleCommands(TValueList& commands, TScene& scene) = 0;
};
