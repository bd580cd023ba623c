#include "app/encoder_process.h"

#include <windows.h>

#include <fcntl.h>
#include <filesystem>
#include <io.h>
#include <system_error>

#include "app/video_encoder.h"
#include "app/windows/wide_text.h"

namespace {

// One argument as the C runtime's parser reads it back: quoted when it holds a space, a tab or
// a quote, with the backslashes before a quote (and before the closing one) doubled.
void AppendQuoted(std::wstring& line, const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring CommandLine(const std::vector<std::string>& arguments)
{
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += L' ';
        AppendQuoted(line, WideText(argument.c_str()));
    }
    return line;
}

} // namespace

// Process handles fit in 32 bits on 64-bit Windows too, so pid_t carries them.
pid_t StartEncoderProcess(const std::vector<std::string>& arguments, int* input)
{
    if (input)
        *input = -1;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = INVALID_HANDLE_VALUE, writing = INVALID_HANDLE_VALUE;
    if (input) {
        if (!CreatePipe(&reading, &writing, &inheritable, 0))
            return -1;
        // Only the reading end goes to the child.
        SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
    } else {
        reading = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0,
                              nullptr);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = reading;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = CommandLine(arguments);
    const std::wstring program = WideText(arguments[0].c_str());
    PROCESS_INFORMATION process{};
    // A process group of its own: Ctrl-C in the console reaches the capture alone, which then
    // ends the video in order instead of ffmpeg breaking off in the middle.
    const BOOL started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP,
                                        nullptr, nullptr, &startup, &process);
    if (reading != INVALID_HANDLE_VALUE)
        CloseHandle(reading);
    if (input)
        *input = started ? _open_osfhandle(reinterpret_cast<intptr_t>(writing), _O_WRONLY | _O_BINARY) : -1;
    if (input && !started)
        CloseHandle(writing);
    if (!started)
        return -1;
    CloseHandle(process.hThread);
    return static_cast<pid_t>(HandleToLong(process.hProcess));
}

bool WaitForEncoderProcess(pid_t process)
{
    HANDLE handle = LongToHandle(static_cast<LONG>(process));
    DWORD code = 1;
    const bool waited = WaitForSingleObject(handle, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(handle, &code);
    CloseHandle(handle);
    return waited && code == 0;
}

bool WriteToEncoder(int input, const uint8_t* data, size_t size)
{
    while (size > 0) {
        const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
        const int written = _write(input, data, chunk);
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void CloseEncoderInput(int input) { _close(input); }

void RemoveFile(const std::string& path) { DeleteFileW(WideText(path.c_str()).c_str()); }

// PATH's folders are separated by ';', and a program is found by its name with ".exe".
std::string FindProgramOnPath(const char* name)
{
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring list(size, L'\0');
    list.resize(GetEnvironmentVariableW(L"PATH", list.data(), size));
    const std::wstring program = WideText(name) + L".exe";
    size_t begin = 0;
    while (begin <= list.size()) {
        const size_t end = std::min(list.find(L';', begin), list.size());
        const std::wstring folder = end > begin ? list.substr(begin, end - begin) : L".";
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return Utf8Text(candidate.wstring());
        begin = end + 1;
    }
    return "";
}
