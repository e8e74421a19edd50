#pragma once
// What the button and text field controls share: the URL opener, the theme a control
// draws with, the page platform for adaptive rendering, and icon glyphs.

#include "decode/Geometry.h"
#include "decode/Icons.h"
#include "decode/Result.h"
#include "factory/ControlObject.h"

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <functional>

namespace torvo {

class Theme;

// Collects the first error of a build; the failed values take their fallbacks. A failed
// decoding shows the error placeholder, a misuse (`fail`) the error box with its message.
class DecodeErrors {
public:
    template <class T> T take(Result<T> result, T fallback = {}) {
        if (!result) {
            if (!first) {
                first = QString::fromStdString(result.error().message);
            }
            return fallback;
        }
        return std::move(result).value();
    }
    void fail(const QString& message, const QString& details = {}) {
        if (!first) {
            first = message;
            misuse = true;
            misuseDetails = details;
        }
    }
    std::optional<QString> first;
    // The first error is a misuse, shown in the error box with these details.
    bool misuse = false;
    QString misuseDetails;
};

// A control that collects its errors in DecodeErrors and shows the first one as its kind asks.
class DecodingControl : public ControlObject {
protected:
    std::optional<QString> report(const DecodeErrors& errors) {
        if (!errors.first) {
            return std::nullopt;
        }
        return errors.misuse ? errorBox(*errors.first, errors.misuseDetails)
                             : decodeFailure(*errors.first);
    }
};

// Opens the address of a pressed button. The desktop's opener by default; tests put their own.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // `target` is the window target ("_blank", "_self", ...); empty when none was given.
    virtual void open(const QString& url, const QString& target) = 0;
};
UrlOpener& urlOpener();
// Replaces the opener (null restores the desktop's); returns the previous one.
UrlOpener* setUrlOpener(UrlOpener* opener);

// The decoded theme the control's element draws with (see ControlObject::theme).
const Theme& themeOf(const ControlObject& object);

// The page platform, lower case ("" when the page names none: the host).
std::string pagePlatform(const ControlObject& object);
// True when the page platform is iOS or macOS, where adaptive controls take their iOS-style form.
bool isApplePagePlatform(const ControlObject& object);

// A glyph of an icon font as the kit draws it.
struct IconGlyph {
    QString glyph;
    QString family;
};
IconGlyph iconGlyph(const std::optional<Icon>& icon);

// Follows changes of the page platform while the control wants its adaptive form: calls
// `changed` when the page record changes. Releases the watch when destroyed.
class PagePlatformWatch {
public:
    PagePlatformWatch() = default;
    PagePlatformWatch(const PagePlatformWatch&) = delete;
    PagePlatformWatch& operator=(const PagePlatformWatch&) = delete;
    ~PagePlatformWatch();
    void watch(ControlObject& object, std::function<void()> changed);
    void release();

private:
    FactoryServices* m_services = nullptr;
    std::uint64_t m_handle = 0;
};

// The insets as the views read them: left, top, right and bottom.
QVariantMap insetsMap(const EdgeInsets& insets);

// The color as QML reads it: an invalid color when none.
inline QColor toQColor(const std::optional<Color>& c) {
    return c ? c->toQColor() : QColor();
}

} // namespace torvo
