// Fresh folders for a test's files, unique to the test process, so that tests run in parallel,
// and stand-ins there for files kept elsewhere.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A new empty folder under the system's temporary folder, its name starting with prefix.
std::filesystem::path MakeScratchDirectory(const std::string& prefix);

// Makes `to` a stand-in for the file `from`: a symbolic link, or a copy where the system does not
// let this process make one (Windows without the privilege; Wine). Not a hard link: Wine keeps a
// file's sharing state per file, so a link held open by one test would keep another from
// deleting its own.
void LinkFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace testsupport
