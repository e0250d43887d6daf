#pragma once
// What the clock window's settings store offers besides the form's own methods.
#include <functional>
#include <string>

// Runs just before each registry write of the settings save (the probe
// "FirstTime" included, inside its guard) and of the start-with-Windows
// value, with the value's name. Empty in the program; a test records the
// order of the writes through it, or throws to stand for a registry that
// refuses one.
extern std::function<void(const std::string& Name)> SettingsWriteHook;
