#pragma once
// Image sources and settings: where an image comes from (base64 bytes, a local file, a URL),
// SVG detection, colour filters and blurs. Loading and drawing are the elements' business.

#include "decode/Color.h"
#include "decode/Enums.h"
#include "decode/Result.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace torvo {

// What relative sources are resolved against: the page's URI and its assets directory ("" when
// none).
struct PageLocation {
    std::string pageUri;
    std::string assetsDir;
};

// A resolved source: a local file path or a URL.
struct AssetSrc {
    std::string path;
    bool isFile = false;
    bool operator==(const AssetSrc&) const = default;
};

// "http(s)://" stays a URL; an existing file is that file; with an assets directory, the file
// in it (not tested for existence); a source without host becomes a URL on the page's server;
// anything else is used as a URL.
AssetSrc getAssetSrc(std::string_view src, std::string_view pageUri, std::string_view assetsDir);
// Every "\" and "/" replaced by the platform's separator.
std::string normalizePath(std::string_view path);
bool isUrlOrPath(std::string_view text);
bool isBase64ImageString(std::string_view text);
// Standard base64 (with padding); anything else is an error.
Result<QByteArray> decodeBase64(std::string_view text);
// Whether the bytes hold the SVG namespace declaration ` xmlns="http://www.w3.org/2000/svg"`.
bool containsSvgNamespace(std::string_view bytes);

// Where an image's bytes come from.
struct ImageSource {
    enum class Kind { memory, file, network };
    Kind kind = Kind::memory;
    QByteArray bytes; // memory
    QString location; // file path or URL
    bool svg = false; // draw as a vector picture
    bool operator==(const ImageSource&) const = default;
};

// The image provider of decoration images and avatars: base64 bytes when given (an error when
// they are no base64), else the resolved source (none without a source or a page location).
Result<std::optional<ImageSource>>
getImageProvider(std::string_view src, std::string_view srcBase64, const PageLocation* page);

// What an image element shows: a source, or an error text in place of the image.
struct ImageContent {
    std::optional<ImageSource> source;
    QString error; // set when there is no source
    bool operator==(const ImageContent&) const = default;
};
// Decides what `buildImage` draws: base64 bytes (SVG when they declare the SVG namespace, else
// raster), an inline SVG document, or a resolved file or URL (".svg" suffix, case-sensitive,
// means SVG).
ImageContent resolveImage(std::string_view src, std::string_view srcBase64,
                          const PageLocation& page);

// A colour applied to every pixel with a blend mode.
struct ColorFilter {
    Color color;
    BlendMode mode = BlendMode::srcIn;
    bool operator==(const ColorFilter&) const = default;
};
// Needs a valid "color" and "blend_mode", else none.
std::optional<ColorFilter> colorFilterFromJson(const Json& json, const ColorScheme* scheme);
Result<std::optional<ColorFilter>> parseColorFilter(AttrText text, const ColorScheme* scheme);

// A Gaussian blur.
struct Blur {
    double sigmaX = 0, sigmaY = 0;
    TileMode tileMode = TileMode::clamp;
    bool operator==(const Blur&) const = default;
};
// A number (both sigmas), a list [sx, sy] or {"sigma_x", "sigma_y", "tile_mode"}; null is none.
std::optional<Blur> blurFromJson(const Json& json);
Result<std::optional<Blur>> parseBlur(AttrText text);

inline BlendMode parseBlendMode(AttrText text, BlendMode fallback) {
    return parseEnum(text, fallback);
}
inline std::optional<BoxFit> parseBoxFit(AttrText text) {
    return parseEnum<BoxFit>(text);
}

} // namespace torvo
