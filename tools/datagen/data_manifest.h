// The list of files a run of the tool wrote, kept beside the build so that a later build can tell
// whether the data is still whole: a file gone, the tool rebuilt or other options mean run again.
#pragma once

#include <string>
#include <vector>

namespace datagen {

// True when the manifest was written by a run with these options, after the tool was last built,
// and every file it lists is still there.
bool DataIsComplete(const std::string& manifestPath, const std::string& options);
// Replaces the manifest: the options, then one written file per line.
bool WriteManifest(const std::string& manifestPath, const std::string& options, const std::vector<std::string>& files);

} // namespace datagen
