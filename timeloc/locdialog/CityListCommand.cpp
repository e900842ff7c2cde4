// Command 9020 of the location dialog: a gazetteer converted into a city list of the Earth.

#include "timeloc/locdialog/TLocationDialog.h"

#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileDialog.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "timeloc/location/CityListConversion.h"

#include <cstdio>
#include <memory>

namespace {

constexpr OSType kTextFiles = FourCC("TEXT");

bool AskTextFile(FSSpec& outSpec)
{
    TFileDialog dialog;
    dialog.SetTypeFilter(kTextFiles);
    LStr255 name;
    return dialog.AskOpenFile(outSpec, name);
}

// A table read from a file the user chooses; null when the question is cancelled.
std::unique_ptr<TValueList> AskTable(void (*read)(LStream&, TValueList&))
{
    FSSpec spec{};
    if (!AskTextFile(spec))
        return nullptr;
    LFileStream stream(spec);
    stream.OpenDataFork(fsRdPerm);
    auto table = std::make_unique<TValueList>();
    read(stream, *table);
    return table;
}

} // namespace

void TLocationDialog::ConvertCityList()
{
    TStaticPlanet* earth = FindStaticPlanet(kEarthIdentifier);
    if (earth == nullptr)
        return;
    FSSpec gazetteer{};
    if (!AskTextFile(gazetteer))
        return;
    std::unique_ptr<TValueList> countries;
    std::unique_ptr<TValueList> provinces;
    FSSpec output{};
    try {
        countries = AskTable(&ReadCountryTable);
        if (countries == nullptr)
            return;
        provinces = AskTable(&ReadProvinceTable);
        if (provinces == nullptr)
            return;
        TFileDialog save;
        save.SetTypeFilter(kTextFiles);
        LStr255 name;
        if (!save.AskSaveFile(output, name, LStr255("EarthLocations.txt")))
            return;
    } catch (const LException&) {
        return; // a table that cannot be read ends the run, as a cancel does
    }
    const NearestZoneFinder nearestZone = [earth](const TPolar& where, double& outZone) {
        LStr255 first, second, third;
        double distance = 0.0, angle = 0.0;
        TCartesian vector;
        return earth->FindNearestSurfaceFeature(where, first, second, distance, angle, outZone, vector, third);
    };
    int32_t written = 0, tooLong = 0;
    const OSErr result = ConvertGazetteer(gazetteer, *countries, *provinces, nearestZone, output, written, tooLong);
    if (tooLong > 0)
        std::fprintf(stderr, "Nocturo: %d places of the gazetteer were left out: their lines would be longer than 255 characters\n",
                     int(tooLong));
    if (result != noErr)
        ThrowError(ExceptionCode(result));
}
