// Image decoding by content, and the PNG and JPEG decoders.  The leading
// bytes choose the decoder, never the file name: texture files carry any of
// the formats under the extensions ".tex" and ".dds".
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "platform/image.h"
#include "platform/image_formats.h"

bool ImageError(std::string* error, const std::string& message)
{
    if (error) *error = message;
    return false;
}

bool CheckImageSize(const char* format, uint64_t width, uint64_t height, std::string* error)
{
    if (width == 0 || height == 0 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) {
        return ImageError(error, std::string(format) + " image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " texels: expected 1 to " +
                                     std::to_string(MAX_IMAGE_SIDE) + " on each side");
    }
    return true;
}

namespace {

bool StartsWith(const uint8_t* data, size_t size, const char* magic, size_t magicSize)
{
    return size >= magicSize && std::memcmp(data, magic, magicSize) == 0;
}

// ---------------------------------------------------------------------------
// JPEG.  libjpeg reports errors through error_exit, which must not return:
// it jumps back to the decode call.  Warnings (corrupt entropy data, a file
// that ends early) refuse the image too, so a damaged file never loads as a
// half-grey texture.
struct JpegErrorManager {
    jpeg_error_mgr base;
    jpeg_progress_mgr scanCounter;  // refuses a file of too many scans (JpegCountScans)
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    manager->base.format_message(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

void JpegEmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) JpegErrorExit(cinfo);  // a warning: the data is damaged
}

// Called before each step of input while a multi-scan file is read in
// jpeg_start_decompress, so a file is refused as soon as a scan past the
// limit begins.
void JpegCountScans(j_common_ptr cinfo)
{
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    if (scan <= MAX_JPEG_SCANS) return;
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    std::snprintf(manager->message, sizeof manager->message, "more than %d scans", MAX_JPEG_SCANS);
    std::longjmp(manager->jump, 1);
}

// Only trivially destructible locals live here, since a longjmp may leave
// this frame from inside any libjpeg call.
bool RunJpegDecode(jpeg_decompress_struct* cinfo, JpegErrorManager* manager, const uint8_t* data, size_t size,
                   DecodedImage* decoded)
{
    if (setjmp(manager->jump)) return false;
    jpeg_create_decompress(cinfo);
    cinfo->progress = &manager->scanCounter;  // after the create, which clears it
    jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(cinfo, TRUE);
    if (cinfo->image_width == 0 || cinfo->image_height == 0 || cinfo->image_width > MAX_IMAGE_SIDE ||
        cinfo->image_height > MAX_IMAGE_SIDE) {
        std::snprintf(manager->message, sizeof manager->message, "image of %u x %u texels: expected 1 to %u on each side",
                      cinfo->image_width, cinfo->image_height, MAX_IMAGE_SIDE);
        return false;
    }
    // B, G, R, A bytes: the little-endian 0xAARRGGBB texel, A = 255.
    cinfo->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    decoded->width = static_cast<int>(cinfo->output_width);
    decoded->height = static_cast<int>(cinfo->output_height);
    decoded->texels.resize(static_cast<size_t>(decoded->width) * decoded->height);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(&decoded->texels[size_t{cinfo->output_scanline} * decoded->width]);
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

}  // namespace

bool DecodeJpegImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    jpeg_decompress_struct cinfo{};
    JpegErrorManager manager{};
    cinfo.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = JpegErrorExit;
    manager.base.emit_message = JpegEmitMessage;
    manager.scanCounter.progress_monitor = JpegCountScans;
    DecodedImage decoded;
    const bool ok = RunJpegDecode(&cinfo, &manager, data, size, &decoded);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) return ImageError(error, std::string("JPEG: ") + manager.message);
    *image = std::move(decoded);
    return true;
}

// ---------------------------------------------------------------------------
// PNG, through libpng's simplified interface (it catches its own errors).
//
// libpng stops reading after the last image data, so a file cut short after
// it would pass; the chunk walk below asks for every chunk up to "IEND".
namespace {
bool PngReachesEnd(const uint8_t* data, size_t size)
{
    constexpr size_t SIGNATURE_BYTES = 8, CHUNK_FRAME_BYTES = 12;  // length, type, CRC
    size_t pos = SIGNATURE_BYTES;
    while (size - pos >= CHUNK_FRAME_BYTES) {
        const uint64_t length = uint64_t{data[pos]} << 24 | uint64_t{data[pos + 1]} << 16 |
                                uint64_t{data[pos + 2]} << 8 | data[pos + 3];
        if (length > size - pos - CHUNK_FRAME_BYTES) return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        pos += CHUNK_FRAME_BYTES + length;
    }
    return false;
}
}  // namespace

bool DecodePngImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    if (!PngReachesEnd(data, size)) return ImageError(error, "PNG: file ends before its IEND chunk");
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size)) {
        return ImageError(error, std::string("PNG: ") + png.message);
    }
    if (!CheckImageSize("PNG", png.width, png.height, error)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA;  // bytes B, G, R, A: 0xAARRGGBB; A = 255 without alpha
    DecodedImage decoded;
    decoded.width = static_cast<int>(png.width);
    decoded.height = static_cast<int>(png.height);
    decoded.texels.resize(static_cast<size_t>(png.width) * png.height);
    if (!png_image_finish_read(&png, nullptr, decoded.texels.data(), static_cast<png_int_32>(png.width * 4),
                               nullptr)) {
        png_image_free(&png);
        return ImageError(error, std::string("PNG: ") + png.message);
    }
    *image = std::move(decoded);
    return true;
}

bool EncodePng(const DecodedImage& image, std::vector<uint8_t>* png)
{
    if (png == nullptr || image.width <= 0 || image.height <= 0 ||
        image.texels.size() != static_cast<size_t>(image.width) * image.height) {
        return false;
    }
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_BGRA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&header, nullptr, &bytes, 0, image.texels.data(), 0, nullptr)) return false;
    png->resize(bytes);
    if (!png_image_write_to_memory(&header, png->data(), &bytes, 0, image.texels.data(), 0, nullptr)) {
        png->clear();
        return false;
    }
    png->resize(bytes);
    return true;
}

// ---------------------------------------------------------------------------
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage* image, std::string* error)
{
    if (data == nullptr || image == nullptr) return ImageError(error, "no image data");
    if (StartsWith(data, size, "DDS ", 4)) return DecodeDdsImage(data, size, image, error);
    if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return DecodePngImage(data, size, image, error);
    if (StartsWith(data, size, "\xff\xd8\xff", 3)) return DecodeJpegImage(data, size, image, error);
    if (StartsWith(data, size, "BM", 2)) return DecodeBmpImage(data, size, image, error);
    if (StartsWith(data, size, "P5", 2) || StartsWith(data, size, "P6", 2)) {
        return DecodePnmImage(data, size, image, error);
    }
    if (LooksLikeTga(data, size)) return DecodeTgaImage(data, size, image, error);
    return ImageError(error, "unknown image format: expected BMP, DDS, PNG, JPEG, TGA or PPM content");
}
