#pragma once

#include "store/Effects.h"

#include <map>
#include <memory>
#include <string>

namespace torvo {

/// Control id → the handler of methods invoked on that control. One map per application, owned
/// by the app services and shared with the session controller, which fills it through
/// subscribeMethods / unsubscribeMethods and looks handlers up for invoked methods.
using MethodHandlers = std::map<std::string, MethodHandler, std::less<>>;
using SharedMethodHandlers = std::shared_ptr<MethodHandlers>;

} // namespace torvo
