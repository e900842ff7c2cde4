// The planet selection's rows of the sky view's context menu and the Sun's glare submenu.
#include "solarsystem/selection/TPlanetSelection.h"

#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/TPopupHelper.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSearchQuery.h"
#include "math/AngleMath.h"
#include "platform/win32/WinMenu.h"
#include "skyview/scene/TContextPopupHelper.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

namespace {

constexpr int16_t kMenuTexts = 10044;
constexpr int16_t kCoordinateTexts = 10013;
constexpr int16_t kLatitudeLabelItem = 7;
constexpr int16_t kLongitudeLabelItem = 8;

constexpr uint16_t kCheckMark = 18;
constexpr int32_t kEclipticCommand = 5040;
// Past the end: the item goes last.
constexpr int16_t kAppend = 32760;

struct SRow {
    int32_t command;
    int16_t item;
    int32_t order;
};
constexpr SRow kGoThere{1010, 12, 3200};
constexpr SRow kMapLink{1062, 73, 5000};
constexpr SRow kTrajectoryStart{1063, 74, 5100};
constexpr SRow kUnmarkFeature{1065, 77, 5200};
constexpr SRow kMarkFeature{1064, 76, 5200};
constexpr SRow kEcliptic{1015, 21, 20000};
constexpr SRow kOrbit{1007, 7, 20000};
constexpr SRow kHorizonPath{1008, 8, 20100};
constexpr SRow kSkyPath{1009, 9, 20200};
constexpr SRow kSunGlare{1041, 57, 22060};
constexpr SRow kMoonSize{1046, 62, 22070};
constexpr SRow kChart{1066, 79, 6000};
constexpr int16_t kEclipticShownItem = 22;
constexpr int16_t kTrajectoryItem = 75;

// The Sun's glare submenu: the three modes and the lens-flare switch.
constexpr int32_t kGlareNeverCommand = 1042;
constexpr int32_t kGlareWithDaylightCommand = 1043;
constexpr int32_t kGlareAlwaysCommand = 1044;
constexpr int32_t kLensFlareCommand = 1045;
constexpr int16_t kGlareNeverItem = 58;
constexpr int16_t kGlareWithDaylightItem = 59;
constexpr int16_t kGlareAlwaysItem = 60;
constexpr int16_t kLensFlareItem = 61;

constexpr int32_t kSunIdentifierOfMenu = 1;
constexpr int32_t kEarthIdentifierOfMenu = 4;
constexpr int32_t kMoonIdentifierOfMenu = 5;

TContextualMenuItem MakeRow(const SRow& row, const LString& text, bool enabled = true, uint16_t mark = 0)
{
    TContextualMenuItem item;
    item.text = text;
    item.command = row.command;
    item.enabled = enabled;
    item.mark = mark;
    item.order = row.order;
    return item;
}

TContextualMenuItem MakeRow(const SRow& row, bool enabled = true, uint16_t mark = 0)
{
    return MakeRow(row, LStr255(kMenuTexts, row.item), enabled, mark);
}

// " (Lat. <latitude> Long. <longitude>)", each angle in its largest whole unit.
LStr255 CoordinatesLabel(const TPolar& point)
{
    LStr255 label(" (");
    label.AppendString(LStr255(kCoordinateTexts, kLatitudeLabelItem));
    label += " ";
    LStr255 angle;
    FormatAngleLargestUnit(NormalizeAngleSigned(point.latitude), angle, true);
    label.AppendString(angle);
    label += " ";
    label.AppendString(LStr255(kCoordinateTexts, kLongitudeLabelItem));
    label += " ";
    FormatAngleLargestUnit(NormalizeAngleSigned(point.longitude), angle, true);
    label.AppendString(angle);
    label += ")";
    return label;
}

uint16_t CheckIf(bool on)
{
    return on ? kCheckMark : uint16_t(0);
}

const SPlanetHandlerSettings* HandlerSettings()
{
    TPlanetLH* handler = TPlanetLH::GetProgramHandler();
    return handler != nullptr ? &handler->GetSettings() : nullptr;
}

} // namespace

