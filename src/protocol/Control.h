#pragma once
// One node of the control tree, as received from the Python side.

#include "protocol/Json.h"

#include <QDateTime>
#include <QTime>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {

// Attribute name (lower case) → text form of the value.
using AttrMap = std::map<std::string, std::string, std::less<>>;

class Control;
// Controls are immutable once built and shared between states.
using ControlPtr = std::shared_ptr<const Control>;

// A control record. Its fields never change once it is in the store; a change makes a new record
// (copyWith). The exceptions are the local state map and the removal callbacks, which belong to
// the control's rendering code and may be changed through the const accessors below.
class Control {
public:
    std::string id;
    std::string parentId;              // "" for the root
    std::string type;                  // lower case
    std::optional<std::string> name;   // name within the parent (named children)
    std::vector<std::string> childIds; // display order
    AttrMap attrs;

    Control() = default;
    Control(std::string id, std::string parentId, std::string type,
            std::optional<std::string> name = std::nullopt, std::vector<std::string> childIds = {},
            AttrMap attrs = {});
    Control(const Control& other);
    Control& operator=(const Control& other);
    Control(Control&&) noexcept = default;
    Control& operator=(Control&&) noexcept = default;

    // Reads the control JSON of the wire: "i", "p", "t" (lower-cased), "c" required, "n" text or
    // null, every other member an attribute whose value must be text (its key lower-cased).
    // Throws ProtocolError otherwise.
    static Control fromJson(const Json& json);
    static ControlPtr ptrFromJson(const Json& json);
    // The wire form (attributes after "i", "p", "t", "n", "c").
    Json toJson() const;

    // A new control with the same id, parent, type and name; attrs and childIds replaced when
    // given. Local state and removal callbacks are copied into maps of the new control's own.
    Control copyWith(std::optional<AttrMap> attrs = std::nullopt,
                     std::optional<std::vector<std::string>> childIds = std::nullopt) const;
    ControlPtr copyWithPtr(std::optional<AttrMap> attrs = std::nullopt,
                           std::optional<std::vector<std::string>> childIds = std::nullopt) const;

    // Equality of the record: id, parent, type, name, children and attributes; local state and
    // removal callbacks take no part.
    bool operator==(const Control& other) const;

    // --- Attribute accessors; `name` in any case. ---
    // The stored text, or none when absent.
    std::optional<std::string> attrString(std::string_view name) const;
    std::string attrString(std::string_view name, std::string_view defaultValue) const;
    // True exactly when the text lower-cased is "true"; none when absent.
    std::optional<bool> attrBool(std::string_view name) const;
    bool attrBool(std::string_view name, bool defaultValue) const;
    // The text as an integer; the default when absent, not an integer or out of range.
    std::optional<std::int64_t> attrInt(std::string_view name) const;
    std::int64_t attrInt(std::string_view name, std::int64_t defaultValue) const;
    // "inf" in any case is +infinity; otherwise the text as a number; the default when absent or
    // not a number.
    std::optional<double> attrDouble(std::string_view name) const;
    double attrDouble(std::string_view name, double defaultValue) const;
    // The text as an ISO 8601 date and time; the default when absent or not parseable.
    QDateTime attrDateTime(std::string_view name, const QDateTime& defaultValue = {}) const;
    // The text "H:M" as a time of day; the default when absent or not two integers in range.
    QTime attrTime(std::string_view name, const QTime& defaultValue = {}) const;

    // --- Derived properties ---
    bool isDisabled() const { return attrBool("disabled", false); }
    bool isVisible() const { return attrBool("visible", true); }
    std::optional<bool> isAdaptive() const { return attrBool("adaptive"); }
    // Controls that the page places outside the visible layout.
    bool isNonVisual() const;

    // --- Client-side state; never sent and not part of equality. ---
    // Values kept across rebuilds by the control's own code.
    std::map<std::string, QVariant>& localState() const { return localState_; }

    using RemovalCallback = std::function<void()>;
    // Registers a callback run when this control is removed from the tree; returns a handle
    // for removeRemovalCallback.
    std::uint64_t addRemovalCallback(RemovalCallback callback) const;
    void removeRemovalCallback(std::uint64_t handle) const;
    std::size_t removalCallbackCount() const { return removalCallbacks_.size(); }
    // Runs every removal callback once (the store calls this when the control is removed).
    void runRemovalCallbacks() const;
    // Copies the local state and the removal callbacks of `other` into this control.
    void takeClientStateFrom(const Control& other);

private:
    const std::string* find(std::string_view name) const;

    mutable std::map<std::string, QVariant> localState_;
    mutable std::map<std::uint64_t, RemovalCallback> removalCallbacks_;
};

// Lower-cases ASCII letters.
std::string toLower(std::string_view text);

} // namespace torvo
