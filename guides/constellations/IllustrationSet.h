#pragma once
// The constellation illustrations as the data item sees them: sets of images laid on the sky,
// made by the image layer (which installs the maker). Without a maker there are no sets.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TRenderScene;

class IllustrationSet
{
public:
    virtual ~IllustrationSet() = default;
    virtual int32_t CountImages() const = 0;
    // The set's name: its sub-folder's name, empty for the unnamed set.
    virtual std::string GetName() const { return std::string(); }
    // Draws image n (1-based, clamped into the set) with the opacity (65536 opaque), the largest
    // projected extent in pixels and the fade level; whether it was drawn.
    virtual bool DrawImage(int32_t n, TRenderScene* scene, int32_t opacity, int32_t pixelLimit,
                           double level) = 0;
};

class TValueList;

// Makes one illustration set from the header list (the image list of every set), the header
// file's path and the set's name (its sub-folder; empty for the unnamed set); null when it
// cannot. The image layer installs it; without it there are no sets.
using IllustrationSetMaker = std::function<std::unique_ptr<IllustrationSet>(
    const TValueList& header, const std::string& headerPath, const std::string& setName)>;
void SetIllustrationSetMaker(IllustrationSetMaker maker);
const IllustrationSetMaker& GetIllustrationSetMaker();
