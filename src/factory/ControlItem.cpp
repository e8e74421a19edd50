/*
 * Shows one control, identified by id, as a layout box. The item watches the source state for that
 * id and rebuilds whenever the control's records change. `build` makes a `ControlObject` and its
 * view, a native item or a QML component, then applies the key, the theme scope and the wrapper
 * attributes. These cover opacity, tooltip, expansion, size, rotation, scale, offset, aspect
 * ratio, position and badge. The first failure found replaces the view with an error box.
 * `measureContent` sizes whichever of the error box or view is present under the wrapper
 * constraints, the aspect ratio, the offset and the size animation. Every QML or native view
 * creation is bracketed by `ChildControls::beginViewCreation`/`endViewCreation`, so child lists
 * inside a new view fill only once it is complete.
 */
#include "ControlItem.h"

#include "ChildControls.h"
#include "ControlRegistry.h"
#include "ControlSource.h"
#include "Kit.h"
#include "KitTheme.h"
#include "Overlays.h"
#include "Responsive.h"
#include "elements/Elements.h"
#include "layout/Boxes.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantAnimation>
#include <QVector3D>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktranslate_p.h>
#include <cmath>
#include <numbers>

// The component kit's QML module, linked in statically.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)
extern void qml_register_types_Torvo_Kit();

// Resources of a static library are registered by hand.
static void initFactoryResources() {
    Q_INIT_RESOURCE(factory);
}

namespace torvo {

using layout::Box;
using layout::BoxParams;

namespace {

// Counts `build` calls across all items; read through `buildCount`.
quint64 s_builds = 0;

// Used as the details text of the error for edge attributes under a parent that does not allow
// them.
const QString kPositionError = QStringLiteral(
    "Control can be positioned absolutely with \"left\", \"top\", \"right\" and \"bottom\" "
    "properties inside Stack control only.");

// Attribute keys are stored lowercase, so the name is lowercased before the lookup. The view
// points into the control's own string and is valid only while that `Control` lives.
AttrText attrText(const Control& c, std::string_view name) {
    auto it = c.attrs.find(toLower(name));
    if (it == c.attrs.end()) {
        return std::nullopt;
    }
    return std::string_view(it->second);
}

// Missing and NaN values both become NaN, which the layout code treats as "not set".
qreal attrNumber(const Control& c, std::string_view name) {
    const std::optional<double> v = c.attrDouble(name);
    return v && !std::isnan(*v) ? *v : qQNaN();
}

// A wrapper attribute that cannot be decoded fails the control's build.
ControlError errorText(const DecodeError& e) {
    // Placeholder errors show the placeholder view, and `showError` prints them with the control
    // id.
    return {ControlError::Kind::Placeholder, QString::fromStdString(e.message), {}};
}

// With `create` false this looks up an existing attachment only and may return null.
KitAttached* kitOf(QObject* object, bool create) {
    return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(object, create));
}

// The theme the items below `item` draw with (its own scope included).
KitTheme* themeAt(QQuickItem* item) {
    // Walks up from `item` itself; the first kit attachment that has a theme wins, and otherwise
    // the global theme is used.
    for (QQuickItem* it = item; it; it = it->parentItem()) {
        if (KitAttached* kit = kitOf(it, false); kit && kit->theme()) {
            return kit->theme();
        }
    }
    return Kit::globalTheme();
}

} // namespace

quint64 ControlItem::buildCount() {
    return s_builds;
}

// The watch is registered before the first `refresh`, so records that are already present are
// built at once in the constructor.
ControlItem::ControlItem(FactoryServices* services, std::string id, Inherited inherited,
                         QQuickItem* parentItem)
    : LayoutBox(parentItem), m_services(services), m_id(std::move(id)),
      m_inherited(std::move(inherited)) {
    m_watch = m_services->source().watch(m_id, [this] { refresh(); });
    refresh();
}

ControlItem::~ControlItem() {
    m_services->source().unwatch(m_watch);
    // The page and brightness watches exist only if a build needed them; an id of 0 means none.
    if (m_pageWatch) {
        m_services->source().unwatch(m_pageWatch);
    }
    if (m_brightnessWatch) {
        m_services->source().unwatch(m_brightnessWatch);
    }
    // Keys are registered only in `build`, which always sets `m_viewModel` first, so without a
    // view model there is nothing to remove. Every global key that points at this item is erased.
    if (m_viewModel) {
        auto& keys = m_services->globalKeys();
        for (auto it = keys.begin(); it != keys.end();) {
            it = it->second == this ? keys.erase(it) : std::next(it);
        }
    }
    delete m_view;
    delete m_errorBox;
}

void ControlItem::setInherited(const Inherited& inherited) {
    if (inherited == m_inherited) {
        return;
    }
    // True when only the parent's record changed: disabled, adaptive and rtl are the same and both
    // parents exist with the same type. A row re-recorded as a row skips the rebuild, but a row
    // replaced by a stack rebuilds, because expansion, span and positioning depend on the parent
    // type.
    const bool onlyRecord =
        inherited.disabled == m_inherited.disabled && inherited.adaptive == m_inherited.adaptive &&
        inherited.rtl == m_inherited.rtl && inherited.parent && m_inherited.parent &&
        inherited.parent->type == m_inherited.parent->type;
    m_inherited = inherited;
    if (m_object) {
        // The object always receives the new parent record, even when no rebuild follows.
        m_object->setup({this, m_services, m_inherited.parent, m_inherited.disabled,
                         m_inherited.adaptive, m_inherited.rtl});
    }
    // A new record of the parent alone changes nothing this control shows.
    if (!onlyRecord && m_viewModel) {
        build(*m_viewModel);
    }
}

