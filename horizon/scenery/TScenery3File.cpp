#include "horizon/scenery/TScenery3File.h"

#include "horizon/scenery/T3DHorizonDrawer.h"

TScenery3File::TScenery3File(const FSSpec& spec) : TSceneryFile(spec), mDrawer(std::make_unique<T3DHorizonDrawer>(&spec)) {}

TScenery3File::~TScenery3File() = default;

bool TScenery3File::IsValid() const
{
    return mDrawer->ReadSucceeded() && mDrawer->HasKeywordRecord();
}
