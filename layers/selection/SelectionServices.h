#pragma once
// The services selections reach above their own library, each installed by its owner at start-up
// and answering "nothing" until then: the translator, the constellation lookup, the rise and set
// computation, layer handler names, the image layer, the default label font and the label-marker
// preference, the plug-in description record and the object link. Main thread.

#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <functional>
#include <vector>

class LayerScene;
class LString;
class SelectionSituation;
class TFontFace;
class TInfoAtom;
class TLanguageTranslator;
class TSelection;
struct SRiseTransitSet;
struct TCartesian;
struct TContextualMenuItem;

struct SelectionServices {
    // The program's translator (null: names stay as they are).
    const TLanguageTranslator* translator = nullptr;
    // The constellation whose boundary holds the J2000 direction; 100 for none.
    std::function<int32_t(const TCartesian& direction)> constellationOf;
    // Rise, transit and set of the object for the situation's place and date, at the horizon
    // altitude (radians, -999999.9 for the observer's horizon); quick lets an object fixed on the
    // sky take the closed form. The status.
    std::function<int32_t(const TSelection& object, SelectionSituation* situation, double horizonAltitude,
                          bool quick, SRiseTransitSet& outTimes)>
        riseTransitSet;
    // The rise and set texts of the object and whether it can be seen at night (the rise and set
    // code's; TSelection::GetRiseSetText, GetRiseTransitSetDetails and CheckVisibility).
    std::function<bool(const TSelection& object, SelectionSituation* situation, LString& ioTemplate, bool quick)>
        riseSetText;
    std::function<bool(const TSelection& object, SelectionSituation* situation, int16_t listID, bool timePattern,
                       bool quick, SRiseTransitSet& outTimes, LString& outRise, LString& outTransit,
                       LString& outSet)>
        riseTransitSetDetails;
    std::function<bool(const TSelection& object, SelectionSituation* situation)> checkVisibility;
    // The context-menu entries and commands of selections (the selection code's): the spot's own
    // menu, and the commands every selection obeys (false: not obeyed). Without them the spot
    // offers nothing and the base obeys nothing.
    std::function<void(TSelection& spot, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems)>
        spotMenuItems;
    std::function<void(TSelection& object, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems,
                       bool outsideSkyView)>
        contextMenuItems;
    std::function<bool(TSelection& object, LayerScene* scene, int32_t command)> obeyCommand;
    // The base bodies of the information rows: every field of the base list asked through the
    // object's own FormatInfoField, the base row of one field id, and the base value text of one
    // field (the text comes emptied). Without them a selection has no rows and no values.
    std::function<void(TSelection& object, SelectionSituation* situation, TArray<TInfoAtom*>& rows)> addInfoFields;
    std::function<void(TSelection& object, uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows)>
        formatInfoField;
    std::function<void(const TSelection& object, int32_t fieldID, SelectionSituation* situation, LString& outText,
                       TInfoAtom* row)>
        infoFieldValue;
    // Whether the observing log is in use, and how many of its records name the object (0 without
    // it).
    std::function<bool()> observingLogExists;
    std::function<int32_t(const TSelection& object, SelectionSituation* situation)> logEnclosures;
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