void ControlItem::rebuild() {
    if (m_viewModel) {
        build(*m_viewModel);
    }
}

void ControlItem::refresh() {
    std::optional<ControlRecords> vm =
        ControlRecords::fromState(m_services->source().state(), m_id);
    if (!vm) {
        return; // absent, or being removed: keep what is shown
    }
    if (m_viewModel && *m_viewModel == *vm) {
        return;
    }
    // Fast path: the object ignores children's attributes, no error is shown and the record shape
    // matches. The records are handed over without rebuilding, and the children refresh through
    // their own watches.
    if (m_object && !m_object->readsChildAttributes() && !m_errorIsPlaceholder &&
        m_errorMessage.isEmpty() && m_object->sameShape(*vm)) {
        // Only attributes of children changed that this control does not read: the
        // children rebuild themselves.
        m_viewModel = vm;
        m_object->takeRecords(*vm);
        return;
    }
    build(*vm);
}

void ControlItem::createObject(const ControlRecords& vm) {
    // The old view goes with the old object. `m_view` is then null, so `build` creates a new view
    // and a type change never adopts the old view's children.
    delete m_view;
    m_object.reset();
    const Control& c = *vm.control;
    CreateControlArgs args{vm.control,           m_inherited.parent,   vm.children,
                           m_inherited.disabled, m_inherited.adaptive, m_services->backend()};
    QString viewUrl;
    // Extension factories are tried in order, null entries are skipped, and the first object
    // returned wins. Registered types are used only when no factory makes one.
    for (const ExtensionControlFactory& factory : m_services->extensionFactories()) {
        if (ControlObject* object = factory ? factory(args) : nullptr) {
            m_object.reset(object);
            viewUrl = object->property("viewUrl").toString();
            break;
        }
    }
    if (!m_object) {
        if (const ControlType* type = ControlRegistry::find(c.type)) {
            m_object.reset(type->make());
            viewUrl = type->viewUrl;
        }
    }
    if (!m_object) {
        return;
    }
    // The view URL is kept on the object because `build` reads it back to find the QML component.
    m_object->setProperty("viewUrl", viewUrl);
    m_object->setup({this, m_services, m_inherited.parent, m_inherited.disabled,
                     m_inherited.adaptive, m_inherited.rtl});
}

void ControlItem::build(const ControlRecords& vm) {
    ++s_builds;
    // A first build or a change of type makes a new object and, through `createObject`, drops the
    // view.
    const bool newType = !m_viewModel || m_viewModel->control->type != vm.control->type;
    m_viewModel = vm;
    const Control& c = *vm.control;
    if (newType) {
        createObject(vm);
    }
    // The key is applied even when the type is unknown, so the item can still be found by it.
    applyKey(c);
    // Before decoding: the control's colours resolve against its own scope.
    const std::optional<ControlError> themeError = applyThemeScope(c);
    // An unknown type shows an error box and skips the view and all wrappers.
    if (!m_object) {
        showError({ControlError::Kind::Box,
                   QStringLiteral("Unknown control: ") + QString::fromStdString(c.type),
                   {}});
        markNeedsLayout();
        emit built();
        return;
    }
    m_chain = m_object->usesBaseWrappers() ? Chain::Base : Chain::Constrained;
    // An update error does not stop the build: the view and wrappers are still made, and the error
    // is chosen for display later.
    std::optional<ControlError> error = m_object->update(vm);
    const bool native = m_object->usesNativeView();
    // The child list of a view being replaced, handed over to the new view.
    QPointer<QQuickItem> oldView;
    // The object switched between a native and a QML view. The old view is hidden but kept alive
    // until the new one exists, so its child list can be handed over.
    if (m_view && native != m_viewIsNative) {
        oldView = m_view;
        m_view->setVisible(false);
        m_view = nullptr;
    }
    // `findChild` searches recursively and takes the first child list found in each view.
    auto adoptChildren = [&oldView](QQuickItem* view) {
        ChildControls* from = oldView ? oldView->findChild<ChildControls*>() : nullptr;
        ChildControls* to = view ? view->findChild<ChildControls*>() : nullptr;
        if (from && to) {
            to->adopt(*from);
        }
    };
    if (!m_view && native) {
        // Child lists fill once the view is complete and has taken the old view's children.
        ChildControls::beginViewCreation();
        m_view = m_object->createNativeView(this);
        m_viewIsNative = true;
        m_object->setNativeView(m_view);
        // A native view made from C++ may never have been completed by an engine, so it is
        // completed here by hand.
        if (m_view && !QQuickItemPrivate::get(m_view)->componentComplete) {
            static_cast<QQmlParserStatus*>(m_view)->componentComplete();
        }
        adoptChildren(m_view);
        ChildControls::endViewCreation();
    }
    if (!m_view) {
        m_viewIsNative = false;
        m_object->setNativeView(nullptr);
        QQmlEngine* engine = m_services->engine();
        QQmlComponent* component =
            engine ? ControlRegistry::component(engine, m_object->property("viewUrl").toString())
                   : nullptr;
        // Without an engine or a ready component, there is no view.
        if (component && component->isReady()) {
            ChildControls::beginViewCreation();
            QObject* object = component->beginCreate(engine->rootContext());
            if (object) {
                // C++ ownership keeps the JavaScript garbage collector from deleting the view.
                QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
                // Set before `completeCreate`, so bindings see the control when the component
                // completes.
                object->setProperty("control", QVariant::fromValue<QObject*>(m_object.get()));
                m_view = qobject_cast<QQuickItem*>(object);
                if (m_view) {
                    m_view->setParentItem(this);
                }
                component->completeCreate();
                // An object that is not an item cannot be shown and is deleted after completion.
                if (!m_view) {
                    delete object;
                }
            }
            adoptChildren(m_view);
            ChildControls::endViewCreation();
        }
        // The missing-view error is used only when `update` did not fail already.
        if (!m_view && !error) {
            error = ControlError{ControlError::Kind::Box,
                                 QStringLiteral("No view for control type ") + m_object->type(),
                                 {}};
        }
    }
    // The old view is deleted only after its children were adopted; the `QPointer` is null if it
    // was already deleted.
    delete oldView.data();
    // The wrappers follow the attributes even when the control fails: what is shown
    // is the first failure in build order (theme scope, the control, its wrappers).
    const std::optional<ControlError> wrapperError = applyWrappers(c);
    // Order of precedence: theme error, then control error, then wrapper error. With both an
    // update error and a bad "opacity" animation, the update error is shown.
    if (const std::optional<ControlError>& shown =
            themeError ? themeError : (error ? error : wrapperError)) {
        showError(*shown);
    } else {
        clearError();
    }
    markNeedsLayout();
    emit built();
}

