#pragma once
// A store for tests and benchmarks of the session: the state, and dispatch through the real
// reducer.

#include "session/TorvoServer.h"
#include "store/Reducer.h"

namespace torvo {

struct TestStore {
    AppState value = AppState::initial();
    const AppState& state() const { return value; }
    void dispatch(const Action& action) { value = appReducer(value, action); }
    StoreAccess access() {
        return {[this]() -> const AppState& { return value; }, [this](Action a) { dispatch(a); }};
    }
};

} // namespace torvo
