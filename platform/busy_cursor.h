#pragma once
// The busy cursor while the program works on something the user waits for (a
// mailing, a save, the log opening). Shows and restores nest: the cursor is
// normal again after as many restores as shows. The desktop program's is the
// override cursor (platform/qt/busy_cursor.h); a calculator window's
// set_busy() goes to the same one.
namespace zq {

class BusyCursor {
 public:
  virtual ~BusyCursor() = default;
  virtual void show() = 0;
  virtual void restore() = 0;
};

}  // namespace zq
