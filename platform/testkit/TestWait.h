#pragma once
// The bound of the tests' waits for an event (tests only).

namespace pl::testkit {

// Minutes: long enough for a loaded machine and a sanitizer build, below the test run's time-out
// (ctest --timeout 600). Where nothing is wrong the awaited event ends the wait at once; the
// bound only ends the wait of a broken test.
inline constexpr int kWaitMs = 120000;

}  // namespace pl::testkit
