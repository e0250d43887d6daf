#pragma once
// The two translucency steps of the clock window, on the 8-bit opacity
// (255 opaque, 0 fully see-through).
#include <cstdint>

// "Less Translucent": up by 10; from 244 on one step reaches 255, which stays.
constexpr std::uint8_t LessTranslucentStep(std::uint8_t Opacity) {
  return Opacity >= 244 ? std::uint8_t{255} : static_cast<std::uint8_t>(Opacity + 10);
}

// "More Translucent": down by 10 while above 50; at 50 or below it stays, so
// the window never fades out completely.
constexpr std::uint8_t MoreTranslucentStep(std::uint8_t Opacity) {
  return Opacity > 50 ? static_cast<std::uint8_t>(Opacity - 10) : Opacity;
}
