#pragma once
// Controls mounted from a store-like state holding a small tree, in a window:
// the services of Fixture.h plus helpers to mount a control, lay it out and
// find the elements and rectangles of control ids.
//
//     class MyTest : public QObject, public torvo::testing::ControlsFixture {
//         Q_OBJECT
//     private slots:
//         void init() { setUp(); }
//         void cleanup() { tearDown(); }
//         void aCase() {
//             services->put({control("c", "", "column", {"a"}), control("a", "c", "text")});
//             mount("c");
//             QCOMPARE(rectOf("a").y(), 0.0);
//         }
//     };

#include "ControlItems.h"
#include "Fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <memory>

namespace torvo::testing {

class ControlsFixture {
public:
    std::unique_ptr<Services> services;
    std::unique_ptr<QQuickWindow> window;
    layout::LayoutBox* root = nullptr;

    // A fresh state and window (call from init()).
    void setUp() {
        registerFactoryTypes();
        services = std::make_unique<Services>();
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 600);
    }
    // Drops the mounted controls, the window and the state (call from cleanup()).
    void tearDown() {
        delete root;
        root = nullptr;
        window.reset();
        services.reset();
    }

    // Mounts control `id` (whose parent record is `parentId`, "" for none) in a
    // root box of the given size and lays it out.
    ControlItem* mount(const std::string& id, QSizeF size = {400, 400},
                       const std::string& parentId = {}) {
        delete root;
        root = new layout::LayoutBox(window->contentItem());
        root->setSize(size);
        ControlPtr parent =
            parentId.empty() ? nullptr : services->stateSource.state().controls.get(parentId);
        ControlItem* item = createControl(*services, parent, id, false, std::nullopt, root);
        settle();
        return item;
    }
    // Runs the layout passes a few frames would.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            root->layoutNow();
        }
    }
    // The element of `id`, searched through the visual tree.
    ControlItem* itemOf(const std::string& id, QQuickItem* from = nullptr) {
        return findControlItem(from ? from : window->contentItem(), id);
    }
    // The scene rectangle of the element of `id` (empty when there is none).
    QRectF rectOf(const std::string& id) {
        ControlItem* item = itemOf(id);
        return item ? item->mapRectToScene(QRectF(QPointF(), item->size())) : QRectF();
    }
};

} // namespace torvo::testing
