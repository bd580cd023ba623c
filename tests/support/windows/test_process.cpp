#include "support/test_process.h"

#include <windows.h>

#include <cwctype>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// One argument as the C runtime's command-line parser reads it back: quoted when it holds a
// blank or a quote, backslashes doubled only where a quote follows them.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring CommandLine(const std::vector<std::string>& arguments)
{
    std::wstring line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::wstring argument = Wide(arguments[i]);
        if (i == 0)
            for (wchar_t& c : argument)
                c = c == L'/' ? L'\\' : c;
        line += (i == 0 ? L"" : L" ") + Quoted(argument);
    }
    return line;
}

bool SameName(const std::wstring& entry, const std::wstring& change)
{
    const size_t end = change.find(L'=');
    if (entry.size() <= end || entry[end] != L'=')
        return false;
    for (size_t i = 0; i < end; ++i)
        if (std::towupper(entry[i]) != std::towupper(change[i]))
            return false;
    return true;
}

// This process's environment with the changes, as the block CreateProcessW takes.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes)
{
    std::vector<std::wstring> wideChanges;
    for (const std::string& change : changes)
        wideChanges.push_back(Wide(change));
    std::wstring block;
    wchar_t* strings = GetEnvironmentStringsW();
    for (const wchar_t* entry = strings; *entry != L'\0'; entry += wcslen(entry) + 1) {
        const std::wstring text = entry;
        bool replaced = false;
        for (const std::wstring& change : wideChanges)
            replaced = replaced || SameName(text, change);
        if (!replaced)
            block += text + L'\0';
    }
    FreeEnvironmentStringsW(strings);
    for (const std::wstring& change : wideChanges)
        block += change + L'\0';
    return block + L'\0';
}

// The tests read what programs say as lines ending in LF; a console program writing in text mode
// ends them with CR LF.
void ReadAll(HANDLE pipe, std::string& text)
{
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            text[kept++] = text[i];
    text.resize(kept);
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& arguments, const ProcessOptions& options)
{
    ProcessResult result;
    if (arguments.empty())
        return result;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherited, 0))
        return result;
    if (!CreatePipe(&errRead, &errWrite, &inherited, 0)) {
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return result;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing =
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    // The child inherits its three standard handles and nothing else: other test threads may be
    // writing files or starting children of their own meanwhile, and a file a child holds open
    // cannot be deleted.
    HANDLE inheritedHandles[] = {nothing, outWrite, errWrite};
    SIZE_T listSize = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize);
    std::vector<char> list(listSize);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
    InitializeProcThreadAttributeList(attributes, 1, 0, &listSize);
    UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inheritedHandles,
                              sizeof inheritedHandles, nullptr, nullptr);
    STARTUPINFOEXW startup = {};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nothing;
    startup.StartupInfo.hStdOutput = outWrite;
    startup.StartupInfo.hStdError = errWrite;
    startup.lpAttributeList = attributes;
    std::wstring commandLine = CommandLine(arguments), environment = EnvironmentBlock(options.environment);
    const std::wstring directory = Wide(options.directory);
    PROCESS_INFORMATION process = {};
    result.started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                    CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT, environment.data(),
                                    directory.empty() ? nullptr : directory.c_str(), &startup.StartupInfo, &process);
    DeleteProcThreadAttributeList(attributes);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (nothing != INVALID_HANDLE_VALUE)
        CloseHandle(nothing);
    if (result.started) {
        std::thread readOut(ReadAll, outRead, std::ref(result.standardOutput));
        std::thread readErr(ReadAll, errRead, std::ref(result.standardError));
        const DWORD limit = options.timeLimitSeconds > 0 ? DWORD(options.timeLimitSeconds) * 1000 : INFINITE;
        if (WaitForSingleObject(process.hProcess, limit) == WAIT_TIMEOUT) {
            result.timedOut = true;
            TerminateProcess(process.hProcess, 1);
            WaitForSingleObject(process.hProcess, INFINITE);
        }
        readOut.join();
        readErr.join();
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        result.exitCode = result.timedOut ? -1 : static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return result;
}

std::string ProgramFile(const std::string& directory, const std::string& name)
{
    return directory + "/" + name + ".exe";
}

} // namespace testsupport
