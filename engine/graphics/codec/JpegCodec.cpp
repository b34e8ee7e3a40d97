#include "engine/graphics/codec/JpegCodec.h"

#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

constexpr int kAlphaMarker = JPEG_APP0 + 15;
constexpr char kAlphaId[8] = { 'Z', 'R', 'Q', '7', 'A', 'L', 'P', 'A' };

// libjpeg's working memory for one picture (progressive coefficient buffers
// included); beyond it the library fails instead of allocating.
constexpr long kMaxJpegWorkingMemory = 768L << 20;

// Each scan of a progressive picture goes over its whole coefficient buffer;
// a real picture has about ten. djpeg's -maxscans refuses files the same way.
constexpr int kMaxJpegScans = 500;

struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, text);
    MessageBoxA(nullptr, text, "JPEG Fatal Error", MB_ICONSTOP);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

void jpegProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor || reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kMaxJpegScans)
        return;
    MessageBoxA(nullptr, "Too many scans in progressive JPEG file", "JPEG Fatal Error", MB_ICONSTOP);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

[[noreturn]] void jpegEncodeErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// Warnings (a premature end of the data, corrupt entropy data) are not shown:
// the library's own output_message would write them to standard error, yet
// the decode already answers for each, by filling what is missing or by the
// fatal error that follows with its message box.
void jpegQuietMessage(j_common_ptr) { }

jpeg_error_mgr* quietErrorManager(JpegError& err, void (*errorExit)(j_common_ptr))
{
    jpeg_error_mgr* mgr = jpeg_std_error(&err.pub);
    mgr->error_exit = errorExit;
    mgr->output_message = jpegQuietMessage;
    return mgr;
}

// Source manager over a memory block; at the end it supplies an end-of-image
// marker and warns, as the library's stdio source does at end of file.
struct JpegMemorySource {
    jpeg_source_mgr pub;
    const JOCTET* data;
    std::size_t size;
    bool started;
};

const JOCTET kFakeEoi[2] = { 0xFF, JPEG_EOI };

void memInit(j_decompress_ptr) { }

boolean memFill(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    if (!src->started && src->size > 0) {
        src->started = true;
        src->pub.next_input_byte = src->data;
        src->pub.bytes_in_buffer = src->size;
        return TRUE;
    }
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src->pub.next_input_byte = kFakeEoi;
    src->pub.bytes_in_buffer = 2;
    return TRUE;
}

void memSkip(j_decompress_ptr cinfo, long n)
{
    auto* src = reinterpret_cast<JpegMemorySource*>(cinfo->src);
    if (n <= 0)
        return;
    auto count = static_cast<std::size_t>(n);
    if (count > src->pub.bytes_in_buffer) {
        // Past the end: the next fill supplies the end-of-image marker.
        src->started = true;
        src->pub.next_input_byte += src->pub.bytes_in_buffer;
        src->pub.bytes_in_buffer = 0;
        return;
    }
    src->pub.next_input_byte += count;
    src->pub.bytes_in_buffer -= count;
}

void memTerm(j_decompress_ptr) { }

// Everything that must outlive a longjmp back into decode().
struct DecodeState {
    jpeg_decompress_struct cinfo {};
    JpegError err {};
    JpegMemorySource memSource {};
    jpeg_progress_mgr progress {};
    PixelBuffer out;
    bool created = false;
};

void convertCmykRow(JSAMPROW rgb, const JSAMPLE* cmyk, JDIMENSION width, bool inverted)
{
    for (JDIMENSION i = 0; i < width; ++i, cmyk += 4, rgb += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        rgb[0] = static_cast<JSAMPLE>((c * k + 127) / 255);
        rgb[1] = static_cast<JSAMPLE>((m * k + 127) / 255);
        rgb[2] = static_cast<JSAMPLE>((y * k + 127) / 255);
    }
}

// The first APP15 marker opened by the identifier that is long enough for
// its run length; null when there is none.
const JOCTET* findAlphaMarker(j_decompress_ptr cinfo, std::size_t* length)
{
    for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next) {
        if (m->marker != kAlphaMarker || m->data_length < 10)
            continue;
        if (std::memcmp(m->data, kAlphaId, sizeof kAlphaId) != 0)
            continue;
        std::size_t runLength = static_cast<std::size_t>(m->data[8]) | static_cast<std::size_t>(m->data[9]) << 8;
        if (runLength > m->data_length - 10)
            return nullptr;
        *length = runLength;
        return m->data + 10;
    }
    return nullptr;
}

