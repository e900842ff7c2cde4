#pragma once
#include <unistd.h>
#include <QImage>
