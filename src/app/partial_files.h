// The names a capture writes unfinished files under, and their removal after a capture that was
// killed before it could finish them. A frame is written as ".<name>.part" and renamed once
// complete; a video is encoded into "<name>.part" and muxed into its own name at the end.
#pragma once

#include <string>

// The hidden name a frame file is written under ("frame-000012.png" -> ".frame-000012.png.part").
std::string PartialFrameName(const std::string& frameName);
// The unfinished video beside the output ("v.mp4" -> "v.mp4.part").
std::string PartialVideoPath(const std::string& videoPath);
// Removes the unfinished frame files a capture leaves in directory (only names of that form:
// ".frame-NNNNNN.png.part", ".loading-NNNNNN.png.part"); how many were removed.
int RemovePartialFrames(const std::string& directory);