// Reads every row into out through convertRow. False when a read gives no
// row: the source has no bytes yet, and a picture is read in one go, so the
// rows it lacks would stay unwritten. Fatal errors jump to decode's point.
bool readRows(j_decompress_ptr cinfo, bool cmyk, std::uint8_t* out, int outPitch, unsigned flags,
    ConvertRowFn convertRow)
{
    const auto components = static_cast<JDIMENSION>(cinfo->output_components);
    JSAMPARRAY line = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
        components * cinfo->output_width, 1);
    JSAMPARRAY rgb = cmyk ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                3 * cinfo->output_width, 1)
                          : nullptr;
    const int code = components == 1 ? 0 : 1;
    const bool inverted = cinfo->saw_Adobe_marker;
    const auto width = static_cast<int>(cinfo->output_width);
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, line, 1) != 1)
            return false;
        const std::uint8_t* row = line[0];
        if (cmyk) {
            convertCmykRow(rgb[0], line[0], cinfo->output_width, inverted);
            row = rgb[0];
        }
        convertRow(out + static_cast<std::ptrdiff_t>(y) * outPitch, row, code, width, flags, nullptr, 0);
    }
    return true;
}

// Reads every row straight into out as libjpeg's blue, green, red, alpha
// output; false as readRows says.
bool readRowsStraight(j_decompress_ptr cinfo, std::uint8_t* out, int outPitch)
{
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out + static_cast<std::ptrdiff_t>(cinfo->output_scanline) * outPitch;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return false;
    }
    return true;
}

// The standard conversion of libjpeg's grey and red, green, blue rows
// (codes 0 and 1) is a plain channel order with opaque alpha, which
// libjpeg-turbo's BGRA output gives byte for byte from its own colour
// conversion: such pictures are decoded straight into the buffer.
bool decodesStraight(j_decompress_ptr cinfo, ConvertRowFn convertRow)
{
    const J_COLOR_SPACE space = cinfo->jpeg_color_space;
    return convertRow == convertDecodedRow && (space == JCS_GRAYSCALE || space == JCS_YCbCr || space == JCS_RGB);
}

// How the rows of a picture reach the buffer.
enum class RowRoad { Straight, Converted, Cmyk };

// Asks libjpeg for the output that the picture's road takes.
RowRoad chooseOutput(j_decompress_ptr cinfo, ConvertRowFn convertRow)
{
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK) {
        cinfo->out_color_space = JCS_CMYK;
        return RowRoad::Cmyk;
    }
    if (decodesStraight(cinfo, convertRow)) {
        cinfo->out_color_space = JCS_EXT_BGRA;
        return RowRoad::Straight;
    }
    if (cinfo->jpeg_color_space != JCS_GRAYSCALE)
        cinfo->out_color_space = JCS_RGB;
    return RowRoad::Converted;
}

void installMemorySource(DecodeState& st, const std::uint8_t* data, std::size_t size)
{
    st.memSource.pub.init_source = memInit;
    st.memSource.pub.fill_input_buffer = memFill;
    st.memSource.pub.skip_input_data = memSkip;
    st.memSource.pub.resync_to_restart = jpeg_resync_to_restart;
    st.memSource.pub.term_source = memTerm;
    st.memSource.data = data;
    st.memSource.size = size;
    st.cinfo.src = &st.memSource.pub;
}

