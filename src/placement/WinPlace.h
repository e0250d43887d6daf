#pragma once
// TWinPlace: keeps its owner form's window placement from one run to the
// next as one registry text of ten numbers.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/Classes.h"

class TForm;

// The platform calls that read and apply a window's placement:
// GetWindowPlacement and SetWindowPlacement unless a test replaces them, to
// make the read fail or to see what a restore applies.
struct TWindowPlacementCalls {
  std::function<BOOL(HWND Window, WINDOWPLACEMENT* Placement)> Get = GetWindowPlacement;
  std::function<BOOL(HWND Window, const WINDOWPLACEMENT* Placement)> Set = SetWindowPlacement;
};

class TWinPlace : public TComponent {
 public:
  // The owner must be a form (TForm); anything else, nullptr included, is
  // refused with an Exception before the store joins any owner.
  explicit TWinPlace(TComponent* AOwner);

  // Save and restore are virtual, in that order, so that a derived store can
  // keep the placement elsewhere or add to what is applied.
  // Writes the owner window's placement as the text value Identifier in
  // sub-key Section of IniFileName. A placement that cannot be read raises
  // the silent EAbort and writes nothing.
  virtual void SavePlacement();
  // Reads the text back and applies it when the normal rectangle's right is
  // greater than its left; a missing value applies nothing. A normal
  // rectangle beyond the platform's coordinates, and a window that still
  // lies on no monitor afterwards, go into the nearest work area.
  virtual void RestorePlacement();

  // The next number off the front of Text, or Default.
  std::int32_t NextNumber(std::string& Text, std::int32_t Default) const;
  // Text, then Number as signed decimal text, then Delimiter.
  std::string AppendNumber(const std::string& Text, std::int32_t Number) const;

  const std::string& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const std::string& Value) { FIniFileName = Value; }
  const std::string& Section() const { return FSection; }
  void SetSection(const std::string& Value) { FSection = Value; }
  const std::string& Identifier() const { return FIdentifier; }
  void SetIdentifier(const std::string& Value) { FIdentifier = Value; }
  const std::string& Delimiter() const { return FDelimiter; }
  void SetDelimiter(const std::string& Value) { FDelimiter = Value; }

  void SetWindowPlacementCalls(TWindowPlacementCalls Calls) { FCalls = std::move(Calls); }

 private:
  TForm* FForm;
  std::string FIniFileName;
  std::string FSection;
  std::string FIdentifier;
  std::string FDelimiter;
  TWindowPlacementCalls FCalls;
};
