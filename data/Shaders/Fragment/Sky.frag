// The daylit sky over the frame: each window pixel goes back to its direction in the local
// horizon frame by the flat (stereographic) law of the sky view, then takes the clear-sky picture
// at the Sun's altitude (S) and that direction's altitude (T = (1 + sin altitude) / 2), faded by
// the daylight switch, the Moon's shadow and the air above the observer.
uniform sampler2D uClearSkyTexture;
uniform float uTexCoordS;
uniform float uFadeLevel;
uniform float uScreenHeight;
uniform float uPixelsPerRadian;
uniform vec2 uGeometryCenter;
uniform int uHorizontallyFlipped;
uniform int uVerticallyFlipped;
uniform mat3 uCoordinateTransformMatrix;

void main()
{
    vec2 p = vec2(gl_FragCoord.x, uScreenHeight - gl_FragCoord.y);
    if (uHorizontallyFlipped != 0)
        p.x = 2.0 * uGeometryCenter.x - p.x;
    if (uVerticallyFlipped != 0)
        p.y = 2.0 * uGeometryCenter.y - p.y;
    float k = 0.5 / uPixelsPerRadian;
    float a = (p.y - uGeometryCenter.y) * k;
    float b = (uGeometryCenter.x - p.x) * k;
    float q = a * a + b * b;
    float z = (1.0 - q) / (1.0 + q);
    vec3 view = vec3(a * (1.0 + z), b * (1.0 + z), z);
    vec3 local = uCoordinateTransformMatrix * view;
    float t = 0.5 + 0.5 * clamp(local.z / max(length(local), 1e-6), -1.0, 1.0);
    vec4 sky = texture2D(uClearSkyTexture, vec2(uTexCoordS, t));
    gl_FragColor = vec4(sky.rgb, sky.a * uFadeLevel);
}
