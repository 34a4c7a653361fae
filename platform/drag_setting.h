#pragma once
// The system setting that shows a window's contents while it is dragged.
// Windows has it (SystemParametersInfoA, SPI_GET/SETDRAGFULLWINDOWS); the
// Linux desktop has no such setting, so there available() is false and
// start-up leaves it alone.
#include <cstdint>
#include <memory>
#include <optional>

namespace zq {

class DragSetting {
 public:
  virtual ~DragSetting() = default;
  virtual bool available() const = 0;
  // The current value; nullopt when the query fails.
  virtual std::optional<std::uint32_t> query() = 0;
  // Writes the value, stored in the user's profile and announced to every
  // window. The result is not reported.
  virtual void set(std::uint32_t value) = 0;
};

// This system's setting.
std::unique_ptr<DragSetting> make_system_drag_setting();

}  // namespace zq
