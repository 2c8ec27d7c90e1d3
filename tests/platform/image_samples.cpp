// The JPEG sample builders, kept apart: libjpeg's header defines TRUE and
// FALSE as macros, which the platform headers declare as constants.
#include "tests/platform/image_samples.h"

#include <cstdlib>

#include <jpeglib.h>

namespace samples {

namespace {

// Quality 100 without chroma subsampling (RGB), or greyscale from the green
// channel; `scanScript` is called after the defaults to choose the scans.
template <typename ScanScript>
Bytes EncodeJpeg(const DecodedImage& image, bool grey, ScanScript scanScript)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&cinfo, &out, &outSize);
    cinfo.image_width = image.width;
    cinfo.image_height = image.height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    scanScript(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row;
    for (int y = 0; y < image.height; ++y) {
        row.clear();
        for (int x = 0; x < image.width; ++x) {
            const uint32_t t = At(image, x, y);
            if (grey) {
                row.push_back(uint8_t(t >> 8));
            } else {
                row.push_back(uint8_t(t >> 16));
                row.push_back(uint8_t(t >> 8));
                row.push_back(uint8_t(t));
            }
        }
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes b(out, out + outSize);
    free(out);
    return b;
}

}  // namespace

Bytes Jpeg(const DecodedImage& image, bool grey)
{
    return EncodeJpeg(image, grey, [](jpeg_compress_struct*) {});
}

Bytes ProgressiveJpeg(const DecodedImage& image, int scans)
{
    // The DC scan, then one scan per AC coefficient (1 to 63), the first
    // `scans` - 64 of them at half precision followed by a refining scan.
    std::vector<jpeg_scan_info> script;
    if (scans != 0) {
        const int refined = scans - 64;
        script.push_back(jpeg_scan_info{1, {0}, 0, 0, 0, 0});
        for (int k = 1; k <= 63; ++k) script.push_back(jpeg_scan_info{1, {0}, k, k, 0, k <= refined ? 1 : 0});
        for (int k = 1; k <= refined; ++k) script.push_back(jpeg_scan_info{1, {0}, k, k, 1, 0});
    }
    return EncodeJpeg(image, true, [&](jpeg_compress_struct* cinfo) {
        if (script.empty()) {
            jpeg_simple_progression(cinfo);
            return;
        }
        cinfo->scan_info = script.data();
        cinfo->num_scans = static_cast<int>(script.size());
    });
}

}  // namespace samples
