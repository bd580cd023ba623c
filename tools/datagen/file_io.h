#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

// Writes the bytes to the file, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileText(const std::string& path, const std::string& text);
// Notes a file this run wrote (the writers above do so themselves); safe from any thread.
void NoteFileWritten(const std::string& path);
// Every file this run has written so far, in the order written.
std::vector<std::string> FilesWritten();
// Creates the directory and its parents; true when it exists afterwards.
bool MakeDirectories(const std::string& path);

} // namespace datagen
