// image-dump: decodes an image file with the system's own type detection and
// decoders and writes the pixels as an RGBA PAM file.

#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/BmpDecoder.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/graphics/codec/EmfDecoder.h"
#include "engine/graphics/codec/ImageType.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "tools/support/MessageLine.h"
#include "tools/support/PamWriter.h"
#include "tools/support/SizeOption.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a command line into one decoded picture along one of two routes. parse fills Options; main
// then lets decode pick a codec by the detected type and fill an Image, or lets loadSurface fill
// an ImageSurface. Both routes report failure by returning false with a text in error, which main
// prints. The pixels of the route taken go to writePam with their own width, height and pitch. The
// exit status is 2 for a bad command line, 1 for a failed load or write and 0 once the file is
// written.
struct Options {
    std::string in; // CP949
    std::string out; // CP949
    int frame = 0; // of a GIF, as the decoder composes it
    bool surface = false; // load through ImageSurface::loadFromFile
    // --size: an emf's rendering size, or with --surface the size the
    // surface is scaled to; 0 keeps a picture's own size.
    int width = 0;
    int height = 0;
};

// What a decoder hands back. Null pixels mark a failed decode, so the sizes count only when pixels
// is set. The pitch is the byte step from one row to the next.
struct Image {
    PixelBuffer pixels;
    int width = 0;
    int height = 0;
    int pitch = 0;
};

// Options and paths may come in any order, as the paths are gathered apart and counted at the end.
// A repeated option overwrites the earlier value.
bool parse(int argc, char** argv, Options* o, std::string* error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frame") {
            char* end = nullptr;
            long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            // With no argument after --frame, strtol is not called and end stays null, so that
            // test must come first. "3x" stops at the x and is refused, as is an empty argument,
            // where end never moves.
            if (!end || end == argv[i + 1] || *end != '\0' || n < 0 || n > 65535) {
                *error = "--frame needs a frame number from 0 to 65535";
                return false;
            }
            o->frame = static_cast<int>(n);
            // Steps over the number, which would otherwise be taken for a path.
            ++i;
            continue;
        }
        if (a == "--surface") {
            o->surface = true;
            continue;
        }
        if (a == "--size") {
            if (!parseSizeOption(argc, argv, &i, &o->width, &o->height, error))
                return false;
            continue;
        }
        // A lone "-" counts as a path. A file whose name starts with a dash has to be given as
        // "./-name".
        if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        }
        positional.push_back(utf8ToCp949(a));
    }
    if (positional.size() != 2) {
        *error = "expected IN and OUT.pam";
        return false;
    }
    o->in = positional[0];
    o->out = positional[1];
    // Tested after the loop so that the order of the two options does not matter. An explicit
    // --frame 0 passes.
    if (o->surface && o->frame != 0) {
        *error = "--surface loads frame 0 only";
        return false;
    }
    return true;
}

bool decode(const Options& o, Image* image, std::string* error)
{
    int subtype = 0;
    int detectError = 0;
    const char* type = detectImageTypeOfFile(o.in.c_str(), &subtype, &detectError);
    if (!type) {
        *error = detectError == 2 ? "cannot open the file" : "unknown image type";
        return false;
    }
    // The other decoders take no frame number, so without this test they would write their one
    // picture whatever frame was asked for.
    if (o.frame != 0 && std::strcmp(type, "gif") != 0) {
        *error = std::string("a ") + type + " file has no frame " + std::to_string(o.frame);
        return false;
    }
    if (o.width != 0 && std::strcmp(type, "emf") != 0) {
        *error = std::string("--size without --surface sizes emf files only, not a ") + type + " file";
        return false;
    }
    if (std::strcmp(type, "jpg") == 0) {
        image->pixels = decodeJpegFile(o.in.c_str(), &image->width, &image->height, &image->pitch, 0,
            allocDecodedRows, convertDecodedRow, applyAlphaRuns);
    } else if (std::strcmp(type, "bmp") == 0) {
        image->pixels = decodeBmpFile(o.in.c_str(), &image->width, &image->height, &image->pitch, 0,
            allocDecodedRows, convertDecodedRow);
    } else if (std::strcmp(type, "gif") == 0) {
        int delay = 0;
        image->pixels = decodeGifFrameFile(o.in.c_str(), o.frame, &delay, &image->width, &image->height,
            &image->pitch, 0, allocDecodedRows, convertDecodedRow, applyAlphaRuns);
        // A failure at frame 0 falls through to the general message below, since there the frame
        // number explains nothing.
        if (!image->pixels && o.frame != 0) {
            *error = "the gif file has no frame " + std::to_string(o.frame) + " or cannot be decoded";
            return false;
        }
    } else if (std::strcmp(type, "emf") == 0) {
        // The size goes in as the one asked for, and decodeEmf gets pointers to the same fields to
        // report the size it used.
        image->width = o.width;
        image->height = o.height;
        HENHMETAFILE metafile = GetEnhMetaFileA(o.in.c_str());
        // A metafile that does not open leaves pixels null, which the shared test after the
        // branches reports.
        if (metafile) {
            image->pixels = decodeEmf(GetDesktopWindow(), metafile, &image->width, &image->height, &image->pitch, 0,
                allocDecodedRows, convertDecodedRow);
            DeleteEnhMetaFile(metafile);
        }
    } else {
        *error = std::string("decoding ") + type + " is not available";
        return false;
    }
    if (!image->pixels) {
        *error = std::string("the ") + type + " file cannot be decoded";
        return false;
    }
    return true;
}

