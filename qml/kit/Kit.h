#pragma once

#include "KitTheme.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace torvo {

// `Kit.theme` on any item: the theme that item and everything below it draws with. Setting it
// gives a sub-tree its own theme; reading it gives the nearest theme set on the item or an
// ancestor (popups count as inside the item that declares them), else the global theme.
class KitAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        torvo::KitTheme* theme READ theme WRITE setTheme RESET resetTheme NOTIFY themeChanged)

public:
    explicit KitAttached(QObject* owner);

    KitTheme* theme() const;
    void setTheme(KitTheme* theme);
    void resetTheme();
    // Takes the theme anew from the item or its ancestors; tells the items below on a change.
    void resolve();

signals:
    void themeChanged();

private:
    KitTheme* inherited() const;
    void watchParent();

    QPointer<KitTheme> explicit_;
    QPointer<KitTheme> resolved_;
    QMetaObject::Connection parentWatch_;
};

class Kit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Kit only offers the attached theme")
    QML_ATTACHED(torvo::KitAttached)

public:
    static KitAttached* qmlAttachedProperties(QObject* object);

    // The theme of items with no theme set on them or above them; never null.
    static KitTheme* globalTheme();
    static void setGlobalTheme(KitTheme* theme);
    static Kit* instance();

signals:
    void globalThemeChanged();

private:
    using QObject::QObject;
};

} // namespace torvo
