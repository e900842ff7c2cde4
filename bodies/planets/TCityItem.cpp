// Named places on a body.

#include "bodies/planets/TCityItem.h"

void TCityItem::FreeTexts()
{
    delete[] name;
    delete[] secondName;
    delete[] text;
    name = secondName = text = nullptr;
}
