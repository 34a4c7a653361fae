#pragma once
// Which calculator a design belongs to: inches or millimetres.
namespace zq {

enum class UnitSystem { Imperial, Metric };

}  // namespace zq
