/*
 * Computes the next AppState for each action. appReducer hands the action variant to Reducer,
 * whose overloads build a new state with copyWith and perform side effects through the server,
 * window and page-service pointers that actions carry, skipping any pointer that is null.
 * Control-tree actions edit a WorkingControls copy through the free functions below, and
 * treeAction commits them only when no TreeError escapes. Page events (size, media, brightness,
 * window) change attributes of the "page" control locally and report them to the Python side with
 * client = false, but only once a page control exists and loading has ended.
 */
#include "store/Reducer.h"

#include "protocol/Debug.h"
#include "protocol/NumberText.h"

#include <QUrl>
#include <unordered_set>

namespace torvo {

namespace {

const std::string kPage = "page";

// Lists every id below `id` in depth-first preorder, e.g. page→[a, b] and a→[c] give a, c, b. Ids
// listed as children but missing from the map are reported yet not descended into.
template <class Lookup>
std::vector<std::string> descendants(const Lookup& get, const std::string& id) {
    std::vector<std::string> out;
    ControlPtr root = get(id);
    if (!root)
        return out;
    // Seeding with `id` keeps a child list that names the root from looping back to it.
    std::unordered_set<std::string> seen{id};
    // Explicit stack of (control, next child index): no recursion depth limit.
    std::vector<std::pair<ControlPtr, std::size_t>> stack{{root, 0}};
    while (!stack.empty()) {
        auto& [control, next] = stack.back();
        if (next >= control->childIds.size()) {
            stack.pop_back();
            continue;
        }
        const std::string& childId = control->childIds[next++];
        if (!seen.insert(childId).second)
            continue; // a cycle or a child listed twice
        out.push_back(childId);
        if (ControlPtr child = get(childId))
            stack.emplace_back(std::move(child), 0);
    }
    return out;
}

// Drops every occurrence of `id`, keeping the rest in order.
std::vector<std::string> withoutId(const std::vector<std::string>& ids, const std::string& id) {
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (const auto& i : ids)
        if (i != id)
            out.push_back(i);
    return out;
}

// Each descendant goes into removed, for its removal callbacks after commit, and into removedIds,
// so a later remove or clean of it within the same action is skipped instead of failing.
void removeDescendants(WorkingControls& controls, const std::string& id) {
    for (const std::string& d : getAllDescendantIds(controls.map, id)) {
        if (ControlPtr c = controls.map.get(d)) {
            controls.removed.push_back(c);
            controls.removedIds.insert(d);
            controls.map.erase(d);
        }
    }
}

// Applies each change set to a copy of the control's attributes and stores a new record. Attribute
// names are lowercased, and a set for an id not in the map is skipped without error.
template <class Combine>
void applyProps(WorkingControls& controls, const std::vector<AttributeChangeSet>& propsList,
                Combine combine) {
    for (const AttributeChangeSet& set : propsList) {
        ControlPtr control = controls.get(set.id);
        if (!control)
            continue;
        AttrMap attrs = control->attrs;
        for (const auto& [name, value] : set.props)
            combine(attrs, toLower(name), value);
        controls.map.set(set.id, control->copyWithPtr(std::move(attrs)));
    }
}

// Stores `page` with the attributes in `set` applied.
void setPageAttrs(WorkingControls& controls, const ControlPtr& page, const StringMap& set) {
    AttrMap attrs = page->attrs;
    for (const auto& [name, value] : set) {
        std::string key = toLower(name);
        // An empty value deletes the attribute, e.g. an absent window size becomes no attribute at
        // all.
        if (value.empty())
            attrs.erase(key);
        else
            attrs.insert_or_assign(std::move(key), value);
    }
    controls.map.set(kPage, page->copyWithPtr(std::move(attrs)));
}

// Renders arguments for the debug log in the map's iteration order, unquoted, e.g. {url: x, mode:
// y}.
std::string argumentsText(const StringMap& args) {
    std::string text = "{";
    bool first = true;
    for (const auto& [k, v] : args) {
        if (!first)
            text += ", ";
        first = false;
        text += k + ": " + v;
    }
    return text + "}";
}

struct Reducer {
    const AppState& state;

