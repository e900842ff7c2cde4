// The handler list's registration of object types over the star handler and a plain handler:
// the object-type menu then offers the all-types entry and the star types, in table order.

#include "stars/layer/TStarLH.h"

#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/selection/ObjectTypeMenu.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StarObjectTypes, TheHandlerListMarksAllTypesAndTheStarTypesOfTheMenu)
{
    layer_test::StProgramResources resources;
    ClearObjectTypeMenuPresence();
    TLHList handlers;
    handlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
    handlers.AddHandler(new TStarLH());
    handlers.RegisterAllObjectTypes();

    std::vector<OSType> shown;
    for (const TTypeMenuItem* entry : GetPresentObjectTypeMenuItems())
        shown.push_back(entry->mTypeCode);
    EXPECT_EQ((std::vector<OSType>{FourCC("xxxx"), FourCC("Sxxx"), FourCC("SMxx"), FourCC("S2xx"),
                                   FourCC("SxxV"), FourCC("SMxV"), FourCC("SxEV")}),
              shown);
    ClearObjectTypeMenuPresence();
}
