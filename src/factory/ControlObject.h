#pragma once
// The C++ side of one rendered control: it decodes the control's attributes
// into typed properties that its QML view draws, and offers its handlers to the
// view. One subclass per control type, named after the type (ContainerControl).

#include "decode/Result.h"
#include "decode/Scalars.h"
#include "protocol/Control.h"
#include "store/AppState.h"
#include "store/Effects.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace torvo {

class ColorScheme;
class Theme;

class ControlItem;
class ControlSource;

// The slice of the store one control renders: its record and the records of
// its child ids that exist, in order.
struct ControlRecords {
    ControlPtr control;
    std::vector<ControlPtr> children;

    // None when the control is not in the state.
    static std::optional<ControlRecords> fromState(const AppState& state, const std::string& id);
    // The same records (identity first, record equality otherwise).
    bool operator==(const ControlRecords& other) const;
};

// What a control may ask of the session. The app adapts its session controller to it.
class ControlBackend {
public:
    virtual ~ControlBackend() = default;
    virtual void triggerControlEvent(const std::string& id, const std::string& eventName,
                                     const std::string& eventData) = 0;
    // Changes attributes here and on the Python side ("" removes one).
    virtual void updateControlState(const std::string& id,
                                    const std::map<std::string, std::string>& props) = 0;
    // Takes the methods invoked on control `id`, replacing an earlier handler (the default
    // takes none).
    virtual void subscribeMethods(const std::string& id, MethodHandler handler) {
        (void)id;
        (void)handler;
    }
    virtual void unsubscribeMethods(const std::string& id) { (void)id; }
};

class ControlObject;

// What a control shows in its place when it cannot show itself.
struct ControlError {
    enum class Kind {
        // The red error box (ErrorControl) with a message and optional details: unknown
        // types, misuses and missing required parts.
        Box,
        // The toolkit's error placeholder: an attribute that could not be decoded fails
        // the build of its control; the reason is the message.
        Placeholder,
    };
    Kind kind = Kind::Box;
    QString message;
    QString details;
    bool operator==(const ControlError&) const = default;
};

// The record handed to an extension control factory.
struct CreateControlArgs {
    ControlPtr control;
    ControlPtr parent;
    std::vector<ControlPtr> children;
    bool parentDisabled = false;
    std::optional<bool> parentAdaptive;
    ControlBackend* backend = nullptr;
};
// An extension factory yields a control object, or null to decline.
using ExtensionControlFactory = std::function<ControlObject*(const CreateControlArgs&)>;

// What the factory needs of the app services.
class FactoryServices {
public:
    virtual ~FactoryServices() = default;
    virtual ControlSource& source() = 0;
    virtual ControlBackend* backend() = 0;
    virtual QQmlEngine* engine() = 0;
    // Elements of controls with a "key" attribute (not "test:" keys), by key text.
    virtual std::map<std::string, QPointer<QQuickItem>>& globalKeys() = 0;
    virtual const std::vector<ExtensionControlFactory>& extensionFactories() = 0;
};

class ControlObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString controlId READ controlId CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool disabled READ disabled NOTIFY changed)
    Q_PROPERTY(bool adaptive READ adaptive NOTIFY changed)
    Q_PROPERTY(bool rtl READ rtl NOTIFY changed)
    Q_PROPERTY(QStringList childIds READ childIds NOTIFY childrenChanged)
    Q_PROPERTY(QString contentId READ contentId NOTIFY childrenChanged)
