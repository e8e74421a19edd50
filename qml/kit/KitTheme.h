#pragma once

#include "SchemeColors.h"
#include "Theme.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace torvo {

// The 46 color roles of the current scheme, as QML reads them (`theme.colors.primary`).
class KitColors : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor primary MEMBER primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary MEMBER secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary MEMBER tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error MEMBER error NOTIFY changed)
    Q_PROPERTY(QColor onError MEMBER onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface MEMBER surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface MEMBER onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor outline MEMBER outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor shadow MEMBER shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim MEMBER scrim NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint NOTIFY changed)
    Q_PROPERTY(QColor primaryFixed MEMBER primaryFixed NOTIFY changed)
    Q_PROPERTY(QColor primaryFixedDim MEMBER primaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryFixed MEMBER onPrimaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryFixedVariant MEMBER onPrimaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor secondaryFixed MEMBER secondaryFixed NOTIFY changed)
    Q_PROPERTY(QColor secondaryFixedDim MEMBER secondaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryFixed MEMBER onSecondaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryFixedVariant MEMBER onSecondaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor tertiaryFixed MEMBER tertiaryFixed NOTIFY changed)
    Q_PROPERTY(QColor tertiaryFixedDim MEMBER tertiaryFixedDim NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryFixed MEMBER onTertiaryFixed NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryFixedVariant MEMBER onTertiaryFixedVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright NOTIFY changed)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh NOTIFY changed)

public:
    using QObject::QObject;
    void assign(const SchemeColors& s);

    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;
    QColor surface;
    QColor onSurface;
    QColor surfaceContainerHighest;
    QColor onSurfaceVariant;
    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    QColor surfaceTint;
    QColor primaryFixed;
    QColor primaryFixedDim;
    QColor onPrimaryFixed;
    QColor onPrimaryFixedVariant;
    QColor secondaryFixed;
    QColor secondaryFixedDim;
    QColor onSecondaryFixed;
    QColor onSecondaryFixedVariant;
    QColor tertiaryFixed;
    QColor tertiaryFixedDim;
    QColor onTertiaryFixed;
    QColor onTertiaryFixedVariant;
    QColor surfaceBright;
    QColor surfaceDim;
    QColor surfaceContainer;
    QColor surfaceContainerLow;
    QColor surfaceContainerLowest;
    QColor surfaceContainerHigh;

signals:
    void changed();
};

// The 15 text styles of the text theme as fonts (`theme.typography.labelLarge`); the line
// heights go with them in `lineHeights` (logical pixels, keyed by style name).
class KitTypography : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QFont displayLarge MEMBER displayLarge NOTIFY changed)
    Q_PROPERTY(QFont displayMedium MEMBER displayMedium NOTIFY changed)
    Q_PROPERTY(QFont displaySmall MEMBER displaySmall NOTIFY changed)
    Q_PROPERTY(QFont headlineLarge MEMBER headlineLarge NOTIFY changed)
    Q_PROPERTY(QFont headlineMedium MEMBER headlineMedium NOTIFY changed)
    Q_PROPERTY(QFont headlineSmall MEMBER headlineSmall NOTIFY changed)
    Q_PROPERTY(QFont titleLarge MEMBER titleLarge NOTIFY changed)
    Q_PROPERTY(QFont titleMedium MEMBER titleMedium NOTIFY changed)
    Q_PROPERTY(QFont titleSmall MEMBER titleSmall NOTIFY changed)
    Q_PROPERTY(QFont labelLarge MEMBER labelLarge NOTIFY changed)
    Q_PROPERTY(QFont labelMedium MEMBER labelMedium NOTIFY changed)
    Q_PROPERTY(QFont labelSmall MEMBER labelSmall NOTIFY changed)
    Q_PROPERTY(QFont bodyLarge MEMBER bodyLarge NOTIFY changed)
    Q_PROPERTY(QFont bodyMedium MEMBER bodyMedium NOTIFY changed)
    Q_PROPERTY(QFont bodySmall MEMBER bodySmall NOTIFY changed)
    Q_PROPERTY(QVariantMap lineHeights MEMBER lineHeights NOTIFY changed)

public:
    using QObject::QObject;

    QFont displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium, headlineSmall,
        titleLarge, titleMedium, titleSmall, labelLarge, labelMedium, labelSmall, bodyLarge,
        bodyMedium, bodySmall;
    QVariantMap lineHeights;

signals:
    void changed();
};

// What iOS-style components draw with: derived from the material colors, the navigation bar
// title in the on-surface color and bars on the surface color.
class KitCupertino : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor NOTIFY changed)
    Q_PROPERTY(QColor primaryContrastingColor MEMBER primaryContrastingColor NOTIFY changed)
    Q_PROPERTY(QColor barBackgroundColor MEMBER barBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor scaffoldBackgroundColor MEMBER scaffoldBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor textColor MEMBER textColor NOTIFY changed)
    Q_PROPERTY(QColor navTitleColor MEMBER navTitleColor NOTIFY changed)
    Q_PROPERTY(QColor separatorColor MEMBER separatorColor NOTIFY changed)
    Q_PROPERTY(QColor fieldBackgroundColor MEMBER fieldBackgroundColor NOTIFY changed)
    Q_PROPERTY(QColor placeholderColor MEMBER placeholderColor NOTIFY changed)
    Q_PROPERTY(QColor inactiveGray MEMBER inactiveGray NOTIFY changed)
    Q_PROPERTY(QColor destructiveRed MEMBER destructiveRed NOTIFY changed)
    Q_PROPERTY(QFont textStyle MEMBER textStyle NOTIFY changed)
    Q_PROPERTY(QFont navTitleTextStyle MEMBER navTitleTextStyle NOTIFY changed)
    Q_PROPERTY(QFont actionTextStyle MEMBER actionTextStyle NOTIFY changed)