void ControlItem::applyKey(const Control& c) {
    // A key is registered only if non-empty, and a later control with the same key takes over the
    // entry.
    const std::string key = c.attrString("key", "");
    if (key.empty()) {
        return;
    }
    // Example: "test:save" sets the object name to "save" and registers no global key.
    if (key.rfind("test:", 0) == 0) {
        // A value key: findable by its name, not entered in the global keys.
        setObjectName(QString::fromStdString(key.substr(5)));
        return;
    }
    m_services->globalKeys()[key] = this;
}

void ControlItem::animate(const char* what, QVariantAnimation* animation, const QVariant& from,
                          const QVariant& to, const Animation& cfg) {
    // Stopping first lets a new target restart from `from`, which callers pass as the current
    // value. The "what" property names the animation in the animation_end event.
    animation->stop();
    animation->setDuration(cfg.durationMs);
    animation->setEasingCurve(cfg.curve);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setProperty("what", what);
    animation->start();
}

// Sections are applied in order, and the first decoding or positioning error is returned at once,
// so later wrappers keep their previous values. The Base chain stops after expansion and column
// span.
std::optional<ControlError> ControlItem::applyWrappers(const Control& c) {
    // Each slot's animation is created once, owned by this item, and reused. On finish it sends
    // animation_end with its "what", but only while the current control has "onanimationend" set.
    auto makeAnimation = [this](QVariantAnimation*& slot,
                                std::function<void(const QVariant&)> set) {
        if (!slot) {
            slot = new QVariantAnimation(this);
            connect(slot, &QVariantAnimation::valueChanged, this, set);
            QVariantAnimation* animation = slot;
            connect(slot, &QVariantAnimation::finished, this, [this, animation] {
                if (m_object && m_viewModel &&
                    m_viewModel->control->attrBool("onanimationend", false)) {
                    m_object->triggerEvent(QStringLiteral("animation_end"),
                                           animation->property("what").toString());
                }
            });
        }
        return slot;
    };

    // 1 opacity
    Result<std::optional<Animation>> opacityAnim = parseAnimation(attrText(c, "animateOpacity"));
    if (!opacityAnim) {
        return errorText(opacityAnim.error());
    }
    const qreal opacityValue = std::clamp(c.attrDouble("opacity", 1.0), 0.0, 1.0);
    // With an animation configured, a value equal to the current opacity starts nothing, and any
    // running opacity animation continues.
    if (*opacityAnim && opacityValue != opacity()) {
        animate("opacity",
                makeAnimation(m_opacityAnimation,
                              [this](const QVariant& v) { setOpacity(v.toReal()); }),
                opacity(), opacityValue, **opacityAnim);
    } else if (!*opacityAnim) {
        setOpacity(opacityValue);
    }

    // 2 tooltip
    if (std::optional<ControlError> error = applyTooltip(c)) {
        return error;
    }

    // 11 expansion (both chains). The box parameters are made only when a value needs them.
    BoxParams* params = Box::params(this, false);
    const std::string parentType = m_inherited.parent ? m_inherited.parent->type : std::string();
    const std::optional<std::int64_t> expand = c.attrInt("expand");
    // Expansion is honoured only directly under a view, column or row. Flex is clamped to [0,
    // 2^20], so "expand": 3 in a row gives flex 3 with a tight fit. Otherwise existing parameters
    // go back to flex 0.
    if (expand && (parentType == "view" || parentType == "column" || parentType == "row")) {
        params = Box::params(this, true);
        params->setFlex(int(std::clamp<std::int64_t>(*expand, 0, 1 << 20)));
        params->setFit(c.attrBool("expandloose", false) ? Box::Loose : Box::Tight);
    } else if (params) {
        params->setFlex(0);
    }
    // Column span in a responsive row, for the page width. A "col" that cannot be
    // resolved is the row's error (it shows the error box); the child keeps the
    // default span.
    if (parentType == "responsiverow") {
        // "col" defaults to 12 and is resolved for the current page width; an unresolvable value
        // leaves the default span of 12.
        Result<ResponsiveNumber> col = parseResponsiveNumber(attrText(c, "col"), 12);
        Result<double> span =
            col ? getBreakpointNumber(*col, m_services->source().state().size.width)
                : Result<double>(col.error());
        params = Box::params(this, true);
        params->setSpan(span ? *span : 12);
        // Registered once; each page change rebuilds so the span follows the width.
        if (!m_pageWatch) {
            m_pageWatch = m_services->source().watchPage([this] {
                if (m_viewModel) {
                    build(*m_viewModel);
                }
            });
        }
    }
    if (m_chain == Chain::Base) {
        return std::nullopt;
    }

    // 4 size
    const bool sizesItself = c.type == "container" || c.type == "image";
    const qreal w = sizesItself ? qQNaN() : attrNumber(c, "width");
    const qreal h = sizesItself ? qQNaN() : attrNumber(c, "height");
    Result<std::optional<Animation>> sizeAnim = parseAnimation(attrText(c, "animateSize"));
    if (!sizeAnim) {
        return errorText(sizeAnim.error());
    }
    // Only a change in size or size animation triggers a layout; `measureContent` and
    // `animatedSize` read these fields.
    if (!layout::sameValue(w, m_width) || !layout::sameValue(h, m_height) ||
        *sizeAnim != m_sizeAnimationSpec) {
        m_width = w;
        m_height = h;
        m_sizeAnimationSpec = *sizeAnim;
        markNeedsLayout();
    }

    // 5 rotation, 6 scale
    Result<std::optional<Rotate>> rotate = parseRotate(attrText(c, "rotate"));
    Result<std::optional<Animation>> rotateAnim = parseAnimation(attrText(c, "animateRotation"));
    Result<std::optional<Scale>> scale = parseScale(attrText(c, "scale"));
    Result<std::optional<Animation>> scaleAnim = parseAnimation(attrText(c, "animateScale"));
    // All four are parsed before any transform is touched; the first error in the order rotate,
    // rotation animation, scale, scale animation is returned.
    for (const DecodeError* e :
         {rotate ? nullptr : &rotate.error(), rotateAnim ? nullptr : &rotateAnim.error(),
          scale ? nullptr : &scale.error(), scaleAnim ? nullptr : &scaleAnim.error()}) {
        if (e) {
            return errorText(*e);
        }
    }
    // The rotation transform is created on first use and then kept. Later it is reset to 0 rather
    // than removed.
    if (*rotate || *rotateAnim) {
        if (!m_rotation) {
            m_rotation = new QQuickRotation(this);
            m_rotation->appendToItem(this);
        }
        // The angle is in radians, so π/2 becomes 90 degrees. The alignment defaults to (0,0),
        // which `measureContent` turns into the centre.
        const qreal degrees = (*rotate ? (*rotate)->angle : 0) * 180 / std::numbers::pi;
        m_transformAlignment = *rotate ? (*rotate)->alignment : QPointF(0, 0);
        if (*rotateAnim && degrees != m_rotation->angle()) {
            animate("rotation",
                    makeAnimation(m_rotationAnimation,
                                  [this](const QVariant& v) { m_rotation->setAngle(v.toReal()); }),
                    m_rotation->angle(), degrees, **rotateAnim);
        } else if (!*rotateAnim) {
            m_rotation->setAngle(degrees);
        }
    } else if (m_rotation) {
        m_rotation->setAngle(0);
    }
    if (*scale || *scaleAnim) {
        if (!m_scale) {
            m_scale = new QQuickScale(this);
            m_scale->appendToItem(this);
        }
        // A uniform "scale" overrides both axes, and missing factors stay 1: {"scale_x": 2} gives
        // sx 2, sy 1. A scale's alignment replaces the rotation's, because both share one origin.
        qreal sx = 1, sy = 1;
        if (*scale) {
            const Scale& s = **scale;
            sx = s.scale.value_or(s.scaleX.value_or(1));
            sy = s.scale.value_or(s.scaleY.value_or(1));
            m_transformAlignment = s.alignment;
        }
        // The animation drives both axes with sx and starts only when sx differs from the current
        // x scale.
        if (*scaleAnim) {
            // Animated scaling is uniform: "scale", else the x factor.
            if (sx != m_scale->xScale()) {
                animate("scale",
                        makeAnimation(m_scaleAnimation,
                                      [this](const QVariant& v) {
                                          m_scale->setXScale(v.toReal());
                                          m_scale->setYScale(v.toReal());
                                      }),
                        m_scale->xScale(), sx, **scaleAnim);
            }
        } else {
            m_scale->setXScale(sx);
            m_scale->setYScale(sy);
        }
    } else if (m_scale) {
        m_scale->setXScale(1);
        m_scale->setYScale(1);
    }

    // 7 offset
    Result<std::optional<Offset>> offset = parseOffset(attrText(c, "offset"));
    Result<std::optional<Animation>> offsetAnim = parseAnimation(attrText(c, "animateOffset"));
    if (!offset) {
        return errorText(offset.error());
    }
    if (!offsetAnim) {
        return errorText(offsetAnim.error());
    }
    // The offset is in fractions of the item's size: `measureContent` multiplies it, so x 0.5 at
    // width 200 moves the content 100 to the right.
    const Offset wantedOffset = offset->value_or(Offset{});
    if (*offsetAnim && !(wantedOffset == m_offset)) {
        animate("offset",
                makeAnimation(m_offsetAnimation,
                              [this](const QVariant& v) {
                                  const QPointF p = v.toPointF();
                                  m_offset = {p.x(), p.y()};
                                  markNeedsLayout();
                              }),
                QPointF(m_offset.x, m_offset.y), QPointF(wantedOffset.x, wantedOffset.y),
                **offsetAnim);
    } else if (!*offsetAnim && !(wantedOffset == m_offset)) {
        m_offset = wantedOffset;
        markNeedsLayout();
    }

    // 8 aspect ratio
    const qreal ratio = attrNumber(c, "aspectRatio");
    if (!layout::sameValue(ratio, m_aspectRatio)) {
        m_aspectRatio = ratio;
        markNeedsLayout();
    }

    // 9 position
    Result<std::optional<Animation>> positionAnim = parseAnimation(attrText(c, "animatePosition"));
    if (!positionAnim) {
        return errorText(positionAnim.error());
    }
    const qreal l = attrNumber(c, "left"), t = attrNumber(c, "top"), r = attrNumber(c, "right"),
                b = attrNumber(c, "bottom");
    const bool positioned = !std::isnan(l) || !std::isnan(t) || !std::isnan(r) || !std::isnan(b);
    if (positioned && !*positionAnim && parentType != "stack" && parentType != "page") {
        return ControlError{ControlError::Kind::Box,
                            QStringLiteral("Error displaying ") + QString::fromStdString(c.type),
                            kPositionError};
    }
    if (*positionAnim || positioned) {
        params = Box::params(this, true);
    }
    // The four edges travel as a QRectF (x, y, width, height = left, top, right, bottom). Bit i of
    // the "edges" property marks which edges the running animation writes.
    if (*positionAnim) {
        // Every edge that has a value before and after the change moves; an edge that
        // appears or disappears is set at once. Left and top are 0 when no edge is set.
        static constexpr std::array<void (BoxParams::*)(qreal), 4> setEdge{
            &BoxParams::setLeft, &BoxParams::setTop, &BoxParams::setRight, &BoxParams::setBottom};
        const bool none = !positioned;
        // With no edge set, left and top move to 0 and right and bottom to NaN.
        const std::array<qreal, 4> to{none ? 0 : l, none ? 0 : t, r, b};
        const std::array<qreal, 4> from{params->left(), params->top(), params->right(),
                                        params->bottom()};
        QVariantAnimation* animation =
            makeAnimation(m_positionAnimation, [this, params](const QVariant& v) {
                const QRectF e = v.toRectF();
                const std::array<qreal, 4> value{e.x(), e.y(), e.width(), e.height()};
                const int moving = m_positionAnimation->property("edges").toInt();
                for (int i = 0; i < 4; ++i) {
                    if (moving & (1 << i)) {
                        (params->*setEdge[i])(value[i]);
                    }
                }
            });
        // Where a running move already heads, it goes on undisturbed.
        const int wasMoving = animation->property("edges").toInt();
        const QRectF wasHeading = animation->endValue().toRectF();
        int moving = 0;
        std::array<qreal, 4> start{}, end{};
        for (int i = 0; i < 4; ++i) {
            // An edge animates only if it is set both before and after and its value changed. For
            // example, left 0 → 100 animates, while right NaN → 20 is written at once.
            if (!std::isnan(from[i]) && !std::isnan(to[i]) && from[i] != to[i]) {
                moving |= 1 << i;
                start[i] = from[i];
                end[i] = to[i];
            } else {
                (params->*setEdge[i])(to[i]);
            }
        }
        const QRectF heading(end[0], end[1], end[2], end[3]);
        const bool running = animation->state() == QAbstractAnimation::Running;
        if (moving && !(running && moving == wasMoving && heading == wasHeading)) {
            animation->setProperty("edges", moving);
            animate("position", animation, QRectF(start[0], start[1], start[2], start[3]), heading,
                    **positionAnim);
        } else if (!moving) {
            animation->stop();
        }
    } else {
        // Without an animation, a running move is stopped and the edges are written directly; NaN
        // clears an edge.
        if (m_positionAnimation) {
            m_positionAnimation->stop();
        }
        if (params) {
            params->setLeft(l);
            params->setTop(t);
            params->setRight(r);
            params->setBottom(b);
        }
    }

    // 10 badge
    return applyBadge(c);
}

