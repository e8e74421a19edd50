/*
 * Routes page-level method calls from the reducer to client storage, the URL launcher, the
 * clipboard and the window manager, and turns each call into an optional answer. invoke is the
 * single dispatcher. Names with the storage prefix go to ClientStorage with the prefix cut off,
 * the fixed names are handled here, and anything else gets no answer. invokePageMethod hands
 * answers to a reply callback, while invokeClientStorage sends them to the server under a method
 * id; storage operations are answered only through the latter. A null collaborator gives an error
 * answer, a "false" answer or no effect, depending on the method.
 */
#include "PageServices.h"

#include "ClientStorage.h"
#include "UrlLauncher.h"
#include "store/Reducer.h"
#include "window/WindowLog.h"
#include "window/WindowManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace torvo {
namespace {

// Marks storage operations: for example "clientStorage:get" reaches ClientStorage as "get".
const std::string kStoragePrefix = "clientStorage:";

// Returns a copy of the named argument, so an absent argument (nullopt) stays distinct from one
// that is present but empty.
std::optional<std::string> arg(const MethodArgs& args, const char* name) {
    auto it = args.find(name);
    if (it == args.end())
        return std::nullopt;
    return it->second;
}

// QGuiApplication::clipboard needs a QGuiApplication instance. When qGuiApp is null, callers get
// null here and answer with an error.
QClipboard* clipboard() {
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

PageServices::PageServices(ClientStorage* storage, UrlLauncher* launcher, WindowManager* window)
    : m_storage(storage), m_launcher(launcher), m_window(window) {}

// Must agree with invoke, which has a branch for each of these names. Any name with the storage
// prefix is accepted whatever its operation, and ClientStorage decides about unknown operations.
bool PageServices::handles(const std::string& method) {
    static const char* names[] = {"launchUrl",
                                  "canLaunchUrl",
                                  "closeInAppWebView",
                                  "setClipboard",
                                  "getClipboard",
                                  "enableBrowserContextMenu",
                                  "disableBrowserContextMenu",
                                  "windowToFront"};
    return std::find(std::begin(names), std::end(names), method) != std::end(names) ||
           method.rfind(kStoragePrefix, 0) == 0;
}

std::optional<MethodResult> PageServices::invoke(const std::string& method,
                                                 const MethodArgs& args) {
    if (method.rfind(kStoragePrefix, 0) == 0) {
        // A missing storage answers with an error rather than nothing, so the page still gets a
        // reply.
        if (!m_storage)
            return MethodResult{{}, "client storage is not available"};
        return m_storage->invoke(method.substr(kStoragePrefix.size()), args);
    }
    if (method == "launchUrl") {
        const auto url = arg(args, "url");
        if (!url) {
            windowLog("launchUrl: invalid request without \"url\"");
            return std::nullopt;
        }
        // Only the text "true" in any case sets the pop-up flag: "True" does, while "1" or an
        // absent argument does not.
        const bool popup = QString::fromStdString(arg(args, "web_popup_window").value_or(""))
                               .compare("true", Qt::CaseInsensitive) == 0;
        // A failed launch is only logged, and launchUrl never sends an answer. Without a launcher,
        // nothing happens at all.
        if (m_launcher &&
            !m_launcher->launch(QString::fromStdString(*url),
                                QString::fromStdString(arg(args, "web_window_name").value_or("")),
                                popup))
            windowLog("launchUrl: could not open " + QString::fromStdString(*url));
        return std::nullopt;
    }
    if (method == "canLaunchUrl") {
        // Without a launcher, or without a "url" argument (which is passed as an empty string),
        // the answer is "false". The result is always the text "true" or "false".
        const bool can = m_launcher && m_launcher->canLaunch(
                                           QString::fromStdString(arg(args, "url").value_or("")));
        return MethodResult{can ? "true" : "false", {}};
    }
    if (method == "closeInAppWebView") {
        windowLog("closeInAppWebView: URLs open in external applications; nothing to close");
        return std::nullopt;
    }
    if (method == "setClipboard") {
        const auto data = arg(args, "data");
        if (!data)
            return std::nullopt;
        QClipboard* board = clipboard();
        if (!board)
            return MethodResult{{}, "the clipboard is not available"};
        board->setText(QString::fromStdString(*data));
        return std::nullopt;
    }
    if (method == "getClipboard") {
        QClipboard* board = clipboard();
        if (!board)
            return MethodResult{{}, "the clipboard is not available"};
        const QMimeData* data = board->mimeData();
        // With no text on the clipboard, both result and error are absent, which is answered as
        // JSON null rather than as an error.
        if (!data || !data->hasText())
            return MethodResult{};
        return MethodResult{data->text().toStdString(), {}};
    }
    if (method == "enableBrowserContextMenu" || method == "disableBrowserContextMenu") {
        // Only a page shown in a browser has a browser context menu.
        return std::nullopt;
    }
    if (method == "windowToFront") {
        // m_window is a QPointer, so it reads as null once the WindowManager is destroyed.
        // Exceptions from toFront are logged instead of reaching the reducer.
        if (m_window) {
            try {
                m_window->toFront();
            } catch (const std::exception& e) {
                windowLog(QString("windowToFront: ") + e.what());
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void PageServices::invokePageMethod(const std::string& methodName, const StringMap& arguments,
                                    MethodReply reply) {
    if (methodName.rfind(kStoragePrefix, 0) == 0)
        return; // client storage answers through invokeClientStorage
    // An answer is passed on only when invoke produced one and a reply callback was given.
    if (auto answer = invoke(methodName, arguments); answer && reply)
        reply(answer->result, answer->error);
}

void PageServices::invokeClientStorage(const std::string& methodId, const std::string& operation,
                                       const StringMap& arguments, TorvoServerInterface& server) {
    // The prefix is added back so that invoke routes the call to storage. An unknown operation
    // yields nullopt, and then nothing is sent to the server.
    if (auto answer = invoke(kStoragePrefix + operation, arguments))
        sendMethodResult(&server, methodId, answer->result, answer->error);
}

} // namespace torvo
