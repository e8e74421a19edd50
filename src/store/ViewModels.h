#pragma once
// View models: the small slices of the store that UI elements observe. Each is compared by value;
// its equality decides whether a bound element rebuilds. They hold the store's shared records,
// never copies of attribute maps. Built with `Store::control` and `Store::fields`, so a binding
// that builds one depends only on what it read.

#include "store/Store.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {

// Record equality of two shared controls (identical pointers are equal at once).
bool sameControl(const ControlPtr& a, const ControlPtr& b);

// A control and the records of its children.
struct ControlViewModel {
    ControlPtr control;
    std::vector<ControlPtr> children; // in order; ids absent from the store skipped
    Dispatcher dispatch;

    // None when `id` is absent.
    static std::optional<ControlViewModel> fromStore(const Store& store, std::string_view id);
    // Compares control and children.
    bool operator==(const ControlViewModel& other) const;
};

struct ControlsViewModel {
    std::vector<ControlViewModel> controlViews; // one per given id present in the store

    static ControlsViewModel fromStore(const Store& store, const std::vector<std::string>& ids);
    bool operator==(const ControlsViewModel& other) const = default;
};

// A control with its visible descendants, recursively.
struct ControlTreeViewModel {
    ControlPtr control;
    std::vector<ControlTreeViewModel> children; // visible children only; safe against cycles

    static ControlTreeViewModel fromStore(const Store& store, const ControlPtr& control);
    bool operator==(const ControlTreeViewModel& other) const;
};

// The nearest ancestor of a given type.
struct ControlAncestorViewModel {
    ControlPtr ancestor; // nullptr when there is none

    // Walks up from `id` to the nearest ancestor whose type equals `ancestorType` (any case);
    // none at the root, for the root itself, on a missing parent and on a cycle.
    static ControlAncestorViewModel fromStore(const Store& store, std::string_view id,
                                              std::string_view ancestorType);
    bool operator==(const ControlAncestorViewModel& other) const;
};

struct PageArgsModel {
    std::optional<std::string> pageUri;
    std::string assetsDir;

    static PageArgsModel fromStore(const Store& store);
    bool operator==(const PageArgsModel&) const = default;
};

struct PageMediaViewModel {
    bool isRegistered = false;
    PageSize size;
    Brightness displayBrightness = Brightness::light;
    PageMediaData media; // not compared: the media watcher compares media itself
    Dispatcher dispatch;

    static PageMediaViewModel fromStore(const Store& store);
    bool operator==(const PageMediaViewModel& other) const;
};

struct PageSizeViewModel {
    PageSize size;
    const Breakpoints* breakpoints = nullptr;

    static PageSizeViewModel fromStore(const Store& store);
    bool operator==(const PageSizeViewModel& other) const;
};

// Platforms a page may ask for with its "platform" attribute.
enum class TargetPlatform { android, fuchsia, iOS, linux, macOS, windows };

// The platform the client runs on.
TargetPlatform hostPlatform();
// "android", "fuchsia", "iOS", "linux", "macOS", "windows".
std::string_view targetPlatformName(TargetPlatform platform);
// The page's "platform" attribute, matched without regard to case; the host platform when absent
// or unknown.
TargetPlatform pagePlatformFromStore(const Store& store);
// True for iOS and macOS, where adaptive controls take their iOS-style form.
bool isApplePlatform(TargetPlatform platform);

} // namespace torvo
