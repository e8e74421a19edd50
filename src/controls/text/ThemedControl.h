#pragma once
// A control whose decoding depends on the theme it is drawn with: theme text style names,
// colour role names and the theme's default colours. The view hands in its `Kit.theme`;
// until it does (the first decoding runs before the view exists) the kit's global theme is
// used. A different theme decodes the control again.

#include "KitTheme.h"
#include "factory/ControlObject.h"
#include "theme/Theme.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace torvo {

class ThemedControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(torvo::KitTheme* kitTheme READ kitTheme WRITE setKitTheme NOTIFY kitThemeChanged)
    // Whether the theme is dark (what dynamic colours resolve against).
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
public:
    ThemedControl();
    ~ThemedControl() override;

    KitTheme* kitTheme() const;
    void setKitTheme(KitTheme* theme);

    // The decoded theme: the kit theme's own, or the default theme of its brightness with its
    // colour scheme.
    const Theme& theme() const;
    Brightness brightness() const { return theme().brightness; }
    bool dark() const { return brightness() == Brightness::dark; }

signals:
    void kitThemeChanged();

private:
    void themeChanged();

    QPointer<KitTheme> m_kitTheme;
    mutable std::shared_ptr<const Theme> m_theme;
    QMetaObject::Connection m_watch;
};

// Opens a link from text spans and markdown documents. Tests replace the opener; the default
// opens with the desktop's URL handlers.
using LinkOpener = std::function<void(const QString& url, const QString& target)>;
void setLinkOpener(LinkOpener opener);
void openLink(const QString& url, const QString& target);

} // namespace torvo
