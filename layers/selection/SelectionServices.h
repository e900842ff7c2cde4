#pragma once
// The services selections reach above their own library, each installed by its owner at start-up
// and answering "nothing" until then: the translator, the constellation lookup, the rise and set
// computation, layer handler names, the image layer, the default label font and the label-marker
// preference, the plug-in description record and the object link. Main thread.

#include <cstdint>
#include <functional>

class LString;
class SelectionSituation;
class TFontFace;
class TLanguageTranslator;
class TSelection;
struct SRiseTransitSet;
struct TCartesian;

struct SelectionServices {
    // The program's translator (null: names stay as they are).
    const TLanguageTranslator* translator = nullptr;
    // The constellation whose boundary holds the J2000 direction; 100 for none.
    std::function<int32_t(const TCartesian& direction)> constellationOf;
    // Rise, transit and set of the object for the situation's place and date, at the horizon
    // altitude (radians, -999999.9 for the object's own); the status.
    std::function<int32_t(const TSelection& object, SelectionSituation* situation, double horizonAltitude,
                          SRiseTransitSet& outTimes)>
        riseTransitSet;
    // The display name of the layer handler with that id; false when there is none.
    std::function<bool(int32_t handlerID, LString& outName)> layerHandlerName;
    // Asks the image layer for an image of the object.
    std::function<void(const TSelection& object)> addToImageLayer;
    // The program's default label font (size 9, plain, the default face); owned by its maker.
    TFontFace* defaultLabelFont = nullptr;
    // The application's label-marker preference (on by default).
    bool labelMarkers = true;
    // Whether a sky view's document is being written (its records then carry keys 35 and 36).
    std::function<bool()> isDocumentBeingWritten;
    // The object link (key 35's "@1") and its query (key 36) of a record written with a scene's
    // document; without them neither is written.
    std::function<bool(const TSelection& object, LString& outLink)> buildObjectLink;
    std::function<bool(const TSelection& object, LString& outQuery)> buildObjectLinkQuery;
};

SelectionServices& GetSelectionServices();
