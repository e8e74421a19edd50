/*
 * Holds a process-wide table from lower-case type name to QML view URL and factory, filled by the
 * static registrations of TORVO_REGISTER_CONTROL, and a cache of compiled views. find looks up the
 * table; component compiles the view for a URL once per engine and hands the same component back
 * on later calls.
 */
#include "ControlRegistry.h"

#include "protocol/Debug.h"

#include <QHash>
#include <QQmlComponent>
#include <QQmlEngine>
#include <map>
#include <string>

namespace torvo {

namespace {
// A function-local static, so registrations that run from other files' static initialisers find
// the table built, whatever order those initialisers run in.
std::map<std::string, ControlType, std::less<>>& table() {
    static std::map<std::string, ControlType, std::less<>> types;
    return types;
}
} // namespace

bool ControlRegistry::add(std::initializer_list<const char*> names, const QString& viewUrl,
                          std::function<ControlObject*()> make) {
    for (const char* name : names) {
        // A name registered twice keeps the later registration.
        table()[name] = ControlType{viewUrl, make};
    }
    // The result only lets the macro bind the call to a namespace-scope constant.
    return true;
}

const ControlType* ControlRegistry::find(std::string_view typeName) {
    auto it = table().find(typeName);
    return it == table().end() ? nullptr : &it->second;
}

QQmlComponent* ControlRegistry::component(QQmlEngine* engine, const QString& url) {
    static QHash<QQmlEngine*, QHash<QString, QQmlComponent*>> cache;
    auto engineIt = cache.find(engine);
    if (engineIt == cache.end()) {
        engineIt = cache.insert(engine, {});
        // The components are children of the engine and die with it; dropping the engine's entry
        // keeps their dangling pointers from being returned to a later engine at the same address.
        QObject::connect(engine, &QObject::destroyed, [engine] { cache.remove(engine); });
    }
    QQmlComponent*& component = (*engineIt)[url];
    if (!component) {
        component = new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, engine);
        // A component with errors stays cached, so its error is logged once, when it is first
        // compiled.
        if (component->isError()) {
            debugPrint("View " + url.toStdString() + ": " + component->errorString().toStdString());
        }
    }
    return component;
}

} // namespace torvo
