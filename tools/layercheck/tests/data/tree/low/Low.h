#pragma once
#include "platform/host/Host.h"
#include <vector>
#include "gtest/gtest.h"
