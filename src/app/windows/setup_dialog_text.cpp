#include "app/setup_dialog_text.h"

#include "app/windows/wide_text.h"

std::string SetupInformationText(const char* text) { return Utf8Text(WideText(text)); }
