/*
 * Converts between wire envelopes and typed payload records. An envelope's action name is matched
 * against a name table whose indexes equal the enum values. Its payload stays raw JSON until a
 * per-action fromJson decodes it. readMessage drives the receiving path: it reads the envelope,
 * picks the payload reader by action, and turns every ProtocolError or JSON library exception into
 * a ReadResult with an error text. Each fromJson reads members in a fixed order and throws at the
 * first bad one, so one faulty member rejects the whole message. The toJson writers produce the
 * client-to-server records.
 */
#include "protocol/Messages.h"

#include <array>

namespace torvo {

namespace {

// Position i must hold the name of the enum value numbered i, because both lookups depend on that.
// A new action needs an entry at the same index here and in the enum, and the array size has to
// change with it.
constexpr std::array<std::string_view, 13> kActionNames = {
    "registerWebClient",   "pageEventFromWeb",  "updateControlProps", "appBecomeActive",
    "appBecomeInactive",   "sessionCrashed",    "invokeMethod",       "addPageControls",
    "replacePageControls", "pageControlsBatch", "appendControlProps", "cleanControl",
    "removeControl",
};

// One malformed set rejects the whole list, because the first throw from
// AttributeChangeSet::fromJson stops the loop.
std::vector<AttributeChangeSet> readPropsList(const Json& json) {
    const Json& array = json::requiredArray(json, "props");
    std::vector<AttributeChangeSet> out;
    out.reserve(array.size());
    for (const Json& item : array)
        out.push_back(AttributeChangeSet::fromJson(item));
    return out;
}

// The result is an object whose only member is "props", holding the sets in the order given.
Json writePropsList(const std::vector<AttributeChangeSet>& props) {
    Json array = Json::array();
    for (const auto& set : props)
        array.push_back(set.toJson());
    return Json{{"props", std::move(array)}};
}

std::vector<ControlPtr> readControlList(const Json& json, std::string_view key) {
    const Json& array = json::requiredArray(json, key);
    std::vector<ControlPtr> out;
    out.reserve(array.size());
    for (const Json& item : array)
        out.push_back(Control::ptrFromJson(item));
    return out;
}

} // namespace

std::string_view messageActionName(MessageAction action) {
    // at() throws std::out_of_range for a value cast from an integer outside 0 to 12.
    return kActionNames.at(static_cast<std::size_t>(action));
}

// This is a linear, case-sensitive match: "RegisterWebClient" finds no action.
std::optional<MessageAction> messageActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i)
        if (kActionNames[i] == name)
            return static_cast<MessageAction>(i);
    return std::nullopt;
}

Json Message::toJson() const {
    Json j = Json::object();
    j["action"] = std::string(messageActionName(action));
    // Ordered JSON keeps insertion order, so toText writes "action" first, for example
    // {"action":"removeControl","payload":{...}}.
    j["payload"] = payload;
    return j;
}

std::string Message::toText() const {
    return toJson().dump();
}

Message Message::fromJson(const Json& json) {
    json::expectObject(json, "message");
    std::string name = json::requiredString(json, "action");
    auto action = messageActionFromName(name);
    if (!action)
        throw ProtocolError("unknown action \"" + name + "\"");
    // A missing payload becomes null. Readers that require members then fail with "payload is not
    // an object", while appBecomeActive accepts it.
    auto it = json.find("payload");
    return Message{*action, it == json.end() ? Json() : *it};
}

Json AttributeChangeSet::toJson() const {
    Json j = Json::object();
    // "i" is written first, followed by the attributes in their stored order.
    j["i"] = id;
    for (const auto& [k, v] : props)
        j[k] = v;
    return j;
}

AttributeChangeSet AttributeChangeSet::fromJson(const Json& json) {
    json::expectObject(json, "attribute-change set");
    AttributeChangeSet set;
    set.id = json::requiredString(json, "i");
    // requiredString has already shown that "i" exists, so size() is at least 1 and the
    // subtraction cannot wrap.
    set.props.reserve(json.size() - 1);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "i")
            continue;
        if (!it->is_string())
            throw ProtocolError("attribute \"" + it.key() + "\" of control \"" + set.id +
                                "\" is not text");
        // Only text values are accepted: an attribute sent as the number 5 throws instead of being
        // converted.
        set.props.emplace_back(toLower(it.key()), it->get<std::string>());
    }
    return set;
}

SessionPayload SessionPayload::fromJson(const Json& json) {
    json::expectObject(json, "session");
    SessionPayload s;
    s.id = json::requiredString(json, "id");
    // The control map must be an object. Each key is paired with its decoded control in the order
    // the object iterates.
    const Json& controls = json::required(json, "controls");
    if (!controls.is_object())
        throw ProtocolError("member \"controls\" is not an object");
    s.controls.reserve(controls.size());
    for (auto it = controls.begin(); it != controls.end(); ++it)
        s.controls.emplace_back(it.key(), Control::ptrFromJson(*it));
    return s;
}

