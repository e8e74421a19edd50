#version 440
// The content (destination) combined with the mask image (source) by a blend
// mode, on premultiplied colours (numbers as in ShaderMaskControl.cpp), then
// clipped to a rounded rectangle of `radius` when it is above 0.
layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;
layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    int mode;
    float radius;
    vec2 size;
};
layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D maskSource;

void main() {
    vec4 d = texture(source, qt_TexCoord0);
    vec4 s = texture(maskSource, qt_TexCoord0);
    vec4 r;
    if (mode == 1) r = s * d.a;
    else if (mode == 2) r = d * s.a;
    else if (mode == 3) r = s * (1.0 - d.a);
    else if (mode == 4) r = d * (1.0 - s.a);
    else if (mode == 5) r = s + d * (1.0 - s.a);
    else if (mode == 6) r = d + s * (1.0 - d.a);
    else if (mode == 7) r = s * d.a + d * (1.0 - s.a);
    else if (mode == 8) r = d * s.a + s * (1.0 - d.a);
    else if (mode == 9) r = s;
    else if (mode == 10) r = d;
    else if (mode == 11) r = vec4(0.0);
    else if (mode == 12) r = s * d + s * (1.0 - d.a) + d * (1.0 - s.a);
    else if (mode == 13) r = s + d - s * d;
    else if (mode == 14) r = min(s + d, vec4(1.0));
    else if (mode == 15) r = s * (1.0 - d.a) + d * (1.0 - s.a);
    else if (mode == 16) r = vec4(min(s.rgb * d.a, d.rgb * s.a) + s.rgb * (1.0 - d.a)
                                  + d.rgb * (1.0 - s.a), s.a + d.a - s.a * d.a);
    else if (mode == 17) r = vec4(max(s.rgb * d.a, d.rgb * s.a) + s.rgb * (1.0 - d.a)
                                  + d.rgb * (1.0 - s.a), s.a + d.a - s.a * d.a);
    else r = s * d;
    if (radius > 0.0) {
        // Clipped to the rounded rectangle, with a one-pixel soft edge.
        vec2 p = qt_TexCoord0 * size;
        vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(radius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        r *= clamp(0.5 - dist, 0.0, 1.0);
    }
    fragColor = r * qt_Opacity;
}
