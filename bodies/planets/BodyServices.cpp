// The body services installed by the higher layers.

#include "bodies/planets/BodyServices.h"

TBodyServices& GetBodyServices()
{
    static TBodyServices services;
    return services;
}
