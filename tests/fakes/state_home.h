#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets XDG_STATE_HOME and HOME (or unsets those given as null) while it lives, so that what a
// test keeps in the user's state folder lands in a folder of its own.
class CStateHome {
 public:
  CStateHome(const char* stateHome, const char* home)
      : stateHome_(Get("XDG_STATE_HOME")), home_(Get("HOME")) {
    Set("XDG_STATE_HOME", stateHome);
    Set("HOME", home);
  }
  ~CStateHome() {
    Set("XDG_STATE_HOME", stateHome_ ? stateHome_->c_str() : nullptr);
    Set("HOME", home_ ? home_->c_str() : nullptr);
  }
  CStateHome(const CStateHome&) = delete;
  CStateHome& operator=(const CStateHome&) = delete;

 private:
  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Set(const char* name, const char* value) {
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }

  std::optional<std::string> stateHome_;
  std::optional<std::string> home_;
};
