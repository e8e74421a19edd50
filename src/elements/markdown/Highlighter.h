#pragma once
// Syntax highlighting of code blocks with highlight.js, run by Qt's JavaScript engine. The
// script is compiled into the program and loaded once, on the first block with a language.

#include "elements/markdown/CodeThemes.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace torvo {

// A node of highlighted code: a text leaf, or a class name with children.
struct HighlightNode {
    QString text;      // leaves only
    QString className; // "" for a leaf
    std::vector<HighlightNode> children;
    bool operator==(const HighlightNode&) const = default;
};

// The code as a tree of classed nodes; none for an empty or unknown language (plain text).
std::optional<std::vector<HighlightNode>> highlightCode(const QString& code,
                                                        const QString& language);

// The nodes as escaped rich text styled by `theme` (classes without an entry keep the
// surrounding style); leaves of plain code are escaped text.
QString highlightedRichText(const std::vector<HighlightNode>& nodes, const CodeTheme& theme,
                            Brightness brightness);

} // namespace torvo
