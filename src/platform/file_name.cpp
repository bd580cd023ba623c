#include "platform/file_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/object.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of directory that equals component without regard to case; of several, the
// byte-wise smallest, so the choice does not depend on the directory's order. Empty if none.
std::string FindFolded(const std::string& directory, const std::string& component)
{
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing)
        return {};
    std::string best;
    while (const dirent* entry = ::readdir(listing)) {
        const char* candidate = entry->d_name;
        if (QlnNamesEqual(candidate, component.c_str()) && (best.empty() || best > candidate))
            best = candidate;
    }
    ::closedir(listing);
    return best;
}

std::string WithSlashes(const char* name)
{
    std::string path(name);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

} // namespace

std::string QlnMapFileName(const char* name)
{
    if (!name)
        return {};
    const std::string spelled = WithSlashes(name);
    if (spelled.empty() || Exists(spelled))
        return spelled;

    // Walk the components; "directory" is the mapped prefix, with its trailing slash.
    std::string directory = spelled[0] == '/' ? "/" : "";
    size_t start = directory.size();
    bool matching = true;
    while (start <= spelled.size()) {
        size_t end = spelled.find('/', start);
        if (end == std::string::npos)
            end = spelled.size();
        const std::string component = spelled.substr(start, end - start);
        std::string chosen = component;
        if (matching && !component.empty() && !Exists(directory + component)) {
            chosen = FindFolded(directory, component);
            if (chosen.empty()) {
                chosen = component;
                matching = false;
            }
        }
        directory += chosen;
        if (end < spelled.size())
            directory += '/';
        start = end + 1;
    }
    return directory;
}