public:
    using QObject::QObject;

    QColor primaryColor, primaryContrastingColor, barBackgroundColor, scaffoldBackgroundColor,
        textColor, navTitleColor, separatorColor, fieldBackgroundColor, placeholderColor,
        inactiveGray, destructiveRed;
    QFont textStyle, navTitleTextStyle, actionTextStyle;

signals:
    void changed();
};

// The theme the kit draws with: color roles, typography, density, component themes, the
// Material 3 state-layer opacities, shapes and motion. Created from a decoded theme by the
// page, or in QML from a seed color.
class KitTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor seed READ seed WRITE setSeed NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY changed)
    Q_PROPERTY(torvo::KitColors* colors READ colors CONSTANT)
    Q_PROPERTY(torvo::KitTypography* typography READ typography CONSTANT)
    Q_PROPERTY(torvo::KitCupertino* cupertino READ cupertino CONSTANT)
    // Visual density: 0 standard, -1 comfortable, -2 compact; each step is 4 logical pixels of
    // a component's height.
    Q_PROPERTY(qreal density READ density WRITE setDensity NOTIFY changed)
    // Decoded component themes by component ("card", "chip", ...), each a map of the keys the
    // theme sets.
    Q_PROPERTY(QVariantMap components READ components WRITE setComponents NOTIFY changed)
    // 0 turns every kit animation off (durations are multiplied by it).
    Q_PROPERTY(qreal animationScale READ animationScale WRITE setAnimationScale NOTIFY changed)
    // Counts changes: a binding that reads it is evaluated again after every change, as
    // bindings on component() need.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

    Q_PROPERTY(qreal hoverOpacity READ hoverOpacity CONSTANT)
    Q_PROPERTY(qreal focusOpacity READ focusOpacity CONSTANT)
    Q_PROPERTY(qreal pressedOpacity READ pressedOpacity CONSTANT)
    Q_PROPERTY(qreal dragOpacity READ dragOpacity CONSTANT)
    Q_PROPERTY(qreal disabledContainerOpacity READ disabledContainerOpacity CONSTANT)
    Q_PROPERTY(qreal disabledContentOpacity READ disabledContentOpacity CONSTANT)

public:
    explicit KitTheme(QObject* parent = nullptr);

    QColor seed() const { return seed_; }
    void setSeed(const QColor& seed);
    bool dark() const { return dark_; }
    void setDark(bool dark);
    QString fontFamily() const { return fontFamily_; }
    void setFontFamily(const QString& family);
    qreal density() const { return density_; }
    void setDensity(qreal density);
    QVariantMap components() const { return components_; }
    void setComponents(const QVariantMap& components);
    qreal animationScale() const { return animationScale_; }
    int revision() const { return revision_; }
    void setAnimationScale(qreal scale);

    KitColors* colors() { return &colors_; }
    KitTypography* typography() { return &typography_; }
    KitCupertino* cupertino() { return &cupertino_; }
    const SchemeColors& scheme() const { return scheme_; }

    // Replaces the colors (the seed stays as given; the scheme need not come from it).
    void setScheme(const SchemeColors& scheme);
    // Takes everything from a decoded theme: colors, text theme, density, component themes
    // and the iOS-style theme.
    void setTheme(std::shared_ptr<const Theme> theme);
    const Theme* theme() const { return theme_.get(); }
    // The decoded theme to draw with: the one set, else the default theme of this kit's
    // brightness with its colours (made once, until the kit changes).
    std::shared_ptr<const Theme> decodedTheme() const;
    // Replaces one text style by name ("bodyMedium"); false for an unknown name.
    bool setTextStyle(const QString& name, const QFont& font, qreal lineHeight);

    static constexpr qreal hoverOpacity() { return 0.08; }
    static constexpr qreal focusOpacity() { return 0.10; }
    static constexpr qreal pressedOpacity() { return 0.10; }
    static constexpr qreal dragOpacity() { return 0.16; }
    static constexpr qreal disabledContainerOpacity() { return 0.12; }
    static constexpr qreal disabledContentOpacity() { return 0.38; }

    // `overlay` at `opacity` composited over `base`.
    Q_INVOKABLE static QColor blend(const QColor& base, const QColor& overlay, qreal opacity);
    Q_INVOKABLE static QColor alpha(const QColor& color, qreal opacity);
    // The surface tint a surface shows at an elevation in logical pixels.
    Q_INVOKABLE static QColor tinted(const QColor& surface, const QColor& tint, qreal elevation);
    // A duration of the motion scale, scaled by animationScale.
    Q_INVOKABLE int duration(int milliseconds) const;
    // A component theme value ("card_theme", "elevation"), or `fallback` when the theme does
    // not set it; a value by state is taken for the states (bits as in KitButtonStyle).
    Q_INVOKABLE QVariant component(const QString& component, const QString& key,
                                   const QVariant& fallback = {}, int states = 0) const;

signals:
    void changed();

private:
    void rebuildTypography();
    void rebuildCupertino();

    QColor seed_;
    bool dark_ = false;
    QString fontFamily_;
    qreal density_ = 0;
    qreal animationScale_ = 1;
    int revision_ = 0;
    QVariantMap components_;
    std::shared_ptr<const Theme> theme_;
    mutable std::shared_ptr<const Theme> defaultTheme_;
    SchemeColors scheme_;
    KitColors colors_;
    KitTypography typography_;
    KitCupertino cupertino_;
};

} // namespace torvo