PixelBuffer decode(DecodeState& st, std::FILE* file, const std::uint8_t* data, std::size_t size, int* width,
    int* height, int* pitch, unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    j_decompress_ptr cinfo = &st.cinfo;
    cinfo->err = quietErrorManager(st.err, jpegErrorExit);
    if (setjmp(st.err.jump)) {
        if (st.created)
            jpeg_destroy_decompress(cinfo);
        st.out.reset();
        return nullptr;
    }
    jpeg_create_decompress(cinfo);
    st.created = true;
    cinfo->mem->max_memory_to_use = kMaxJpegWorkingMemory;
    st.progress.progress_monitor = jpegProgress;
    cinfo->progress = &st.progress;
    if (file)
        jpeg_stdio_src(cinfo, file);
    else
        installMemorySource(st, data, size);
    jpeg_save_markers(cinfo, kAlphaMarker, 0xFFFF);
    jpeg_read_header(cinfo, TRUE);

    std::size_t alphaLength = 0;
    const JOCTET* alpha = findAlphaMarker(cinfo, &alphaLength);

    const RowRoad road = chooseOutput(cinfo, convertRow);

    if (!imageSizeAllowed(cinfo->image_width, cinfo->image_height)) {
        jpeg_destroy_decompress(cinfo);
        return nullptr;
    }
    jpeg_start_decompress(cinfo);

    const auto w = static_cast<int>(cinfo->output_width);
    const auto h = static_cast<int>(cinfo->output_height);
    *width = w;
    *height = h;
    int outPitch = 0;
    st.out = allocate(w, h, flags, &outPitch);
    if (!st.out || outPitch < w * 4) {
        jpeg_destroy_decompress(cinfo);
        return nullptr;
    }
    *pitch = outPitch;

    const bool read = road == RowRoad::Straight
        ? readRowsStraight(cinfo, st.out.get(), outPitch)
        : readRows(cinfo, road == RowRoad::Cmyk, st.out.get(), outPitch, flags, convertRow);
    if (!read) {
        jpeg_destroy_decompress(cinfo);
        st.out.reset();
        return nullptr;
    }
    if (alpha && applyAlpha)
        applyAlpha(st.out.get(), w, h, outPitch, alpha, 0, alphaLength);
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return std::move(st.out);
}

struct EncodeState {
    jpeg_compress_struct cinfo {};
    JpegError err {};
    bool created = false;
};

bool encode(EncodeState& st, std::FILE* file, int quality, const std::uint8_t* pixels, int width, int height,
    int pitch, JSAMPLE* row)
{
    j_compress_ptr cinfo = &st.cinfo;
    cinfo->err = quietErrorManager(st.err, jpegEncodeErrorExit);
    if (setjmp(st.err.jump)) {
        if (st.created)
            jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    st.created = true;
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        const std::uint8_t* src = pixels + static_cast<std::ptrdiff_t>(cinfo->next_scanline) * pitch;
        for (int x = 0; x < width; ++x, src += 4) {
            row[x * 3] = src[2];
            row[x * 3 + 1] = src[1];
            row[x * 3 + 2] = src[0];
        }
        JSAMPROW rows[1] = { row };
        jpeg_write_scanlines(cinfo, rows, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

} // namespace

PixelBuffer decodeJpegMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    if (!data || !allocate || !convertRow || !width || !height || !pitch)
        return nullptr;
    DecodeState st;
    return decode(st, nullptr, data, size, width, height, pitch, flags, allocate, convertRow, applyAlpha);
}

PixelBuffer decodeJpegFile(const char* path, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha)
{
    if (!path || !allocate || !convertRow || !width || !height || !pitch)
        return nullptr;
    FilePtr file = openRegularFile(path);
    if (!file)
        return nullptr;
    DecodeState st;
    return decode(st, file.get(), nullptr, 0, width, height, pitch, flags, allocate, convertRow, applyAlpha);
}

bool isJpeg(const std::uint8_t* data, std::size_t size, int* subtype, int* error)
{
    bool ok = data && size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (subtype)
        *subtype = 0;
    if (error)
        *error = ok ? 0 : 1;
    return ok;
}

bool encodeJpegFile(const char* path, int quality, const std::uint8_t* pixels, int width, int height, int pitch)
{
    if (!path || !pixels || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION
        || pitch < width * 4)
        return false;
    FilePtr file = openFile(path, "wb");
    if (!file)
        return false;
    std::unique_ptr<JSAMPLE[]> row(new (std::nothrow) JSAMPLE[static_cast<std::size_t>(width) * 3]);
    EncodeState st;
    bool ok = row && encode(st, file.get(), quality, pixels, width, height, pitch, row.get());
    ok = std::fflush(file.get()) == 0 && ok;
    ok = std::fclose(file.release()) == 0 && ok;
    if (!ok && fileSize(path) >= 0)
        deleteFile(path);
    return ok;
}
