// QlnReadPictureFile: a picture file read whole and decoded by its extension (".jpg" JPEG,
// ".tga" run-length TGA), without a device: what the image loader uploads, and what tools check.
#pragma once

#include "render/picture.h"

// True when the name's extension is one the readers take (".jpg" or ".tga", any case).
bool QlnIsPictureFileName(const char* name);
// Decodes the named file into out; false (out empty) for a missing or unreadable file, another
// extension or content the reader refuses (a picture outside the budget of picture_budget.h
// among them), with the load failure recorded (load_failure.h). A damaged picture the decoder
// reads through is warned of on standard error, naming the file, and returns true.
bool QlnReadPictureFile(const char* name, QlnPicture& out);
