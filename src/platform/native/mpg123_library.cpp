#include "platform/mpg123_library.h"

#include "platform/shared_library.h"

bool QlnMpg123Library::Open(const char* name)
{
    Close();
    handle_ = QlnLoadSharedLibrary(name);
    if (handle_)
        name_ = name;
    return handle_ != nullptr;
}

template <typename Function>
bool QlnMpg123Library::Find(Function& slot, const char* name)
{
    slot = reinterpret_cast<Function>(QlnFindSharedSymbol(handle_, name));
    return slot != nullptr;
}

bool QlnMpg123Library::LookUp()
{
    if (!handle_)
        return false;
    // Every name is looked up even after a miss, so the pointers found are all usable.
    bool found = true;
    found &= Find(init, "mpg123_init");
    found &= Find(create, "mpg123_new");
    found &= Find(destroy, "mpg123_delete");
    found &= Find(param, "mpg123_param");
    found &= Find(formatNone, "mpg123_format_none");
    found &= Find(format, "mpg123_format");
    found &= Find(open, "mpg123_open");
    found &= Find(close, "mpg123_close");
    found &= Find(read, "mpg123_read");
    found &= Find(length, "mpg123_length");
    return found;
}

void QlnMpg123Library::Close()
{
    if (handle_)
        QlnFreeSharedLibrary(handle_);
    handle_ = nullptr;
    name_.clear();
    init = nullptr;
    create = nullptr;
    destroy = nullptr;
    param = nullptr;
    formatNone = nullptr;
    format = nullptr;
    open = nullptr;
    close = nullptr;
    read = nullptr;
    length = nullptr;
}
