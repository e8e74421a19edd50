#pragma once
// Store actions: every change of AppState is one of these, dispatched to the store.

#include "protocol/MediaData.h"
#include "protocol/Messages.h"
#include "store/AppState.h"
#include "store/Effects.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace torvo {

// ---- dispatched by the client itself

struct PageLoadAction {
    std::string pageUri;
    std::string assetsDir;
};

struct SetPageRouteAction {
    std::string route;
    TorvoServerInterface* server = nullptr;
    WindowInterface* window = nullptr; // read for the first registration
};

struct PageSizeChangeAction {
    PageSize size;
    std::optional<WindowMediaData> windowData;
    TorvoServerInterface* server = nullptr;
};

struct PageMediaChangeAction {
    PageMediaData media;
    TorvoServerInterface* server = nullptr;
};

struct PageBrightnessChangeAction {
    Brightness brightness = Brightness::light;
    TorvoServerInterface* server = nullptr;
};

struct WindowEventAction {
    std::string eventName;
    WindowMediaData windowData;
    TorvoServerInterface* server = nullptr;
};

struct PageReconnectingAction {
    int delayMs = 0;
};

// ---- one per received message

struct RegisterWebClientAction {
    RegisterWebClientResponse response;
    TorvoServerInterface* server = nullptr;
};

struct AppBecomeActiveAction {
    TorvoServerInterface* server = nullptr;
};

struct AppBecomeInactiveAction {
    AppBecomeInactivePayload payload;
};

struct SessionCrashedAction {
    SessionCrashedPayload payload;
};

struct InvokeMethodAction {
    InvokeMethodPayload payload;
    TorvoServerInterface* server = nullptr;
    WindowInterface* window = nullptr;
    PageServicesInterface* pageServices = nullptr;
};

struct AddPageControlsAction {
    AddPageControlsPayload payload;
};

struct ReplacePageControlsAction {
    ReplacePageControlsPayload payload;
};

struct PageControlsBatchAction {
    PageControlsBatchPayload payload;
};

// Also dispatched by updateControlState for changes made on the client.
struct UpdateControlPropsAction {
    UpdateControlPropsPayload payload;
};

struct AppendControlPropsAction {
    AppendControlPropsPayload payload;
};

struct CleanControlAction {
    CleanControlPayload payload;
};

struct RemoveControlAction {
    RemoveControlPayload payload;
};

using Action =
    std::variant<PageLoadAction, SetPageRouteAction, PageSizeChangeAction, PageMediaChangeAction,
                 PageBrightnessChangeAction, WindowEventAction, PageReconnectingAction,
                 RegisterWebClientAction, AppBecomeActiveAction, AppBecomeInactiveAction,
                 SessionCrashedAction, InvokeMethodAction, AddPageControlsAction,
                 ReplacePageControlsAction, PageControlsBatchAction, UpdateControlPropsAction,
                 AppendControlPropsAction, CleanControlAction, RemoveControlAction>;

// The effect interfaces that actions made from received messages carry.
struct ActionContext {
    TorvoServerInterface* server = nullptr;
    WindowInterface* window = nullptr;
    PageServicesInterface* pageServices = nullptr;
};

// The store action of a received message; none for "pageEventFromWeb", which does nothing.
std::optional<Action> actionFromMessage(ReceivedMessage message, const ActionContext& context);

// The outcome of turning one raw message text into a store action.
struct ActionReadResult {
    std::optional<Action> action; // none when rejected or when the message does nothing
    std::string error;            // the reason of a rejection; "" otherwise

    bool rejected() const { return !error.empty(); }
};

// Reads one message text from the Python side into its store action, or the reason it is
// rejected (malformed JSON, unknown action, missing or mistyped member). Never throws.
ActionReadResult readAction(std::string_view text, const ActionContext& context);

} // namespace torvo
