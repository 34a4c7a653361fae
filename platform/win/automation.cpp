/*
 * Parses the texts that address automation members into names and arguments, and writes argument
 * values back as text. A Scanner walks the text once, keeping a single position. parse_call_text
 * reads dotted names, then an optional parenthesised, comma-separated list of quoted texts and
 * whole numbers, and refuses anything left over after it.
 */
#include "platform/win/automation.h"

#include <cctype>

#include "platform/quoted_text.h"

namespace zq::platform {

std::string value_text(const AutomationValue& value) {
  if (const long* n = std::get_if<long>(&value)) return std::to_string(*n);
  return double_quoted(std::get<std::string>(value));
}

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}
  bool at_end() const { return i_ == s_.size(); }
  char peek() const { return at_end() ? '\0' : s_[i_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  void skip_blanks() {
    while (peek() == ' ') ++i_;
  }
  // Takes letters, digits and underscores; an empty run is nullopt, so "a..b" or a leading dot
  // fails.
  std::optional<std::string> name() {
    std::size_t start = i_;
    while (!at_end() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_')) ++i_;
    if (i_ == start) return std::nullopt;
    return std::string(s_.substr(start, i_ - start));
  }
  std::optional<AutomationValue> argument() {
    skip_blanks();
    if (take('"')) {
      std::string text;
      for (;;) {
        if (at_end()) return std::nullopt;
        char c = s_[i_++];
        // A quote followed by another adds one quote and goes on; a lone quote ends the text, so
        // "a""b" gives a"b, the reverse of double_quoted.
        if (c == '"') {
          if (!take('"')) break;  // a doubled quote stands for one
        }
        text += c;
      }
      skip_blanks();
      return text;
    }
    std::size_t start = i_;
    take('-');
    while (std::isdigit(static_cast<unsigned char>(peek()))) ++i_;
    std::string_view digits = s_.substr(start, i_ - start);
    if (digits.empty() || digits == "-" || digits.size() > 10) return std::nullopt;
    skip_blanks();
    return std::stol(std::string(digits));
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<CallText> parse_call_text(std::string_view text) {
  Scanner in(text);
  CallText call;
  do {
    auto name = in.name();
    if (!name) return std::nullopt;
    call.names.push_back(std::move(*name));
  } while (in.take('.'));
  // Without parentheses has_arguments stays false, so "Send" and "Send()" are told apart.
  if (in.take('(')) {
    call.has_arguments = true;
    in.skip_blanks();
    if (!in.take(')')) {
      do {
        auto arg = in.argument();
        if (!arg) return std::nullopt;
        call.arguments.push_back(std::move(*arg));
      } while (in.take(','));
      if (!in.take(')')) return std::nullopt;
    }
  }
  if (!in.at_end()) return std::nullopt;
  return call;
}

}  // namespace zq::platform
