#include "timeloc/fov/FieldMenuServices.h"

FieldMenuServices& GetFieldMenuServices()
{
    static FieldMenuServices services;
    return services;
}