// Gives this control its own `KitTheme` from "theme" and "theme_mode". "light" and "dark" fix the
// brightness, and "system" follows the page's brightness. Without a mode, the control's theme is
// layered over the enclosing one. The result is attached to this item, so `themeAt` finds it for
// the item's descendants.
std::optional<ControlError> ControlItem::applyThemeScope(const Control& c) {
    // The page applies its own themes.
    const bool scoped = c.type != "page";
    const AttrText themeText = scoped ? attrText(c, "theme") : AttrText();
    const std::optional<std::string> modeText =
        scoped ? c.attrString("thememode") : std::optional<std::string>();
    // Neither attribute is set: the scope theme and every watcher it needed are removed.
    if (!themeText && !modeText) {
        if (m_scopeTheme) {
            kitOf(this, true)->resetTheme();
            delete m_scopeTheme;
            m_scopeTheme = nullptr;
            m_scopeKey.clear();
        }
        if (m_brightnessWatch) {
            m_services->source().unwatch(m_brightnessWatch);
            m_brightnessWatch = 0;
        }
        disconnect(m_enclosingWatch);
        return std::nullopt;
    }
    const std::string mode = modeText ? toLower(*modeText) : std::string();
    Brightness brightness = Brightness::light;
    const Theme* parent = nullptr;
    KitTheme* enclosing = nullptr;
    if (mode == "light" || mode == "dark") {
        brightness = mode == "dark" ? Brightness::dark : Brightness::light;
    } else if (mode == "system") {
        brightness = m_services->source().state().displayBrightness;
        if (!m_brightnessWatch) {
            // Rebuilt with the page's brightness when it changes.
            m_brightnessWatch = m_services->source().watchPage([this] {
                // Rebuilds only when the page's brightness differs from the scope theme's.
                if (m_viewModel && m_scopeTheme &&
                    m_scopeTheme->dark() !=
                        (m_services->source().state().displayBrightness == Brightness::dark)) {
                    build(*m_viewModel);
                }
            });
        }
    } else {
        // No mode: the control's theme on top of the enclosing one.
        enclosing = themeAt(parentItem());
        parent = enclosing->theme();
        brightness = parent ? parent->brightness
                            : (enclosing->dark() ? Brightness::dark : Brightness::light);
        disconnect(m_enclosingWatch);
        m_enclosingWatch = connect(enclosing, &KitTheme::changed, this, [this] {
            if (m_viewModel) {
                build(*m_viewModel);
            }
        });
    }
    // Watchers that the current mode does not need are dropped.
    if (mode != "system" && m_brightnessWatch) {
        m_services->source().unwatch(m_brightnessWatch);
        m_brightnessWatch = 0;
    }
    if (!enclosing) {
        disconnect(m_enclosingWatch);
    }
    // The theme is parsed again only when one of its inputs changes: the theme text, the mode, the
    // brightness, the enclosing theme object or that theme's revision.
    const std::string key = (themeText ? std::string(*themeText) : std::string("\x01")) + '|' +
                            mode + '|' + (brightness == Brightness::dark ? "d" : "l") + '|' +
                            std::to_string(reinterpret_cast<std::uintptr_t>(enclosing)) + '|' +
                            std::to_string(enclosing ? enclosing->revision() : 0);
    if (key != m_scopeKey || !m_scopeTheme) {
        Result<std::shared_ptr<const Theme>> theme = parseTheme(themeText, brightness, parent);
        // On a parse error the return comes before the attachment below, so any earlier scope
        // theme stays attached.
        if (!theme) {
            return errorText(theme.error());
        }
        if (!m_scopeTheme) {
            m_scopeTheme = new KitTheme(this);
        }
        m_scopeTheme->setTheme(*theme);
        m_scopeKey = key;
    }
    kitOf(this, true)->setTheme(m_scopeTheme);
    return std::nullopt;
}

