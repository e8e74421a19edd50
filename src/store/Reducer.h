#pragma once
// The reducer: the only writer of AppState.

#include "store/Actions.h"
#include "store/AppState.h"
#include "store/ControlMap.h"

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace torvo {

// The next state for `action`. A control-tree action that fails (a control it needs is absent, an
// "at" index out of range) leaves `state` as it was; removal callbacks run only once the action
// has succeeded.
AppState appReducer(const AppState& state, const Action& action);

// ---- Tree operations, on a working copy of the control map.

// Thrown by the tree operations when the action must fail as a whole.
class TreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A working copy of the control map for one action, with the controls it removed (their removal
// callbacks run after the action succeeded).
struct WorkingControls {
    explicit WorkingControls(const ControlMap& from) : map(from) {}

    ControlMap::Transient map;
    std::vector<ControlPtr> removed;
    std::unordered_set<std::string> removedIds;

    ControlPtr get(std::string_view id) const { return map.get(id); }
};

// Ids below `id`, depth first, pre-order; empty when `id` is absent. Safe against cycles.
std::vector<std::string> getAllDescendantIds(const ControlMap& controls, const std::string& id);
std::vector<std::string> getAllDescendantIds(const ControlMap::Transient& controls,
                                             const std::string& id);

void addControls(WorkingControls& controls, const std::vector<ControlPtr>& newControls);
void removeControls(WorkingControls& controls, const std::vector<std::string>& ids);
void cleanControls(WorkingControls& controls, const std::vector<std::string>& ids);
void changeProps(WorkingControls& controls, const std::vector<AttributeChangeSet>& propsList);
void appendProps(WorkingControls& controls, const std::vector<AttributeChangeSet>& propsList);

// ---- Helpers shared with the session and the page.

// The eight window attributes ("windowwidth" ... "windowfullscreen") of `data`, as text ("" when
// a value is absent), written into `into`.
void addWindowMediaEventProps(StringMap& into, const WindowMediaData& data);

// The page name of a page URL: its path without one leading and one trailing "/", cut to its
// first two "/"-separated segments.
std::string pageNameFromUri(const std::string& pageUri);

// Updates the Python side's page attribute "route" and sends the page event "route_change".
void sendRouteChangeEvent(TorvoServerInterface* server, const std::string& route);

// Sends the page event "invoke_method_result" for the invocation `methodId`.
void sendMethodResult(TorvoServerInterface* server, const std::string& methodId,
                      std::optional<std::string> result, std::optional<std::string> error);

} // namespace torvo
