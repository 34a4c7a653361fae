/*
 * Keeps keys while a hold is on and, on release, hands them back in order with every F2 removed.
 */
#include "ui/report_keys.h"

#include <algorithm>

namespace zq::calculator {

bool ReportKeys::take(HotKey key) {
  if (!holding_) return false;
  held_.push_back(key);
  return true;
}

std::vector<HotKey> ReportKeys::release() {
  holding_ = false;
  std::vector<HotKey> keys;
  keys.swap(held_);
  std::erase(keys, HotKey::F2);
  return keys;
}

}  // namespace zq::calculator
