#pragma once

#include "protocol/MediaData.h"
#include "store/Brightness.h"

namespace torvo::wm {

// The window layer's names for the window and page media records of the protocol.
using torvo::PaddingData;
using torvo::PageMediaData;
using torvo::WindowMediaData;

using torvo::Brightness;

} // namespace torvo::wm
