/*
 * Names an image's type by trying the jpg, bmp, gif and emf testers in turn on its leading bytes;
 * the file variant reads those bytes and hands them to the memory variant.
 */
#include "engine/graphics/codec/ImageType.h"

#include "engine/graphics/codec/BmpDecoder.h"
#include "engine/graphics/codec/EmfDecoder.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "platform/base/Files.h"

#include <cstring>

namespace {

bool isGif(const std::uint8_t* b, std::size_t size, int* subtype, int* error)
{
    *error = 0;
    // Six bytes must be there because b[4] and b[5] are read below: "GIF87a" gives subtype 0,
    // "GIF89a" subtype 1.
    if (size >= 6 && std::memcmp(b, "GIF8", 4) == 0) {
        if (b[4] == '7' && b[5] == 'a') {
            *subtype = 0;
            return true;
        }
        if (b[4] == '9' && b[5] == 'a') {
            *subtype = 1;
            return true;
        }
    }
    *error = 1;
    return false;
}

} // namespace

const char* detectImageType(const std::uint8_t* bytes, std::size_t size, int* subtype, int* error)
{
    int sub = 0;
    // Stays 1 when bytes is null, so that case reports error 1 as an unknown type does.
    int err = 1;
    const char* type = nullptr;
    if (bytes) {
        if (isJpeg(bytes, size, &sub, &err))
            type = "jpg";
        else if (isBmp(bytes, size, &sub, &err))
            type = "bmp";
        else if (isGif(bytes, size, &sub, &err))
            type = "gif";
        else if (isEmf(bytes, size, &sub, &err))
            type = "emf";
        else
            err = 1;
    }
    if (subtype)
        *subtype = sub;
    if (error)
        *error = type ? 0 : err;
    return type;
}

const char* detectImageTypeOfFile(const char* path, int* subtype, int* error)
{
    FilePtr f = path ? openRegularFile(path) : nullptr;
    if (!f) {
        // subtype is left unwritten on this path.
        if (error)
            *error = 2;
        return nullptr;
    }
    std::uint8_t head[256] = {};
    std::size_t got = std::fread(head, 1, sizeof head, f.get());
    (void)got;
    // Passes the full 256 rather than the count read, so a file holding only FF D8 still gives
    // "jpg".
    return detectImageType(head, sizeof head, subtype, error);
}