void TPlanetSelection::AddContextMenuItems(LayerScene* scene, const FPoint& point,
                                           std::vector<TContextualMenuItem>& ioItems, bool outsideSkyView)
{
    TSelection::AddContextMenuItems(scene, point, ioItems, outsideSkyView);
    TSituation* situation = SituationOfScene(scene);
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    TStaticPlanet* catalogue = GetStaticPlanet(situation);
    bool alive = true;
    const auto* trajectory = dynamic_cast<const TStaticXYZPlanet*>(catalogue);
    if (trajectory != nullptr && situation != nullptr)
        alive = trajectory->IsAlive(situation->GetTime().GetCenturies());
    const TProduct* product = GetProduct(false);
    const char edition = product != nullptr ? product->GetEditionLetter() : 0;

    // Going there, the map of the place, the trajectory start and the nearest feature.
    if (product == nullptr || product->HasPlanetMenuItem7()) {
        LStr255 goThere(kMenuTexts, kGoThere.item);
        TPolar found(0.0, 0.0, 1.0);
        bool hasPoint = false;
        if (!outsideSkyView && body != nullptr)
            hasPoint = GetSurfacePointAt(scene, point.v, point.h, found);
        if (hasPoint) {
            SetClickedPoint(found, kClickedPointHeightMetres);
            TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
            mHasSurfacePoint = mBodyIdentifier == kMoonIdentifierOfMenu && location != nullptr &&
                               location->GetBodyID() == kEarthIdentifierOfMenu;
            goThere.AppendString(CoordinatesLabel(found));
        }
        // The rows that move the observer need the body in this situation.
        if (body != nullptr && (hasPoint || !body->IsObserverBody())) {
            ioItems.push_back(MakeRow(kGoThere, goThere, alive));
            if (mBodyIdentifier == kEarthIdentifierOfMenu && HasWebAddressOpener()) {
                LStr255 map(kMenuTexts, kMapLink.item);
                if (hasPoint)
                    map.AppendString(CoordinatesLabel(found));
                ioItems.push_back(MakeRow(kMapLink, map));
            }
        }
        if (trajectory != nullptr)
            ioItems.push_back(MakeRow(kTrajectoryStart));
        if (catalogue != nullptr && HasSurfaceFeatures(scene) && product != nullptr && product->HasPlanetMenuExtras()) {
            const int32_t kind = catalogue->GetKind();
            LStr255 name, secondName;
            TCartesian direction;
            if (hasPoint && (kind == kBodyPlanet || kind == kBodyMoon) &&
                FindNearestFeature(*catalogue, name, secondName, direction)) {
                const bool marked = catalogue->FindMarkedLocation(name, secondName, direction);
                const SRow& row = marked ? kUnmarkFeature : kMarkFeature;
                LStr255 text(kMenuTexts, row.item);
                text.ReplaceParameter(1, name);
                ioItems.push_back(MakeRow(row, text));
            }
        }
    }
    if (edition != 'k') {
        // The Sun's ecliptic, or any other body's orbit.
        if (mBodyIdentifier == kSunIdentifierOfMenu) {
            bool enabled = false, usesMark = false;
            uint16_t mark = 0;
            unsigned char name[256] = {};
            if (situation != nullptr)
                situation->GetCommandStatus(kEclipticCommand, enabled, usesMark, mark, name);
            const int16_t item = mark == kCheckMark ? kEclipticShownItem : kEcliptic.item;
            ioItems.push_back(MakeRow(kEcliptic, LStr255(kMenuTexts, item), true, mark));
        } else if (body != nullptr && (product == nullptr || product->HasPlanetMenuItem7())) {
            const int16_t item = trajectory != nullptr ? kTrajectoryItem : kOrbit.item;
            ioItems.push_back(MakeRow(kOrbit, LStr255(kMenuTexts, item), true, CheckIf(body->GetOrbitSwitch().IsOn())));
        }
        if (edition != 'i') {
            if (body != nullptr && product != nullptr && product->HasPlanetMenuItem40()) {
                ioItems.push_back(MakeRow(kHorizonPath, true, CheckIf(body->IsLocalPathShown(false))));
                ioItems.push_back(MakeRow(kSkyPath, true, CheckIf(body->IsPathShown(false))));
            }
            if (mBodyIdentifier == kSunIdentifierOfMenu) {
                TContextualMenuItem glare = MakeRow(kSunGlare);
                glare.builder = this;
                ioItems.push_back(glare);
            }
            if (mBodyIdentifier == kMoonIdentifierOfMenu) {
                const SPlanetHandlerSettings* settings = HandlerSettings();
                ioItems.push_back(MakeRow(kMoonSize, true, CheckIf(settings != nullptr && settings->moonEnlargement)));
            }
        }
    }
    ioItems.push_back(MakeRow(kChart));
}

bool TPlanetSelection::BuildContextMenu(void* menu, TContextPopupHelper* helper, const TContextualMenuItem& entry)
{
    if (entry.command != kSunGlare.command)
        return TSelection::BuildContextMenu(menu, helper, entry);
    auto* parent = static_cast<LMenu*>(menu);
    if (parent == nullptr || helper == nullptr)
        return true; // no popup to hang a submenu into: the plain row

    const SPlanetHandlerSettings* settings = HandlerSettings();
    const int32_t mode = settings != nullptr ? settings->glowMode : 0;
    const bool flare = settings != nullptr && settings->lensFlare;
    auto* submenu = new LMenu(CreatePopupMenu(), parent->GetHandle(), parent->CountItems());
    helper->Submenus().push_back(submenu); // the helper frees the wrapper
    struct SGlareItem {
        int32_t command;
        int16_t item;
        bool marked;
    };
    const SGlareItem items[] = {
        {kGlareNeverCommand, kGlareNeverItem, mode == 1},
        {kGlareWithDaylightCommand, kGlareWithDaylightItem, mode == 3},
        {kGlareAlwaysCommand, kGlareAlwaysItem, mode == 2},
        {kLensFlareCommand, kLensFlareItem, flare},
    };
    for (const SGlareItem& item : items) {
        submenu->InsertItem(LStr255(kMenuTexts, item.item), item.command, kAppend);
        if (item.marked)
            submenu->SetItemMark(submenu->CountItems(), true);
    }
    // Without glare there is no flare to switch.
    if (mode == 1)
        submenu->DisableItem(submenu->CountItems());
    parent->InsertSubmenu(entry.text, 0, kAppend, submenu);
    return false;
}
