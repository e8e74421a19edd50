#pragma once
// Mounts display controls (text, icons, images, markdown) from a small state in a shown window
// drawn with the software renderer, so tests can click them and sample their pixels.
#include "ControlItems.h"
#include "Fixture.h"
#include "controls/text/ThemedControl.h"

#include <QQuickItem>
#include <QSGRendererInterface>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>

namespace torvo::testing {

class DisplayScene {
public:
    Services services;
    std::unique_ptr<QQuickWindow> window;
    layout::LayoutBox* root = nullptr;
    std::vector<std::pair<QString, QString>> opened; // links opened: url, target

    DisplayScene() {
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(600, 500);
        setLinkOpener([this](const QString& url, const QString& target) {
            opened.emplace_back(url, target);
        });
    }
    ~DisplayScene() {
        setLinkOpener({});
        delete root;
    }

    // Mounts control `id` in a root box of `size` and lays it out.
    ControlItem* mount(const std::string& id, QSizeF size = {600, 500}, bool show = false) {
        root = new layout::LayoutBox(window->contentItem());
        root->setSize(size);
        ControlItem* item = createControl(services, nullptr, id, false, std::nullopt, root);
        if (show) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get())) {
                qWarning("window not exposed");
            }
        }
        settle();
        return item;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            root->layoutNow();
        }
    }
    // The element of control `id` (null when there is none).
    ControlItem* byId(const std::string& id) { return findControlItem(window->contentItem(), id); }
    template <class T> T* object(ControlItem* item) {
        return item ? qobject_cast<T*>(item->controlObject()) : nullptr;
    }
    // The first item below `from` of the given class.
    static QQuickItem* find(QQuickItem* from, const char* className) {
        for (QQuickItem* child : from->childItems()) {
            if (child->inherits(className)) {
                return child;
            }
            if (QQuickItem* found = find(child, className)) {
                return found;
            }
        }
        return nullptr;
    }
    QImage grab() { return window->grabWindow(); }
    std::vector<Event>& events() { return services.recorder.events; }
};

} // namespace torvo::testing
