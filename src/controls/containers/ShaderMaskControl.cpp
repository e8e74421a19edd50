/*
 * Decodes a shader mask: the gradient drawn over the content, the blend mode as a shader index,
 * and one corner radius for clipping. gradient() wraps the stored gradient in a decoration so that
 * DecorationPaint can paint it. A missing shader makes decoding fail with an error box.
 */
#include "ShaderMaskControl.h"

#include "elements/DecorationPaint.h"
#include "decode/Enums.h"
#include "decode/Image.h"
#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ShaderMaskControl, "qrc:/torvo/controls/containers/ShaderMaskControl.qml",
                       "shadermask")

int blendShaderMode(BlendMode mode) {
    // Maps each blend mode to the index the mask shader uses. Modes without a case of their own
    // fall to the default and give 0, the same index as modulate.
    switch (mode) {
    case BlendMode::modulate:
        return 0;
    case BlendMode::srcIn:
        return 1;
    case BlendMode::dstIn:
        return 2;
    case BlendMode::srcOut:
        return 3;
    case BlendMode::dstOut:
        return 4;
    case BlendMode::srcOver:
        return 5;
    case BlendMode::dstOver:
        return 6;
    case BlendMode::srcATop:
        return 7;
    case BlendMode::dstATop:
        return 8;
    case BlendMode::src:
        return 9;
    case BlendMode::dst:
        return 10;
    case BlendMode::clear:
        return 11;
    case BlendMode::multiply:
        return 12;
    case BlendMode::screen:
        return 13;
    case BlendMode::plus:
        return 14;
    case BlendMode::xor_:
        return 15;
    case BlendMode::darken:
        return 16;
    case BlendMode::lighten:
        return 17;
    default:
        return 0;
    }
}

QVariant ShaderMaskControl::gradient() const {
    // Empty only until a decoding succeeds, because decode rejects a missing shader before storing
    // the gradient.
    if (!m_gradient) {
        return {};
    }
    BoxDecoration decoration;
    decoration.gradient = m_gradient;
    return QVariant::fromValue(decoration);
}

std::optional<QString> ShaderMaskControl::decode() {
    logBuild("ShaderMask");
    auto gradient = parseGradient(attr("shader"), colorScheme());
    auto radius = parseBorderRadius(attr("borderradius"));
    if (auto error = firstError(gradient, radius)) {
        return error;
    }
    if (!*gradient) {
        return errorBox(QStringLiteral("ShaderMask.shader must be provided"));
    }
    m_gradient = *gradient;
    m_blendMode = blendShaderMode(parseBlendMode(attr("blendmode"), BlendMode::modulate));
    const BorderRadius r = radius->value_or(BorderRadius{});
    // One radius stands for all corners and is the largest of them: corners of 4, 8, 0 and 2 give
    // 8.
    m_radius = std::max({r.topLeft, r.topRight, r.bottomLeft, r.bottomRight});
    return std::nullopt;
}

} // namespace torvo
