#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <new>
#include <string>

#include "platform/file_name.h"
#include "platform/file_open_flags.h"
#include "platform/load_failure.h"

namespace {

// The open(2) flags for our flags, or -1 when bits 0-1 hold neither mode.
int SystemFlags(int flags)
{
    int system;
    switch (flags & 3) {
    case kQlnFileOpenExisting: system = 0; break;
    case kQlnFileOpenAlways: system = O_CREAT; break;
    default: return -1;
    }
    const bool read = flags & kQlnFileRead;
    const bool write = flags & kQlnFileWrite;
    system |= write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
    return system | QlnSystemOpenFlags();
}

bool IsDirectory(int handle)
{
    struct stat info;
    return ::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

QlnFile::~QlnFile() { Close(); }

bool QlnFile::Open(const char* name, int flags)
{
    if (!name)
        return false;
    const int systemFlags = SystemFlags(flags);
    if (systemFlags < 0)
        return false;
    const std::string path = QlnMapFileName(name);
    const int handle = ::open(path.c_str(), systemFlags, 0644);
    if (handle < 0)
        return false;
    // Windows does not open a directory as a file; neither do we.
    if (IsDirectory(handle)) {
        ::close(handle);
        return false;
    }
    Close();
    handle_ = handle;
    return true;
}

int QlnFile::Close()
{
    if (handle_ < 0)
        return 0;
    const int result = ::close(handle_);
    handle_ = -1;
    return result;
}

int32_t QlnFile::Size() const
{
    struct stat info;
    if (handle_ < 0 || ::fstat(handle_, &info) != 0)
        return -1;
    if (info.st_size > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(info.st_size);
}

int32_t QlnFile::Tell() const
{
    if (handle_ < 0)
        return -1;
    const off_t position = ::lseek(handle_, 0, SEEK_CUR);
    if (position < 0 || position > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(position);
}

int32_t QlnFile::Seek(int32_t distance, int origin)
{
    if (handle_ < 0)
        return -1;
    int whence = -1;
    switch (origin) {
    case kQlnSeekStart: whence = SEEK_SET; break;
    case kQlnSeekCurrent: whence = SEEK_CUR; break;
    case kQlnSeekEnd: whence = SEEK_END; break;
    default: break;
    }
    // A move before the start fails and leaves the position where it was.
    if (whence >= 0)
        ::lseek(handle_, distance, whence);
    return Tell();
}

int32_t QlnFile::Read(void* buffer, int32_t count)
{
    if (handle_ < 0 || !buffer || count <= 0)
        return -1;
    auto* bytes = static_cast<uint8_t*>(buffer);
    int32_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(handle_, bytes + done, static_cast<size_t>(count - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<int32_t>(got);
    }
    return done;
}

uint8_t* QlnFile::ReadAll(int32_t* size)
{
    int32_t ignored;
    if (!size)
        size = &ignored;
    *size = 0;
    const int32_t length = Size();
    if (length < 0)
        return nullptr;
    auto* buffer = new (std::nothrow) uint8_t[length];
    if (!buffer)
        return nullptr;
    Seek(0, kQlnSeekStart);
    // A zero-byte read would be refused; an empty file simply has nothing to read.
    const int32_t got = length > 0 ? Read(buffer, length) : 0;
    Seek(0, kQlnSeekStart);
    if (got < 0) {
        delete[] buffer;
        return nullptr;
    }
    *size = got;
    return buffer;
}

bool QlnReadWholeFile(const char* name, std::vector<uint8_t>& out)
{
    out.clear();
    if (!name)
        return false;
    QlnFile file;
    if (!file.Open(name, kQlnFileOpenExisting | kQlnFileRead)) {
        QlnRecordOpenFailure(name);
        return false;
    }
    if (file.Size() < 0) {
        QlnRecordLoadFailure(name, "too large to read (2 GiB or more)");
        return false;
    }
    int32_t size = 0;
    uint8_t* data = file.ReadAll(&size);
    if (!data) {
        QlnRecordLoadFailure(name, "cannot be read");
        return false;
    }
    out.assign(data, data + size);
    delete[] data;
    return true;
}
