#pragma once

#include <string>

#include "platform/result.h"
#include "platform/screen.h"

// Writes the screen as a 320 x 200 PNG with an 8-bit palette: each pixel's value is
// its colour index, the palette the default VGA palette. Refused with the reason when
// it cannot; no part of a picture is then left behind.
Status WriteScreenShot(const std::string& path, const ScreenPixels& screen);