    // Runs a control-tree operation on a working copy; the previous state on failure.
    template <class Op> AppState treeAction(Op op) const {
        // All edits go to a working copy, so a TreeError thrown partway leaves state.controls
        // untouched.
        WorkingControls controls(state.controls);
        try {
            op(controls);
        } catch (const TreeError& e) {
            debugPrint(std::string("Control tree action failed: ") + e.what());
            return state;
        }
        AppState next = state.copyWith({.controls = controls.map.persistent()});
        // Removal callbacks run only after the new state is built, never for an action that
        // failed.
        for (const ControlPtr& c : controls.removed)
            c->runRemovalCallbacks();
        return next;
    }

    AppState operator()(const PageLoadAction& a) const {
        return state.copyWith({.pageUri = a.pageUri, .assetsDir = a.assetsDir, .isLoading = true});
    }

    // The page control's route attribute is updated in every case. Beyond that, the first route
    // while loading registers and connects, a later route while loading is buffered as a deep
    // link, and a route after loading is reported as route_change.
    AppState operator()(const SetPageRouteAction& a) const {
        WorkingControls controls(state.controls);
        if (ControlPtr page = controls.get(kPage))
            setPageAttrs(controls, page, {{"route", a.route}});
        std::optional<std::string> deepLink;
        if (state.route.empty() && state.isLoading) {
            debugPrint("Registering web client with route: " + a.route);
            RegisterWebClientRequest data;
            data.pageName = pageNameFromUri(state.pageUri.value_or(""));
            data.pageRoute = a.route;
            data.pageWidth = numberText(state.size.width);
            data.pageHeight = numberText(state.size.height);
            data.platform = std::string(hostPlatformName());
            data.platformBrightness = std::string(brightnessName(state.displayBrightness));
            data.media = state.media.toJsonText();
            TorvoServerInterface* server = a.server;
            std::string address = state.pageUri.value_or("");
            // Captures server, request and address by value, since the window may call it after
            // the reducer has returned.
            auto registerAndConnect = [server, data, address](const WindowMediaData& window) {
                if (!server)
                    return;
                // Window values the window does not report are sent as empty strings.
                RegisterWebClientRequest d = data;
                auto text = [](const std::optional<double>& v) {
                    return v ? numberText(*v) : std::string();
                };
                d.windowWidth = text(window.width);
                d.windowHeight = text(window.height);
                d.windowTop = text(window.top);
                d.windowLeft = text(window.left);
                // Registration data is stored before the asynchronous connect starts.
                server->registerWebClient(d);
                server->connect(address);
            };
            if (a.window)
                a.window->getWindowMediaData(registerAndConnect);
            else
                registerAndConnect(WindowMediaData{});
        } else if (state.isLoading) {
            // Sent once registration succeeds; see the RegisterWebClientAction handler.
            deepLink = a.route;
        } else {
            debugPrint("New page route: " + a.route);
            sendRouteChangeEvent(a.server, a.route);
        }
        return state.copyWith({.route = a.route,
                               .deepLinkingRoute = deepLink,
                               .controls = controls.map.persistent()});
    }

    AppState operator()(const PageSizeChangeAction& a) const {
        debugPrint("New page size: " + a.size.toString());
        WorkingControls controls(state.controls);
        ControlPtr page = controls.get(kPage);
        // While loading, or before the page control exists, only the stored size changes;
        // registration later reads state.size.
        if (page && !state.isLoading) {
            StringMap set{{"width", numberText(a.size.width)},
                          {"height", numberText(a.size.height)}};
            if (a.windowData)
                addWindowMediaEventProps(set, *a.windowData);
            setPageAttrs(controls, page, set);
            if (a.server) {
                // client = false: setPageAttrs has already changed the local copy.
                a.server->updateControlState(kPage, set, false, true);
                Json data = Json::object();
                data["width"] = a.size.width;
                data["height"] = a.size.height;
                a.server->sendPageEvent(kPage, "resized", data.dump());
            }
        }
        // isRegistered is set whether or not the page was updated.
        return state.copyWith(
            {.isRegistered = true, .size = a.size, .controls = controls.map.persistent()});
    }

