#include "app/setup_dialog_text.h"

#include <glib.h>

std::string SetupMnemonicText(const char* text)
{
    std::string converted;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '&' && c[1] == '&') {
            converted += '&';
            ++c;
        } else if (*c == '&') {
            converted += '_';
        } else if (*c == '_') {
            converted += "__";
        } else {
            converted += *c;
        }
    }
    return converted;
}

std::string SetupInformationText(const char* text)
{
    if (!text)
        return {};
    if (g_utf8_validate(text, -1, nullptr))
        return text;
    gchar* converted = g_convert_with_fallback(text, -1, "UTF-8", "WINDOWS-1252", "?", nullptr, nullptr, nullptr);
    if (!converted) {
        gchar* valid = g_utf8_make_valid(text, -1);
        std::string result = valid;
        g_free(valid);
        return result;
    }
    std::string result = converted;
    g_free(converted);
    return result;
}
