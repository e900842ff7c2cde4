#pragma once
// One of the sky view's rows in the information panel: its value is worked out by the scene each
// time the panel asks (TScene::GetInfoAtomText with the row's code).

#include "astro/location/TInfoAtom.h"

class TScene;

class TSceneAtom : public TInfoAtom
{
public:
    TSceneAtom(TScene* scene, int32_t code, int32_t group, const LString& label)
        : TInfoAtom(code, group, label), mScene(scene)
    {
    }
    void GetValueText(LString& outText) override;
    bool IsLive() const override { return true; }

private:
    TScene* mScene; // not owned: the rows go before their scene
};
