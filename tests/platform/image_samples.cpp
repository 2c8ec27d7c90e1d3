// The JPEG sample builder, kept apart: libjpeg's header defines TRUE and
// FALSE as macros, which the platform headers declare as constants.
#include "tests/platform/image_samples.h"

#include <cstdlib>

#include <jpeglib.h>

namespace samples {

Bytes Jpeg(const DecodedImage& image, bool grey)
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

}  // namespace samples
