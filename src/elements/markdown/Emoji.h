#pragma once
// Emoji shortcodes (":smile:") of GitHub-style markdown: the names generated at build time
// from node-emoji's table.

#include <QString>
#include <string_view>
#include <vector>

namespace torvo {

struct EmojiShortcode {
    const char* name; // without colons, sorted
    const char* emoji;
};
const std::vector<EmojiShortcode>& emojiShortcodes();

// The emoji of shortcode name `name` (without colons); null when there is none.
const char* emojiOf(std::string_view name);
// `text` with every ":name:" of a known name replaced by its emoji.
QString replaceEmojiShortcodes(const QString& text);

} // namespace torvo