public:
    ControlObject();
    ~ControlObject() override;

    struct Setup {
        ControlItem* item = nullptr;
        FactoryServices* services = nullptr;
        ControlPtr parent;
        bool parentDisabled = false;
        std::optional<bool> parentAdaptive;
        bool parentRtl = false;
    };
    void setup(const Setup& setup);

    // Takes a new view model and decodes it; what to show instead of the control when
    // that fails.
    std::optional<ControlError> update(const ControlRecords& viewModel);

    QString controlId() const;
    QString type() const;
    bool disabled() const { return m_disabled; }
    bool adaptive() const { return m_adaptive.value_or(false); }
    bool rtl() const { return m_rtl; }
    const Control& control() const { return *m_viewModel.control; }
    const ControlPtr& controlPtr() const { return m_viewModel.control; }
    const std::vector<ControlPtr>& children() const { return m_viewModel.children; }
    const ControlPtr& parentControl() const { return m_setup.parent; }
    ControlItem* item() const { return m_setup.item; }
    FactoryServices* services() const { return m_setup.services; }
    ControlBackend* backend() const;

    // Visible children: unnamed ones (the items), or the ones named `name`.
    QStringList childIds() const;
    Q_INVOKABLE QStringList namedChildIds(const QString& name) const;
    // The first visible child named `name`; "" when none.
    Q_INVOKABLE QString contentId(const QString& name = QStringLiteral("content")) const;

    // Sends an event with this control as target.
    Q_INVOKABLE void triggerEvent(const QString& name, const QString& data = {});
    // Writes attributes back (here and on the Python side).
    Q_INVOKABLE void updateState(const QVariantMap& props);

    // True for controls sized by their surroundings: they get the short wrapper
    // chain (opacity, tooltip, direction, expansion) instead of the full one.
    virtual bool usesBaseWrappers() const { return false; }

    // False for controls that use of their children only which ones there are (id,
    // name, visibility): a change of a child's other attributes then rebuilds the
    // child alone, not this control.
    virtual bool readsChildAttributes() const { return true; }
    // Takes new records that differ from the current ones only in what this control
    // does not read (see readsChildAttributes); no decoding.
    void takeRecords(const ControlRecords& viewModel) { m_viewModel = viewModel; }
    // Whether `viewModel` differs from the current records only in its children's
    // attributes other than name and visibility.
    bool sameShape(const ControlRecords& viewModel) const;

    // A view made in C++ instead of the QML view, for what the control shows now. Creating a
    // QML view costs far more than the control's own work, so the controls a page holds by the
    // thousand (texts, containers, columns and rows) build their plain forms in C++ and keep
    // the QML view for the rest. Asked after each decoding; when the answer changes, the
    // element replaces the view (a child list moves over to the new one).
    virtual bool usesNativeView() const { return false; }
    // Creates that view under `parent`. The view may be left begun (`classBegin`), so that its
    // first values are taken at once; the element completes it after the first update.
    virtual QQuickItem* createNativeView(QQuickItem* parent) {
        (void)parent;
        return nullptr;
    }
    // Shows the decoded values in a view made by createNativeView (after each decoding).
    virtual void updateNativeView(QQuickItem* view) { (void)view; }
    // The view made by createNativeView that shows this control (null for a QML view); each
    // decoding updates it.
    void setNativeView(QQuickItem* view);

    // Effective settings handed to the children.
    std::optional<bool> adaptiveSetting() const { return m_adaptive; }

    // The theme this control draws with: the nearest theme scope above its
    // element (a control's "theme"/"themeMode", the page's theme), else the kit's
    // global theme, else the default light theme. Never null.
    const Theme* theme() const;
    // The same as the colour scheme the decoders resolve theme colour names with.
    const ColorScheme* colorScheme() const;

    // The text of attribute `name` (any case) for the decoders; none when absent.
    AttrText attr(std::string_view name) const;

signals:
    void changed();
    void childrenChanged();

protected:
    // Decodes the control's attributes into the subclass's properties. A returned text
    // shows an error in place of the control: the error box of `errorBox`, the error
    // placeholder of `decodeFailure` (and of `firstError`), or, for any other text, the
    // error box "Error displaying <type>" with the text as details.
    virtual std::optional<QString> decode() { return std::nullopt; }
    // For decode(): the control shows the error box with exactly this message and details.
    std::optional<QString> errorBox(const QString& message, const QString& details = {});
    // For decode(): an attribute could not be decoded; the error placeholder shows `reason`.
    std::optional<QString> decodeFailure(const QString& reason);
    // Logs "<Name> build: <id>".
    void logBuild(std::string_view name) const;

    // The reason of the first failed decoding among `results` as a decoding failure
    // (see decodeFailure); none when all succeeded.
    template <class... R> std::optional<QString> firstError(const R&... results) {
        std::optional<QString> error;
        auto check = [&error](const auto& r) {
            if (!error && !r.ok()) {
                error = QString::fromStdString(r.error().message);
            }
        };
        (check(results), ...);
        return error ? decodeFailure(*error) : std::nullopt;
    }

private:
    Setup m_setup;
    ControlRecords m_viewModel;
    bool m_disabled = false;
    std::optional<bool> m_adaptive;
    bool m_rtl = false;
    QStringList m_childIds;
    QPointer<QQuickItem> m_nativeView;
    // How the text returned by the running decode() is shown (set by errorBox and
    // decodeFailure).
    std::optional<ControlError> m_decodeError;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_childSignature;
};

} // namespace torvo
