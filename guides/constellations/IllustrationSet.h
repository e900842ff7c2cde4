#pragma once
// The constellation illustrations as the data item sees them: sets of images laid on the sky,
// made by the image layer (which installs the maker). Without a maker there are no sets.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TRenderScene;

class IllustrationSet
{
public:
    virtual ~IllustrationSet() = default;
    virtual int32_t CountImages() const = 0;
    // Draws image n (1-based, clamped into the set) with the opacity (65536 opaque), the largest
    // projected extent in pixels and the fade level; whether it was drawn.
    virtual bool DrawImage(int32_t n, TRenderScene* scene, int32_t opacity, int32_t pixelLimit,
                           double level) = 0;
};

// Loads the program's illustration sets (the first becomes current).
using IllustrationSetMaker = std::function<std::vector<std::unique_ptr<IllustrationSet>>()>;
void SetIllustrationSetMaker(IllustrationSetMaker maker);
const IllustrationSetMaker& GetIllustrationSetMaker();
