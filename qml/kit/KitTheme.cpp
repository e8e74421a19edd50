/*
 * Holds the theme state that QML draws with and keeps its derived parts in step. A seed and a
 * brightness produce a SchemeColors through colorSchemeFromSeed. setScheme copies that scheme into
 * the KitColors roles and rebuilds the iOS-style values, while a font family change rebuilds the
 * type scale. setTheme instead takes all of this from a decoded Theme, and component() consults
 * that theme before the components map set from QML. Each setter that changes something emits
 * changed, whose first slot bumps revision and drops the cached default Theme.
 */
#include "KitTheme.h"

#include "KitStyles.h"

#include <QtMath>
#include <algorithm>

namespace torvo {
namespace {

// One row of the type scale. The name must match a KitTypography property, since the font is
// assigned through setProperty; sizes and line heights are in pixels, and letter spacing is in
// absolute pixels.
struct StyleSpec {
    const char* name;
    int size;
    int lineHeight;
    QFont::Weight weight;
    qreal letterSpacing;
};

// The Material 3 type scale.
constexpr StyleSpec kTypeScale[] = {
    {"displayLarge", 57, 64, QFont::Normal, -0.25}, {"displayMedium", 45, 52, QFont::Normal, 0},
    {"displaySmall", 36, 44, QFont::Normal, 0},     {"headlineLarge", 32, 40, QFont::Normal, 0},
    {"headlineMedium", 28, 36, QFont::Normal, 0},   {"headlineSmall", 24, 32, QFont::Normal, 0},
    {"titleLarge", 22, 28, QFont::Normal, 0},       {"titleMedium", 16, 24, QFont::Medium, 0.15},
    {"titleSmall", 14, 20, QFont::Medium, 0.1},     {"labelLarge", 14, 20, QFont::Medium, 0.1},
    {"labelMedium", 12, 16, QFont::Medium, 0.5},    {"labelSmall", 11, 16, QFont::Medium, 0.5},
    {"bodyLarge", 16, 24, QFont::Normal, 0.5},      {"bodyMedium", 14, 20, QFont::Normal, 0.25},
    {"bodySmall", 12, 16, QFont::Normal, 0.4},
};

} // namespace

// Copies the roles by their SchemeRole number, from 0 to 45, so each field must stay paired with
// its index. It emits only the colours' own changed signal, not the theme's.
void KitColors::assign(const SchemeColors& s) {
    primary = s[SchemeRole(0)];
    onPrimary = s[SchemeRole(1)];
    primaryContainer = s[SchemeRole(2)];
    onPrimaryContainer = s[SchemeRole(3)];
    secondary = s[SchemeRole(4)];
    onSecondary = s[SchemeRole(5)];
    secondaryContainer = s[SchemeRole(6)];
    onSecondaryContainer = s[SchemeRole(7)];
    tertiary = s[SchemeRole(8)];
    onTertiary = s[SchemeRole(9)];
    tertiaryContainer = s[SchemeRole(10)];
    onTertiaryContainer = s[SchemeRole(11)];
    error = s[SchemeRole(12)];
    onError = s[SchemeRole(13)];
    errorContainer = s[SchemeRole(14)];
    onErrorContainer = s[SchemeRole(15)];
    surface = s[SchemeRole(16)];
    onSurface = s[SchemeRole(17)];
    surfaceContainerHighest = s[SchemeRole(18)];
    onSurfaceVariant = s[SchemeRole(19)];
    outline = s[SchemeRole(20)];
    outlineVariant = s[SchemeRole(21)];
    shadow = s[SchemeRole(22)];
    scrim = s[SchemeRole(23)];
    inverseSurface = s[SchemeRole(24)];
    onInverseSurface = s[SchemeRole(25)];
    inversePrimary = s[SchemeRole(26)];
    surfaceTint = s[SchemeRole(27)];
    primaryFixed = s[SchemeRole(28)];
    primaryFixedDim = s[SchemeRole(29)];
    onPrimaryFixed = s[SchemeRole(30)];
    onPrimaryFixedVariant = s[SchemeRole(31)];
    secondaryFixed = s[SchemeRole(32)];
    secondaryFixedDim = s[SchemeRole(33)];
    onSecondaryFixed = s[SchemeRole(34)];
    onSecondaryFixedVariant = s[SchemeRole(35)];
    tertiaryFixed = s[SchemeRole(36)];
    tertiaryFixedDim = s[SchemeRole(37)];
    onTertiaryFixed = s[SchemeRole(38)];
    onTertiaryFixedVariant = s[SchemeRole(39)];
    surfaceBright = s[SchemeRole(40)];
    surfaceDim = s[SchemeRole(41)];
    surfaceContainer = s[SchemeRole(42)];
    surfaceContainerLow = s[SchemeRole(43)];
    surfaceContainerLowest = s[SchemeRole(44)];
    surfaceContainerHigh = s[SchemeRole(45)];
    emit changed();
}

KitTheme::KitTheme(QObject* parent) : QObject(parent), seed_(0x21, 0x96, 0xf3) {
    // First in line, so that bindings see the new revision.
    connect(this, &KitTheme::changed, this, [this] {
        ++revision_;
        defaultTheme_.reset();
    });
    scheme_ = colorSchemeFromSeed(seed_, dark_);
    colors_.assign(scheme_);
    rebuildTypography();
    rebuildCupertino();
}

void KitTheme::setSeed(const QColor& seed) {
    if (seed == seed_)
        return;
    seed_ = seed;
    setScheme(colorSchemeFromSeed(seed_, dark_));
}

void KitTheme::setDark(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    setScheme(colorSchemeFromSeed(seed_, dark_));
}

void KitTheme::setScheme(const SchemeColors& scheme) {
    scheme_ = scheme;
    // Brightness follows the scheme, so a dark scheme passed in directly turns dark on. Typography
    // is left as it is.
    dark_ = scheme.dark;
    colors_.assign(scheme_);
    rebuildCupertino();
    emit changed();
}

void KitTheme::setFontFamily(const QString& family) {
    if (family == fontFamily_)
        return;
    fontFamily_ = family;
    rebuildTypography();
    rebuildCupertino();
    emit changed();
}

void KitTheme::setDensity(qreal density) {
    density = std::clamp(density, -4.0, 4.0);
    // qFuzzyCompare cannot compare against zero, so both sides are shifted by 10 first. A value
    // within rounding of the old one, such as 1e-14 against 0, then counts as unchanged and emits
    // nothing.
    if (qFuzzyCompare(density + 10, density_ + 10))
        return;
    density_ = density;
    emit changed();
}

void KitTheme::setComponents(const QVariantMap& components) {
    components_ = components;
    emit changed();
}

void KitTheme::setAnimationScale(qreal scale) {
    scale = std::max<qreal>(0, scale);
    // Uses the same shift as setDensity, by 1 here; a negative scale has already become 0.
    if (qFuzzyCompare(scale + 1, animationScale_ + 1))
        return;
    animationScale_ = scale;
    emit changed();
}

bool KitTheme::setTextStyle(const QString& name, const QFont& font, qreal lineHeight) {
    const QByteArray key = name.toLatin1();
    const int index = typography_.metaObject()->indexOfProperty(key.constData());
    // Only names of declared typography properties are accepted. lineHeights is a property too,
    // but it holds the map, not a font.
    if (index < 0 || key == "lineHeights")
        return false;
    typography_.setProperty(key.constData(), font);
    typography_.lineHeights.insert(name, lineHeight);
    // Both signals fire: typography bindings refresh, and changed bumps the revision for bindings
    // on component().
    emit typography_.changed();
    emit changed();
    return true;
}

void KitTheme::rebuildTypography() {
    const QString family = fontFamily_.isEmpty() ? QStringLiteral("Roboto") : fontFamily_;
    for (const StyleSpec& cfg : kTypeScale) {
        QFont font(family);
        font.setPixelSize(cfg.size);
        font.setWeight(cfg.weight);
        font.setLetterSpacing(QFont::AbsoluteSpacing, cfg.letterSpacing);
        typography_.setProperty(cfg.name, font);
        typography_.lineHeights.insert(QString::fromLatin1(cfg.name), cfg.lineHeight);
    }
    emit typography_.changed();
}

void KitTheme::rebuildCupertino() {
    using R = SchemeRole;
    KitCupertino& c = cupertino_;
    c.primaryColor = scheme_[R::Primary];
    c.primaryContrastingColor = scheme_[R::OnPrimary];
    c.barBackgroundColor = scheme_[R::Surface];
    c.scaffoldBackgroundColor = scheme_[R::Surface];
    c.textColor = scheme_[R::OnSurface];
    c.navTitleColor = scheme_[R::OnSurface];
    c.separatorColor = dark_ ? QColor(0x54, 0x54, 0x58, 0x99) : QColor(0x3c, 0x3c, 0x43, 0x49);
    c.fieldBackgroundColor = dark_ ? QColor(Qt::black) : QColor(Qt::white);
    c.placeholderColor = dark_ ? QColor(0xeb, 0xeb, 0xf5, 0x4c) : QColor(0x3c, 0x3c, 0x43, 0x4c);
    c.inactiveGray = dark_ ? QColor(0x75, 0x75, 0x75) : QColor(0x99, 0x99, 0x99);
    c.destructiveRed = dark_ ? QColor(0xff, 0x45, 0x3a) : QColor(0xff, 0x3b, 0x30);
    const QString family = fontFamily_.isEmpty() ? QStringLiteral("Roboto") : fontFamily_;
    c.textStyle = QFont(family);
    c.textStyle.setPixelSize(17);
    c.textStyle.setLetterSpacing(QFont::AbsoluteSpacing, -0.41);
    c.navTitleTextStyle = c.textStyle;
    c.navTitleTextStyle.setWeight(QFont::DemiBold);
    c.actionTextStyle = c.textStyle;
    emit c.changed();
}

QColor KitTheme::blend(const QColor& base, const QColor& overlay, qreal opacity) {
    const qreal a = std::clamp(overlay.alphaF() * opacity, 0.0, 1.0);
    // Source-over compositing of the overlay, with its alpha scaled by opacity, onto the base.
    // Opaque black over opaque white at 0.1 gives a = 0.1 and outA = 1, and each channel is (0·0.1
    // + 1·0.9) / 1 = 0.9.
    const qreal outA = a + base.alphaF() * (1 - a);
    // When both colours are fully transparent, the division below would be by zero, so transparent
    // black is returned.
    if (outA <= 0)
        return QColor(0, 0, 0, 0);
    auto mix = [&](qreal o, qreal b) { return (o * a + b * base.alphaF() * (1 - a)) / outA; };
    return QColor::fromRgbF(mix(overlay.redF(), base.redF()), mix(overlay.greenF(), base.greenF()),
                            mix(overlay.blueF(), base.blueF()), outA);
}

QColor KitTheme::alpha(const QColor& color, qreal opacity) {
    QColor c = color;
    // Multiplies the existing alpha: a colour at alpha 0.5 with opacity 0.38 ends at 0.19.
    c.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return c;
}

QColor KitTheme::tinted(const QColor& surface, const QColor& tint, qreal elevation) {
    // An invalid or transparent tint, or an elevation of zero or less, leaves the surface
    // unchanged.
    if (!tint.isValid() || tint.alpha() == 0 || elevation <= 0)
        return surface;
    // Tint opacity at the elevation levels 0, 1, 3, 6, 8 and 12, interpolated between them.
    static constexpr std::pair<qreal, qreal> levels[] = {{0, 0},    {1, 0.05}, {3, 0.08},
                                                         {6, 0.11}, {8, 0.12}, {12, 0.14}};
    qreal opacity = 0.14;
    // Interpolates linearly in the first segment whose upper end reaches the elevation. An
    // elevation of 2 lies between 1 and 3, giving 0.05 + 0.03 · 1/2 = 0.065. Above 12 no segment
    // matches, and the opacity stays at 0.14.
    for (size_t i = 1; i < std::size(levels); ++i) {
        if (elevation <= levels[i].first) {
            const auto [e0, o0] = levels[i - 1];
            const auto [e1, o1] = levels[i];
            opacity = o0 + (o1 - o0) * (elevation - e0) / (e1 - e0);
            break;
        }
    }
    return blend(surface, tint, opacity);
}

int KitTheme::duration(int milliseconds) const {
    // For example, 300 ms at scale 0.5 gives 150, and scale 0 gives 0.
    return qRound(milliseconds * animationScale_);
}

QVariant KitTheme::component(const QString& component, const QString& key, const QVariant& fallback,
                             int states) const {
    // The decoded theme is asked first. A value that converts to an invalid QVariant, such as a
    // menu style or a decoration, falls through to the components map and then to the fallback.
    if (theme_) {
        if (const ComponentTheme* c = theme_->component(component.toStdString()))
            if (const ThemeValue* v = c->find(key.toStdString())) {
                const QVariant value = themeValueToVariant(*v, widgetStatesFromBits(states));
                if (value.isValid())
                    return value;
            }
    }
    const QVariant value = components_.value(component).toMap().value(key);
    return value.isValid() ? value : fallback;
}

std::shared_ptr<const Theme> KitTheme::decodedTheme() const {
    if (theme_)
        return theme_;
    // Built lazily and kept in the mutable cache until changed resets it. It carries this kit's
    // current scheme rather than the default theme's own colours.
    if (!defaultTheme_) {
        auto t = std::make_shared<Theme>(defaultTheme(dark_ ? Brightness::dark : Brightness::light));
        t->scheme = scheme_;
        defaultTheme_ = std::move(t);
    }
    return defaultTheme_;
}

void KitTheme::setTheme(std::shared_ptr<const Theme> theme) {
    theme_ = std::move(theme);
    // A null theme only clears the pointer: colours, fonts and density stay as they were, and
    // nothing is emitted.
    if (!theme_)
        return;
    const Theme& t = *theme_;
    fontFamily_ = QString::fromStdString(t.fontFamily);
    density_ = t.visualDensity == VisualDensity::compact       ? -2
               : t.visualDensity == VisualDensity::comfortable ? -1
                                                               : 0;
    const QFont base(fontFamily_.isEmpty() ? QStringLiteral("Roboto") : fontFamily_);
    for (size_t i = 0; i < t.textTheme.size(); ++i) {
        const TextStyle& style = t.textTheme[i];
        // Text theme index i is taken as TextThemeStyle(i), whose name must match a KitTypography
        // property.
        const QString name = QString::fromLatin1(enumName(TextThemeStyle(i)).data());
        QFont font = style.toFont(base);
        if (style.size)
            font.setPixelSize(qRound(*style.size));
        typography_.setProperty(name.toLatin1().constData(), font);
        typography_.lineHeights.insert(
            name, style.size && style.height ? *style.size * *style.height : QVariant());
    }
    emit typography_.changed();
    // Must run after fontFamily_ is set, because its rebuildCupertino reads the family. The
    // cupertino colours below must come after it, since that rebuild would otherwise overwrite
    // them.
    setScheme(t.scheme); // also rebuilds the iOS-style colors and tells QML
    cupertino_.primaryColor = t.cupertino.primaryColor.toQColor();
    cupertino_.primaryContrastingColor = t.cupertino.primaryContrastingColor.toQColor();
    cupertino_.barBackgroundColor = t.cupertino.barBackgroundColor.toQColor();
    cupertino_.scaffoldBackgroundColor = t.cupertino.scaffoldBackgroundColor.toQColor();
    cupertino_.navTitleColor = t.cupertino.navTitleColor.toQColor();
    emit cupertino_.changed();
}

} // namespace torvo
