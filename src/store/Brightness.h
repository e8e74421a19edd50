#pragma once
// Light or dark: the platform's and the theme's brightness.

#include <string_view>

namespace torvo {

enum class Brightness { light, dark };
// "light" or "dark".
std::string_view brightnessName(Brightness brightness);

} // namespace torvo
