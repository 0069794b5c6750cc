/*
 * Converts RGBA images to PNG bytes and back, with zlib doing the compression and the checksums.
 * The encoder filters each row against the unfiltered row above it, deflates all the rows in one
 * call and wraps the result in chunks. The decoder first walks the chunks to gather the header
 * fields, palette and compressed bytes, then inflates and unfilters row by row, in order, because
 * each row is rebuilt from the one before. The file functions wrap these two, and failures with a
 * message go through one helper that also returns false.
 */
#include "engine/render/png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/resources/file_util.h"

namespace eng {

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG integers are big-endian whatever the host is: 0x00000102 is appended as 0, 0, 1, 2.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Each shifted byte is widened to unsigned first; shifted as a plain int, a high byte could run
// into the sign bit.
uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The length field counts the data alone, but the checksum covers type and data, so `start` is
// taken after the length is written. IHDR stores a length of 13 and a checksum over 17 bytes.
void Chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t n) {
    Put32(out, uint32_t(n));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    const uLong crc = crc32(0L, out.data() + start, uInt(n + 4));
    Put32(out, uint32_t(crc));
}

// Returns whichever neighbour is nearest to a + b - c. With a = 10, b = 20, c = 12 the target is
// 18, the gaps are 8, 2 and 6, and b wins. Ties go to a, then b; the format fixes that order, and
// changing it would garble images.
inline uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    if (pb <= pc) return uint8_t(b);
    return uint8_t(c);
}

// What a row filter predicts from the left (a), upper (b) and upper-left (c) bytes.
inline int Predict(int filter, int a, int b, int c) {
    switch (filter) {
        case 1:
            return a;
        case 2:
            return b;
        case 3:
            // Added as ints, so 200 and 100 average to 150 instead of wrapping at 256 first.
            return (a + b) / 2;
        case 4:
            return Paeth(a, b, c);
        default:
            return 0;
    }
}

// Undoes one row's filter: `cur` gets the bytes, from the filtered `row` and
// the row above (`prev`), `bpp` bytes a pixel. One loop a filter, so the
// common rows run without a branch a byte.
void Unfilter(int filter, uint8_t* cur, const uint8_t* row, const uint8_t* prev, size_t stride, size_t bpp) {
    // The first pixel has no left neighbour, so its left and upper-left bytes count as zero and it
    // is handled apart from the main loops.
    const size_t lead = std::min(bpp, stride);
    switch (filter) {
        case 1:
            std::memcpy(cur, row, lead);
            // The sum wraps at 256, which undoes the encoder's wrapped subtraction: a stored 250
            // with 10 on its left gives 4.
            for (size_t i = lead; i < stride; ++i) cur[i] = uint8_t(row[i] + cur[i - bpp]);
            break;
        case 2:
            for (size_t i = 0; i < stride; ++i) cur[i] = uint8_t(row[i] + prev[i]);
            break;
        case 3:
            for (size_t i = 0; i < lead; ++i) cur[i] = uint8_t(row[i] + prev[i] / 2);
            // `cur[i - bpp]` must already be restored, so this loop has to run from left to right.
            for (size_t i = lead; i < stride; ++i) cur[i] = uint8_t(row[i] + (cur[i - bpp] + prev[i]) / 2);
            break;
        case 4:
            for (size_t i = 0; i < lead; ++i) cur[i] = uint8_t(row[i] + prev[i]);  // Paeth(0, b, 0) is b
            if (bpp == 4 && stride % 4 == 0) {
                // The four channels are four separate chains: carried in
                // registers, they run side by side.
                int a[4] = {cur[0], cur[1], cur[2], cur[3]}, c[4] = {prev[0], prev[1], prev[2], prev[3]};
                for (size_t i = 4; i < stride; i += 4)
                    for (int k = 0; k < 4; ++k) {
                        const int b = prev[i + size_t(k)];
                        // Cut back to a byte before it is carried on, because the next pixel is
                        // predicted from the restored value and not from the raw sum.
                        a[k] = uint8_t(row[i + size_t(k)] + Paeth(a[k], b, c[k]));
                        // The byte above this pixel is the upper-left byte of the next one.
                        c[k] = b;
                        cur[i + size_t(k)] = uint8_t(a[k]);
                    }
                break;
            }
            for (size_t i = lead; i < stride; ++i)
                cur[i] = uint8_t(row[i] + Paeth(cur[i - bpp], prev[i], prev[i - bpp]));
            break;
        // DecodePng turns away filter types above 4, so from there only type 0 lands here: bytes
        // stored as they are.
        default:
            std::memcpy(cur, row, stride);
            break;
    }
}

// Returns false so that a caller can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

}  // namespace

