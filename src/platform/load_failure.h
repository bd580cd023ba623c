// QlnLoadFailure: the one record of why the latest data file could not be loaded. Every reader
// (pictures, objects, scenes) sets it where it gives up, so that start-up can say which file
// failed and why; load problems the show runs on through are warnings on standard error.
#pragma once

#include <string>

struct QlnLoadFailure {
    std::string file;      // the name as the reader was given it
    std::string reason;    // "not found", "not a JPEG file", ...; empty when nothing failed
    bool notFound = false; // no file of that name exists

    bool IsSet() const { return !reason.empty(); }
    // "data/x.jpg: not a JPEG file", the name with slashes; empty when nothing is set.
    std::string Describe() const;
};

// Replaces the record with file and reason.
void QlnRecordLoadFailure(const char* file, std::string reason);
// Records why file did not open: "not found" when there is no such file, else "cannot be read".
void QlnRecordOpenFailure(const char* file);
const QlnLoadFailure& QlnLastLoadFailure();
// Puts back an earlier record (or an empty one).
void QlnRestoreLoadFailure(QlnLoadFailure failure);
void QlnClearLoadFailure();

// The name as messages print it: every backslash a slash.
std::string QlnSlashedName(const char* name);

// The program named at the start of every warning and failure line ("kelvara" unless set).
void QlnSetProgramName(const char* name);
const char* QlnProgramName();
// Writes "<program>: warning: <text>" as one line on standard error.
void QlnWarn(const std::string& text);
