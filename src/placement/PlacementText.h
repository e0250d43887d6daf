#pragma once
// The placement text: the ten numbers of a window placement, each followed
// by a delimiter. Needs no window and no registry.
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

// The ten numbers in the order of the text: flags, show state, minimised
// position x and y, maximised position x and y, normal rectangle left, top,
// right and bottom.
using TPlacementNumbers = std::array<std::int32_t, 10>;

// What a restore takes for a position it cannot read: 1 (normal) for the
// show state, 0 elsewhere.
extern const TPlacementNumbers PlacementDefaults;

TPlacementNumbers PlacementNumbersOf(const WINDOWPLACEMENT& Placement);
// Sets the ten numbers; the length field is the caller's.
void SetPlacementNumbers(WINDOWPLACEMENT& Placement, const TPlacementNumbers& Numbers);

// Takes the next number off the front of Text, up to the first Delimiter
// (the rest is then cut to 255 characters); without a delimiter the whole
// text is the token and Text stays. Default when the token does not convert.
std::int32_t TakeNumber(std::string& Text, std::int32_t Default, const std::string& Delimiter);
// Text, then Number as signed decimal, then Delimiter.
std::string AppendNumberText(const std::string& Text, std::int32_t Number,
                             const std::string& Delimiter);

std::string FormatPlacementText(const TPlacementNumbers& Numbers, const std::string& Delimiter);
TPlacementNumbers ParsePlacementText(std::string Text, const std::string& Delimiter);
