#include "platform/file_open_flags.h"

// The browser's file system starts no other program that could inherit a file.
int QlnSystemOpenFlags() { return 0; }
