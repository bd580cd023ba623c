// What the video encoder asks of the system: ffmpeg started from an argument vector (never
// through a shell) with a pipe for the frames, and waited for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts the program (arguments[0] is its path). With `input`, its standard input is a pipe whose
// writing end comes back there; without, it reads nothing. -1 when it could not be started, and
// then no pipe is left open (input is -1).
pid_t StartEncoderProcess(const std::vector<std::string>& arguments, int* input);
// True when the process ran and exited with 0.
bool WaitForEncoderProcess(pid_t process);
// False once the reader has gone.
bool WriteToEncoder(int input, const uint8_t* data, size_t size);
void CloseEncoderInput(int input);
void RemoveFile(const std::string& path);
