#pragma once
// The table of built-in control types. Each control type registers itself next
// to its class, so adding a control touches no shared table:
//
//     TORVO_REGISTER_CONTROL(ContainerControl, "qrc:/torvo/controls/ContainerControl.qml",
//                            "container")

#include <QString>
#include <functional>
#include <initializer_list>
#include <string_view>

class QQmlComponent;
class QQmlEngine;

namespace torvo {

class ControlObject;

struct ControlType {
    QString viewUrl;
    std::function<ControlObject*()> make;
};

class ControlRegistry {
public:
    // Registers `make` and its QML view under each type name (lower case).
    static bool add(std::initializer_list<const char*> names, const QString& viewUrl,
                    std::function<ControlObject*()> make);
    // Null for an unknown type name.
    static const ControlType* find(std::string_view typeName);
    // The compiled view, one per engine and URL.
    static QQmlComponent* component(QQmlEngine* engine, const QString& url);
};

} // namespace torvo

#define TORVO_REGISTER_CONTROL(Class, viewUrl, ...)                                                \
    namespace {                                                                                    \
    [[maybe_unused]] const bool registered##Class =                                                \
        ::torvo::ControlRegistry::add({__VA_ARGS__}, QStringLiteral(viewUrl),                      \
                                      []() -> ::torvo::ControlObject* { return new Class(); });    \
    }
