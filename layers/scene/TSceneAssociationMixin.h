#pragma once
// Ties an object that lives outside the scene (a panel, a control, a dialog, every layer's
// options) to one scene: the object joins and leaves the scene's list of associated objects,
// and the scene hands each the document's value list when it writes or applies its view. A
// scene destroyed first calls SetScene(null) on each object still on its list.

class LayerScene;
class TValueList;

class TSceneAssociationMixin
{
public:
    TSceneAssociationMixin() = default;
    // Leaves the scene's list when still associated.
    virtual ~TSceneAssociationMixin();
    TSceneAssociationMixin(const TSceneAssociationMixin&) = delete;
    TSceneAssociationMixin& operator=(const TSceneAssociationMixin&) = delete;

    // Neither keeps the list; empty here.
    virtual void ReadValueList(TValueList& values);
    virtual void WriteValueList(TValueList& values);
    // The same scene again does nothing; otherwise leaves the old scene's list, then joins the
    // new one's. Overrides call this for the bookkeeping.
    virtual void SetScene(LayerScene* scene);

    LayerScene* GetScene() const { return mScene; }

private:
    LayerScene* mScene = nullptr; // not owned
};
