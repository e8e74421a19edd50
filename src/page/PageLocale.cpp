/*
 * Picks one of the supported locales for a page by matching the wanted locale in three passes,
 * each less strict than the one before.
 */
#include "PageLocale.h"

#include <vector>

namespace torvo {

QLocale resolvePageLocale(const std::optional<LocaleConfiguration>& config, const QLocale& system) {
    std::vector<QLocale> supported;
    if (config)
        for (const Locale& l : config->supportedLocales)
            supported.push_back(l.toQLocale());
    if (supported.empty())
        supported.push_back(QLocale(QLocale::English, QLocale::UnitedStates));
    // A configured locale wins over the system one even when it is unsupported; with fr-CA wanted
    // and en-US and fr-FR supported, the second pass returns fr-FR.
    const QLocale wanted = config && config->locale ? config->locale->toQLocale() : system;
    for (const QLocale& l : supported)
        if (l.language() == wanted.language() && l.territory() == wanted.territory())
            return l;
    for (const QLocale& l : supported)
        if (l.language() == wanted.language())
            return l;
    // A wanted locale with no territory never matches on territory alone.
    for (const QLocale& l : supported)
        if (l.territory() == wanted.territory() && wanted.territory() != QLocale::AnyTerritory)
            return l;
    return supported.front();
}

} // namespace torvo
