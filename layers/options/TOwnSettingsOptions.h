#pragma once
// Label options with a plain record of settings of their own: the option sets of the comets,
// satellites, asteroids and space missions. They share the options group 2000, a fixed name and
// number (set again by every stream read), a layer name of their own, grey labels by default,
// a copy that takes the own settings at once, and a full redraw after one of their own panel
// controls changed.

#include "layers/options/TLabelOptions.h"
#include "layers/scene/LayerScene.h"
#include "framework/draw/MarkedLabels.h"

template <typename Own> class TOwnSettingsOptions : public TLabelOptions {
public:
    static constexpr int32_t kOptionsGroup = 2000;

    Own& Settings() { return mSettings; }
    const Own& Settings() const { return mSettings; }

    // The label options' defaults (the layer on, labels off), the own defaults, grey labels.
    void SetDefaults() override
    {
        TLabelOptions::SetDefaults();
        SetOn(true);
        SetLabelsShown(false);
        mSettings = Own();
        RGBColor second = kDefaultLabelColour;
        InvertColorLightness(second);
        SetLabelColours(kDefaultLabelColour, second);
    }
    // The own settings are copied at once, without fading.
    void CopyFrom(LayerSituation* situation, const TOptions& other) override
    {
        TLabelOptions::CopyFrom(situation, other);
        if (const auto* source = dynamic_cast<const TOwnSettingsOptions*>(&other))
            mSettings = source->mSettings;
    }
    void GetLayerName(LString& outName) const override { outName = LStr255(mIdentity.layerList, mIdentity.layerItem); }

protected:
    struct Identity {
        int32_t number;
        int16_t nameItem; // of list 10092
        int16_t layerList;
        int16_t layerItem;
    };

    explicit TOwnSettingsOptions(const Identity& identity) : TLabelOptions(kOptionsGroup), mIdentity(identity)
    {
        SetIdentity();
    }
    // The class registry's form: the stream is not read here.
    TOwnSettingsOptions(LStream* stream, const Identity& identity)
        : TLabelOptions(stream, kOptionsGroup), mIdentity(identity)
    {
    }
    // The label options' part, the name and number again, and the check that the own part of
    // that many bytes is there.
    void ReadLabelPart(LStream& stream, int32_t version, int32_t ownBytes)
    {
        TLabelOptions::ReadStream(stream, version);
        SetIdentity();
        RequireBytes(stream, ownBytes);
    }
    void RedrawScene()
    {
        if (LayerScene* scene = GetScene())
            scene->ForceRedraw();
    }

    Own mSettings;

private:
    void SetIdentity() { SetNameAndNumber(mIdentity.number, LStr255(int16_t(10092), mIdentity.nameItem)); }

    Identity mIdentity;
};
