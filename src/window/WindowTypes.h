#pragma once

#include "protocol/MediaData.h"

#include <QString>

namespace torvo::wm {

// The window layer's names for the window and page media records of the protocol.
using torvo::PaddingData;
using torvo::PageMediaData;
using torvo::WindowMediaData;

// The platform's brightness as the window layer reads it.
enum class Brightness { Light, Dark };

inline QString brightnessName(Brightness b) {
    return b == Brightness::Dark ? "dark" : "light";
}

} // namespace torvo::wm
