#include "platform/file_open_flags.h"

#include <fcntl.h>

int QlnSystemOpenFlags() { return O_BINARY | O_NOINHERIT; }
