#pragma once
// The wire protocol: the message envelope, the action names and every payload record.

#include "protocol/Control.h"
#include "protocol/Json.h"
#include "protocol/MediaData.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace torvo {

// Text → text map (method arguments, attribute changes made by the client).
using StringMap = std::map<std::string, std::string>;

// Action names of the wire, in declaration order.
enum class MessageAction {
    registerWebClient,
    pageEventFromWeb,
    updateControlProps,
    appBecomeActive,
    appBecomeInactive,
    sessionCrashed,
    invokeMethod,
    addPageControls,
    replacePageControls,
    pageControlsBatch,
    appendControlProps,
    cleanControl,
    removeControl,
};

// The wire name of an action ("registerWebClient" ...).
std::string_view messageActionName(MessageAction action);
// The action with the exact wire name `name`; none when it names no action.
std::optional<MessageAction> messageActionFromName(std::string_view name);

// Envelope {"action": name, "payload": ...}. The payload stays undecoded until the action's own
// reader takes it.
struct Message {
    MessageAction action = MessageAction::registerWebClient;
    Json payload = Json::object();

    Json toJson() const;
    // Compact JSON text, "action" before "payload".
    std::string toText() const;
    // Reads the envelope: "action" must be text naming an action. Throws ProtocolError.
    static Message fromJson(const Json& json);
};

// One attribute-change set: {"i": id, name: text, ...}. Names are kept lower-cased.
struct AttributeChangeSet {
    std::string id;
    std::vector<std::pair<std::string, std::string>> props;

    bool operator==(const AttributeChangeSet&) const = default;
    Json toJson() const;
    // "i" must be text and every other value must be text.
    static AttributeChangeSet fromJson(const Json& json);
};

// ---------------------------------------------------------------- server → client

struct SessionPayload {
    std::string id;
    // The complete control tree, keyed as received.
    std::vector<std::pair<std::string, ControlPtr>> controls;

    static SessionPayload fromJson(const Json& json);
};

struct RegisterWebClientResponse {
    std::optional<SessionPayload> session;
    bool appInactive = false;
    std::optional<std::string> error;

    static RegisterWebClientResponse fromJson(const Json& json);
};

// "updateControlProps" received from the server.
struct UpdateControlPropsPayload {
    std::vector<AttributeChangeSet> props;
    static UpdateControlPropsPayload fromJson(const Json& json);
};

struct AppendControlPropsPayload {
    std::vector<AttributeChangeSet> props;
    static AppendControlPropsPayload fromJson(const Json& json);
};

struct AddPageControlsPayload {
    std::vector<ControlPtr> controls;
    std::vector<std::string> trimIDs;
    static AddPageControlsPayload fromJson(const Json& json);
};

struct ReplacePageControlsPayload {
    std::vector<std::string> ids;
    bool remove = false;
    std::vector<ControlPtr> controls;
    static ReplacePageControlsPayload fromJson(const Json& json);
};

struct RemoveControlPayload {
    std::vector<std::string> ids;
    static RemoveControlPayload fromJson(const Json& json);
};

struct CleanControlPayload {
    std::vector<std::string> ids;
    static CleanControlPayload fromJson(const Json& json);
};

// One inner message of a batch. Only the four actions that have an effect in a batch carry a
// decoded payload; any other inner action is kept as its name only (monostate).
struct BatchMessage {
    MessageAction action = MessageAction::addPageControls;
    std::variant<std::monostate, AddPageControlsPayload, UpdateControlPropsPayload,
                 CleanControlPayload, RemoveControlPayload>
        payload;
};

struct PageControlsBatchPayload {
    std::vector<BatchMessage> messages;
    // The payload is an array of envelopes.
    static PageControlsBatchPayload fromJson(const Json& json);
};

struct InvokeMethodPayload {
    std::string methodId;
    std::string methodName;
    std::string controlId; // "" for page-level methods
    StringMap arguments;   // absent or null → empty

    static InvokeMethodPayload fromJson(const Json& json);
};

struct SessionCrashedPayload {
    std::string message;
    static SessionCrashedPayload fromJson(const Json& json);
};

struct AppBecomeInactivePayload {
    std::string message;
    static AppBecomeInactivePayload fromJson(const Json& json);
};

struct AppBecomeActivePayload {
    static AppBecomeActivePayload fromJson(const Json&) { return {}; }
};

// ---------------------------------------------------------------- client → server

struct RegisterWebClientRequest {
    std::string pageName;
    std::string pageRoute;
    std::string pageWidth;
    std::string pageHeight;
    std::string windowWidth;
    std::string windowHeight;
    std::string windowTop;
    std::string windowLeft;
    std::string isPWA = "false";
    std::string isWeb = "false";
    std::string isDebug = "false";
    std::string platform;
    std::string platformBrightness;
    std::string media;
    std::string sessionId;

    bool operator==(const RegisterWebClientRequest&) const = default;
    Json toJson() const;
    static RegisterWebClientRequest fromJson(const Json& json);
};

struct PageEventFromWebRequest {
    std::string eventTarget;
    std::string eventName;
    std::string eventData;

    bool operator==(const PageEventFromWebRequest&) const = default;
    Json toJson() const;
    static PageEventFromWebRequest fromJson(const Json& json);
};

// "updateControlProps" sent by the client: one attribute-change set.
struct UpdateControlPropsRequest {
    std::vector<AttributeChangeSet> props;
    Json toJson() const;
    static UpdateControlPropsRequest fromJson(const Json& json);
};

// The answer to an "invokeMethod", sent JSON-encoded as the data of the page event
// "invoke_method_result".
struct InvokeMethodResult {
    std::string methodId;
    std::optional<std::string> result;
    std::optional<std::string> error;

    bool operator==(const InvokeMethodResult&) const = default;
    // {"method_id", "result", "error"}; absent values are null.
    Json toJson() const;
    static InvokeMethodResult fromJson(const Json& json);
};

// ---------------------------------------------------------------- reading messages

// A received message, decoded as far as its action needs. `payload` holds the decoded payload
// record of `action` (monostate for "pageEventFromWeb", which the client ignores).
struct ReceivedMessage {
    MessageAction action = MessageAction::registerWebClient;
    std::variant<std::monostate, RegisterWebClientResponse, UpdateControlPropsPayload,
                 AppBecomeActivePayload, AppBecomeInactivePayload, SessionCrashedPayload,
                 InvokeMethodPayload, AddPageControlsPayload, ReplacePageControlsPayload,
                 PageControlsBatchPayload, AppendControlPropsPayload, CleanControlPayload,
                 RemoveControlPayload>
        payload;
};

// The outcome of reading one message text: the message, or the reason it was rejected.
struct ReadResult {
    std::optional<ReceivedMessage> message;
    std::string error; // non-empty exactly when `message` is none

    explicit operator bool() const { return message.has_value(); }
};

// Decodes one message text sent by the server and reads its payload. Never throws: malformed
// JSON, an unknown action, and a missing or mistyped member all give an error.
ReadResult readMessage(std::string_view text);
// The same for an already decoded JSON value.
ReadResult readMessage(const Json& json);

} // namespace torvo
