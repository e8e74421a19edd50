#pragma once

#include "decode/TextStyle.h"

#include <QLocale>
#include <optional>

namespace torvo {

// The locale a page runs in from its "localeConfiguration": the configuration's current locale,
// else the system's preferred locale, resolved against the supported locales (en-US when there
// is no configuration): the first supported locale with the same language and country, else
// with the same language, else with the same country, else the first supported one.
QLocale resolvePageLocale(const std::optional<LocaleConfiguration>& config, const QLocale& system);

} // namespace torvo
