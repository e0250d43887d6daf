#pragma once
// Modal message boxes.
#include <string>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// The modal message dialog of the given kind with one OK button; the caption
// is the kind's name ("Error", "Information", ...).
void MessageDlgOk(const std::string& Text, TMsgDlgType Kind);
// The modal information box: the information icon and caption, one OK button.
void ShowInformation(const std::string& Text);
