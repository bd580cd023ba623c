#include "platform/tokenizer.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == 0; }

// Calls visit(start, length) for each blank-separated word of text[0..length).
template <typename Visit>
void ForEachWord(const char* text, size_t length, Visit visit)
{
    size_t i = 0;
    while (i < length) {
        while (i < length && IsBlank(text[i]))
            ++i;
        const size_t start = i;
        while (i < length && !IsBlank(text[i]))
            ++i;
        if (i > start)
            visit(text + start, i - start);
    }
}

// atoi with the out-of-range case defined: the value is clamped to 32 bits.
int32_t ReadInt(const char* token)
{
    const long long value = std::strtoll(token, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// atof narrowed to float, a value beyond float's range becoming an infinity rather than undefined.
float ReadFloat(const char* token)
{
    const double value = std::atof(token);
    if (value > FLT_MAX)
        return INFINITY;
    if (value < -FLT_MAX)
        return -INFINITY;
    return static_cast<float>(value);
}

void CopyCut(char* out, size_t outSize, const char* text, size_t length)
{
    if (outSize == 0)
        return;
    if (length > outSize - 1)
        length = outSize - 1;
    std::memcpy(out, text, length);
    out[length] = 0;
}

bool EqualsFolded(const char* a, size_t length, const std::string& b)
{
    if (b.size() != length)
        return false;
    auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    for (size_t i = 0; i < length; ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

bool QlnTokenizer::SetText(const char* text, int32_t length)
{
    if (!text || length < 1)
        return false;
    text_ = text;
    length_ = length;
    ClearLine();
    position_ = 0;
    return true;
}

bool QlnTokenizer::SetPosition(int32_t offset)
{
    if (offset >= 0 && offset < length_) {
        position_ = offset;
        return true;
    }
    position_ = length_;
    return false;
}

bool QlnTokenizer::ReadLine(char* out, size_t outSize)
{
    ClearLine();
    int32_t end = position_;
    while (end < length_ && !IsLineEnd(text_[end]))
        ++end;
    if (end >= length_)
        return false;

    line_.assign(text_ + position_, static_cast<size_t>(end - position_));
    SplitLine();
    if (out)
        CopyCut(out, outSize, line_.data(), line_.size());

    // CR LF is one line end, as are a lone LF and a lone CR: an empty line between two ends is
    // an empty line whichever convention the file was saved with.
    const bool crLf = text_[end] == '\r' && end + 1 < length_ && text_[end + 1] == '\n';
    SetPosition(end + (crLf ? 2 : 1));
    return true;
}

int QlnTokenizer::FindKeyword(const char* list) const
{
    if (!list || tokens_.empty())
        return -1;
    int result = -1;
    int index = 0;
    ForEachWord(list, std::strlen(list), [&](const char* word, size_t length) {
        for (const std::string& token : tokens_)
            if (EqualsFolded(word, length, token)) {
                result = index;
                break;
            }
        ++index;
    });
    return result;
}

bool QlnTokenizer::NextToken(int kind, void* out, size_t outSize)
{
    if (cursor_ >= tokens_.size())
        return false;
    const std::string& token = tokens_[cursor_++];
    if (!out)
        return true;
    switch (kind) {
    case kQlnTokenInt: *static_cast<int32_t*>(out) = ReadInt(token.c_str()); break;
    case kQlnTokenFloat: *static_cast<float*>(out) = ReadFloat(token.c_str()); break;
    case kQlnTokenString: CopyCut(static_cast<char*>(out), outSize, token.data(), token.size()); break;
    default: break;
    }
    return true;
}

bool QlnTokenizer::StepBack()
{
    if (cursor_ < 1)
        return false;
    --cursor_;
    return true;
}

void QlnTokenizer::ClearLine()
{
    line_.clear();
    tokens_.clear();
    cursor_ = 0;
}

void QlnTokenizer::SplitLine()
{
    ForEachWord(line_.data(), line_.size(),
                [this](const char* word, size_t length) { tokens_.emplace_back(word, length); });
}