// Loads an overlay QML file from the factory resources as a child item that layout ignores, owned
// from C++. Returns null when there is no engine, the component is not ready or the object is not
// an item.
QQuickItem* ControlItem::createOverlay(const char* file) {
    QQmlEngine* engine = m_services->engine();
    QQmlComponent* component =
        engine ? ControlRegistry::component(engine, QStringLiteral("qrc:/torvo/factory/") +
                                                        QLatin1String(file))
               : nullptr;
    if (!component || !component->isReady()) {
        return nullptr;
    }
    ChildControls::beginViewCreation();
    QObject* object = component->beginCreate(engine->rootContext());
    auto* item = qobject_cast<QQuickItem*>(object);
    if (item) {
        QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
        item->setParentItem(this);
        layout::Box::params(item, true)->setIgnore(true);
    }
    component->completeCreate();
    ChildControls::endViewCreation();
    if (!item) {
        delete object;
    }
    return item;
}

std::optional<ControlError> ControlItem::applyTooltip(const Control& c) {
    const AttrText text = attrText(c, "tooltip");
    // An absent tooltip, or one that decodes to none, deletes any existing overlay.
    if (!text) {
        delete m_tooltip.data();
        return std::nullopt;
    }
    const Theme* theme = themeAt(this)->theme();
    static const Theme light = defaultTheme(Brightness::light);
    // Decoded against the scope's theme, or the default light theme when the scope has none.
    Result<std::optional<TooltipOptions>> parsed = parseTooltip(text, theme ? *theme : light);
    if (!parsed) {
        return errorText(parsed.error());
    }
    if (!*parsed) {
        delete m_tooltip.data();
        return std::nullopt;
    }
    if (!m_tooltip) {
        m_tooltip = createOverlay("TooltipOverlay.qml");
        // If the overlay cannot be created, the control simply shows no tooltip, without an error.
        if (!m_tooltip) {
            return std::nullopt;
        }
    }
    const TooltipOptions& t = **parsed;
    QQuickItem* o = m_tooltip;
    o->setProperty("message", t.message);
    o->setProperty("color", t.color);
    o->setProperty("textColor", t.textColor);
    // The overlay takes a single radius, so the largest corner is used.
    o->setProperty("radius", std::max({t.radius.topLeft, t.radius.topRight, t.radius.bottomLeft,
                                       t.radius.bottomRight}));
    o->setProperty("leftPadding", t.padding.left);
    o->setProperty("topPadding", t.padding.top);
    o->setProperty("rightPadding", t.padding.right);
    o->setProperty("bottomPadding", t.padding.bottom);
    o->setProperty("minHeight", t.minHeight);
    o->setProperty("verticalOffset", t.verticalOffset);
    o->setProperty("preferBelow", t.preferBelow);
    o->setProperty("waitMs", t.waitMs);
    o->setProperty("showMs", t.showMs);
    o->setProperty("exitMs", t.exitMs);
    o->setProperty("tapToDismiss", t.tapToDismiss);
    const char* trigger = t.trigger == TooltipTrigger::tap         ? "tap"
                          : t.trigger == TooltipTrigger::longPress ? "longPress"
                          : t.trigger == TooltipTrigger::manual    ? "manual"
                                                                   : "hover";
    o->setProperty("trigger", QString::fromLatin1(trigger));
    // Without a theme the base font is a default QFont; otherwise it is the theme's small body
    // style, with any text style merged on top.
    QFont font = theme ? themeAt(this)->typography()->bodySmall : QFont();
    if (t.textStyle) {
        font = t.textStyle->toFont(font);
    }
    o->setProperty("font", font);
    const int align = !t.textAlign                         ? Qt::AlignLeft
                      : *t.textAlign == TextAlign::center  ? Qt::AlignHCenter
                      : *t.textAlign == TextAlign::right   ? Qt::AlignRight
                      : *t.textAlign == TextAlign::justify ? Qt::AlignJustify
                                                           : Qt::AlignLeft;
    o->setProperty("horizontalAlignment", align);
    setTooltipDecoration(o, t, theme ? *theme : light);
    return std::nullopt;
}

