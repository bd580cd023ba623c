// The readers' second path: a file that does not load as named is tried again in the directory
// of the file that named it (an object beside its scene, an image beside its object).
#pragma once

#include <string>

#include "platform/load_failure.h"

// The file name and extension of name in the drive and directory of owner.
std::string QlnBesideFile(const char* owner, const char* name);

// After both paths failed, leaves the failure that says most in the record: the first one
// unless that file was simply not there, the second one when that file was there, else "not
// found" for the first naming both paths.
void QlnRecordBothPathsFailed(const QlnLoadFailure& first, const std::string& second);
