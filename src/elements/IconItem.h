#pragma once
// A glyph of the built-in icon fonts, chosen by name or by a state map of names.

#include "decode/Icons.h"

#include <QColor>
#include <QQuickPaintedItem>
#include <QVariantList>

namespace torvo {

// QML: TorvoIcon { name: "add"; iconSize: 24; color: "black" } or, state-dependent,
// TorvoIcon { stateIcons: '{"selected": "check", "": "close"}'; widgetStates: ... }.
class IconItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY iconChanged)
    Q_PROPERTY(QString stateIcons READ stateIcons WRITE setStateIcons NOTIFY iconChanged)
    Q_PROPERTY(int widgetStates READ widgetStates WRITE setWidgetStates NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    // Shadows drawn under the glyph, each {color, x, y, blur} (offset and blur radius in
    // pixels; the shadow stays within the element's box).
    Q_PROPERTY(QVariantList shadows READ shadows WRITE setShadows NOTIFY colorChanged)
    // Whether a glyph is shown (false for unknown names).
    Q_PROPERTY(bool hasGlyph READ hasGlyph NOTIFY iconChanged)
    // Why the state map could not be decoded ("" when it could).
    Q_PROPERTY(QString error READ error NOTIFY iconChanged)
public:
    explicit IconItem(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    QString stateIcons() const { return stateIcons_; }
    void setStateIcons(const QString& json);
    int widgetStates() const { return widgetStates_; }
    // Bit i set: the element is in WidgetState(i).
    void setWidgetStates(int states);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QVariantList shadows() const { return shadows_; }
    void setShadows(const QVariantList& shadows);
    qreal iconSize() const { return size_; }
    void setIconSize(qreal size);
    bool hasGlyph() const { return icon_.has_value(); }
    QString error() const { return error_; }

    // The icon to draw, set directly by C++ controls.
    void setIcon(std::optional<Icon> icon);
    std::optional<Icon> icon() const { return icon_; }

    void paint(QPainter* painter) override;

signals:
    void iconChanged();
    void colorChanged();
    void iconSizeChanged();

private:
    void resolve();

    QString name_, stateIcons_, error_;
    int widgetStates_ = 0;
    std::optional<WidgetStateIcon> stateMap_;
    std::optional<Icon> icon_;
    QColor color_ = Qt::black;
    QVariantList shadows_;
    qreal size_ = 24;
};

} // namespace torvo
