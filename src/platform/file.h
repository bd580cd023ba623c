// QlnFile: a thin reader over one open file. Every data file of the show is read in one piece
// through QlnReadWholeFile, which reports why it could not be. Names are the program's
// Windows-style ones ("data\font.jpg"), mapped as file_name.h says.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"

// Open flags: bits 0-1 choose how to open (exactly one of the two), bits 2 and 3 the access.
constexpr int kQlnFileOpenExisting = 1;
constexpr int kQlnFileOpenAlways = 2;
constexpr int kQlnFileRead = 4;
constexpr int kQlnFileWrite = 8;

// Seek origins.
constexpr int kQlnSeekStart = 1;
constexpr int kQlnSeekCurrent = 2;
constexpr int kQlnSeekEnd = 4;

class QlnFile : public QlnObject {
public:
    QlnFile() = default;
    ~QlnFile() override;

    // False for a null name, bad flags (nothing touched), a directory or a refusal; on success any
    // file open before is closed and the new one kept.
    bool Open(const char* name, int flags);
    // The system close's result (0 = success), or 0 when nothing was open.
    int Close();
    bool IsOpen() const { return handle_ >= 0; }

    // Size in bytes, or -1 when not open (or too large for 32 bits).
    int32_t Size() const;
    // Current position, or -1 when not open.
    int32_t Tell() const;
    // Moves from kQlnSeekStart, kQlnSeekCurrent or kQlnSeekEnd and returns the new position; any
    // other origin moves nothing. -1 when not open.
    int32_t Seek(int32_t distance, int origin);
    // Bytes read (0 at the end), or -1 when not open, for a null buffer, count <= 0 or an error.
    int32_t Read(void* buffer, int32_t count);
    // The whole file in a new[] buffer the caller frees with delete[], its size in *size; the
    // position is at the start afterwards. An empty file gives a zero-length buffer and size 0;
    // nothing open or a failed read gives null and size 0.
    uint8_t* ReadAll(int32_t* size);

private:
    int handle_ = -1;
};

// Reads the named file whole into out (opened for reading an existing file). False when it cannot,
// leaving out empty and the reason recorded as the latest load failure (load_failure.h):
// "not found", "cannot be read" or "too large to read (2 GiB or more)". A null name records nothing.
bool QlnReadWholeFile(const char* name, std::vector<uint8_t>& out);
