#pragma once

#include <cstdint>

namespace torvo {

// An sRGB color as 0xAARRGGBB.
using Argb = std::uint32_t;

// A color in the hue-chroma-tone space: hue and chroma from the CAM16 color appearance model
// under standard viewing conditions, tone the CIE L* lightness (0 black to 100 white).
// Constructing from hue, chroma and tone finds the sRGB color closest to the request: the hue
// and tone are kept, the chroma is reduced to what sRGB can show at that hue and tone.
class Hct {
public:
    static Hct fromArgb(Argb argb);
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    double tone() const { return tone_; }
    Argb toArgb() const { return argb_; }

private:
    double hue_ = 0;
    double chroma_ = 0;
    double tone_ = 0;
    Argb argb_ = 0xff000000;
};

// L* lightness of a color, and the grey of a given L*.
double lstarFromArgb(Argb argb);
Argb argbFromLstar(double lstar);

// The colors of one hue and chroma at every tone.
class TonalPalette {
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}

    double hue() const { return hue_; }
    double chroma() const { return chroma_; }
    Argb tone(double t) const { return Hct::from(hue_, chroma_, t).toArgb(); }

private:
    double hue_ = 0;
    double chroma_ = 0;
};

// The five key palettes of a seed color, plus the error palette: the seed's hue at chroma
// 48 or more (primary), 16 (secondary), the hue turned by 60 degrees at chroma 24 (tertiary),
// and two near-greys of the seed's hue (neutral, neutral variant).
struct CorePalette {
    TonalPalette primary, secondary, tertiary, neutral, neutralVariant, error;
    static CorePalette of(Argb seed);
};

} // namespace torvo
