/*
 * Builds the navigator's input from the store. fromState picks the page control, the visible
 * overlays of its first offstage child and its visible views. operator== compares controls by
 * value, so state that has not changed needs no rebuild. navigatorPages then turns the views into
 * keyed pages and uses routesKey to tell the first build from later ones.
 */
#include "RoutesViewModel.h"

namespace torvo {
namespace {
bool sameControls(const std::vector<ControlPtr>& a, const std::vector<ControlPtr>& b) {
    if (a.size() != b.size())
        return false;
    // Two controls match when the pointers are equal (including both null) or both are non-null
    // with equal contents; a null never matches a non-null.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(a[i] && b[i] && *a[i] == *b[i]))
            return false;
    return true;
}
} // namespace

RoutesViewModel RoutesViewModel::fromState(const AppState& state) {
    RoutesViewModel model;
    model.page = state.controls.get("page");
    model.isLoading = state.isLoading;
    model.error = state.error;
    if (!model.page)
        return model;
    bool offstageSeen = false;
    for (const std::string& id : model.page->childIds) {
        ControlPtr child = state.controls.get(id);
        // Children missing from the store are skipped.
        if (!child)
            continue;
        if (child->type == "offstage") {
            // Only the first offstage child contributes overlays. Later offstage children are
            // ignored, and no offstage child ever becomes a view.
            if (!offstageSeen) {
                offstageSeen = true;
                for (const std::string& overlayId : child->childIds)
                    if (ControlPtr overlay = state.controls.get(overlayId);
                        overlay && overlay->isVisible())
                        model.offstageControls.push_back(overlay);
            }
            continue;
        }
        if (child->isVisible())
            model.views.push_back(child);
    }
    return model;
}

bool RoutesViewModel::operator==(const RoutesViewModel& other) const {
    return sameControls({page}, {other.page}) && isLoading == other.isLoading &&
           error == other.error && sameControls(offstageControls, other.offstageControls) &&
           sameControls(views, other.views);
}

QString pageKey(const Control& view) {
    return QString::fromStdString(view.attrString("route").value_or(view.id));
}

std::vector<NavigatorPage> navigatorPages(const std::vector<ControlPtr>& views,
                                          std::optional<QString>& routesKey) {
    std::vector<NavigatorPage> pages;
    // An empty list of views returns early and leaves routesKey untouched, so a build without
    // views does not count as the first one.
    if (views.empty())
        return pages;
    // On the first call every page is a zero-length fade, so the initial stack appears at once.
    // Later pages get a 300 ms slide and may be full-screen dialogs.
    const bool first = !routesKey.has_value();
    QString routes;
    for (const ControlPtr& view : views) {
        NavigatorPage page;
        page.key = pageKey(*view);
        page.viewId = view->id;
        if (first) {
            page.fadeTransition = true;
            page.durationMs = 0;
        } else {
            page.durationMs = 300;
            page.fullscreenDialog = view->attrBool("fullscreendialog", false);
        }
        // Routes are joined without a separator, so "/a" and "/b" give "/a/b". Views without a
        // route add nothing.
        routes += QString::fromStdString(view->attrString("route", ""));
        pages.push_back(page);
    }
    routesKey = routes;
    return pages;
}

} // namespace torvo
