#include "app/windows/wide_text.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr UINT kWindows1252 = 1252;

std::wstring Converted(UINT codePage, DWORD flags, const char* text, int length)
{
    const int size = MultiByteToWideChar(codePage, flags, text, length, nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(codePage, flags, text, length, wide.data(), size);
    return wide;
}

} // namespace

std::wstring WideText(const char* text)
{
    if (!text || !*text)
        return {};
    const int length = static_cast<int>(std::strlen(text));
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, length, nullptr, 0) > 0)
        return Converted(CP_UTF8, MB_ERR_INVALID_CHARS, text, length);
    return Converted(kWindows1252, 0, text, length);
}

std::string Utf8Text(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}
