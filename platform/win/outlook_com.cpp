// Windows: automation servers through COM IDispatch, members addressed by
// text (platform/win/automation.h). "CreateItem(0)" answers a reference
// text ("obj1") for the returned object; a text that starts with a reference
// is resolved from that object, any other from the application itself.
// No result is reported: a member that is missing or fails has no effect.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <map>
#include <string>
#include <vector>

#include "platform/win/automation.h"

namespace zq::platform {
namespace {

// Converts with the system ANSI code page in two passes: the first call only measures, the second
// fills the buffer it sized. Empty input returns at once, because a conversion of zero bytes fails
// and would give a size of 0.
std::wstring wide(const std::string& s) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The caller passes the length, as from SysStringLen, so the whole BSTR is converted, including
// any embedded nulls, and no terminator is added.
std::string narrow(const wchar_t* w, UINT length) {
  if (!w || length == 0) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w, static_cast<int>(length), s.data(), n, nullptr, nullptr);
  return s;
}

// Arguments as COM wants them: VARIANTs in reverse order, texts as BSTRs.
class Arguments {
 public:
  // DISPPARAMS takes arguments last first, so values (a, b) are stored as vars_[0] = b and
  // vars_[1] = a.
  explicit Arguments(const std::vector<AutomationValue>& values) {
    vars_.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) set(vars_[values.size() - 1 - i], values[i]);
  }
  // Frees the BSTRs made by set; long values need no freeing.
  ~Arguments() {
    for (VARIANT& v : vars_) VariantClear(&v);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  static void set(VARIANT& v, const AutomationValue& value) {
    VariantInit(&v);
    if (const long* n = std::get_if<long>(&value)) {
      v.vt = VT_I4;
      v.lVal = *n;
    } else {
      std::wstring w = wide(std::get<std::string>(value));
      v.vt = VT_BSTR;
      v.bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    }
  }
  // A null array with a count of 0 is how DISPPARAMS says there are no arguments.
  VARIANT* data() { return vars_.empty() ? nullptr : vars_.data(); }
  UINT count() const { return static_cast<UINT>(vars_.size()); }

 private:
  std::vector<VARIANT> vars_;
};

// Looks up the member's DISPID by name and then invokes it. A property put names rgvarg[0] as
// DISPID_PROPERTYPUT, which IDispatch requires. run appends the put value last, so after the
// reversal it is that first element.
HRESULT invoke(IDispatch* object, const std::string& name, WORD flags, Arguments& args, VARIANT* result,
               bool property_put = false) {
  std::wstring wname = wide(name);
  LPOLESTR names[] = {wname.data()};
  DISPID id = 0;
  HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) return hr;
  DISPPARAMS params{args.data(), nullptr, args.count(), 0};
  DISPID put_id = DISPID_PROPERTYPUT;
  if (property_put) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  }
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, nullptr, nullptr);
}

class ComServer : public AutomationServer {
 public:
  ComServer(IDispatch* app, bool uninitialize) : app_(app), uninitialize_(uninitialize) {}
  // Each held reference was AddRef'd by get and is released here. CoUninitialize runs only if
  // create's CoInitializeEx succeeded, which balances it.
  ~ComServer() override {
    for (auto& [ref, object] : objects_) object->Release();
    app_->Release();
    if (uninitialize_) CoUninitialize();
  }
  ComServer(const ComServer&) = delete;
  ComServer& operator=(const ComServer&) = delete;

  void activate() override {}  // the server runs from its creation on

  // An object result becomes a new reference text, "obj1" then "obj2" and so on, kept with its own
  // AddRef until the server goes; VariantClear then drops the VARIANT's reference. Any other
  // result is converted to text, or gives "" if it can't be.
  std::string get(const std::string& text) override {
    VARIANT result;
    VariantInit(&result);
    if (!run(text, DISPATCH_METHOD | DISPATCH_PROPERTYGET, nullptr, &result)) return {};
    std::string answer;
    if (result.vt == VT_DISPATCH && result.pdispVal) {
      answer = "obj" + std::to_string(++last_ref_);
      objects_[answer] = result.pdispVal;
      result.pdispVal->AddRef();
    } else if (SUCCEEDED(VariantChangeType(&result, &result, 0, VT_BSTR))) {
      answer = narrow(result.bstrVal, SysStringLen(result.bstrVal));
    }
    VariantClear(&result);
    return answer;
  }

  void put(const std::string& text, const AutomationValue& value) override {
    run(text, DISPATCH_PROPERTYPUT, &value, nullptr);
  }

  void call(const std::string& text) override {
    VARIANT result;
    VariantInit(&result);
    run(text, DISPATCH_METHOD, nullptr, &result);
    VariantClear(&result);
  }

 private:
  // Walks the dotted names to the last one and invokes it.
  bool run(const std::string& text, WORD flags, const AutomationValue* put_value, VARIANT* result) {
    // A leading held reference starts the walk from that object, so "obj1.Attachments.Add(...)"
    // invokes Attachments on obj1 and then Add on its result. Any other text starts from app_.
    auto parsed = parse_call_text(text);
    if (!parsed) return false;
    std::vector<std::string> names = parsed->names;
    IDispatch* object = app_;
    auto it = objects_.find(names.front());
    if (it != objects_.end()) {
      object = it->second;
      names.erase(names.begin());
    }
    // A text that is only a reference, such as "obj1", leaves nothing to invoke.
    if (names.empty()) return false;
    // The loop releases each object once it has stepped past it, and the end releases the last
    // one. This AddRef balances those releases so app_ and the held objects keep their own
    // references.
    object->AddRef();
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
      Arguments none(std::vector<AutomationValue>{});
      VARIANT next;
      VariantInit(&next);
      // Each name before the last is fetched with no arguments and must give an object; otherwise
      // the walk stops and nothing is invoked.
      HRESULT hr = invoke(object, names[i], DISPATCH_PROPERTYGET | DISPATCH_METHOD, none, &next);
      object->Release();
      if (FAILED(hr) || next.vt != VT_DISPATCH || !next.pdispVal) {
        VariantClear(&next);
        return false;
      }
      object = next.pdispVal;  // the reference moves out of the VARIANT
    }
    std::vector<AutomationValue> values = parsed->arguments;
    if (put_value) values.push_back(*put_value);
    Arguments args(values);
    HRESULT hr = invoke(object, names.back(), flags, args, result, put_value != nullptr);
    object->Release();
    return SUCCEEDED(hr);
  }

  IDispatch* app_;
  bool uninitialize_;
  std::map<std::string, IDispatch*> objects_;
  int last_ref_ = 0;
};

class ComAutomation : public Automation {
 public:
  std::unique_ptr<AutomationServer> create(const std::string& name) override {
    // S_FALSE, meaning the thread is already initialized, still counts as success and must be
    // balanced. A thread in another apartment mode fails here and is never uninitialized.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool uninitialize = SUCCEEDED(init);
    CLSID clsid;
    IDispatch* app = nullptr;
    std::wstring wname = wide(name);
    // Asks for an out-of-process server or an in-process one, whichever is registered.
    if (SUCCEEDED(CLSIDFromProgID(wname.c_str(), &clsid)) &&
        SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER | CLSCTX_INPROC_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&app))) &&
        app) {
      return std::make_unique<ComServer>(app, uninitialize);
    }
    if (uninitialize) CoUninitialize();
    return nullptr;
  }
};

}  // namespace

// One instance, made on first use, serves the whole program.
Automation& system_automation() {
  static ComAutomation automation;
  return automation;
}

}  // namespace zq::platform
