/*
 * Gives the Linux file name of the LAME encoder's shared library.
 */
#include "platform/audio_mp3_fixture.h"

const char* const kMp3EncoderLibraryName = "libmp3lame.so.0";
