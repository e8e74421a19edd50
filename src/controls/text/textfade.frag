#version 440
// Text that overflows fades out: its alpha falls from 1 at `fadeStart` to 0 at `fadeEnd`,
// measured in pixels along x, or along y when `vertical` is set.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float fadeStart;
    float fadeEnd;
    int vertical;
};
layout(binding = 1) uniform sampler2D source;

void main() {
    vec4 c = texture(source, qt_TexCoord0);
    float at = vertical != 0 ? qt_TexCoord0.y * size.y : qt_TexCoord0.x * size.x;
    float span = fadeEnd - fadeStart;
    float t = abs(span) > 0.0001 ? clamp((at - fadeStart) / span, 0.0, 1.0) : 0.0;
    fragColor = c * (1.0 - t) * qt_Opacity;
}
