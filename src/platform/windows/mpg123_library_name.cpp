#include "platform/mpg123_library.h"

const char* const kQlnMpg123LibraryName = "libmpg123-0.dll";
