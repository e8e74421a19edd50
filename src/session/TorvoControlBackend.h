#pragma once

#include "protocol/Messages.h"
#include "store/Effects.h"

#include <string>

namespace torvo {

/// What a control may ask of the session: send its events, change its attributes here and on the
/// Python side, and take methods invoked on it. Implemented by TorvoServer.
class TorvoControlBackend {
public:
    virtual ~TorvoControlBackend() = default;

    /// Sends the page event (id, eventName, eventData).
    virtual void triggerControlEvent(const std::string& id, const std::string& eventName,
                                     const std::string& eventData = {}) = 0;
    /// Changes attributes of the control `id` (names in any case; "" removes an attribute): in
    /// the local store when `client`, on the Python side when `server`.
    virtual void updateControlState(const std::string& id, const StringMap& props,
                                    bool client = true, bool server = true) = 0;
    /// Registers the handler of methods invoked on `id`, replacing an earlier one.
    virtual void subscribeMethods(const std::string& id, MethodHandler handler) = 0;
    virtual void unsubscribeMethods(const std::string& id) = 0;
};

} // namespace torvo
