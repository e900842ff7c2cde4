#include "platform/sgp4/cTle.h"

#include <gtest/gtest.h>