    // Follows the same pattern as the size change; state.media is kept for the next registration.
    AppState operator()(const PageMediaChangeAction& a) const {
        std::string media = a.media.toJsonText();
        debugPrint("New page media: " + media);
        WorkingControls controls(state.controls);
        ControlPtr page = controls.get(kPage);
        if (page && !state.isLoading) {
            if (a.server) {
                a.server->updateControlState(kPage, {{"media", media}}, false, true);
                a.server->sendPageEvent(kPage, "mediaChange", media);
            }
            setPageAttrs(controls, page, {{"media", media}});
        }
        return state.copyWith({.media = a.media, .controls = controls.map.persistent()});
    }

    AppState operator()(const PageBrightnessChangeAction& a) const {
        std::string name(brightnessName(a.brightness));
        debugPrint("New platform brightness: " + name);
        WorkingControls controls(state.controls);
        ControlPtr page = controls.get(kPage);
        if (page && !state.isLoading) {
            if (a.server) {
                a.server->updateControlState(kPage, {{"platformBrightness", name}}, false, true);
                a.server->sendPageEvent(kPage, "platformBrightnessChange", name);
            }
            setPageAttrs(controls, page, {{"platformBrightness", name}});
        }
        return state.copyWith(
            {.displayBrightness = a.brightness, .controls = controls.map.persistent()});
    }

    // Only the page attributes change; window values without a reading become empty and so are
    // erased.
    AppState operator()(const WindowEventAction& a) const {
        debugPrint("Window event: " + a.eventName);
        WorkingControls controls(state.controls);
        ControlPtr page = controls.get(kPage);
        if (page && !state.isLoading) {
            StringMap set;
            addWindowMediaEventProps(set, a.windowData);
            setPageAttrs(controls, page, set);
            if (a.server) {
                a.server->updateControlState(kPage, set, false, true);
                a.server->sendPageEvent(kPage, "window_event", a.eventName);
            }
        }
        return state.copyWith({.controls = controls.map.persistent()});
    }

    // Back to loading, so with a route already set, the next route is buffered as a deep link
    // rather than starting a new registration.
    AppState operator()(const PageReconnectingAction& a) const {
        return state.copyWith({.isLoading = true, .reconnectDelayMs = a.delayMs, .error = ""});
    }

    AppState operator()(const RegisterWebClientAction& a) const {
        const RegisterWebClientResponse& r = a.response;
        // A non-empty error stops here; isLoading follows appInactive and the reconnect delay is
        // cleared.
        if (r.error && !r.error->empty())
            return state.copyWith(
                {.isLoading = r.appInactive, .reconnectDelayMs = 0, .error = *r.error});
        if (!r.session) {
            debugPrint("Registration response has neither error nor session");
            return state;
        }
        if (!state.deepLinkingRoute.empty()) {
            debugPrint("Sending buffered deep link route: " + state.deepLinkingRoute);
            sendRouteChangeEvent(a.server, state.deepLinkingRoute);
        }
        // The session's controls replace the old map entirely, starting from an empty map; no
        // removal callbacks run for the old records.
        ControlMap::Transient controls{ControlMap()};
        for (const auto& [id, control] : r.session->controls)
            controls.set(id, control);
        return state.copyWith({.deepLinkingRoute = "",
                               .sessionId = r.session->id,
                               .isLoading = false,
                               .reconnectDelayMs = 0,
                               .error = "",
                               .controls = controls.persistent()});
    }

    // Registers again with the data the session holds; the state only has its error cleared.
    AppState operator()(const AppBecomeActiveAction& a) const {
        if (a.server)
            a.server->registerWebClientInternal();
        return state.copyWith({.error = ""});
    }

