/*
 * Plain value types that hold the 2D layer's positions, extents, colours and mappings, with public
 * fields and no shared state. Rect is built from a Vec2 and a Size and answers containment and
 * overlap from edges it works out on each call. AffineTransform maps points by a 2x2 matrix plus
 * an offset, and can be inverted to map them back. Equality is exact, field by field, with no
 * tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Small value types of the 2D layer: points, sizes, rectangles, colours and affine transforms.
struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_)
        : x(x_)
        , y(y_)
    { }
    constexpr Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vec2 operator-() const { return { -x, -y }; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    { }
    constexpr bool operator==(const Size&) const = default;
};

// Containment is inclusive and touching edges intersect; a negative size is normalised on construction.
struct Rect {
    // Only the constructors normalise: a negative size written straight into these fields puts
    // maxX() below minX(), and the tests below then fail to match.
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    // Inline: the hit tests build and compare thousands of these a frame.
    Rect(float x, float y, float w, float h)
    {
        // Moves the origin to the lower edge before flipping the sign: x = 10 with w = -4 becomes
        // x = 6 with w = 4, the same span.
        if (w < 0) {
            x += w;
            w = -w;
        }
        if (h < 0) {
            y += h;
            h = -h;
        }
        origin = { x, y };
        size = { w, h };
    }
    Rect(Vec2 o, Size s)
        : Rect(o.x, o.y, s.width, s.height)
    { }

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float midX() const { return origin.x + size.width / 2; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }
    float midY() const { return origin.y + size.height / 2; }
    bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersectsRect(const Rect& o) const
    {
        // Two rectangles miss each other only if a gap separates them on some axis. Spans 0..10
        // and 10..20 share the edge 10, so they still intersect.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Starts as fully transparent black, unlike Color3B, which starts as white.
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // this applied after `first`
    AffineTransform concat(const AffineTransform& first) const;
    AffineTransform inverted() const
    {
        float det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; the identity comes back instead, so a
        // caller that cares must check for this case itself.
        if (det == 0)
            return {};
        float inv = 1.0f / det;
        AffineTransform r;
        r.a = d * inv;
        r.b = -b * inv;
        r.c = -c * inv;
        r.d = a * inv;
        // The offset is undone through the inverted matrix. With a = d = 2 and tx = 10, det is 4
        // and tx becomes -20 * 0.25 = -5, so 20 maps back to 20 * 0.5 - 5 = 5.
        r.tx = (c * ty - d * tx) * inv;
        r.ty = (b * tx - a * ty) * inv;
        return r;
    }
    Rect applyToRect(const Rect& r) const;
    static AffineTransform identity() { return {}; }
};

} // namespace engine
