// The empty layer of stand-in handlers.

#include "layers/handlers/TStandInLayer.h"
