// Stored version marks ("banben", "lbanben") are floats; they are compared with a tolerance
// so that 4.4 read back as 4.3999 still counts as 4.4. Every comparison goes through here.
#pragma once
#include <cmath>

namespace game::version {

constexpr float kTolerance = 0.01f;

// |a - b| within the tolerance.
inline bool same(float a, float b, float tol = kTolerance) { return std::fabs(a - b) <= tol; }
// mark - stored > tol: the stored version is older than the mark.
inline bool olderThan(float stored, float mark, float tol = kTolerance) { return mark - stored > tol; }
// mark - stored < tol: the stored version is the mark or newer.
inline bool atLeast(float stored, float mark, float tol = kTolerance) { return mark - stored < tol; }

}  // namespace game::version
