#pragma once
// A store-like fixture: a state holding a small control tree, the factory
// services over it, and a window to mount controls in.

#include "factory/ControlItem.h"
#include "factory/ControlSource.h"
#include "layout/LayoutBox.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

namespace torvo::testing {

struct Event {
    std::string id, name, data;
};

class RecordingBackend : public ControlBackend {
public:
    std::vector<Event> events;
    void triggerControlEvent(const std::string& id, const std::string& name,
                             const std::string& data) override {
        events.push_back({id, name, data});
    }
    void updateControlState(const std::string&,
                            const std::map<std::string, std::string>&) override {}
};

class Services : public FactoryServices {
public:
    StateControlSource stateSource;
    RecordingBackend recorder;
    ControlBackend* backendPtr = &recorder;
    QQmlEngine qmlEngine;
    std::map<std::string, QPointer<QQuickItem>> keys;
    std::vector<ExtensionControlFactory> extensions;

    ControlSource& source() override { return stateSource; }
    ControlBackend* backend() override { return backendPtr; }
    QQmlEngine* engine() override { return &qmlEngine; }
    std::map<std::string, QPointer<QQuickItem>>& globalKeys() override { return keys; }
    const std::vector<ExtensionControlFactory>& extensionFactories() override { return extensions; }

    // Replaces controls (records given as id, parent, type, children, attributes).
    void put(std::initializer_list<Control> controls) {
        AppState state = stateSource.state();
        ControlMap map = state.controls;
        for (const Control& c : controls) {
            map = map.set(c.id, std::make_shared<const Control>(c));
        }
        stateSource.setState(state.copyWith({.controls = map}));
    }
    void setPageWidth(double width) {
        stateSource.setState(stateSource.state().copyWith({.size = PageSize{width, 600}}));
    }
};

// A control record as the wire reader makes it: type and attribute names lower-cased.
inline Control control(std::string id, std::string parent, std::string type,
                       std::vector<std::string> children = {}, AttrMap attrs = {},
                       std::optional<std::string> name = std::nullopt) {
    AttrMap lowered;
    for (auto& [key, value] : attrs) {
        lowered[toLower(key)] = value;
    }
    return Control(std::move(id), std::move(parent), toLower(type), std::move(name),
                   std::move(children), std::move(lowered));
}

} // namespace torvo::testing
