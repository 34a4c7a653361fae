/*
 * One shared SystemClock, made on first use, turns the system time into local time with each
 * platform's reentrant call.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace zq {
namespace {

class SystemClock : public Clock {
 public:
  LocalTime now() override {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    // tm counts years from 1900 and months from 0, so both are shifted.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
  }
};

}  // namespace

Clock& system_clock() {
  static SystemClock clock;
  return clock;
}

}  // namespace zq
