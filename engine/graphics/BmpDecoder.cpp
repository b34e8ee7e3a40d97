/*
 * Checks the signature and compression field of a BMP header; data that is too short or lacks the
 * signature ends with error 1.
 */
#include "engine/graphics/BmpDecoder.h"

#include "platform/base/ByteReader.h"

bool isBmp(const std::uint8_t* data, std::size_t size, int* subtype, int* error)
{
    int sub = 0;
    int err = 1;
    bool ok = false;
    ByteReader in(data, size);
    auto b = in.u8();
    auto m = in.u8();
    if (b == 'B' && m == 'M' && in.seek(30)) {
        if (auto compression = in.u32le()) {
            if (*compression <= 2) {
                err = 0;
                ok = true;
            } else if (*compression <= 5) {
                // Only 3 to 5 come here: 4 gives subtype 4, while 6 keeps subtype 0 and error 1.
                sub = static_cast<int>(*compression);
                err = 3;
            }
        }
    }
    if (subtype)
        *subtype = sub;
    if (error)
        *error = err;
    return ok;
}