// Gives an empty vector when zlib fails, which WritePng takes as its failure sign.
std::vector<uint8_t> EncodePng(const Image& img, int level, int filters) {
    // Keeps the filter loop inside the five candidate buffers and makes sure at least None is
    // tried.
    filters = std::clamp(filters, 1, 5);
    const int w = img.Width(), h = img.Height();
    const size_t stride = size_t(w) * 4;
    // Each row gets the filter whose output has the smallest absolute sum,
    // the usual cheap heuristic; it roughly halves the size of smooth art.
    std::vector<uint8_t> raw((stride + 1) * size_t(h));
    // The row above the first one counts as zeros; the decoder starts from the same state.
    std::vector<uint8_t> cur(stride), prev(stride, 0), cand[5];
    for (auto& c : cand) c.resize(stride);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = img.Get(x, y);
            cur[size_t(x) * 4 + 0] = Image::R(p);
            cur[size_t(x) * 4 + 1] = Image::G(p);
            cur[size_t(x) * 4 + 2] = Image::B(p);
            cur[size_t(x) * 4 + 3] = Image::A(p);
        }
        uint64_t best = UINT64_MAX;
        int bestF = 0;
        for (int f = 0; f < filters; ++f) {
            uint64_t sum = 0;
            for (size_t i = 0; i < stride; ++i) {
                const int a = i >= 4 ? cur[i - 4] : 0, b = prev[i], c = i >= 4 ? prev[i - 4] : 0;
                const int pred = Predict(f, a, b, c);
                const uint8_t v = uint8_t(cur[i] - pred);
                cand[f][i] = v;
                // A residual is weighed as a signed step: 255 stands for -1 and costs 1, so small
                // changes in either direction are cheap.
                sum += v < 128 ? v : 256 - v;
            }
            // Strictly less, so a tie keeps the lower filter number; a fully zero first row stays
            // with filter 0.
            if (sum < best) {
                best = sum;
                bestF = f;
            }
        }
        // A stored row is one filter byte plus the pixels: 41 bytes for an image 10 pixels wide.
        uint8_t* row = &raw[size_t(y) * (stride + 1)];
        row[0] = uint8_t(bestF);
        std::memcpy(row + 1, cand[bestF].data(), stride);
        // Prediction works on unfiltered bytes, so `cur` becomes the row above, not the chosen
        // candidate. The old `prev` buffer is overwritten by the next row.
        std::swap(prev, cur);
    }

    // `zlen` goes in as the buffer's capacity, the worst case for this input, and comes back as
    // the bytes used, hence the resize below.
    uLongf zlen = compressBound(uLong(raw.size()));
    std::vector<uint8_t> z(zlen);
    if (compress2(z.data(), &zlen, raw.data(), uLong(raw.size()), level) != Z_OK) return {};
    z.resize(zlen);

    std::vector<uint8_t> out(kSignature, kSignature + 8);
    uint8_t ihdr[13];
    const uint32_t dims[2] = {uint32_t(w), uint32_t(h)};
    // Width and height are big-endian too: 300 becomes 0, 0, 1, 44.
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < 4; ++b) ihdr[i * 4 + b] = uint8_t(dims[i] >> (24 - 8 * b));
    ihdr[8] = 8;   // bit depth
    ihdr[9] = 6;   // RGBA
    ihdr[10] = 0;  // deflate
    ihdr[11] = 0;  // adaptive filtering
    ihdr[12] = 0;  // no interlace
    Chunk(out, "IHDR", ihdr, 13);
    Chunk(out, "IDAT", z.data(), z.size());
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

// Nothing touches the path until the whole image has been encoded, so an empty image or a failed
// compression leaves an existing file as it was.
bool WritePng(const std::string& path, const Image& img, std::string* error, int level) {
    if (img.Empty()) return Fail(error, "empty image");
    const std::vector<uint8_t> bytes = EncodePng(img, level);
    if (bytes.empty()) return Fail(error, "compression failed");
    std::string why;
    if (!WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why))
        return Fail(error, why);
    return true;
}

