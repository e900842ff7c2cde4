#pragma once
// A figure set: a named group of asterisms read from one file of the figures folder, with the
// name shown (its translation under the set-name category), the searchable switch and the id the
// constellation data item gives it (also its menu command).

#include "guides/asterisms/TAsterism.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AsterismDrawingHost;
class LString;
class TRenderScene;
class TValueList;

class TAsterismGroup
{
public:
    TAsterismGroup() = default;
    virtual ~TAsterismGroup() = default;

    void ReadFromValueList(const TValueList* list);
    void ResolveDisplayName();

    void DrawLines(TRenderScene* scene, AsterismDrawingHost* host) const;
    void DrawLabels(TRenderScene* scene, AsterismDrawingHost* host) const;
    // The first asterism of the stored name (byte for byte; null for an empty name).
    TAsterism* FindAsterismByName(const LString& name) const;
    TAsterism* FindAsterismByConstellation(uint8_t number) const;

    const std::string& GetName() const { return mName; }
    const std::string& GetDisplayName() const { return mDisplayName; }
    bool IsSearchable() const { return mSearchable; }
    int32_t GetID() const { return mIdentifier; }
    void SetID(int32_t id) { mIdentifier = id; }
    const std::vector<std::unique_ptr<TAsterism>>& GetAsterisms() const { return mAsterisms; }

private:
    std::vector<std::unique_ptr<TAsterism>> mAsterisms;
    std::string mName;
    std::string mDisplayName;
    bool mSearchable = true;
    int32_t mIdentifier = 0;
};
