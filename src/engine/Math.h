#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static float SqrDistance(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
        const Vector3 d = to - from;
        const float m = d.Magnitude();
        if (m <= maxStep || m < 1e-6f) return to;
        return from + d / m * maxStep;
    }
    static constexpr Vector3 Zero() { return {}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion Identity() { return {}; }

    // Rotation from Euler angles in degrees, applied Z, then X, then Y (the usual game-engine order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
        const float hx = xDeg * kDeg2Rad * 0.5f, hy = yDeg * kDeg2Rad * 0.5f, hz = zDeg * kDeg2Rad * 0.5f;
        const float cx = std::cos(hx), sx = std::sin(hx);
        const float cy = std::cos(hy), sy = std::sin(hy);
        const float cz = std::cos(hz), sz = std::sin(hz);
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }

    // Rotation that turns +Z towards `forward` with +Y kept up.
    static Quaternion LookRotation(const Vector3& forward) {
        const Vector3 f = forward.Normalized();
        if (f.SqrMagnitude() < 1e-8f) return Identity();
        const float yaw = std::atan2(f.x, f.z);
        const float pitch = -std::asin(std::clamp(f.y, -1.0f, 1.0f));
        constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
        return Euler(pitch * kRad2Deg, yaw * kRad2Deg, 0);
    }

    // The turn about the vertical that faces +Z along the level `step` (its x and z; not zero):
    // LookRotation's answer for a walk on flat ground, without its trigonometry (every walking
    // agent turns every frame). It is the half-way rotation between +Z and the direction,
    // q = (0, sin a/2, 0, cos a/2).
    static Quaternion FacingAlong(const Vector3& step) {
        const float length = std::sqrt(step.x * step.x + step.z * step.z);
        const float x = step.x / length, z = step.z / length;
        if (z < -0.9999999f) return {0, 1, 0, 0};  // straight back: half a turn
        const float w = std::sqrt((1 + z) * 0.5f);
        return {0, x / (2 * w), 0, w};
    }

    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }

    Vector3 operator*(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const float s = w;
        const auto dot = [](const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
        const auto cross = [](const Vector3& a, const Vector3& b) {
            return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        };
        return u * (2.0f * dot(u, v)) + v * (s * s - dot(u, u)) + cross(u, v) * (2.0f * s);
    }

    // Euler angles in degrees in [0, 360), the inverse of Euler().
    Vector3 EulerAngles() const {
        constexpr float kRad2Deg = 180.0f / 3.14159265358979f;
        const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
        const float ex = std::asin(sinX);
        const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
        const auto wrap = [](float deg) {
            float r = std::fmod(deg, 360.0f);
            return r < 0 ? r + 360.0f : r;
        };
        return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// A float truncated toward zero to an int, as a cast would, but defined for every input: huge
// values are held inside the int range and NaN gives 0.
inline int TruncateToInt(float v) {
    constexpr float kLimit = 2e9f;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace engine

namespace engine {

// A point or size on a plane: UI layout works in these.
struct Vector2 {
    float x = 0, y = 0;
    constexpr bool operator==(const Vector2&) const = default;
};

}  // namespace engine
