// What an effect menu shows of its category's (id, label) options, built-ins first: the options'
// own labels and the button's text. Qt-free and pure; any thread.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace plinkhaven::ui {

/// The options as a row shows them: "none" reads "Off" for clicks and "Switch sound" for Return.
template <class Option>
std::vector<Option> rowOptions(std::string_view category, std::vector<Option> options) {
  for (Option& option : options) {
    if (option.id == "none") option.label = category == "mouse" ? "Off" : "Switch sound";
  }
  return options;
}

/// The label of the first option with the current id, else "Custom sound".
template <class Option>
std::string currentLabel(const std::vector<Option>& options, std::string_view current) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const Option& option) { return option.id == current; });
  return found == options.end() ? std::string("Custom sound") : std::string(found->label);
}

/// Like currentLabel, but an id no option offers is given as it is.
template <class Option>
std::string accessibleValue(const std::vector<Option>& options, std::string_view current) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [&](const Option& option) { return option.id == current; });
  return found == options.end() ? std::string(current) : std::string(found->label);
}

}  // namespace plinkhaven::ui
