// What a calculator field shows: the value with its format's places, but
// never more than the value can hold.
#include "ui/field_display.h"

#include <gtest/gtest.h>

namespace {

using zq::Decimal;

TEST(FieldDisplay, NeverShowsMoreThanTheValueHolds) {
  struct Case {
    const char* name;
    const char* stored;
    const char* format;
    const char* shown;
  };
  const Case cases[] = {
      {"F", "1e40", "n11.3", "99999.999"},  // saturated at 99999.9999: not 100000.000
      {"F", "-1e40", "n11.3", "-99999.999"},
      {"F", "99999.9994", "n11.3", "99999.999"},
      {"F", "99999.9995", "n11.3", "99999.999"},  // would round past the capacity
      {"F", "9999.9995", "n11.3", "10000.000"},   // rounding within the capacity carries as usual
      {"F", "7.1505", "n11.3", "7.151"},
      {"F", "7.15", "n11.4", "7.1500"},  // every place shown: nothing rounds
      {"ARR", "1e40", "n5", "32767"},
      {"F", "7.15", "", "7.15"},  // no format: the text form
  };
  for (const Case& c : cases) {
    zq::DesignRecord r;
    r.store(c.name, Decimal::parse(c.stored));
    EXPECT_EQ(zq::calculator::field_text(r, c.name, c.format), c.shown) << c.name << "=" << c.stored;
  }
}

}  // namespace
