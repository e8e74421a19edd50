#pragma once

#include "MethodResult.h"
#include "store/Effects.h"

#include <QPointer>

namespace torvo {

class ClientStorage;
class UrlLauncher;
class WindowManager;

// The page-level methods the Python side invokes with an empty control id.
class PageServices : public PageServicesInterface {
public:
    PageServices(ClientStorage* storage, UrlLauncher* launcher, WindowManager* window);

    // Whether the reducer hands this method name to the page services.
    static bool handles(const std::string& method);

    // Carries the method out; the answer to send back, or nullopt when the method sends none.
    std::optional<MethodResult> invoke(const std::string& method, const MethodArgs& args);

    // The reducer's interface.
    void invokePageMethod(const std::string& methodName, const StringMap& arguments,
                          MethodReply reply) override;
    void invokeClientStorage(const std::string& methodId, const std::string& operation,
                             const StringMap& arguments, TorvoServerInterface& server) override;

private:
    ClientStorage* m_storage;
    UrlLauncher* m_launcher;
    QPointer<WindowManager> m_window;
};

} // namespace torvo
