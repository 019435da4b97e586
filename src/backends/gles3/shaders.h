#pragma once
// GLSL ES 3.00 sources, shared unchanged by desktop GLES 3 and WebGL 2.

namespace engine::shaders {

// Meshes, instanced: each instance brings its model rows, colour, uv rect and emission.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iUvRect;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
    vec3 n = vec3(dot(iRow0.xyz, aNormal), dot(iRow1.xyz, aNormal), dot(iRow2.xyz, aNormal));
    vNormal = n;
    vUv = iUvRect.xy + aUv * iUvRect.zw;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// A headlight from the camera over a high ambient: a face turned away still reads at 60 %.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
uniform sampler2D uTexture;
uniform vec3 uEye;
out vec4 outColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = normalize(uEye - vWorld);
    float head = max(dot(n, toEye), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    float light = 0.58 + 0.34 * head + 0.08 * sky;
    outColor = vec4(base.rgb * light + vEmission, base.a);
}
)";

// Flat quads: sprites, 3D text, particles and the whole screen-space UI. aKind picks how the
// texture is read: 0 colour, 1 coverage in the red channel (glyphs), 2 a soft round dot.
inline constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out int vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vKind = int(aKind + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
flat in int vKind;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
    vec4 c;
    if (vKind == 1) {
        c = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    } else if (vKind == 2) {
        vec2 d = vUv * 2.0 - 1.0;
        float r = clamp(1.0 - dot(d, d), 0.0, 1.0);
        c = vec4(vColor.rgb, vColor.a * r * r);
    } else {
        c = vColor * texture(uTexture, vUv);
    }
    if (c.a <= 0.002) discard;
    outColor = c;
}
)";

}  // namespace engine::shaders
