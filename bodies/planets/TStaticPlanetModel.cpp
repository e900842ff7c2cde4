// A body's three-dimensional model: found by the body's name in the models folder of the program
// folder (imported) or of the data folder, else the generic model of the body's kind, and read
// by the model maker that the solar-system display installs.

#include "bodies/planets/TStaticPlanet.h"

#include "bodies/draw/BodyDisplay.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "render/gl/TOpenGLDrawer.h"

#include <cstdio>

namespace {

constexpr int16_t kBodyFilesList = 10042;
constexpr int16_t kModelsFolderItem = 31;
constexpr int16_t kCometModelItem = 33;
constexpr int16_t kSatelliteModelItem = 34;
constexpr int16_t kAsteroidModelItem = 35;
constexpr int16_t kStationPrefixItem = 36;
constexpr int16_t kStationModelItem = 37;
constexpr int16_t kFileEndingsList = 10063;
constexpr int16_t kModelEndingItem = 8;
constexpr int16_t kAlertsList = 10030;
constexpr int16_t kModelUnreadableItem = 93;
constexpr int16_t kModelUnreadableExplanationItem = 94;
constexpr double kMetresPerAU = 149597870660.0;

bool FindModel(uint8_t folder, const LStr255& name, FSSpec& outSpec)
{
    const LStr255 models(kBodyFilesList, kModelsFolderItem);
    return name.Length() > 0 && models.Length() > 0 && FindStandardFile(folder, models, name, outSpec, false) == noErr;
}

} // namespace

bool TStaticPlanet::LoadModel()
{
    mModelTried = true;
    mModelImported = false;
    mModelGeneric = false;
    LStr255 name;
    GetName(name);
    if (name.Length() == 0)
        return false;
    LStr255 fileName(name);
    fileName += LStr255(kFileEndingsList, kModelEndingItem);
    FSSpec file{};
    if (FindModel(kProgramFolder, fileName, file)) {
        mModelImported = true;
    } else if (!FindModel(kDataFolder, fileName, file)) {
        int16_t generic = 0;
        switch (GetKind()) {
        case kCometKind:
            generic = kCometModelItem;
            break;
        case kSatelliteKind: {
            LStr255 upper(name);
            upper.MakeUpperAnsi();
            LStr255 prefix(kBodyFilesList, kStationPrefixItem);
            prefix.MakeUpperAnsi();
            const bool station = prefix.Length() > 0 && upper.Length() >= prefix.Length() &&
                                 std::equal(prefix.Chars(), prefix.Chars() + prefix.Length(), upper.Chars());
            generic = station ? kStationModelItem : kSatelliteModelItem;
            break;
        }
        case kAsteroidKind:
            generic = kAsteroidModelItem;
            break;
        default:
            break;
        }
        if (generic == 0 || !FindModel(kDataFolder, LStr255(kBodyFilesList, generic), file))
            return false;
        mModelGeneric = true;
    }
    mModel.reset();
    const auto& makeModel = GetBodyServices().makeModel;
    std::unique_ptr<TBodyModel> model(makeModel ? makeModel() : nullptr);
    if (!model)
        return false;
    const std::string path = FSSpecPath(file);
    if (path.empty() || !model->Load(path, mModelImported) || !(model->GetRadius() > 0.0)) {
        std::fprintf(stderr, "Nocturo: the model %s cannot be read\n", path.c_str());
        DoAlert(0, 0, LStr255(kAlertsList, kModelUnreadableItem), LStr255(kAlertsList, kModelUnreadableExplanationItem),
                kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
        return false;
    }
    mModelScale = GetRadius() * kMetresPerAU / model->GetRadius();
    mModel = std::move(model);
    return true;
}

bool TStaticPlanet::HasModel()
{
    if (!IsOpenGLReady())
        return false;
    if (!mModelTried)
        LoadModel();
    return mModel != nullptr;
}