    AppState operator()(const AppBecomeInactiveAction&) const {
        return state.copyWith({.isLoading = true, .error = ""});
    }

    AppState operator()(const SessionCrashedAction& a) const {
        return state.copyWith({.error = a.payload.message});
    }

    // Never changes the state; it only routes the call. A controlId sends it to that control's
    // handler, if any. Otherwise the page services, the window or client storage take it by method
    // name, and unknown names are dropped.
    AppState operator()(const InvokeMethodAction& a) const {
        const InvokeMethodPayload& p = a.payload;
        debugPrint("InvokeMethodAction: " + p.methodName + " (controlId: " + p.controlId + ") (" +
                   argumentsText(p.arguments) + ")");
        TorvoServerInterface* server = a.server;
        std::string methodId = p.methodId;
        MethodReply reply = [server, methodId](std::optional<std::string> result,
                                               std::optional<std::string> error) {
            // A handler that replies with neither result nor error sends the text "null" as
            // result.
            if (!error && !result)
                result = "null";
            sendMethodResult(server, methodId, std::move(result), std::move(error));
        };
        if (!p.controlId.empty()) {
            MethodHandler handler = server ? server->methodHandler(p.controlId) : MethodHandler();
            debugPrint(std::string("Invoke method handler: ") + (handler ? "found" : "none"));
            // Without a handler, no reply is ever sent for methodId.
            if (handler)
                handler(p.methodName, p.arguments, reply);
            return state;
        }
        static const std::unordered_set<std::string> kServiceMethods = {
            "closeInAppWebView",
            "launchUrl",
            "canLaunchUrl",
            "setClipboard",
            "getClipboard",
            "enableBrowserContextMenu",
            "disableBrowserContextMenu"};
        // Page-service replies are passed on without the "null" substitution.
        if (kServiceMethods.count(p.methodName)) {
            if (a.pageServices)
                a.pageServices->invokePageMethod(
                    p.methodName, p.arguments,
                    [server, methodId](std::optional<std::string> result,
                                       std::optional<std::string> error) {
                        sendMethodResult(server, methodId, std::move(result), std::move(error));
                    });
        } else if (p.methodName == "windowToFront") {
            // windowToFront sends no reply.
            if (a.window)
                a.window->windowToFront();
        }
        static const std::string kStorage = "clientStorage:";
        // E.g. "clientStorage:get" passes operation "get"; the storage replies through server
        // itself.
        if (p.methodName.starts_with(kStorage) && a.pageServices && server)
            a.pageServices->invokeClientStorage(p.methodId, p.methodName.substr(kStorage.size()),
                                                p.arguments, *server);
        return state;
    }

    // Controls are added before trimIDs are removed, so trimming can drop controls from the same
    // payload.
    static void addPageControls(WorkingControls& c, const AddPageControlsPayload& p) {
        addControls(c, p.controls);
        removeControls(c, p.trimIDs);
    }

    AppState operator()(const AddPageControlsAction& a) const {
        return treeAction([&](WorkingControls& c) { addPageControls(c, a.payload); });
    }

    AppState operator()(const ReplacePageControlsAction& a) const {
        return treeAction([&](WorkingControls& c) {
            // remove deletes the listed controls themselves; otherwise only their descendants go,
            // and the controls stay with empty child lists.
            if (a.payload.remove)
                removeControls(c, a.payload.ids);
            else
                cleanControls(c, a.payload.ids);
            addControls(c, a.payload.controls);
        });
    }

    AppState operator()(const PageControlsBatchAction& a) const {
        // All messages share one working copy, so a failure in any message discards the whole
        // batch.
        return treeAction([&](WorkingControls& c) {
            for (const BatchMessage& m : a.payload.messages) {
                if (auto* add = std::get_if<AddPageControlsPayload>(&m.payload))
                    addPageControls(c, *add);
                else if (auto* update = std::get_if<UpdateControlPropsPayload>(&m.payload))
                    changeProps(c, update->props);
                else if (auto* clean = std::get_if<CleanControlPayload>(&m.payload))
                    cleanControls(c, clean->ids);
                else if (auto* remove = std::get_if<RemoveControlPayload>(&m.payload))
                    removeControls(c, remove->ids);
            }
        });
    }

