// QlnMpg123Library: the MP3 decoder library, opened at run time by name with every function the
// audio layer calls looked up by hand. The program never links the decoder: without it the show
// simply stays silent.
#pragma once

// The plain function names are the ones the library exports on 64-bit systems; keep the header
// from renaming them for large-file builds.
#define MPG123_NO_LARGENAME
#include <mpg123.h>

#include <string>

// The library's name on this system, as the program opens it.
extern const char* const kQlnMpg123LibraryName;

class QlnMpg123Library {
public:
    QlnMpg123Library() = default;
    QlnMpg123Library(const QlnMpg123Library&) = delete;
    QlnMpg123Library& operator=(const QlnMpg123Library&) = delete;
    ~QlnMpg123Library() { Close(); }

    // Opens the named library. Returns false when it does not open; the handle is then null.
    bool Open(const char* name);
    // Looks every function up. Returns false when any is missing; those pointers stay null.
    bool LookUp();
    // Closes the library (if open) and clears every function pointer.
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // The name the library was opened by (empty when closed).
    const std::string& Name() const { return name_; }

    // The looked-up entry points, null until LookUp found them.
    decltype(&mpg123_init) init = nullptr;
    decltype(&mpg123_new) create = nullptr;
    decltype(&mpg123_delete) destroy = nullptr;
    decltype(&mpg123_param) param = nullptr;
    decltype(&mpg123_format_none) formatNone = nullptr;
    decltype(&mpg123_format) format = nullptr;
    decltype(&mpg123_open) open = nullptr;
    decltype(&mpg123_close) close = nullptr;
    decltype(&mpg123_read) read = nullptr;
    decltype(&mpg123_length) length = nullptr;

private:
    template <typename Function>
    bool Find(Function& slot, const char* name);

    void* handle_ = nullptr;
    std::string name_;
};
