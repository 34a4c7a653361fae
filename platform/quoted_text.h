#pragma once
// A text in double quotes, every double quote inside it doubled. The
// comparison log's fields and the mail client's call arguments both keep a
// text whole this way: no quote inside it can end it early or start another
// field or argument.
#include <string>
#include <string_view>

namespace zq {

inline std::string double_quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace zq
