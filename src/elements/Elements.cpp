/*
 * Registers the element item types with QML under Torvo.Elements 1.0. A static flag makes every
 * later call return at once.
 */
#include "elements/Elements.h"

#include "elements/DecorationPaint.h"
#include "elements/IconItem.h"
#include "elements/ImageItem.h"
#include "elements/TextSpans.h"

#include <QQmlEngine>

namespace torvo {

void registerElementTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterType<IconItem>("Torvo.Elements", 1, 0, "TorvoIcon");
    qmlRegisterType<ImageItem>("Torvo.Elements", 1, 0, "TorvoImage");
    qmlRegisterType<TextSpanActions>("Torvo.Elements", 1, 0, "TorvoTextSpans");
    qmlRegisterType<DecorationPaint>("Torvo.Elements", 1, 0, "DecorationPaint");
}

} // namespace torvo
