// A shared library opened at run time rather than linked, and its entry points bound by name. The
// library stays open for the life of the process: what was bound from it may be called any time.
#pragma once

#include <dlfcn.h>

#include <string>
#include <type_traits>
#include <utility>

namespace plinkhaven {

class SharedLibrary {
 public:
  explicit SharedLibrary(std::string name)
      : name_(std::move(name)), handle_(::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

  bool opened() const { return handle_ != nullptr; }
  const std::string& name() const { return name_; }

  /// Points `function` at `symbol`, or at nothing when the library lacks it.
  template <class Function>
  void bind(Function& function, const char* symbol) {
    function = reinterpret_cast<std::remove_reference_t<Function>>(::dlsym(handle_, symbol));
    if (function == nullptr && missing_.empty()) missing_ = symbol;
  }
  /// The first symbol a bind did not find; empty when every one was found.
  const std::string& missing() const { return missing_; }

 private:
  std::string name_;
  void* handle_;
  std::string missing_;
};

}  // namespace plinkhaven