std::optional<ControlError> ControlItem::applyBadge(const Control& c) {
    const AttrText text = attrText(c, "badge");
    if (!text) {
        delete m_badge.data();
        return std::nullopt;
    }
    const Theme* theme = themeAt(this)->theme();
    static const Theme light = defaultTheme(Brightness::light);
    Result<std::optional<BadgeOptions>> parsed = parseBadge(text, theme ? *theme : light);
    if (!parsed) {
        return errorText(parsed.error());
    }
    // Like the tooltip: absent or none deletes the overlay, and a failed creation leaves no badge
    // without an error.
    if (!*parsed) {
        delete m_badge.data();
        return std::nullopt;
    }
    if (!m_badge) {
        m_badge = createOverlay("BadgeOverlay.qml");
        if (!m_badge) {
            return std::nullopt;
        }
    }
    const BadgeOptions& b = **parsed;
    QQuickItem* o = m_badge;
    o->setProperty("text", b.text);
    o->setProperty("labelVisible", b.labelVisible);
    o->setProperty("alignX", b.alignment.x);
    o->setProperty("alignY", b.alignment.y);
    o->setProperty("hasOffset", b.offset.has_value());
    o->setProperty("offsetX", b.offset ? b.offset->x() : 0.0);
    o->setProperty("offsetY", b.offset ? b.offset->y() : 0.0);
    // Invalid colours are not set, so the overlay keeps its own defaults.
    if (b.color.isValid()) {
        o->setProperty("color", b.color);
    }
    if (b.textColor.isValid()) {
        o->setProperty("textColor", b.textColor);
    }
    o->setProperty("largeSize", b.largeSize);
    o->setProperty("smallSize", b.smallSize);
    o->setProperty("leftPadding", b.padding.left);
    o->setProperty("rightPadding", b.padding.right);
    if (b.textStyle) {
        // The text style is merged over the overlay's current font.
        o->setProperty("font", b.textStyle->toFont(o->property("font").value<QFont>()));
    }
    return std::nullopt;
}

