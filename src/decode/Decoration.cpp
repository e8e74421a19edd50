/*
 * Decodes box decorations and their background images, given as JSON objects or as attribute text,
 * into BoxDecoration and DecorationImage values. decorationOf reads each part through the shared
 * part decoders, passing the optional ColorScheme to every colour and the page location to imageOf
 * for resolving the image source. The public functions wrap the two internal decoders in guarded
 * or fromAttribute, and boxDecorationFromDetails builds the same structure from parts decoded
 * elsewhere, under the same shape and blend-mode rules.
 */
#include "decode/Decoration.h"

#include "protocol/Debug.h"

#include <cmath>

namespace torvo {

using namespace decode_detail;

namespace {

// Missing or non-string "src" and "src_base64" are read as empty strings. A source error is only
// logged and gives no image instead of failing the whole decoration; an empty provider also gives
// none.
std::optional<DecorationImage> imageOf(const Json& json, const ColorScheme* scheme,
                                       const PageLocation* page) {
    if (json.is_null())
        return {};
    expectObject(json, "a decoration image");
    auto text = [&](const char* key) -> std::string {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto provider = getImageProvider(text("src"), text("src_base64"), page);
    if (!provider) {
        debugPrint(provider.error().message);
        return {};
    }
    if (!provider.value())
        return {};
    DecorationImage image;
    image.source = std::move(*provider.value());
    image.colorFilter = colorFilterFromJson(json.value("color_filter", Json()), scheme);
    image.fit = enumFromJson<BoxFit>(json.value("fit", Json()));
    image.alignment = alignmentOf(json.value("alignment", Json())).value_or(Alignment{});
    image.repeat = enumFromJson(json.value("repeat", Json()), ImageRepeat::noRepeat);
    image.matchTextDirection = parseBool(json.value("match_text_direction", Json()), false);
    image.scale = lengthOf(json.value("scale", Json()), 1.0);
    // Zero, negative, infinite or NaN scale falls back to 1.0.
    if (!std::isfinite(image.scale) || image.scale <= 0)
        image.scale = 1.0;
    // Clamped into 0..1, so 1.5 draws as 1.0 and -1 as 0.
    image.opacity = std::clamp(lengthOf(json.value("opacity", Json()), 1.0), 0.0, 1.0);
    image.filterQuality = enumFromJson(json.value("filter_quality", Json()), FilterQuality::medium);
    image.invertColors = parseBool(json.value("invert_colors", Json()), false);
    image.antiAlias = parseBool(json.value("anti_alias", Json()), false);
    return image;
}

// Border radius is read only for non-circle shapes, and blend mode only when a colour or gradient
// was decoded; otherwise "blend_mode" in the JSON is ignored.
std::optional<BoxDecoration> decorationOf(const Json& json, const ColorScheme* scheme,
                                          const PageLocation* page) {
    if (json.is_null())
        return {};
    expectObject(json, "a box decoration");
    BoxDecoration d;
    d.shape = enumFromJson(json.value("shape", Json()), BoxShape::rectangle);
    if (d.shape != BoxShape::circle)
        d.borderRadius = borderRadiusFromJson(json.value("border_radius", Json()));
    d.color = colorOf(json.value("color", Json()), scheme);
    d.gradient = gradientOf(json.value("gradient", Json()), scheme);
    if (d.color || d.gradient)
        d.blendMode = enumFromJson<BlendMode>(json.value("blend_mode", Json()));
    d.border = borderOf(json.value("border", Json()), scheme, std::nullopt);
    d.shadows = boxShadowsOf(json.value("shadow", Json()), scheme);
    d.image = imageOf(json.value("image", Json()), scheme, page);
    return d;
}

} // namespace

Result<std::optional<DecorationImage>>
decorationImageFromJson(const Json& json, const ColorScheme* scheme, const PageLocation* page) {
    return guarded([&] { return imageOf(json, scheme, page); });
}

Result<std::optional<DecorationImage>>
parseDecorationImage(AttrText text, const ColorScheme* scheme, const PageLocation* page) {
    return fromAttribute<DecorationImage>(text,
                                          [&](const Json& j) { return imageOf(j, scheme, page); });
}

Result<std::optional<BoxDecoration>>
boxDecorationFromJson(const Json& json, const ColorScheme* scheme, const PageLocation* page) {
    return guarded([&] { return decorationOf(json, scheme, page); });
}

Result<std::optional<BoxDecoration>> parseBoxDecoration(AttrText text, const ColorScheme* scheme,
                                                        const PageLocation* page) {
    return fromAttribute<BoxDecoration>(
        text, [&](const Json& j) { return decorationOf(j, scheme, page); });
}

std::optional<BoxDecoration>
boxDecorationFromDetails(std::optional<BlendMode> blendMode, std::optional<Border> border,
                         std::optional<BorderRadius> borderRadius,
                         std::optional<std::vector<BoxShadow>> shadows, std::optional<Color> color,
                         std::optional<Gradient> gradient, std::optional<DecorationImage> image,
                         std::optional<BoxShape> shape) {
    // blendMode is not part of this test, so a blend mode alone gives no decoration; below it is
    // also dropped unless a colour or gradient is present.
    if (!color && !border && !borderRadius && !gradient && !shape && !shadows && !image)
        return {};
    BoxDecoration d;
    d.shape = shape.value_or(BoxShape::rectangle);
    // A given radius is discarded for circles, as in decorationOf.
    if (d.shape != BoxShape::circle)
        d.borderRadius = borderRadius;
    d.color = color;
    d.gradient = std::move(gradient);
    if (d.color || d.gradient)
        d.blendMode = blendMode;
    d.border = border;
    d.shadows = std::move(shadows);
    d.image = std::move(image);
    return d;
}

} // namespace torvo
