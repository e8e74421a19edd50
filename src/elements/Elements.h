#pragma once
// The element types of decoded values, registered for QML under "Torvo.Elements 1.0":
// TorvoIcon (IconItem), TorvoImage (ImageItem), TorvoTextSpans (TextSpanActions).

namespace torvo {
void registerElementTypes();
} // namespace torvo
