#pragma once

#include "store/AppState.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace torvo {

// What the navigator is built from: the page, the loading flag and error, the overlays of the
// first "offstage" child and the visible views. Equal models need no rebuild.
struct RoutesViewModel {
    ControlPtr page;
    bool isLoading = true;
    std::string error;
    std::vector<ControlPtr> offstageControls;
    std::vector<ControlPtr> views;

    static RoutesViewModel fromState(const AppState& state);
    bool operator==(const RoutesViewModel& other) const;
};

// One page of the navigator: a view, keyed by its route (or id), and how it comes in.
struct NavigatorPage {
    QString key;
    std::string viewId;
    bool fadeTransition = false;
    int durationMs = 0;
    bool fullscreenDialog = false;
    bool operator==(const NavigatorPage&) const = default;
};

// The key of a view's page: its "route", else its id.
QString pageKey(const Control& view);

// The pages for the views. `routesKey` is the routes of the previous build with views, absent
// before the first one: the first set of views appears without animation, later pages come in
// over 300 ms. It is updated to the routes of these views.
std::vector<NavigatorPage> navigatorPages(const std::vector<ControlPtr>& views,
                                          std::optional<QString>& routesKey);

} // namespace torvo
