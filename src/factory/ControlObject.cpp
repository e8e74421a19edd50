/*
 * Builds a control's view model from the app state and implements the base control object, which
 * decodes that model, tracks visible children and forwards events and state to the backend.
 * fromState gathers the record and its present children. update stores the model, derives
 * disabled, adaptive and direction from it and the parent settings in setup, runs decode, and
 * turns any returned text into a ControlError. setup must come before update, since it supplies
 * those parent settings and the services. A native view set through setNativeView is refreshed
 * after each update.
 */
#include "ControlObject.h"

#include "ControlItem.h"
#include "Kit.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

namespace torvo {

// Gives nullopt when the record is absent; child ids with no record are skipped, so children can
// be fewer than childIds.
std::optional<ControlRecords> ControlRecords::fromState(const AppState& state,
                                                        const std::string& id) {
    ControlPtr control = state.controls.get(id);
    if (!control) {
        return std::nullopt;
    }
    ControlRecords vm{control, {}};
    vm.children.reserve(control->childIds.size());
    for (const std::string& childId : control->childIds) {
        if (ControlPtr child = state.controls.get(childId)) {
            vm.children.push_back(std::move(child));
        }
    }
    return vm;
}

bool ControlRecords::operator==(const ControlRecords& other) const {
    // Two pointers match when they are the same pointer, including both null, or both non-null
    // with equal contents.
    auto same = [](const ControlPtr& a, const ControlPtr& b) {
        return a == b || (a && b && *a == *b);
    };
    if (!same(control, other.control) || children.size() != other.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!same(children[i], other.children[i])) {
            return false;
        }
    }
    return true;
}

ControlObject::ControlObject() = default;
ControlObject::~ControlObject() = default;

void ControlObject::setup(const Setup& setup) {
    m_setup = setup;
}

ControlBackend* ControlObject::backend() const {
    return m_setup.services ? m_setup.services->backend() : nullptr;
}

QString ControlObject::controlId() const {
    return m_viewModel.control ? QString::fromStdString(m_viewModel.control->id) : QString();
}

QString ControlObject::type() const {
    return m_viewModel.control ? QString::fromStdString(m_viewModel.control->type) : QString();
}

std::optional<QString> ControlObject::errorBox(const QString& message, const QString& details) {
    m_decodeError = ControlError{ControlError::Kind::Box, message, details};
    return message;
}

std::optional<QString> ControlObject::decodeFailure(const QString& reason) {
    m_decodeError = ControlError{ControlError::Kind::Placeholder, reason, {}};
    return reason;
}

std::optional<ControlError> ControlObject::update(const ControlRecords& viewModel) {
    m_viewModel = viewModel;
    const Control& c = *viewModel.control;
    // A disabled parent disables this control whatever its own record says; adaptive takes the
    // control's own value only when it has one, else the parent's.
    m_disabled = c.isDisabled() || m_setup.parentDisabled;
    m_adaptive = c.isAdaptive().has_value() ? c.isAdaptive() : m_setup.parentAdaptive;
    m_rtl = c.attrBool("rtl").value_or(m_setup.parentRtl);
    QStringList ids;
    std::vector<std::pair<std::string, std::optional<std::string>>> signature;
    // Hidden children are left out of both lists, and named children enter only the signature:
    // unnamed a, b named "x" and hidden c give ids [a] and signature [(a, none), (b, "x")].
    for (const ControlPtr& child : viewModel.children) {
        if (child->isVisible()) {
            signature.emplace_back(child->id, child->name);
            if (!child->name) {
                ids << QString::fromStdString(child->id);
            }
        }
    }
    // Clearing first means only errorBox or decodeFailure calls made during this decode count. A
    // returned text equal to that error's message keeps its kind; any other text becomes a Box
    // titled "Error displaying <type>" with the text as details. The second reset leaves no error
    // behind for the next update.
    m_decodeError.reset();
    const std::optional<QString> text = decode();
    std::optional<ControlError> error;
    if (text) {
        error = m_decodeError && m_decodeError->message == *text
                    ? *m_decodeError
                    : ControlError{ControlError::Kind::Box,
                                   QStringLiteral("Error displaying ") + type(), *text};
    }
    m_decodeError.reset();
    // childrenChanged fires only when the visible children's ids or names change, not on every
    // update.
    if (signature != m_childSignature) {
        m_childSignature = std::move(signature);
        m_childIds = ids;
        emit childrenChanged();
    }
    emit changed();
    if (m_nativeView) {
        updateNativeView(m_nativeView);
    }
    return error;
}