RegisterWebClientResponse RegisterWebClientResponse::fromJson(const Json& json) {
    json::expectObject(json, "payload");
    RegisterWebClientResponse r;
    // "appInactive" is required even in an error response; "error" may be absent or null.
    r.appInactive = json::requiredBool(json, "appInactive");
    r.error = json::optionalString(json, "error");
    auto it = json.find("session");
    // An absent or null session leaves the optional empty. Any other value must be a well-formed
    // session object.
    if (it != json.end() && !it->is_null())
        r.session = SessionPayload::fromJson(*it);
    return r;
}

UpdateControlPropsPayload UpdateControlPropsPayload::fromJson(const Json& json) {
    return {readPropsList(json)};
}

AppendControlPropsPayload AppendControlPropsPayload::fromJson(const Json& json) {
    return {readPropsList(json)};
}

AddPageControlsPayload AddPageControlsPayload::fromJson(const Json& json) {
    json::expectObject(json, "payload");
    AddPageControlsPayload p;
    p.controls = readControlList(json, "controls");
    // "trimIDs" must be present even when it is empty; a missing member rejects the message.
    p.trimIDs = json::requiredStringList(json, "trimIDs");
    return p;
}

ReplacePageControlsPayload ReplacePageControlsPayload::fromJson(const Json& json) {
    json::expectObject(json, "payload");
    ReplacePageControlsPayload p;
    // Members are read in this order, so when several are missing, "ids" is the one reported.
    p.ids = json::requiredStringList(json, "ids");
    p.remove = json::requiredBool(json, "remove");
    p.controls = readControlList(json, "controls");
    return p;
}

RemoveControlPayload RemoveControlPayload::fromJson(const Json& json) {
    return {json::requiredStringList(json, "ids")};
}

CleanControlPayload CleanControlPayload::fromJson(const Json& json) {
    return {json::requiredStringList(json, "ids")};
}

PageControlsBatchPayload PageControlsBatchPayload::fromJson(const Json& json) {
    // This payload is an array of full envelopes, not an object.
    if (!json.is_array())
        throw ProtocolError("batch payload is not an array");
    PageControlsBatchPayload batch;
    batch.messages.reserve(json.size());
    for (const Json& inner : json) {
        // An inner envelope with an unknown action or a bad payload throws, and that rejects the
        // whole batch.
        Message m = Message::fromJson(inner);
        BatchMessage b;
        b.action = m.action;
        switch (m.action) {
        case MessageAction::addPageControls:
            b.payload = AddPageControlsPayload::fromJson(m.payload);
            break;
        case MessageAction::updateControlProps:
            b.payload = UpdateControlPropsPayload::fromJson(m.payload);
            break;
        case MessageAction::cleanControl:
            b.payload = CleanControlPayload::fromJson(m.payload);
            break;
        case MessageAction::removeControl:
            b.payload = RemoveControlPayload::fromJson(m.payload);
            break;
        // Any other inner action, including a nested batch, keeps only its name with a monostate
        // payload; its payload is not decoded.
        default:
            break; // read, but has no effect in a batch
        }
        batch.messages.push_back(std::move(b));
    }
    return batch;
}

InvokeMethodPayload InvokeMethodPayload::fromJson(const Json& json) {
    json::expectObject(json, "payload");
    InvokeMethodPayload p;
    p.methodId = json::requiredString(json, "methodId");
    p.methodName = json::requiredString(json, "methodName");
    p.controlId = json::requiredString(json, "controlId");
    auto it = json.find("arguments");
    // An absent or null "arguments" leaves the map empty. Otherwise it must be an object whose
    // values are all text.
    if (it != json.end() && !it->is_null()) {
        if (!it->is_object())
            throw ProtocolError("member \"arguments\" is not an object");
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (!a->is_string())
                throw ProtocolError("argument \"" + a.key() + "\" is not text");
            // The map is keyed by name, so the arguments come out sorted by name rather than in
            // received order.
            p.arguments.insert_or_assign(a.key(), a->get<std::string>());
        }
    }
    return p;
}

SessionCrashedPayload SessionCrashedPayload::fromJson(const Json& json) {
    return {json::requiredString(json, "message")};
}

AppBecomeInactivePayload AppBecomeInactivePayload::fromJson(const Json& json) {
    return {json::requiredString(json, "message")};
}

Json RegisterWebClientRequest::toJson() const {
    Json j = Json::object();
    // Every value is text, for example "800.0" for a width or "false" for isPWA, so each member is
    // written as a JSON string.
    j["pageName"] = pageName;
    j["pageRoute"] = pageRoute;
    j["pageWidth"] = pageWidth;
    j["pageHeight"] = pageHeight;
    j["windowWidth"] = windowWidth;
    j["windowHeight"] = windowHeight;
    j["windowTop"] = windowTop;
    j["windowLeft"] = windowLeft;
    j["isPWA"] = isPWA;
    j["isWeb"] = isWeb;
    j["isDebug"] = isDebug;
    j["platform"] = platform;
    j["platformBrightness"] = platformBrightness;
    j["media"] = media;
    j["sessionId"] = sessionId;
    return j;
}

