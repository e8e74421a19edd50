/*
 * Shared helpers for the button controls: a process-wide URL opener that falls back to a desktop
 * launcher unless a replacement is installed, the page platform read from the "page" control's
 * "platform" attribute, conversions of insets and icons for the views, and a watch on the "page"
 * record that ends on destruction or by hand.
 */
#include "ButtonSupport.h"

#include "factory/ControlSource.h"
#include "protocol/Debug.h"
#include "services/UrlLauncher.h"

namespace torvo {

namespace {

class DesktopUrlOpener : public UrlOpener {
public:
    void open(const QString& url, const QString& target) override {
        if (!m_launcher.launch(url, target, false)) {
            // A failed launch is only logged; nothing is thrown or returned to the caller.
            debugPrint("Could not open " + url.toStdString());
        }
    }

private:
    UrlLauncher m_launcher;
};

// The installed replacement opener; while null, urlOpener hands out the function-local desktop
// one.
UrlOpener* s_opener = nullptr;

} // namespace

UrlOpener& urlOpener() {
    static DesktopUrlOpener desktop;
    return s_opener ? *s_opener : desktop;
}

UrlOpener* setUrlOpener(UrlOpener* opener) {
    // Swaps in the new opener and hands back the old one so a caller can restore it; passing null
    // brings back the desktop opener.
    return std::exchange(s_opener, opener);
}

const Theme& themeOf(const ControlObject& object) {
    // Dereferenced without a check, so the control's theme must be set before this is called.
    return *object.theme();
}

std::string pagePlatform(const ControlObject& object) {
    FactoryServices* services = object.services();
    // Without services the platform is empty, as it is for a page with no "platform" attribute;
    // either reads as the host.
    if (!services) {
        return {};
    }
    const ControlPtr page = services->source().state().controls.get("page");
    // Lowered so that "iOS" or "MacOS" still match the comparisons below.
    return page ? toLower(page->attrString("platform", "")) : std::string();
}

bool isApplePagePlatform(const ControlObject& object) {
    // Absent or another name: the host, which is not an Apple platform here.
    const std::string platform = pagePlatform(object);
    return platform == "ios" || platform == "macos";
}

QVariantMap insetsMap(const EdgeInsets& insets) {
    return {{"left", insets.left},
            {"top", insets.top},
            {"right", insets.right},
            {"bottom", insets.bottom}};
}

IconGlyph iconGlyph(const std::optional<Icon>& icon) {
    if (!icon) {
        return {};
    }
    return {icon->text(), icon->family()};
}

PagePlatformWatch::~PagePlatformWatch() {
    release();
}

void PagePlatformWatch::watch(ControlObject& object, std::function<void()> changed) {
    // A second call while a handle is held is ignored and the first callback stays in place;
    // without services nothing is watched.
    if (m_handle || !object.services()) {
        return;
    }
    m_services = object.services();
    m_handle = m_services->source().watch("page", std::move(changed));
}

void PagePlatformWatch::release() {
    // Unwatches only when both handle and services are set; the fields are cleared either way, so
    // a manual release followed by the destructor is harmless.
    if (m_handle && m_services) {
        m_services->source().unwatch(m_handle);
    }
    m_handle = 0;
    m_services = nullptr;
}

} // namespace torvo