void ControlItem::showError(const ControlError& error) {
    const bool placeholder = error.kind == ControlError::Kind::Placeholder;
    // Placeholder and box errors use different QML files, so a change of kind deletes the old box
    // and creates the other one.
    if (m_errorBox && placeholder != m_errorIsPlaceholder) {
        delete m_errorBox;
    }
    m_errorMessage = error.message;
    m_errorDetails = error.details;
    m_errorIsPlaceholder = placeholder;
    // The view is hidden but kept, so `clearError` can show it again.
    if (m_view) {
        m_view->setVisible(false);
    }
    if (!m_errorBox) {
        QQmlEngine* engine = m_services->engine();
        QQmlComponent* component =
            engine ? ControlRegistry::component(
                         engine, placeholder
                                     ? QStringLiteral("qrc:/torvo/factory/ErrorPlaceholder.qml")
                                     : QStringLiteral("qrc:/torvo/factory/ErrorControl.qml"))
                   : nullptr;
        if (component && component->isReady()) {
            ChildControls::beginViewCreation();
            QObject* object = component->beginCreate(engine->rootContext());
            m_errorBox = qobject_cast<QQuickItem*>(object);
            if (m_errorBox) {
                QQmlEngine::setObjectOwnership(m_errorBox, QQmlEngine::CppOwnership);
                m_errorBox->setParentItem(this);
            }
            component->completeCreate();
            ChildControls::endViewCreation();
        }
    }
    if (m_errorBox) {
        m_errorBox->setProperty("message", error.message);
        m_errorBox->setProperty("details", error.details);
    }
    if (placeholder) {
        // Placeholder errors print the control id and message; box errors print only a fixed line.
        debugPrint("Error building " + m_id + ": " + error.message.toStdString());
    } else {
        debugPrint("ErrorControl build");
    }
    markNeedsLayout();
}

void ControlItem::clearError() {
    m_errorMessage.clear();
    m_errorDetails.clear();
    m_errorIsPlaceholder = false;
    // The `QPointer` is null after this delete, so `measureContent` measures the view again.
    delete m_errorBox;
    if (m_view) {
        m_view->setVisible(true);
    }
}

