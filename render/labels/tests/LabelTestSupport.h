#pragma once
// A text port whose faces measure simply (each character 0.5 x size wide, ascent 0.75 x size,
// descent 0.25 x size) and which records what it draws, and a scene over it.
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TRealEstateRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace labeltest {

struct DrawnText {
    FPoint origin;
    std::string text;
    TGLColour colour;
    int16_t size;
};

class TFakeTextPort : public TLabelTextPort {
public:
    void ApplyFace(const TLabelFace& face, double scale) override
    {
        mSize = int16_t(face.size * scale);
    }
    int16_t GetTextSize() const override { return mSize; }
    void SetTextSize(int16_t size) override { mSize = size; }
    void GetFontMetrics(TLabelFontMetrics& out) const override
    {
        out.ascent = 0.75f * mSize;
        out.descent = 0.25f * mSize;
        out.widest = float(mSize);
    }
    float TextWidth(const LString& text) const override { return 0.5f * mSize * text.Length(); }
    void DrawText(const FPoint& origin, const LString& text, const TLabelFace&,
                  const TGLColour& colour, float) override
    {
        drawn.push_back({origin, text.ToStdString(), colour, mSize});
    }
    std::vector<DrawnText> drawn;

private:
    int16_t mSize = 12;
};

class TFakeScene : public TLabelPassScene {
public:
    TLabelTextPort& GetTextPort() override { return port; }
    void GetViewRect(FRect& out) const override { out = view; }
    TRealEstateRegistry* GetRegistry() override { return &registry; }
    bool IsDrawing() const override { return darkOnLight; }
    TFakeTextPort port;
    FRect view{0, 0, 600, 800};
    TRealEstateRegistry registry;
    bool darkOnLight = false;
};

} // namespace labeltest
