#pragma once
// Box decorations: background colour or gradient, border, corner radius, shadows and image.

#include "decode/Geometry.h"
#include "decode/Image.h"

#include <QMetaType>

namespace torvo {

struct DecorationImage {
    ImageSource source;
    std::optional<ColorFilter> colorFilter;
    std::optional<BoxFit> fit;
    Alignment alignment;
    ImageRepeat repeat = ImageRepeat::noRepeat;
    bool matchTextDirection = false;
    double scale = 1.0;
    double opacity = 1.0;
    FilterQuality filterQuality = FilterQuality::medium;
    bool invertColors = false;
    bool antiAlias = false;
    bool operator==(const DecorationImage&) const = default;
};

struct BoxDecoration {
    BoxShape shape = BoxShape::rectangle;
    std::optional<BorderRadius> borderRadius; // never with a circle
    std::optional<Color> color;
    std::optional<Gradient> gradient;
    std::optional<BlendMode> blendMode; // only with a colour or gradient
    std::optional<Border> border;
    std::optional<std::vector<BoxShadow>> shadows;
    std::optional<DecorationImage> image;
    bool operator==(const BoxDecoration&) const = default;
};

// An object of "src"/"src_base64" and image settings; no image when the source yields none
// (invalid base64 included: the reason goes to the debug log).
Result<std::optional<DecorationImage>>
decorationImageFromJson(const Json& json, const ColorScheme* scheme, const PageLocation* page);
Result<std::optional<DecorationImage>>
parseDecorationImage(AttrText text, const ColorScheme* scheme, const PageLocation* page);
Result<std::optional<BoxDecoration>>
boxDecorationFromJson(const Json& json, const ColorScheme* scheme, const PageLocation* page);
Result<std::optional<BoxDecoration>> parseBoxDecoration(AttrText text, const ColorScheme* scheme,
                                                        const PageLocation* page);
// A decoration from separately decoded parts; none when every part is absent.
std::optional<BoxDecoration>
boxDecorationFromDetails(std::optional<BlendMode> blendMode, std::optional<Border> border,
                         std::optional<BorderRadius> borderRadius,
                         std::optional<std::vector<BoxShadow>> shadows, std::optional<Color> color,
                         std::optional<Gradient> gradient, std::optional<DecorationImage> image,
                         std::optional<BoxShape> shape);

} // namespace torvo

// Views receive decorations in a QVariant.
Q_DECLARE_METATYPE(torvo::BoxDecoration)
