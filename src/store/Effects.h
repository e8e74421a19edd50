#pragma once
// The small interfaces through which the reducer reaches the session, the desktop window and the
// page services. Higher layers implement them; actions carry pointers to them (null means "not
// available", and the reducer then skips that effect).

#include "protocol/MediaData.h"
#include "protocol/Messages.h"

#include <functional>
#include <optional>
#include <string>

namespace torvo {

// Completes an invoked method: a result (text form of the method's value; none when the method
// yields nothing) or an error text. Called at most once.
using MethodReply =
    std::function<void(std::optional<std::string> result, std::optional<std::string> error)>;

// A control's handler of invoked methods: (method name, arguments, reply). It may reply later.
using MethodHandler = std::function<void(const std::string& methodName, const StringMap& arguments,
                                         MethodReply reply)>;

// What the reducer asks of the session controller (implemented by TorvoServer).
class TorvoServerInterface {
public:
    virtual ~TorvoServerInterface() = default;

    // Stores the registration data sent in every registration (the session sets "isPWA",
    // "isWeb" and "isDebug" itself, and "sessionId" from the store when sending).
    virtual void registerWebClient(const RegisterWebClientRequest& data) = 0;
    // Opens a session with the Python side at `address` (asynchronous).
    virtual void connect(const std::string& address) = 0;
    // Sends the registration again.
    virtual void registerWebClientInternal() = 0;
    // Applies attribute changes locally (client) and/or sends them to the Python side (server).
    // The reducer always passes client = false: it has already changed its own copy.
    virtual void updateControlState(const std::string& id, const StringMap& props,
                                    bool client = true, bool server = true) = 0;
    // Sends a "pageEventFromWeb" message.
    virtual void sendPageEvent(const std::string& eventTarget, const std::string& eventName,
                               const std::string& eventData) = 0;
    // The method handler that the control `controlId` subscribed, or an empty function.
    virtual MethodHandler methodHandler(const std::string& controlId) const = 0;
};

// What the reducer asks of the desktop window.
class WindowInterface {
public:
    virtual ~WindowInterface() = default;
    // Reads the window's state; calls `done` with it, now or later.
    virtual void getWindowMediaData(std::function<void(const WindowMediaData&)> done) = 0;
    // Brings the application window to the front.
    virtual void windowToFront() = 0;
};

// What the reducer asks of the page services.
class PageServicesInterface {
public:
    virtual ~PageServicesInterface() = default;
    // Carries out one of the page methods "launchUrl", "canLaunchUrl", "closeInAppWebView",
    // "setClipboard", "getClipboard", "enableBrowserContextMenu", "disableBrowserContextMenu".
    // Calls `reply` when the method sends a result or an error; not at all otherwise.
    virtual void invokePageMethod(const std::string& methodName, const StringMap& arguments,
                                  MethodReply reply) = 0;
    // A "clientStorage:" method: `operation` is the rest of the method name. The client storage
    // answers by itself through `server`.
    virtual void invokeClientStorage(const std::string& methodId, const std::string& operation,
                                     const StringMap& arguments, TorvoServerInterface& server) = 0;
};

} // namespace torvo
