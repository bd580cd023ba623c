#include "platform/load_failure.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_name.h"

namespace {

// Loading runs on the main thread only.
QlnLoadFailure& Record()
{
    static QlnLoadFailure failure;
    return failure;
}

std::string& ProgramName()
{
    static std::string name = "kelvara";
    return name;
}

} // namespace

std::string QlnLoadFailure::Describe() const
{
    if (!IsSet())
        return {};
    return QlnSlashedName(file.c_str()) + ": " + reason;
}

void QlnRecordLoadFailure(const char* file, std::string reason)
{
    QlnLoadFailure& failure = Record();
    failure.file = file ? file : "";
    failure.reason = std::move(reason);
    failure.notFound = false;
}

void QlnRecordOpenFailure(const char* file)
{
    std::error_code error;
    const bool exists = file && std::filesystem::exists(QlnMapFileName(file), error);
    QlnRecordLoadFailure(file, exists ? "cannot be read" : "not found");
    Record().notFound = !exists;
}

const QlnLoadFailure& QlnLastLoadFailure() { return Record(); }

void QlnRestoreLoadFailure(QlnLoadFailure failure) { Record() = std::move(failure); }

void QlnClearLoadFailure() { Record() = QlnLoadFailure{}; }

std::string QlnSlashedName(const char* name)
{
    std::string slashed = name ? name : "";
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    return slashed;
}

void QlnSetProgramName(const char* name) { ProgramName() = name ? name : ""; }

const char* QlnProgramName() { return ProgramName().c_str(); }

void QlnWarn(const std::string& text) { std::fprintf(stderr, "%s: warning: %s\n", QlnProgramName(), text.c_str()); }
