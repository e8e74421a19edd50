#pragma once

#include "ControlObject.h"
#include "factory/Animation.h"
#include "factory/Transforms.h"
#include "layout/LayoutBox.h"

#include <QPointer>
#include <memory>

class QVariantAnimation;
class QQuickRotation;
class QQuickScale;

namespace torvo {

class KitTheme;

// The element of one control id: a layout box bound to the store through a
// ControlSource. It rebuilds when the control's view model (its record or its
// child records) differs from the last one, ignores changes while the control
// is absent, creates the control's C++ object and QML view from the registry
// (extension factories first), and applies the common wrappers to itself.
class ControlItem : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(QString controlId READ controlId CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY built)
    Q_PROPERTY(QString errorDetails READ errorDetails NOTIFY built)
    // True when the error shown is the error placeholder of a failed decoding rather
    // than the red error box.
    Q_PROPERTY(bool errorIsPlaceholder READ errorIsPlaceholder NOTIFY built)
public:
    struct Inherited {
        ControlPtr parent;
        bool disabled = false;
        std::optional<bool> adaptive;
        bool rtl = false;
        bool operator==(const Inherited& o) const {
            return parent == o.parent && disabled == o.disabled && adaptive == o.adaptive &&
                   rtl == o.rtl;
        }
    };

    // The wrapper chains: the full one, and the short one (opacity, tooltip,
    // direction, expansion) for controls sized by their surroundings.
    enum class Chain { Constrained, Base };

    ControlItem(FactoryServices* services, std::string id, Inherited inherited,
                QQuickItem* parentItem = nullptr);
    ~ControlItem() override;

    QString controlId() const { return QString::fromStdString(m_id); }
    const std::string& id() const { return m_id; }
    ControlObject* controlObject() const { return m_object.get(); }
    QQuickItem* view() const { return m_view; }
    // The message of the error box shown instead of the control; "" when none.
    QString errorMessage() const { return m_errorMessage; }
    QString errorDetails() const { return m_errorDetails; }
    bool errorIsPlaceholder() const { return m_errorIsPlaceholder; }
    FactoryServices* services() const { return m_services; }

    // Builds again from the current records (for a control whose output depends on
    // something outside them, such as the page width).
    void rebuild();

    // New settings from the parent (its record, disabled, adaptive, direction).
    void setInherited(const Inherited& inherited);

    // Number of builds of all control items (for measurements).
    static quint64 buildCount();

    // The theme scope of this control ("theme", "themeMode"); null when it has none.
    KitTheme* themeScope() const { return m_scopeTheme; }
    // The tooltip and badge overlays; null when the control has none.
    QQuickItem* tooltipItem() const { return m_tooltip; }
    QQuickItem* badgeItem() const { return m_badge; }

signals:
    void built();

protected:
    QSizeF measureContent(const layout::BoxConstraints& c) override;

private:
    // `size` as shown by the "animateSize" wrapper (on its way to it while animating).
    QSizeF animatedSize(QSizeF size, const layout::BoxConstraints& c);
    void refresh();
    void build(const ControlRecords& viewModel);
    void createObject(const ControlRecords& viewModel);
    void applyKey(const Control& c);
    std::optional<ControlError> applyThemeScope(const Control& c);
    std::optional<ControlError> applyWrappers(const Control& c);
    std::optional<ControlError> applyTooltip(const Control& c);
    std::optional<ControlError> applyBadge(const Control& c);
    // An overlay item from a factory view (tooltip, badge), over this item.
    QQuickItem* createOverlay(const char* file);
    void showError(const ControlError& error);
    void clearError();
    void animate(const char* what, QVariantAnimation* animation, const QVariant& from,
                 const QVariant& to, const Animation& cfg);

    FactoryServices* m_services;
    std::string m_id;
    Inherited m_inherited;
    std::uint64_t m_watch = 0;
    std::uint64_t m_pageWatch = 0;
    std::optional<ControlRecords> m_viewModel;
    std::unique_ptr<ControlObject> m_object;
    QPointer<QQuickItem> m_view;
    // The view was made by the control object in C++ (see ControlObject::usesNativeView).
    bool m_viewIsNative = false;
    QPointer<QQuickItem> m_errorBox;
    QString m_errorMessage;
    QString m_errorDetails;
    bool m_errorIsPlaceholder = false;
    Chain m_chain = Chain::Constrained;

    // Wrapper state.
    qreal m_width = qQNaN();
    qreal m_height = qQNaN();
    qreal m_aspectRatio = qQNaN();
    // "animateSize": the element's size moves to its content's new size.
    std::optional<Animation> m_sizeAnimationSpec;
    std::optional<QSizeF> m_sizeTarget;
    QSizeF m_sizeFrom;
    QVariantAnimation* m_sizeAnimation = nullptr;
    Offset m_offset;
    QQuickRotation* m_rotation = nullptr;
    QQuickScale* m_scale = nullptr;
    QVariantAnimation* m_opacityAnimation = nullptr;
    QVariantAnimation* m_rotationAnimation = nullptr;
    QVariantAnimation* m_scaleAnimation = nullptr;
    QVariantAnimation* m_offsetAnimation = nullptr;
    QVariantAnimation* m_positionAnimation = nullptr;
    QPointF m_transformAlignment{0, 0};
    QPointer<QQuickItem> m_tooltip;
    QPointer<QQuickItem> m_badge;

    // Theme scope state: the theme, what it was built from, and the watch on the
    // page brightness ("system" mode).
    KitTheme* m_scopeTheme = nullptr;
    std::string m_scopeKey;
    std::uint64_t m_brightnessWatch = 0;
    QMetaObject::Connection m_enclosingWatch;
};

// Creates the element of control `id` under `parentItem`, as a child of the
// control `parent` (null for "page").
ControlItem* createControl(FactoryServices& services, const ControlPtr& parent,
                           const std::string& id, bool parentDisabled,
                           std::optional<bool> parentAdaptive = std::nullopt,
                           QQuickItem* parentItem = nullptr, bool parentRtl = false);

// Registers the QML types of the factory ("Torvo.Factory") and of the layout engine.
void registerFactoryTypes();

} // namespace torvo