RegisterWebClientRequest RegisterWebClientRequest::fromJson(const Json& json) {
    // There is no separate object check here: the first required() call throws "payload is not an
    // object" for a non-object.
    RegisterWebClientRequest r;
    r.pageName = json::requiredString(json, "pageName");
    r.pageRoute = json::requiredString(json, "pageRoute");
    r.pageWidth = json::requiredString(json, "pageWidth");
    r.pageHeight = json::requiredString(json, "pageHeight");
    r.windowWidth = json::requiredString(json, "windowWidth");
    r.windowHeight = json::requiredString(json, "windowHeight");
    r.windowTop = json::requiredString(json, "windowTop");
    r.windowLeft = json::requiredString(json, "windowLeft");
    r.isPWA = json::requiredString(json, "isPWA");
    r.isWeb = json::requiredString(json, "isWeb");
    r.isDebug = json::requiredString(json, "isDebug");
    r.platform = json::requiredString(json, "platform");
    r.platformBrightness = json::requiredString(json, "platformBrightness");
    r.media = json::requiredString(json, "media");
    r.sessionId = json::requiredString(json, "sessionId");
    return r;
}

Json PageEventFromWebRequest::toJson() const {
    Json j = Json::object();
    j["eventTarget"] = eventTarget;
    j["eventName"] = eventName;
    j["eventData"] = eventData;
    return j;
}

PageEventFromWebRequest PageEventFromWebRequest::fromJson(const Json& json) {
    return {json::requiredString(json, "eventTarget"), json::requiredString(json, "eventName"),
            json::requiredString(json, "eventData")};
}

Json UpdateControlPropsRequest::toJson() const {
    return writePropsList(props);
}

UpdateControlPropsRequest UpdateControlPropsRequest::fromJson(const Json& json) {
    return {readPropsList(json)};
}

Json InvokeMethodResult::toJson() const {
    Json j = Json::object();
    j["method_id"] = methodId;
    // Absent values are written as null, so all three keys are always present.
    j["result"] = result ? Json(*result) : Json(nullptr);
    j["error"] = error ? Json(*error) : Json(nullptr);
    return j;
}

InvokeMethodResult InvokeMethodResult::fromJson(const Json& json) {
    // "method_id" is required; a result or error that is absent or null reads back as none.
    return {json::requiredString(json, "method_id"), json::optionalString(json, "result"),
            json::optionalString(json, "error")};
}

ReadResult readMessage(const Json& json) {
    // Every reader error is caught below, so this overload never lets a ProtocolError or JSON
    // exception escape.
    try {
        Message m = Message::fromJson(json);
        ReceivedMessage r;
        r.action = m.action;
        const Json& p = m.payload;
        switch (m.action) {
        case MessageAction::registerWebClient:
            r.payload = RegisterWebClientResponse::fromJson(p);
            break;
        case MessageAction::pageEventFromWeb:
            // The payload of pageEventFromWeb is not examined, so any payload shape is accepted
            // and the variant stays monostate.
            break; // accepted and ignored
        case MessageAction::updateControlProps:
            r.payload = UpdateControlPropsPayload::fromJson(p);
            break;
        case MessageAction::appBecomeActive:
            r.payload = AppBecomeActivePayload::fromJson(p);
            break;
        case MessageAction::appBecomeInactive:
            r.payload = AppBecomeInactivePayload::fromJson(p);
            break;
        case MessageAction::sessionCrashed:
            r.payload = SessionCrashedPayload::fromJson(p);
            break;
        case MessageAction::invokeMethod:
            r.payload = InvokeMethodPayload::fromJson(p);
            break;
        case MessageAction::addPageControls:
            r.payload = AddPageControlsPayload::fromJson(p);
            break;
        case MessageAction::replacePageControls:
            r.payload = ReplacePageControlsPayload::fromJson(p);
            break;
        case MessageAction::pageControlsBatch:
            r.payload = PageControlsBatchPayload::fromJson(p);
            break;
        case MessageAction::appendControlProps:
            r.payload = AppendControlPropsPayload::fromJson(p);
            break;
        case MessageAction::cleanControl:
            r.payload = CleanControlPayload::fromJson(p);
            break;
        case MessageAction::removeControl:
            r.payload = RemoveControlPayload::fromJson(p);
            break;
        }
        // An empty error string together with a filled message is how success is marked.
        return {std::move(r), {}};
    } catch (const ProtocolError& e) {
        return {std::nullopt, e.what()};
    } catch (const Json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

ReadResult readMessage(std::string_view text) {
    // Parsed into the tree-map JSON first: the ordered map inserts each key with a linear search,
    // which makes a large object (the session's control map) quadratic to parse. Converting the
    // result takes linear time; received key order is not used by any reader.
    nlohmann::json parsed =
        nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // Parsing runs with exceptions off, so malformed text produces a discarded value instead of a
    // throw.
    if (parsed.is_discarded())
        return {std::nullopt, "message is not valid JSON"};
    return readMessage(Json(parsed));
}

} // namespace torvo
