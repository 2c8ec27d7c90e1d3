// Texture images decoded ahead, on a small pool of worker threads, while the
// main thread loads other things; the texture creations that follow take
// the decoded images instead of reading and decoding the files themselves.
// The textures themselves are still made and uploaded by the main thread,
// in the order it asks for them.
//
// What a creation gets is exactly what it would have decoded itself: the
// workers run the same read and decode.  A file or resource that was not
// asked for ahead, or whose turn never came, is decoded by the creation as
// before.
#pragma once

#include <string>
#include <vector>

#include "platform/image.h"

// One texture image, as its creation will ask for it: texture files by
// path (each tried only when every one before it failed to decode, as a
// caller falls back from one file name to the next), or a bitmap resource.
struct TextureImageSource {
    bool resource = false;           // a "BITMAP" resource of the program instead of files
    std::vector<std::string> names;  // paths, or the one resource name
};

// Starts decoding `sources` in their order on a few threads.  An earlier
// prefetch still running is ended first.
void BeginTexturePrefetch(std::vector<TextureImageSource> sources);
// Waits for the workers and drops every image not taken.
void EndTexturePrefetch();

// The texture file's or resource's image as its creation decodes it:
// true with the image when it decodes, false when the file cannot be read
// or does not decode, or the resource is missing or does not decode.
// Takes a prefetched result when there is one (waiting for it if a worker
// is on it), and otherwise decodes here.
bool TakeTextureFileImage(const char* path, DecodedImage* image);
bool TakeTextureResourceImage(const char* name, DecodedImage* image);