    AppState operator()(const UpdateControlPropsAction& a) const {
        return treeAction([&](WorkingControls& c) { changeProps(c, a.payload.props); });
    }

    AppState operator()(const AppendControlPropsAction& a) const {
        return treeAction([&](WorkingControls& c) { appendProps(c, a.payload.props); });
    }

    AppState operator()(const CleanControlAction& a) const {
        return treeAction([&](WorkingControls& c) { cleanControls(c, a.payload.ids); });
    }

    AppState operator()(const RemoveControlAction& a) const {
        return treeAction([&](WorkingControls& c) { removeControls(c, a.payload.ids); });
    }
};

} // namespace

AppState appReducer(const AppState& state, const Action& action) {
    return std::visit(Reducer{state}, action);
}

// Two overloads let the reducer walk both a persistent map and a transient during an edit.
std::vector<std::string> getAllDescendantIds(const ControlMap& controls, const std::string& id) {
    return descendants([&](std::string_view i) { return controls.get(i); }, id);
}

std::vector<std::string> getAllDescendantIds(const ControlMap::Transient& controls,
                                             const std::string& id) {
    return descendants([&](std::string_view i) { return controls.get(i); }, id);
}

// Stores each new or updated control. Only controls whose parentId equals that of the first
// control are linked into their parent's child list; the others are stored as given. E.g. [a under
// page, b under a, c under page] links a and c into page, and b is only stored.
void addControls(WorkingControls& controls, const std::vector<ControlPtr>& newControls) {
    if (newControls.empty())
        return;
    const std::string anchor = newControls.front()->parentId;
    for (const ControlPtr& c : newControls) {
        ControlPtr previous = controls.get(c->id);
        // An existing id is not linked into its parent again, so the parent's list gets no
        // duplicate.
        if (previous) {
            // An update of an existing control keeps its children and its client-side state.
            Control updated = *c;
            updated.childIds = previous->childIds;
            updated.takeClientStateFrom(*previous);
            controls.map.set(c->id, std::make_shared<const Control>(std::move(updated)));
            continue;
        }
        controls.map.set(c->id, c);
        // A re-added id no longer counts as removed.
        controls.removedIds.erase(c->id);
        if (c->parentId != anchor)
            continue;
        // The parent is read again for every control, so siblings added in one call see each
        // other's insertions.
        ControlPtr parent = controls.get(c->parentId);
        if (!parent)
            throw TreeError("parent \"" + c->parentId + "\" of \"" + c->id + "\" not found");
        std::vector<std::string> children = parent->childIds;
        auto at = c->attrs.find("at");
        if (at != c->attrs.end()) {
            // at must give an index from 0 to the child count, e.g. with children [x, y], at = 2
            // appends and at = 3 throws.
            std::optional<std::int64_t> index = c->attrInt("at");
            if (!index || *index < 0 || *index > static_cast<std::int64_t>(children.size()))
                throw TreeError("index \"at\" = \"" + at->second + "\" of \"" + c->id +
                                "\" is out of range");
            children.insert(children.begin() + *index, c->id);
        } else {
            children.push_back(c->id);
        }
        controls.map.set(parent->id, parent->copyWithPtr(std::nullopt, std::move(children)));
    }
}

// Removes each control with all its descendants and takes it out of its current parent's child
// list. A control whose named parent is missing throws, while an empty parentId means it has no
// parent.
void removeControls(WorkingControls& controls, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        ControlPtr control = controls.get(id);
        if (!control) {
            if (controls.removedIds.count(id))
                continue; // already removed with an ancestor listed before it
            throw TreeError("control \"" + id + "\" to remove not found");
        }
        ControlPtr parent = controls.get(control->parentId);
        if (!parent && !control->parentId.empty())
            throw TreeError("parent \"" + control->parentId + "\" of \"" + id + "\" not found");
        // Descendants are recorded in removed before the control itself.
        removeDescendants(controls, id);
        controls.removed.push_back(control);
        controls.removedIds.insert(id);
        controls.map.erase(id);
        if (parent) {
            // The parent may have been removed as a descendant of itself (a cycle).
            if (ControlPtr current = controls.get(parent->id))
                controls.map.set(current->id, current->copyWithPtr(
                                                  std::nullopt, withoutId(current->childIds, id)));
        }
    }
}

