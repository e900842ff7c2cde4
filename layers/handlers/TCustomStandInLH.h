#pragma once
// A user data file's handler until the user data layer is built: the header's id and draw
// order, the catalogue's name, three file command numbers, and the file's stream.

#include "layers/catalogue/CustomHeader.h"
#include "layers/handlers/TStandInLH.h"

class TCustomStandInLH : public TStandInLH {
public:
    TCustomStandInLH(std::unique_ptr<LStream> stream, const CustomHeader& header)
        : TStandInLH(header.handlerId, header.drawOrder, "", std::move(stream)), mHeader(header)
    {
        SetName(LStr255(header.NameText().c_str()));
        TakeFileCommands();
    }
    const CustomHeader& GetHeader() const { return mHeader; }

private:
    CustomHeader mHeader;
};
