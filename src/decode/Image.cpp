/*
 * Decides where an image's bytes come from and reads image settings. `getAssetSrc` turns a source
 * string into a URL or file path by checking, in order, an explicit http(s) scheme, an existing
 * file, an assets directory and the page's own address. `decodeBase64` is shared by the base64
 * test and both image resolvers: `getImageProvider` reports bad base64 as a Result error and never
 * marks SVG, while `resolveImage` returns errors as display text and detects SVG content. Colour
 * filters and blurs are decoded from JSON and wrapped for attributes through `fromAttribute`.
 */
#include "decode/Image.h"

#include "decode/Geometry.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>
#include <regex>

namespace torvo {

using namespace decode_detail;

namespace {
// The leading space is part of the searched text, so an attribute glued to the previous one does
// not match.
constexpr std::string_view svgNamespace = R"( xmlns="http://www.w3.org/2000/svg")";

// The explicit length is needed because a string_view need not be null-terminated.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
} // namespace

std::string normalizePath(std::string_view path) {
    std::string out(path);
    const char separator = QDir::separator().toLatin1();
    for (char& c : out)
        if (c == '/' || c == '\\')
            c = separator;
    return out;
}

AssetSrc getAssetSrc(std::string_view src, std::string_view pageUri, std::string_view assetsDir) {
    if (src.starts_with("http://") || src.starts_with("https://"))
        return {std::string(src), false};
    // `QFileInfo::exists` resolves a relative path against the current working directory.
    if (!src.empty() && QFileInfo::exists(qs(src)))
        return {std::string(src), true};
    if (!assetsDir.empty()) {
        std::string rest = normalizePath(src);
        // A leading separator is dropped so the source is joined under the assets directory rather
        // than read as an absolute path: with assets "assets" on Unix, "/img/a.png" becomes
        // "assets/img/a.png".
        if (!rest.empty() && rest.front() == QDir::separator().toLatin1())
            rest.erase(0, 1);
        std::string dir = normalizePath(assetsDir);
        if (!dir.empty() && dir.back() != QDir::separator().toLatin1())
            dir += QDir::separator().toLatin1();
        return {dir + rest, true};
    }
    QUrl srcUrl(qs(src));
    if (srcUrl.authority().isEmpty()) {
        QUrl page(qs(pageUri));
        std::string_view rest = src.starts_with('/') ? src.substr(1) : src;
        QString path = page.path();
        if (!path.endsWith('/'))
            path += '/';
        QUrl url;
        url.setScheme(page.scheme());
        url.setHost(page.host());
        url.setPort(page.port());
        url.setPath(path + qs(rest));
        return {url.toString().toStdString(), false};
    }
    // A source with an authority but no http(s) scheme, such as "//cdn/x.png", is passed through
    // unchanged.
    return {std::string(src), false};
}

// True for a web prefix, or for non-empty text made only of ASCII letters, digits, "_", "-", "/",
// "\\" and "."; a space or "?" makes it false.
bool isUrlOrPath(std::string_view text) {
    if (text.starts_with("http://") || text.starts_with("https://") || text.starts_with("www."))
        return true;
    if (text.empty())
        return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '/' || c == '\\' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

Result<QByteArray> decodeBase64(std::string_view text) {
    auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(text.data(), qsizetype(text.size())),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // The length check rejects unpadded input that Qt would still decode: "QQ" fails, "QQ=="
    // passes.
    if (!decoded || text.size() % 4 != 0)
        return DecodeError{"invalid base64 data"};
    return QByteArray(decoded.decoded); // detach from the raw data
}

bool isBase64ImageString(std::string_view text) {
    // A data-URI prefix is accepted without checking the payload after the comma.
    static const std::regex dataUri(R"(^data:image/[a-zA-Z]+;base64,)");
    if (std::regex_search(text.begin(), text.end(), dataUri))
        return true;
    // Plain text must be non-empty, a multiple of four long, use only the base64 alphabet and
    // decode without error.
    if (text.empty() || text.size() % 4 != 0)
        return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '+' || c == '/' || c == '=';
        if (!ok)
            return false;
    }
    return decodeBase64(text).ok();
}

bool containsSvgNamespace(std::string_view bytes) {
    return bytes.find(svgNamespace) != std::string_view::npos;
}

Result<std::optional<ImageSource>>
getImageProvider(std::string_view src, std::string_view srcBase64, const PageLocation* page) {
    // Base64 bytes take priority over `src` when both are given.
    if (!srcBase64.empty()) {
        auto bytes = decodeBase64(srcBase64);
        if (!bytes)
            return DecodeError{"Error decoding base64: " + bytes.error().message};
        return std::optional(ImageSource{ImageSource::Kind::memory, *bytes, {}, false});
    }
    // A missing source or page location is "no image", not an error.
    if (src.empty() || !page)
        return std::optional<ImageSource>();
    AssetSrc asset = getAssetSrc(src, page->pageUri, page->assetsDir);
    return std::optional(
        ImageSource{asset.isFile ? ImageSource::Kind::file : ImageSource::Kind::network,
                    {},
                    qs(asset.path),
                    false});
}

ImageContent resolveImage(std::string_view src, std::string_view srcBase64,
                          const PageLocation& page) {
    if (!srcBase64.empty()) {
        auto bytes = decodeBase64(srcBase64);
        if (!bytes)
            return {std::nullopt, "Error decoding base64: " + qs(bytes.error().message)};
        bool svg =
            containsSvgNamespace(std::string_view(bytes->constData(), size_t(bytes->size())));
        return {ImageSource{ImageSource::Kind::memory, *bytes, {}, svg}, {}};
    }
    if (src.empty())
        return {std::nullopt, "A valid src or src_base64 must be specified."};
    // Inline SVG is checked on the source text itself before any path resolution, so an SVG
    // document is never treated as a file name.
    if (containsSvgNamespace(src))
        return {
            ImageSource{
                ImageSource::Kind::memory, QByteArray(src.data(), qsizetype(src.size())), {}, true},
            {}};
    AssetSrc asset = getAssetSrc(src, page.pageUri, page.assetsDir);
    bool svg = std::string_view(asset.path).ends_with(".svg");
    return {ImageSource{asset.isFile ? ImageSource::Kind::file : ImageSource::Kind::network,
                        {},
                        qs(asset.path),
                        svg},
            {}};
}

std::optional<ColorFilter> colorFilterFromJson(const Json& json, const ColorScheme* scheme) {
    if (!json.is_object())
        return {};
    auto colorText = json.find("color");
    auto mode = json.find("blend_mode");
    // A missing or non-string "color" or a missing "blend_mode" gives no filter rather than an
    // error.
    if (colorText == json.end() || mode == json.end() || !colorText->is_string())
        return {};
    auto color = colorFromString(colorText->get_ref<const std::string&>(), scheme);
    auto blend = enumFromJson<BlendMode>(*mode);
    // `color` is a Result holding an optional colour; both a parse error and an empty colour give
    // no filter.
    if (!color.ok() || !color.value() || !blend)
        return {};
    return ColorFilter{**color, *blend};
}

Result<std::optional<ColorFilter>> parseColorFilter(AttrText text, const ColorScheme* scheme) {
    return fromAttribute<ColorFilter>(
        text, [&](const Json& j) { return colorFilterFromJson(j, scheme); });
}

std::optional<Blur> blurFromJson(const Json& json) {
    // Negative and non-finite sigmas become 0.
    auto sigma = [](const Json& v) {
        double s = lengthOf(v, 0.0);
        return std::isfinite(s) ? std::max(0.0, s) : 0.0;
    };
    if (json.is_null())
        return {};
    // An array needs at least two elements; extra ones are ignored, and [1] gives no blur.
    if (json.is_array()) {
        if (json.size() < 2)
            return {};
        return Blur{sigma(json[0]), sigma(json[1]), TileMode::clamp};
    }
    if (json.is_object())
        return Blur{sigma(json.value("sigma_x", Json())), sigma(json.value("sigma_y", Json())),
                    parseTileMode(json.value("tile_mode", Json()))};
    // Any other value is one sigma for both axes: 3 gives Blur{3, 3, clamp}.
    double s = sigma(json);
    return Blur{s, s, TileMode::clamp};
}

Result<std::optional<Blur>> parseBlur(AttrText text) {
    return fromAttribute<Blur>(text, blurFromJson);
}

} // namespace torvo