// The whole file through the image surface, scaled to --size when given
// (a metafile drawn at it).
bool loadSurface(const Options& o, ImageSurface* surface, std::string* error)
{
    const char* type = nullptr;
    const int result = surface->loadFromFile(o.in.c_str(), &type);
    if (result == kImageCannotOpen) {
        *error = "cannot open the file";
        return false;
    }
    if (result == kImageUnknownType) {
        *error = "unknown image type";
        return false;
    }
    // type can still be null here, so the message names it only when it is known.
    if (result != kImageLoaded) {
        *error = type ? std::string("the ") + type + " file cannot be decoded" : "the source cannot be loaded";
        return false;
    }
    // A load can succeed and yet leave no pixels. For an emf the file is then opened again and
    // drawn into the surface.
    if (!surface->pixels() && type && std::strcmp(type, "emf") == 0) {
        // A metafile is drawn at the size asked for rather than resampled.
        HENHMETAFILE metafile = GetEnhMetaFileA(o.in.c_str());
        const int drawn = metafile ? surface->loadFromMetafile(metafile, o.width, o.height) : kImageDecodeFailed;
        if (metafile)
            DeleteEnhMetaFile(metafile);
        if (drawn != kImageLoaded) {
            *error = "the emf file cannot be decoded";
            return false;
        }
        // Returns before the scaling step, because the drawing already has the requested size.
        return true;
    }
    if (!surface->pixels()) {
        *error = std::string("the ") + (type ? type : "") + " file gives no pixels through the surface";
        return false;
    }
    if (o.width != 0 && !surface->scale(o.width, o.height)) {
        *error = "cannot scale to " + std::to_string(o.width) + "x" + std::to_string(o.height);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A decoder's message box becomes part of the tool's one error line.
    std::string boxText;
    // Set before anything is decoded, so that a box raised during loading is caught.
    keepLastMessageBox(&boxText);
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::fprintf(stderr, "image-dump: %s (usage: image-dump [OPTIONS] IN OUT.pam)\n", error.c_str());
        return 2;
    }
    Image image;
    ImageSurface surface;
    const bool loaded = o.surface ? loadSurface(o, &surface, &error) : decode(o, &image, &error);
    if (!loaded) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        std::fprintf(stderr, "image-dump: %s: %s\n", cp949ToUtf8(o.in).c_str(), error.c_str());
        return 1;
    }
    // Only the surface route reads d; on the other route the surface was never loaded.
    const RendererDesc* d = surface.getDesc();
    const bool written = o.surface ? writePam(o.out, surface.pixels(), d->width, d->height, d->pitch)
                                   : writePam(o.out, image.pixels.get(), image.width, image.height, image.pitch);
    if (!written) {
        std::fprintf(stderr, "image-dump: %s: cannot write the file\n", cp949ToUtf8(o.out).c_str());
        return 1;
    }
    return 0;
}