// Removes a control's descendants and empties its child list, keeping the control and its
// attributes.
void cleanControls(WorkingControls& controls, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        if (!controls.get(id)) {
            if (controls.removedIds.count(id))
                continue;
            throw TreeError("control \"" + id + "\" to clean not found");
        }
        removeDescendants(controls, id);
        // Look up again: with a cycle the control may have been among its own descendants.
        if (ControlPtr control = controls.get(id))
            controls.map.set(id, control->copyWithPtr(std::nullopt, std::vector<std::string>{}));
    }
}

// An empty value deletes the attribute; any other value replaces it.
void changeProps(WorkingControls& controls, const std::vector<AttributeChangeSet>& propsList) {
    applyProps(controls, propsList,
               [](AttrMap& attrs, const std::string& name, const std::string& value) {
                   if (value.empty())
                       attrs.erase(name);
                   else
                       attrs.insert_or_assign(name, value);
               });
}

// Concatenates onto the current value, with a missing attribute counting as empty, e.g. "ab" plus
// "c" gives "abc".
void appendProps(WorkingControls& controls, const std::vector<AttributeChangeSet>& propsList) {
    applyProps(controls, propsList,
               [](AttrMap& attrs, const std::string& name, const std::string& value) {
                   attrs[name] += value;
               });
}

// Fills the lowercase window keys. An unknown number or flag becomes an empty string, which
// setPageAttrs treats as deletion.
void addWindowMediaEventProps(StringMap& into, const WindowMediaData& d) {
    auto num = [](const std::optional<double>& v) { return v ? numberText(*v) : std::string(); };
    auto flag = [](const std::optional<bool>& v) {
        return v ? std::string(*v ? "true" : "false") : std::string();
    };
    into["windowwidth"] = num(d.width);
    into["windowheight"] = num(d.height);
    into["windowtop"] = num(d.top);
    into["windowleft"] = num(d.left);
    into["windowminimized"] = flag(d.isMinimized);
    into["windowmaximized"] = flag(d.isMaximized);
    into["windowfocused"] = flag(d.isFocused);
    into["windowfullscreen"] = flag(d.isFullScreen);
}

std::string pageNameFromUri(const std::string& pageUri) {
    std::string path = QUrl(QString::fromStdString(pageUri)).path().toStdString();
    if (path.starts_with('/'))
        path.erase(0, 1);
    if (path.ends_with('/'))
        path.pop_back();
    auto first = path.find('/');
    if (first == std::string::npos)
        return path;
    auto second = path.find('/', first + 1);
    return second == std::string::npos ? path : path.substr(0, second);
}

// Sets the route on the Python side, not locally, then sends route_change; does nothing without a
// server.
void sendRouteChangeEvent(TorvoServerInterface* server, const std::string& route) {
    if (!server)
        return;
    server->updateControlState(kPage, {{"route", route}}, false, true);
    server->sendPageEvent(kPage, "route_change", route);
}

// Wraps the outcome in InvokeMethodResult and sends it as the page event invoke_method_result; a
// null server drops it.
void sendMethodResult(TorvoServerInterface* server, const std::string& methodId,
                      std::optional<std::string> result, std::optional<std::string> error) {
    if (!server)
        return;
    InvokeMethodResult r{methodId, std::move(result), std::move(error)};
    server->sendPageEvent(kPage, "invoke_method_result", r.toJson().dump());
}

} // namespace torvo
