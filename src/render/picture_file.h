// QlnReadPictureFile: a picture file read whole and decoded by its extension (".jpg" JPEG,
// ".tga" run-length TGA), without a device: what the image loader uploads, and what tools check.
#pragma once

#include "render/picture.h"

// True when the name's extension is one the readers take (".jpg" or ".tga", any case).
bool QlnIsPictureFileName(const char* name);
// Decodes the named file into out; false (out empty) for a missing or unreadable file, another
// extension or content the reader refuses, with the load failure recorded (load_failure.h).
bool QlnReadPictureFile(const char* name, QlnPicture& out);
