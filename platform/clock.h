#pragma once
// The computer's clock in local time: the report's print date and the report
// document's creation and revision times read it. Tests use FixedClock
// (tests/support/facility_doubles.h).
namespace zq {

// Local date and time to the minute.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;
  int hour = 0;  // 0..23
  int minute = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() = 0;
};

// The computer's clock in local time.
Clock& system_clock();

}  // namespace zq
