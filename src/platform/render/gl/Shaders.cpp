/*
 * Holds the GLSL sources of the scene, sky, sun, particle, line and UI programs as vertex and
 * fragment pairs. Each pair hands its results on through outputs and inputs that must agree in
 * name, type and surrounding #ifdef, so change both sides together. Fixed attribute locations tie
 * the vertex stages to the buffer layouts; the scene's locations 3 to 9 mirror ScenePass's
 * Instance. GLSL wants #version ahead of all other code, so the variant defines have to go in
 * after that line.
 */
#include "platform/render/gl/Shaders.h"

namespace rf::gl::shaders {

// Variants by #define: LIT, TEXTURED, FOG with FOG_MODE (0 linear, 1 exponential, 2 exponential
// squared), LOCAL_LIGHTS (their count). The software rasteriser pays for
// every branch a shader has, so each variant carries only the work it needs. Sun and ambient
// light are worked out per vertex (they depend on the normal alone); local lights, whose
// falloff changes across a face, per pixel.
const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvTransform;
layout(location = 9) in vec4 iEmission;

uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;

out vec4 vColor;     // material colour, lit
out vec3 vEmission;
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out float vDistance;
#endif
#ifdef LOCAL_LIGHTS
out vec3 vWorldPosition;
out vec3 vNormal;
out vec3 vBase;      // material colour, unlit
#endif

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vColor = iColor;
#ifdef LIT
    mat3 m = mat3(model);
    // Inverse-transpose for rotation times scale, without a matrix inverse per vertex.
    vec3 invScale2 = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (aNormal * invScale2));
    vec3 ambient = mix(uAmbientEquator, n.y >= 0.0 ? uAmbientSky : uAmbientGround, abs(n.y));
    vColor.rgb *= ambient + uSunColor * max(dot(n, -uSunDirection), 0.0);
#ifdef LOCAL_LIGHTS
    vNormal = n;
    vBase = iColor.rgb;
    vWorldPosition = world.xyz;
#endif
#endif
    vEmission = iEmission.rgb;
#ifdef TEXTURED
    vUv = aUv * iUvTransform.xy + iUvTransform.zw;
#endif
#ifdef FOG
    vDistance = -(uView * world).z;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Sun and ambient arrive inside vColor; local lights add to them from the unlit base colour, and
// emission is added untextured before fog. LOCAL_LIGHTS needs LIT too, as the vertex stage fills
// its outputs only there, and may not exceed 4. The normal is flipped on back faces, which show
// when culling is off. A light at half its range fades to 0.5 squared, 0.25, and a point light's
// cone runs from -2 to -1.4, below any cosine. The fog factor f is the share of own colour kept:
// linear fog from 100 to 300 gives 0.75 at distance 150.
const char* const kSceneFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vEmission;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in float vDistance;
uniform vec3 uFogColor;
uniform vec4 uFogParams;  // density, start, end, 0 linear / 1 exponential / 2 exponential squared
#endif
#ifdef LOCAL_LIGHTS
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vBase;
uniform vec4 uLightPositionRange[4];
uniform vec4 uLightColor[4];
uniform vec4 uLightDirectionCos[4];
#endif

out vec4 oColor;

void main() {
#ifdef TEXTURED
    vec4 texel = texture(uTexture, vUv);
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 color = vColor.rgb * texel.rgb;
#ifdef LOCAL_LIGHTS
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
    vec3 light = vec3(0.0);
    for (int i = 0; i < LOCAL_LIGHTS; ++i) {  // a constant count: straight-line code
        vec3 toLight = uLightPositionRange[i].xyz - vWorldPosition;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fade = clamp(1.0 - d / uLightPositionRange[i].w, 0.0, 1.0);
        // Point lights come with an outer cosine of -2, so the cone never cuts them.
        float cosOuter = uLightDirectionCos[i].w;
        fade *= fade * smoothstep(cosOuter, mix(cosOuter, 1.0, 0.2), dot(-l, uLightDirectionCos[i].xyz));
        light += uLightColor[i].rgb * (fade * max(dot(n, l), 0.0));
    }
    color += vBase * texel.rgb * light;
#endif
    color += vEmission;
#ifdef FOG
#if FOG_MODE == 0
    float f = clamp((uFogParams.z - vDistance) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
#elif FOG_MODE == 1
    float f = exp(-uFogParams.x * vDistance);
#else
    float f = exp(-(uFogParams.x * vDistance) * (uFogParams.x * vDistance));
#endif
    color = mix(uFogColor, color, f);
#endif
    oColor = vec4(color, vColor.a * texel.a);
}
)";

// The gradient and the cloud texture position are worked out per vertex of the dome (its rings
// crowd near the horizon, where they change fastest), so a plain sky costs one interpolated
// colour per pixel and a cloudy one a texture read more.
// Variants by #define: STARS, CLOUDS (a tiling noise texture).
const char* const kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewRotationProjection;
uniform float uDistance;  // inside the far plane and beyond the near one
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec2 uCloudOffset;
out vec3 vColor;
out vec3 vDirection;
out vec3 vCloud;  // texture position, and how much cloud may show (none below the horizon)
void main() {
    float h = aDirection.y;
    vColor = mix(uHorizon, h >= 0.0 ? uTop : uBottom, sqrt(abs(h)));
    vDirection = aDirection;
    vCloud = vec3(aDirection.xz / (max(h, 0.0) + 0.12) * 0.25 + uCloudOffset, smoothstep(-0.05, 0.1, h));
    gl_Position = (uViewRotationProjection * vec4(aDirection * uDistance, 1.0)).xyww;  // depth 1
}
)";

