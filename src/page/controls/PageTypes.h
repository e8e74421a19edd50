#pragma once
// Helpers shared by the page's controls.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <QMarginsF>
#include <QVariantMap>
#include <initializer_list>
#include <optional>
#include <string>

class QQuickItem;

namespace torvo {

class ColorScheme;

// Insets as the views read them: {"left", "top", "right", "bottom"}.
QVariantMap marginsMap(const QMarginsF& margins);

// Registers the QML types of the page's views ("Torvo.Page"); safe to call more than once.
void registerPageTypes();

// The index of `text` among `names` (case-insensitive); `fallback` when absent or unknown.
int pageEnumIndex(const std::optional<std::string>& text, std::initializer_list<const char*> names,
                  int fallback);

// The color scheme of the page theme that `item` is drawn with; null when there is none.
const ColorScheme* pageColorScheme(const QQuickItem* item);

} // namespace torvo
