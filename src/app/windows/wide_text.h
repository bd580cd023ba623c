// Text for Win32's wide-character calls.
#pragma once

#include <string>

// UTF-8 as UTF-16; bytes that are not UTF-8 are read as Windows-1252. Null gives "".
std::wstring WideText(const char* text);
// UTF-16 as UTF-8.
std::string Utf8Text(const std::wstring& text);