// Stars come from cutting the view direction, scaled by 220, into unit cells: a cell holds one
// when its hash reaches 1 - 0.03 * uStars, about 3 in 100 cells at 1. They fade out toward the
// horizon, and clouds are mixed in afterwards so that they cover them. With uClouds at 0.4, noise
// below 0.6 stays clear and 0.95 gives full cover. The vertex stage puts the dome at depth 1, so
// over a depth buffer cleared to 1 the depth test must let equal values pass; GL_LESS would reject
// the whole sky.
const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
in vec3 vDirection;
in vec3 vCloud;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uStars;
uniform float uClouds;
uniform sampler2D uCloudTexture;
out vec4 oColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.1, 0.2, 0.3));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
    vec3 color = vColor;
#ifdef STARS
    vec3 dir = normalize(vDirection);
    float h = dir.y;
    vec3 p = dir * 220.0;
    vec3 cell = floor(p);
    float star = step(1.0 - 0.03 * uStars, hash(cell));
    float d = length(fract(p) - 0.5);
    color += vec3(star * (0.6 + 0.4 * fract(cell.x * 0.37 + cell.z * 0.11)) * smoothstep(0.5, 0.1, d) *
                  smoothstep(0.0, 0.15, h));
#endif
#ifdef CLOUDS
    float n = texture(uCloudTexture, vCloud.xy).r;
    float cover = smoothstep(1.0 - uClouds, 1.0 - uClouds + 0.35, n);
    vec3 cloud = mix(uHorizon * 1.05, uTop * 0.8 + 0.1, 0.3 + 0.4 * n);
    color = mix(color, cloud, cover * vCloud.z);
#endif
    oColor = vec4(color, 1.0);
}
)";

// A square facing the camera around the sun's direction, added over the sky: a disc with a soft
// edge and a wide glow falling off with the angle from the centre.
const char* const kSunVertex = R"(#version 330 core
uniform mat4 uViewRotationProjection;
uniform float uDistance;
uniform vec3 uCentre;   // unit vector toward the sun
uniform vec3 uRight;    // unit vectors across the square
uniform vec3 uUp;
uniform float uExtent;  // half the square's width, in radians (small-angle)
out vec2 vAngle;        // radians from the centre, along right and up
void main() {
    vec2 corner = vec2(gl_VertexID == 1 || gl_VertexID == 2 ? 1.0 : -1.0, gl_VertexID >= 2 ? 1.0 : -1.0);
    vAngle = corner * uExtent;
    vec3 dir = uCentre + (uRight * corner.x + uUp * corner.y) * tan(uExtent);
    gl_Position = (uViewRotationProjection * vec4(dir * uDistance, 1.0)).xyww;
}
)";

const char* const kSunFragment = R"(#version 330 core
in vec2 vAngle;
uniform vec3 uSunColor;
uniform float uSunSize;  // angular radius of the disc
out vec4 oColor;
void main() {
    float a = length(vAngle);
    float disc = 1.0 - smoothstep(uSunSize * 0.85, uSunSize, a);
    float glow = 0.35 * exp(-24.0 * a * a);  // about cos(a) to the 48th
    oColor = vec4(uSunColor * (disc + glow), 0.0);
}
)";

// There is no model matrix, so the vertices must already be in world space, with each particle's
// corners placed before upload.
const char* const kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Colour is scaled by the sprite's alpha but not by the vertex alpha, so the two can be set apart.
// Under a blend of one and one minus source alpha, a vertex alpha of 0 adds pure light, while an
// alpha of 1 covers what lies behind: a white sprite texel of alpha 0.5 then gives 0.5 plus half
// the background. A blend that multiplies by source alpha would apply the sprite's alpha twice.
const char* const kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprites;
out vec4 oColor;
void main() {
    vec4 t = texture(uSprites, vUv);
    oColor = vec4(vColor.rgb * t.rgb * t.a, vColor.a * t.a);
}
)";

// Takes end points in world space, like the particles. A line whose ends differ in colour shades
// smoothly from one to the other.
const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lines get neither light nor fog, so they keep their given colour at any distance.
const char* const kLineFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// Variants by #define: IMAGE (texture times colour), TEXT (distance-field glyphs), SHAPE (a
// rounded box from its distance to the edge: crisp at any size, with a border and a soft edge),
// else flat.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec4 aShape;
layout(location = 5) in float aOutlineWidth;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShape;
out float vOutlineWidth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vShape = aShape;
    vOutlineWidth = aOutlineWidth;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The first define that matches wins, in the order IMAGE, TEXT, SHAPE. Text takes its edge width
// from how fast the distance changes across a pixel, which keeps glyphs sharp at any scale; the
// floor keeps the two smoothstep edges apart where the texture is flat. For a shape, d is negative
// inside: with half size 50 x 20 and radius 8, the centre gives -20 and the point (50, 0) gives 0,
// which is half covered. The border lies inward from the edge, and a softness below 1 counts as 1
// pixel.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShape;
in float vOutlineWidth;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
#if defined(IMAGE)
    oColor = texture(uTexture, vUv) * vColor;
#elif defined(TEXT)
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    oColor = vec4(vColor.rgb, vColor.a * smoothstep(vShape.x - w, vShape.x + w, d));
#elif defined(SHAPE)
    // vUv: pixels from the centre; vShape: half size, corner radius, softness.
    vec2 q = abs(vUv) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float edge = max(vShape.w, 1.0);
    float coverage = 1.0 - smoothstep(-0.5 * edge, 0.5 * edge, d);
    vec4 c = vColor;
    if (vOutlineWidth > 0.0) c = mix(c, vOutline, smoothstep(-vOutlineWidth - 0.5, -vOutlineWidth + 0.5, d));
    oColor = vec4(c.rgb, c.a * coverage);
#else
    oColor = vColor;
#endif
}
)";

}  // namespace rf::gl::shaders
