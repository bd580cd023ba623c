// QlnTokenizer: reads a text buffer line by line and splits each line into tokens separated by
// spaces and tabs. The LightWave scene reader is built on it: ReadLine, FindKeyword against the
// reader's keyword list, then NextToken for each value, StepBack to read one again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object.h"

// Kinds of NextToken conversion.
constexpr int kQlnTokenInt = 1;    // int32_t, as atoi reads it
constexpr int kQlnTokenFloat = 2;  // float, as atof reads it
constexpr int kQlnTokenString = 4; // the characters, terminated

// Size of the line and token buffers of the readers, terminator included.
constexpr size_t kQlnTextBufferSize = 512;

class QlnTokenizer : public QlnObject {
public:
    QlnTokenizer() = default;

    // Uses text[0..length) (not copied, need not be terminated; the caller keeps it alive) from
    // its start; false for a null text or length < 1.
    bool SetText(const char* text, int32_t length);
    // Moves to offset when it is inside the text (true); otherwise to the end (false).
    bool SetPosition(int32_t offset);
    int32_t Position() const { return position_; }

    // Reads the next line ending in CR LF, LF, CR or a zero byte and splits it into tokens. False
    // at the end of the text: a last line without an end is never returned. A non-null out receives the line, cut to outSize bytes with terminator.
    bool ReadLine(char* out, size_t outSize);
    // As above with a kQlnTextBufferSize out buffer (or null).
    bool ReadLine(char* out = nullptr) { return ReadLine(out, kQlnTextBufferSize); }

    // The index of the last word of the blank-separated list that equals, without regard to case,
    // any token of the current line; -1 when none does, or for a null list or no line tokens.
    int FindKeyword(const char* list) const;

    // False when every token of the line has been handed out (out untouched). Otherwise converts
    // the next token into a non-null out by kind (int32_t, float, or the characters cut to outSize
    // bytes with terminator; other kinds write nothing) and moves on by one token.
    bool NextToken(int kind, void* out, size_t outSize);
    // As above; a kQlnTokenString out is a kQlnTextBufferSize buffer.
    bool NextToken(int kind, void* out) { return NextToken(kind, out, kQlnTextBufferSize); }
    // Moves back by one token; false at the line's first token.
    bool StepBack();

    // The current line (empty before the first line or after a failed ReadLine).
    const char* Line() const { return line_.c_str(); }
    int32_t TokenCount() const { return static_cast<int32_t>(tokens_.size()); }
    // The token at index; the caller keeps 0 <= index < TokenCount().
    const char* Token(int32_t index) const { return tokens_[static_cast<size_t>(index)].c_str(); }

private:
    void ClearLine();
    void SplitLine();

    const char* text_ = nullptr;
    int32_t length_ = 0;
    int32_t position_ = 0;
    std::string line_;
    std::vector<std::string> tokens_;
    size_t cursor_ = 0;
};