// Header checks come before `out` is assigned, so an early failure leaves it alone. A failure
// inside the row loop leaves it resized and partly filled, so use it only when this returns true.
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Fail(error, "not a PNG file");
    size_t pos = 8;
    uint32_t w = 0, h = 0;
    // Colour type 0 is valid grey, so -1 marks that no IHDR has been seen.
    int depth = 0, ctype = -1, interlace = 0;
    std::vector<uint8_t> idat, palette, trns;
    bool ended = false;
    // 12 bytes is the smallest chunk: length, type and checksum with no data. Bytes after IEND are
    // ignored.
    while (pos + 12 <= size && !ended) {
        const uint32_t len = Get32(data + pos);
        // Compared with the room left instead of being added to `pos`; the loop condition keeps
        // that subtraction from going below zero.
        if (len > size - pos - 12) return Fail(error, "truncated chunk");
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = data + pos + 8;
        const uint32_t crc = Get32(body + len);
        if (uint32_t(crc32(0L, type, len + 4)) != crc) return Fail(error, "chunk CRC mismatch");
        if (!std::memcmp(type, "IHDR", 4)) {
            if (len != 13) return Fail(error, "bad IHDR");
            w = Get32(body);
            h = Get32(body + 4);
            depth = body[8];
            ctype = body[9];
            interlace = body[12];
        } else if (!std::memcmp(type, "PLTE", 4)) {
            palette.assign(body, body + len);
        } else if (!std::memcmp(type, "tRNS", 4)) {
            trns.assign(body, body + len);
        } else if (!std::memcmp(type, "IDAT", 4)) {
            // One zlib stream may be split over several IDAT chunks at any byte, so the pieces are
            // joined before inflating.
            idat.insert(idat.end(), body, body + len);
        } else if (!std::memcmp(type, "IEND", 4)) {
            ended = true;
        }
        // Chunks of other types also end up here: their checksum was tested, their content is
        // skipped.
        pos += 12 + len;
    }
    if (ctype < 0) return Fail(error, "missing IHDR");
    if (!ended) return Fail(error, "missing IEND");
    if (depth != 8) return Fail(error, "only 8-bit PNG is supported");
    if (interlace != 0) return Fail(error, "interlaced PNG is not supported");
    // The limit bounds what header values can make the decoder allocate: at most 65536 bytes of
    // pixels a row.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, "bad image size");
    // Bytes a pixel in the file, as the depth is 8 by now. A palette image stores one index byte.
    int channels = 0;
    switch (ctype) {
        case 0:
            channels = 1;
            break;
        case 2:
            channels = 3;
            break;
        case 3:
            channels = 1;
            break;
        case 4:
            channels = 2;
            break;
        case 6:
            channels = 4;
            break;
        default:
            return Fail(error, "unknown colour type");
    }
    if (ctype == 3 && (palette.empty() || palette.size() % 3)) return Fail(error, "missing palette");
    const size_t stride = size_t(w) * channels;
    // Inflated a row at a time: the filtered image is never held whole.
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return Fail(error, "corrupt image data");
    // Declared once inflateInit has succeeded, so each return below releases the zlib state.
    struct Closer {
        z_stream& z;
        ~Closer() { inflateEnd(&z); }
    } closer{zs};
    zs.next_in = idat.data();
    zs.avail_in = uInt(idat.size());
    std::vector<uint8_t> filtered(stride + 1);
    // Fills `filtered` with exactly one row, calling inflate again when it stops short. The stream
    // may end on the last byte of a row but not before it; if the input runs out early, inflate
    // stops reporting Z_OK and the row fails.
    const auto nextRow = [&]() {
        zs.next_out = filtered.data();
        zs.avail_out = uInt(filtered.size());
        while (zs.avail_out > 0) {
            const int rc = inflate(&zs, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) return zs.avail_out == 0;
            if (rc != Z_OK) return false;
        }
        return true;
    };

    std::vector<uint8_t> prev(stride, 0), cur(stride);
    out = Image(int(w), int(h));
    for (uint32_t y = 0; y < h; ++y) {
        if (!nextRow()) return Fail(error, "corrupt image data");
        const uint8_t* row = filtered.data();
        const int f = row[0];
        if (f > 4) return Fail(error, "bad filter type");
        Unfilter(f, cur.data(), row + 1, prev.data(), stride, size_t(channels));
        if (ctype == 6) {
            // The usual case (atlas pages): straight into the image.
            uint32_t* dst = out.Pixels().data() + size_t(y) * w;
            for (uint32_t x = 0; x < w; ++x) {
                const uint8_t* p = &cur[size_t(x) * 4];
                dst[x] = Image::Pack(p[0], p[1], p[2], p[3]);
            }
            std::swap(prev, cur);
            continue;
        }
        for (uint32_t x = 0; x < w; ++x) {
            const uint8_t* p = &cur[size_t(x) * channels];
            uint32_t px = 0;
            switch (ctype) {
                case 0:
                    px = Image::Pack(p[0], p[0], p[0], 255);
                    break;
                case 2:
                    px = Image::Pack(p[0], p[1], p[2], 255);
                    break;
                case 3: {
                    const size_t i = p[0];
                    // All three bytes of the entry must exist: with 2 colours the palette has 6
                    // bytes, index 1 ends at byte 5 and index 2 would need byte 8.
                    if (i * 3 + 2 >= palette.size()) return Fail(error, "palette index out of range");
                    // tRNS may list fewer entries than the palette; colours past its end are
                    // opaque.
                    px = Image::Pack(palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2],
                                     i < trns.size() ? trns[i] : 255);
                    break;
                }
                case 4:
                    px = Image::Pack(p[0], p[0], p[0], p[1]);
                    break;
                default:
                    px = Image::Pack(p[0], p[1], p[2], p[3]);
                    break;
            }
            out.Set(int(x), int(y), px);
        }
        std::swap(prev, cur);
    }
    return true;
}

bool ReadPng(const std::string& path, Image& out, std::string* error) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return Fail(error, "cannot open " + path);
    return DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

}  // namespace eng
