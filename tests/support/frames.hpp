#pragma once

// The fixed step the house tests run at (60 frames a second), shared so that test files
// compiled together in one batch do not each define their own.
namespace testsupport {

inline constexpr float kFrame = 1.f / 60.f;
inline int framesFor(double seconds) { return int(seconds * 60 + 0.5); }

}  // namespace testsupport
