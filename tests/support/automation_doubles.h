#pragma once
// Windows tests: an automation that records every server creation and call,
// in order, as lines
//   create Outlook.Application | activate | get CreateItem(0)
//   call item.Display | put item.Subject = "..."
// "CreateItem(0)" answers "item"; with fail_create set no server is made.
#include <memory>
#include <string>
#include <vector>

#include "platform/win/automation.h"

namespace zq::platform {

class RecordingServer : public AutomationServer {
 public:
  explicit RecordingServer(std::vector<std::string>& transcript) : t_(transcript) {}
  void activate() override { t_.push_back("activate"); }
  std::string get(const std::string& text) override {
    t_.push_back("get " + text);
    return text == "CreateItem(0)" ? "item" : "";
  }
  void put(const std::string& text, const AutomationValue& value) override {
    t_.push_back("put " + text + " = " + value_text(value));
  }
  void call(const std::string& text) override { t_.push_back("call " + text); }

 private:
  std::vector<std::string>& t_;
};

class RecordingAutomation : public Automation {
 public:
  std::unique_ptr<AutomationServer> create(const std::string& name) override {
    transcript.push_back("create " + name);
    if (fail_create) return nullptr;
    return std::make_unique<RecordingServer>(transcript);
  }
  std::vector<std::string> transcript;
  bool fail_create = false;
};

}  // namespace zq::platform
