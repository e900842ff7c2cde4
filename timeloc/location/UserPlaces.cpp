// Adding a place to the user's place list of a body.

#include "timeloc/location/UserPlaces.h"

#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "timeloc/location/PlaceLines.h"
#include "timeloc/location/TLocationListView.h"

#include <cstdio>

void AddUserPlace(const LString& country, const LString& province, const LString& city,
                  const LString& type, TPlanetLocation& location)
{
    TPlanetDescription* body = location.GetStaticPlanet();
    if (body == nullptr)
        return;
    LStr255 name;
    body->GetName(name);
    try {
        FSSpec spec{};
        const OSErr found = FindPlaceFile(name, spec, true, true);
        LFileStream stream(spec);
        if (found == fnfErr)
            stream.CreateNewDataFile(FourCC("vEZA"), FourCC("TEXT"), -1);
        stream.OpenDataFork(fsRdWrPerm);
        stream.SetMarker(0, streamFrom_End);
        const bool onEarth = location.GetBodyID() == kEarthIdentifier;
        const LStr255 line = WritePlaceLine(stream, onEarth ? country : type, province, city, type,
                                            location.GetLongitude(), location.GetLatitude(),
                                            location.GetTimeZoneOffset(), onEarth);
        stream.CloseDataFork();
        // The open city list of the same body shows the place at once.
        TLocationListView* list = TLocationListView::sOpenLocationListView;
        auto* listed = list != nullptr ? dynamic_cast<TPlanetLocation*>(list->GetLocation()) : nullptr;
        if (listed != nullptr && listed->GetBodyID() == location.GetBodyID())
            list->ShowAddedPlace(line, onEarth);
    } catch (const LException& e) {
        std::fprintf(stderr, "Nocturo: the place \"%s\" could not be added to the place list of %s (error %d)\n",
                     city.ToStdString().c_str(), name.ToStdString().c_str(), int(e.GetErrorCode()));
    }
    if (auto* catalogueBody = dynamic_cast<TStaticPlanet*>(body))
        catalogueBody->LoadSurfaceFeatures();
}