void ControlObject::setNativeView(QQuickItem* view) {
    m_nativeView = view;
    if (view) {
        updateNativeView(view);
    }
}

// Same shape means an equal control record and children that match pairwise by id, name and
// visibility; their other contents may differ. A view model without a record gives false.
bool ControlObject::sameShape(const ControlRecords& viewModel) const {
    const ControlRecords& now = m_viewModel;
    if (!now.control || !viewModel.control ||
        !(now.control == viewModel.control || *now.control == *viewModel.control) ||
        now.children.size() != viewModel.children.size()) {
        return false;
    }
    for (std::size_t i = 0; i < now.children.size(); ++i) {
        const Control& a = *now.children[i];
        const Control& b = *viewModel.children[i];
        if (a.id != b.id || a.name != b.name || a.isVisible() != b.isVisible()) {
            return false;
        }
    }
    return true;
}

QStringList ControlObject::childIds() const {
    return m_childIds;
}

QStringList ControlObject::namedChildIds(const QString& name) const {
    QStringList ids;
    const std::string wanted = name.toStdString();
    for (const ControlPtr& child : m_viewModel.children) {
        if (child->isVisible() && child->name == wanted) {
            ids << QString::fromStdString(child->id);
        }
    }
    return ids;
}

QString ControlObject::contentId(const QString& name) const {
    const QStringList ids = namedChildIds(name);
    return ids.isEmpty() ? QString() : ids.first();
}

void ControlObject::triggerEvent(const QString& name, const QString& data) {
    if (ControlBackend* b = backend(); b && m_viewModel.control) {
        b->triggerControlEvent(m_viewModel.control->id, name.toStdString(), data.toStdString());
    }
}

void ControlObject::updateState(const QVariantMap& props) {
    ControlBackend* b = backend();
    if (!b || !m_viewModel.control) {
        return;
    }
    std::map<std::string, std::string> values;
    for (auto it = props.begin(); it != props.end(); ++it) {
        // Each value is turned into text with QVariant::toString before being sent.
        values[it.key().toStdString()] = it.value().toString().toStdString();
    }
    b->updateControlState(m_viewModel.control->id, values);
}

const Theme* ControlObject::theme() const {
    // Walks up from the setup item to the nearest ancestor whose attached Kit has a theme, then
    // tries the global theme, then a light default built once.
    for (const QQuickItem* it = m_setup.item; it; it = it->parentItem()) {
        auto* kit = qobject_cast<KitAttached*>(
            qmlAttachedPropertiesObject<Kit>(const_cast<QQuickItem*>(it), false));
        if (kit && kit->theme() && kit->theme()->theme()) {
            return kit->theme()->theme();
        }
    }
    if (const Theme* global = Kit::globalTheme()->theme()) {
        return global;
    }
    static const Theme fallback = defaultTheme(Brightness::light);
    return &fallback;
}

const ColorScheme* ControlObject::colorScheme() const {
    return theme();
}

AttrText ControlObject::attr(std::string_view name) const {
    if (!m_viewModel.control) {
        return std::nullopt;
    }
    const AttrMap& attrs = m_viewModel.control->attrs;
    // Names are looked up lower-cased; an unknown name gives an empty AttrText.
    auto it = attrs.find(toLower(name));
    return it == attrs.end() ? AttrText() : AttrText(it->second);
}

void ControlObject::logBuild(std::string_view name) const {
    if (debugPrinting()) {
        debugPrint(std::string(name) + " build: " + controlId().toStdString());
    }
}

} // namespace torvo
