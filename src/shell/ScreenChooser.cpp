/*
 * Holds the screen and error fields, which change together with one changed signal per real
 * change, and copies error text to the clipboard.
 */
#include "ScreenChooser.h"

#include <QClipboard>
#include <QGuiApplication>

namespace torvo::shell {

void ScreenChooser::copyToClipboard(const QString& text) const {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

void ScreenChooser::set(const QString& screen, const QString& title, const QString& text) {
    // Setting the same values again emits nothing.
    if (screen == screen_ && title == errorTitle_ && text == errorText_)
        return;
    screen_ = screen;
    errorTitle_ = title;
    errorText_ = text;
    emit changed();
}

} // namespace torvo::shell