QSizeF ControlItem::measureContent(const layout::BoxConstraints& c) {
    layout::BoxConstraints cc = c;
    // On the Constrained chain, a set width or height becomes a tight constraint inside the
    // incoming one, with negative values treated as 0. A dimension left unset stays free.
    if (m_chain == Chain::Constrained && (!std::isnan(m_width) || !std::isnan(m_height))) {
        cc = layout::BoxConstraints::tightFor(
                 std::isnan(m_width) ? qQNaN() : std::max<qreal>(0, m_width),
                 std::isnan(m_height) ? qQNaN() : std::max<qreal>(0, m_height))
                 .enforce(c);
    }
    // The error box, when present, replaces the view for both measuring and placing.
    QQuickItem* content = m_errorBox ? m_errorBox.data() : m_view.data();
    QSizeF size;
    QSizeF contentSize;
    // With a usable ratio, the box size comes from the ratio and the content is measured tightly
    // to it.
    const bool hasRatio =
        m_chain == Chain::Constrained && m_aspectRatio > 0 && std::isfinite(m_aspectRatio);
    if (hasRatio) {
        size = layout::aspectRatioSize(m_aspectRatio, cc);
        contentSize = content ? measureItem(content, layout::BoxConstraints::tight(size)) : size;
    } else {
        contentSize = content ? measureItem(content, cc) : cc.smallest();
        size = contentSize;
    }
    if (content) {
        const QPointF offset =
            m_errorBox ? QPointF() : QPointF(m_offset.x * size.width(), m_offset.y * size.height());
        place(content, QRectF(offset, contentSize));
    }
    size = animatedSize(size, cc);
    // Alignment (-1,-1) puts the origin at the top-left and (1,1) at the bottom-right. For
    // example, (1,0) at 200×100 gives (200, 50).
    const QVector3D origin((m_transformAlignment.x() + 1) / 2 * size.width(),
                           (m_transformAlignment.y() + 1) / 2 * size.height(), 0);
    if (m_rotation) {
        m_rotation->setOrigin(origin);
    }
    if (m_scale) {
        m_scale->setOrigin(origin);
    }
    return size;
}

// Animates this item's size toward each newly measured size. The animation runs a progress value t
// from 0 to 1, and `shown` interpolates from `m_sizeFrom` to the target. The first measurement
// only records the target, and with no spec, or on the Base chain, any animation stops.
QSizeF ControlItem::animatedSize(QSizeF size, const layout::BoxConstraints& c) {
    if (!m_sizeAnimationSpec || m_chain != Chain::Constrained) {
        m_sizeTarget.reset();
        if (m_sizeAnimation) {
            m_sizeAnimation->stop();
        }
        return size;
    }
    auto shown = [this](QSizeF to) {
        if (!m_sizeAnimation || m_sizeAnimation->state() != QAbstractAnimation::Running) {
            return to;
        }
        const qreal t = m_sizeAnimation->currentValue().toReal();
        return QSizeF(m_sizeFrom.width() + (to.width() - m_sizeFrom.width()) * t,
                      m_sizeFrom.height() + (to.height() - m_sizeFrom.height()) * t);
    };
    // A new target starts from what is on screen now. Going 100 → 200, halfway shows 150; if the
    // target then becomes 50, the next animation runs 150 → 50.
    if (m_sizeTarget && *m_sizeTarget != size) {
        m_sizeFrom = shown(*m_sizeTarget);
        if (!m_sizeAnimation) {
            m_sizeAnimation = new QVariantAnimation(this);
            m_sizeAnimation->setStartValue(0.0);
            m_sizeAnimation->setEndValue(1.0);
            connect(m_sizeAnimation, &QVariantAnimation::valueChanged, this,
                    [this] { markNeedsLayout(); });
            connect(m_sizeAnimation, &QVariantAnimation::finished, this,
                    [this] { markNeedsLayout(); });
        }
        m_sizeAnimation->stop();
        m_sizeAnimation->setDuration(m_sizeAnimationSpec->durationMs);
        m_sizeAnimation->setEasingCurve(m_sizeAnimationSpec->curve);
        m_sizeAnimation->start();
    }
    m_sizeTarget = size;
    const QSizeF result = c.constrain(shown(size));
    // The content keeps its own size; what does not fit yet is clipped.
    setClip(result != size);
    return result;
}

ControlItem* createControl(FactoryServices& services, const ControlPtr& parent,
                           const std::string& id, bool parentDisabled,
                           std::optional<bool> parentAdaptive, QQuickItem* parentItem,
                           bool parentRtl) {
    return new ControlItem(&services, id, {parent, parentDisabled, parentAdaptive, parentRtl},
                           parentItem);
}

// Runs once per process. The kit's types are registered before any QML imports the module, then
// the layout and element types, then this module's two types.
void registerFactoryTypes() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    initFactoryResources();
    // The theme scopes attach the kit's theme from C++: its types must be known
    // before any QML imports the module.
    qml_register_types_Torvo_Kit();
    layout::registerLayoutTypes();
    // The overlays paint decorations with the element types.
    registerElementTypes();
    qmlRegisterType<ChildControls>("Torvo.Factory", 1, 0, "ChildControls");
    qmlRegisterUncreatableType<ControlObject>("Torvo.Factory", 1, 0, "ControlObject",
                                              QStringLiteral("created by the factory"));
}

} // namespace torvo
