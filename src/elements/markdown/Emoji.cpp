/*
 * Replaces ":name:" shortcodes in text with emoji, looking each name up by binary search in the
 * sorted shortcode table.
 */
#include "elements/markdown/Emoji.h"

#include <algorithm>

namespace torvo {

const char* emojiOf(std::string_view name) {
    const auto& table = emojiShortcodes();
    // lower_bound gives the first name not less than `name`, so an exact comparison must follow.
    // The table must be sorted in string_view byte order.
    auto it = std::lower_bound(
        table.begin(), table.end(), name,
        [](const EmojiShortcode& e, std::string_view n) { return std::string_view(e.name) < n; });
    return it != table.end() && std::string_view(it->name) == name ? it->emoji : nullptr;
}

namespace {
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_' || c == '+' || c == '-';
}
} // namespace

QString replaceEmojiShortcodes(const QString& text) {
    if (!text.contains(':')) {
        return text;
    }
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(':', i);
        if (open < 0) {
            break;
        }
        qsizetype end = open + 1;
        while (end < text.size() && isNameChar(text[end])) {
            ++end;
        }
        const char* emoji = nullptr;
        // A shortcode needs a closing colon and at least one name character, so "::" and ":a b:"
        // are left as text.
        if (end < text.size() && text[end] == ':' && end > open + 1) {
            emoji = emojiOf(text.mid(open + 1, end - open - 1).toStdString());
        }
        if (emoji) {
            out += text.mid(i, open - i) + QString::fromUtf8(emoji);
            i = end + 1;
        } else {
            // The closing colon may open the next shortcode.
            out += text.mid(i, end - i);
            i = end;
        }
    }
    return out + text.mid(i);
}

} // namespace torvo
