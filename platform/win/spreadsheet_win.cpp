// "Open Excel" on Windows: drives "Excel.Application" through its automation
// interface, addressing every member by name.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>

#include "platform/spreadsheet.h"

#ifdef _MSC_VER
#pragma comment(lib, "ole32.lib")
#pragma comment(lib, "oleaut32.lib")
#endif

namespace zq {
namespace {

// The values are the dispatch flags Invoke takes, so a Call is handed to it by a plain cast.
enum class Call : WORD { Get = DISPATCH_PROPERTYGET, Put = DISPATCH_PROPERTYPUT, Method = DISPATCH_METHOD };

// Calls the member `name` of `object`; `args` in their written order.
HRESULT invoke(IDispatch* object, const wchar_t* name, Call call, VARIANT* result,
               std::initializer_list<VARIANT> args = {}) {
  if (!object) return E_POINTER;
  DISPID member = 0;
  LPOLESTR member_name = const_cast<LPOLESTR>(name);
  // The member is looked up by name on every call and no DISPID is kept, so each call makes one
  // GetIDsOfNames round trip before the Invoke.
  HRESULT hr = object->GetIDsOfNames(IID_NULL, &member_name, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(hr)) return hr;
  VARIANT reversed[4];  // automation takes the arguments last first
  UINT count = 0;
  // Arguments are copied back to front because DISPPARAMS lists the last argument first; for {a,
  // b}, reversed[0] is b and reversed[1] is a. At most four arguments are passed.
  for (auto it = args.end(); it != args.begin() && count < 4;) reversed[count++] = *--it;
  DISPPARAMS params{};
  params.cArgs = count;
  params.rgvarg = count ? reversed : nullptr;
  // Automation requires a property put to name its value as the one named argument
  // DISPID_PROPERTYPUT.
  DISPID put_id = DISPID_PROPERTYPUT;
  if (call == Call::Put) {
    params.cNamedArgs = 1;
    params.rgdispidNamedArgs = &put_id;
  }
  // Once the name is found, the result is emptied before Invoke, so the caller's uninitialised
  // VARIANT is never read as if it held something.
  if (result) VariantInit(result);
  return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, static_cast<WORD>(call), &params, result, nullptr,
                        nullptr);
}

// bool_arg and int_arg build VARIANTs that own nothing, so the copies invoke makes of them need no
// clearing.
VARIANT bool_arg(bool value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

VARIANT int_arg(int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return v;
}

// The object a call returned, or nullptr (the caller releases it).
IDispatch* object_of(VARIANT& v) {
  // Anything else (empty, a number, a null object) is cleared here, so the caller has nothing to
  // release.
  if (v.vt != VT_DISPATCH || !v.pdispVal) {
    VariantClear(&v);
    return nullptr;
  }
  // The VARIANT's reference moves to the returned pointer; the caller must not VariantClear v
  // afterwards and may reuse it for the next result.
  return v.pdispVal;  // ownership passes to the caller
}

std::wstring wide(const std::string& text) {
  // The first call measures the length including the terminator (length -1), and the second fills
  // it. The terminator is then cut off: for "ab", n is 3 and the result has 2 characters. The ANSI
  // code page is used.
  int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
  out.resize(static_cast<std::size_t>(n - 1));
  return out;
}

class ExcelSpreadsheet : public Spreadsheet {
 public:
  // The object is released before CoUninitialize because it belongs to the apartment being left.
  ~ExcelSpreadsheet() override {
    if (app_) app_->Release();
    if (com_started_) CoUninitialize();
  }

  SpreadsheetOutcome open_workbook(const std::string& path) override {
    if (!com_started_) {
      // The apartment is entered lazily on the first open and belongs to the calling thread.
      HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
      com_started_ = SUCCEEDED(hr);  // S_FALSE too: balanced on destruction
    }
    // The application object is created once and kept; when the user has
    // closed Excel since, the first call fails and it is created again.
    if (!show_application()) {
      // A stale object is dropped so that the second show_application creates a fresh one.
      if (app_) app_->Release();
      app_ = nullptr;
      if (!show_application()) return {false, "Microsoft Excel could not be started."};
    }
    // "|" is the line break the message boxes show.
    if (!open_first_sheet(path)) return {false, "Microsoft Excel could not open|" + path};
    return {true, ""};
  }

 private:
  bool show_application() {
    if (!app_) {
      CLSID clsid;
      if (FAILED(CLSIDFromProgID(L"Excel.Application", &clsid))) return false;
      // CLSCTX_LOCAL_SERVER runs the application as its own process.
      if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&app_))))
        app_ = nullptr;
      if (!app_) return false;
    }
    // Only a failed Visible counts as an unusable application, which makes open_workbook re-create
    // it; UserControl is best effort and its result is ignored.
    if (FAILED(invoke(app_, L"Visible", Call::Put, nullptr, {bool_arg(true)}))) return false;
    invoke(app_, L"UserControl", Call::Put, nullptr, {bool_arg(true)});
    return true;
  }

  bool open_first_sheet(const std::string& path) {
    VARIANT v;
    // v is reused for every returned object; object_of takes each reference before the next call
    // overwrites v.
    if (FAILED(invoke(app_, L"Workbooks", Call::Get, &v))) return false;
    IDispatch* workbooks = object_of(v);
    if (!workbooks) return false;
    VARIANT file;
    VariantInit(&file);
    file.vt = VT_BSTR;
    file.bstrVal = SysAllocString(wide(path).c_str());
    HRESULT hr = invoke(workbooks, L"Open", Call::Method, &v, {file});
    // Clearing frees the BSTR made from the path. The workbooks collection is released whether or
    // not Open succeeded.
    VariantClear(&file);
    workbooks->Release();
    if (FAILED(hr)) return false;
    IDispatch* workbook = object_of(v);
    if (!workbook) return false;
    bool ok = false;
    if (SUCCEEDED(invoke(workbook, L"Sheets", Call::Get, &v))) {
      if (IDispatch* sheets = object_of(v)) {
        // Sheets are numbered from one, so Item 1 is the first sheet.
        if (SUCCEEDED(invoke(sheets, L"Item", Call::Get, &v, {int_arg(1)}))) {
          if (IDispatch* sheet = object_of(v)) {
            VARIANT ignored;
            // The outcome is Select's success. Each object obtained is released on every path out.
            ok = SUCCEEDED(invoke(sheet, L"Select", Call::Method, &ignored));
            VariantClear(&ignored);
            sheet->Release();
          }
        }
        sheets->Release();
      }
    }
    workbook->Release();
    return ok;
  }

  IDispatch* app_ = nullptr;
  bool com_started_ = false;
};

}  // namespace

std::unique_ptr<Spreadsheet> make_system_spreadsheet() { return std::make_unique<ExcelSpreadsheet>(); }

}  // namespace zq
