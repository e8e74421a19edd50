/*
 * Turns the protocol's window and page media records into text: the window record into a readable
 * line where unset fields print as null, the page record into a JSON object of its three padding
 * boxes.
 */
#include "WindowTypes.h"

#include <QLocale>

namespace torvo::wm {
namespace {

QString number(double v) {
    // Uses the shortest form that round-trips, so 800.0 prints as 800 and 0.5 as 0.5.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

template <typename T> QString optionalText(const std::optional<T>& v) {
    if (!v)
        return "null";
    // Booleans print as true or false; any other set value goes through number().
    if constexpr (std::is_same_v<T, bool>)
        return *v ? "true" : "false";
    else
        return number(*v);
}

QString paddingJson(const PaddingData& p) {
    return QString(R"({"top":%1,"right":%2,"bottom":%3,"left":%4})")
        .arg(number(p.top), number(p.right), number(p.bottom), number(p.left));
}

} // namespace

QString WindowMediaData::toString() const {
    return QString("WindowMediaData(maximized: %1, minimized: %2, fullScreen: %3, focused: %4, "
                   "width: %5, height: %6, top: %7, left: %8)")
        .arg(optionalText(isMaximized), optionalText(isMinimized), optionalText(isFullScreen),
             optionalText(isFocused), optionalText(width), optionalText(height), optionalText(top),
             optionalText(left));
}

QString PageMediaData::toJson() const {
    return QString(R"({"padding":%1,"view_padding":%2,"view_insets":%3})")
        .arg(paddingJson(padding), paddingJson(viewPadding), paddingJson(viewInsets));
}

} // namespace torvo::wm
