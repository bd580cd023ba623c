// The open(2) flags every file of the program gets on this system, beside its mode.
#pragma once

// Not inherited by child processes (ffmpeg); on Windows also read and written as bytes, not as
// text with its line ends translated.
int QlnSystemOpenFlags();
