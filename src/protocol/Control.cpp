/*
 * Implements the control record: reading and writing the wire JSON, case-insensitive typed
 * attribute lookups, and per-control client state. Attribute keys are lower-cased when read, and
 * lookups lower-case the queried name only when it has capitals, so both meet in lower case.
 * Number parsing trims ASCII whitespace and demands that the whole text be consumed. Local state
 * and removal callbacks sit in mutable maps that copies and copyWith carry over but equality
 * ignores. Callback handles come from one process-wide atomic counter.
 */
#include "protocol/Control.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>

namespace torvo {

// ASCII only: any byte outside A–Z, including UTF-8 multibyte sequences, is left unchanged.
std::string toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

namespace {

// Lets lookups skip building a lowered copy when the name is already lower case.
bool hasUpper(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Only space, tab, newline and carriage return count as whitespace.
std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::int64_t> parseInt(std::string_view text) {
    text = trimmed(text);
    // std::from_chars rejects a leading '+'. The whole trimmed text must parse: " 42 " gives 42,
    // while "42px", "" and out-of-range values give none.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Locale-independent: "1e3" gives 1000, " 1.5 " gives 1.5, "1,5" gives none.
std::optional<double> parseDouble(std::string_view text) {
    text = trimmed(text);
    if (toLower(text) == "inf")
        return std::numeric_limits<double>::infinity();
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::uint64_t nextCallbackHandle() {
    // Starts at 1, so 0 is never a handle. The atomic increment keeps handles unique across
    // threads.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Wire member names. fromJson skips them when collecting attributes; the match is exact, so "I"
// becomes attribute "i".
const std::string kId = "i";
const std::string kParent = "p";
const std::string kType = "t";
const std::string kChildren = "c";
const std::string kName = "n";

} // namespace

Control::Control(std::string id, std::string parentId, std::string type,
                 std::optional<std::string> name, std::vector<std::string> childIds, AttrMap attrs)
    : id(std::move(id)), parentId(std::move(parentId)), type(std::move(type)),
      name(std::move(name)), childIds(std::move(childIds)), attrs(std::move(attrs)) {}

// Copies also carry the local state and the registered callback objects.
Control::Control(const Control& other)
    : id(other.id), parentId(other.parentId), type(other.type), name(other.name),
      childIds(other.childIds), attrs(other.attrs), localState_(other.localState_),
      removalCallbacks_(other.removalCallbacks_) {}

Control& Control::operator=(const Control& other) {
    if (this != &other) {
        // Copies first and then moves in, so a throwing copy leaves *this untouched.
        Control copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Any non-text attribute throws ProtocolError naming the key and control id. Keys differing only
// in case collapse into one lower-case attribute, and the later one in the object's iteration
// order wins.
Control Control::fromJson(const Json& json) {
    json::expectObject(json, "control");
    Control c;
    c.id = json::requiredString(json, kId);
    c.parentId = json::requiredString(json, kParent);
    c.type = toLower(json::requiredString(json, kType));
    c.childIds = json::requiredStringList(json, kChildren);
    c.name = json::optionalString(json, kName);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key == kId || key == kParent || key == kType || key == kChildren || key == kName)
            continue;
        if (!it->is_string())
            throw ProtocolError("attribute \"" + key + "\" of control \"" + c.id +
                                "\" is not text");
        c.attrs.insert_or_assign(hasUpper(key) ? toLower(key) : key, it->get<std::string>());
    }
    return c;
}

ControlPtr Control::ptrFromJson(const Json& json) {
    return std::make_shared<const Control>(fromJson(json));
}

Json Control::toJson() const {
    Json j = Json::object();
    j[kId] = id;
    j[kParent] = parentId;
    j[kType] = type;
    // An absent name is written as JSON null. Client state is never written.
    j[kName] = name ? Json(*name) : Json(nullptr);
    j[kChildren] = childIds;
    for (const auto& [k, v] : attrs)
        j[k] = v;
    return j;
}

Control Control::copyWith(std::optional<AttrMap> newAttrs,
                          std::optional<std::vector<std::string>> newChildIds) const {
    Control c(id, parentId, type, name, newChildIds ? std::move(*newChildIds) : childIds,
              newAttrs ? std::move(*newAttrs) : attrs);
    // Local state survives a rebuild that replaces attrs or children.
    c.takeClientStateFrom(*this);
    return c;
}

ControlPtr Control::copyWithPtr(std::optional<AttrMap> newAttrs,
                                std::optional<std::vector<std::string>> newChildIds) const {
    return std::make_shared<const Control>(copyWith(std::move(newAttrs), std::move(newChildIds)));
}

void Control::takeClientStateFrom(const Control& other) {
    localState_ = other.localState_;
    removalCallbacks_ = other.removalCallbacks_;
}

bool Control::operator==(const Control& other) const {
    return id == other.id && parentId == other.parentId && type == other.type &&
           name == other.name && childIds == other.childIds && attrs == other.attrs;
}

const std::string* Control::find(std::string_view attrName) const {
    // The transparent std::less<> comparator lets find take a string_view without allocating a
    // key.
    auto it = hasUpper(attrName) ? attrs.find(toLower(attrName)) : attrs.find(attrName);
    return it == attrs.end() ? nullptr : &it->second;
}

std::optional<std::string> Control::attrString(std::string_view attrName) const {
    const std::string* v = find(attrName);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}

std::string Control::attrString(std::string_view attrName, std::string_view defaultValue) const {
    const std::string* v = find(attrName);
    return v ? *v : std::string(defaultValue);
}

std::optional<bool> Control::attrBool(std::string_view attrName) const {
    const std::string* v = find(attrName);
    if (!v)
        return std::nullopt;
    // Only the text "true", in any case, is true: "TRUE" gives true, while "1", "yes" and "" give
    // false.
    return toLower(*v) == "true";
}

bool Control::attrBool(std::string_view attrName, bool defaultValue) const {
    return attrBool(attrName).value_or(defaultValue);
}

std::optional<std::int64_t> Control::attrInt(std::string_view attrName) const {
    const std::string* v = find(attrName);
    return v ? parseInt(*v) : std::nullopt;
}

std::int64_t Control::attrInt(std::string_view attrName, std::int64_t defaultValue) const {
    return attrInt(attrName).value_or(defaultValue);
}

std::optional<double> Control::attrDouble(std::string_view attrName) const {
    const std::string* v = find(attrName);
    return v ? parseDouble(*v) : std::nullopt;
}

double Control::attrDouble(std::string_view attrName, double defaultValue) const {
    return attrDouble(attrName).value_or(defaultValue);
}

QDateTime Control::attrDateTime(std::string_view attrName, const QDateTime& defaultValue) const {
    const std::string* v = find(attrName);
    if (!v)
        return defaultValue;
    QString text = QString::fromStdString(std::string(trimmed(*v)));
    // Accept a space between date and time as well as "T".
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        // Fractions of a second finer than milliseconds (Python writes microseconds).
        static const QString pattern = QStringLiteral("(\\.\\d{3})\\d+");
        QString shortened = text;
        // Keeps the first three fraction digits, so ".123456" becomes ".123". This runs only after
        // the first parse failed.
        shortened.replace(QRegularExpression(pattern), QStringLiteral("\\1"));
        dt = QDateTime::fromString(shortened, Qt::ISODateWithMs);
    }
    return dt.isValid() ? dt : defaultValue;
}

QTime Control::attrTime(std::string_view attrName, const QTime& defaultValue) const {
    const std::string* v = find(attrName);
    if (!v)
        return defaultValue;
    std::string_view text = *v;
    // Split at the first colon: "9:05" gives 09:05, " 9 : 05 " also works after trimming, and
    // "9:05:30" falls back because "05:30" is not an integer.
    auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return defaultValue;
    auto hour = parseInt(text.substr(0, colon));
    auto minute = parseInt(text.substr(colon + 1));
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return defaultValue;
    return QTime(static_cast<int>(*hour), static_cast<int>(*minute));
}

bool Control::isNonVisual() const {
    static const char* const kTypes[] = {"banner",         "clipboard",     "filepicker",
                                         "hapticfeedback", "shakedetector", "snackbar"};
    // Exact match against the already lower-cased type.
    return std::any_of(std::begin(kTypes), std::end(kTypes),
                       [this](const char* t) { return type == t; });
}

// A const method that changes the mutable map, so it works on a shared const control.
std::uint64_t Control::addRemovalCallback(RemovalCallback callback) const {
    std::uint64_t handle = nextCallbackHandle();
    removalCallbacks_.emplace(handle, std::move(callback));
    return handle;
}

void Control::removeRemovalCallback(std::uint64_t handle) const {
    removalCallbacks_.erase(handle);
}

void Control::runRemovalCallbacks() const {
    // Copy first: a callback may add or remove callbacks.
    auto callbacks = removalCallbacks_;
    // Runs in ascending handle order, which is registration order. Callbacks removed meanwhile
    // still run in this pass, and the map is not cleared.
    for (auto& [handle, callback] : callbacks)
        if (callback)
            callback();
}

} // namespace torvo
