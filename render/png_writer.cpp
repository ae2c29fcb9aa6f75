/*
 * Encodes a cairo image surface as a PNG held in memory: the signature, IHDR, a pHYs chunk
 * carrying the dpi, one IDAT holding the whole zlib stream, then IEND. Each pixel row is converted
 * from cairo's native 32-bit words into 3-byte RGB, prefixed with filter byte 0, and fed to a
 * Deflater that accumulates compressed output, finishing the stream on the last row.
 */
#include "png_writer.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace render {
namespace {

// zlib's fastest level: on a receipt it takes half the time of the default
// level for a file 7% larger. Measured on receipts, the run-length strategy
// and the "sub" and "up" filters were no faster and gave larger files than
// plain matching on unfiltered rows.
constexpr int kDeflateLevel = 1;
// With the None filter, each row's bytes reach zlib unchanged.
constexpr std::uint8_t kFilterNone = 0;

void put_u32(std::string& out, std::uint32_t value) {
  const std::array<char, 4> bytes = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                                     static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes.data(), bytes.size());
}

// Writes a big-endian data length, the four-byte type, the data, then a CRC that covers the type
// and data but not the length.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  // crc32(0, nullptr, 0) yields zlib's initial CRC value.
  put_u32(out, static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), bytes, static_cast<uInt>(out.size() - start))));
}

class Deflater {
 public:
  Deflater() {
    // Window bits 15 without an offset produce the zlib wrapper that PNG's IDAT requires.
    if (deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("cannot start zlib for the PNG preview");
    }
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void add(const std::vector<std::uint8_t>& data, int flush) {
    // zlib's next_in is not const, but deflate only reads through it.
    stream_.next_in = const_cast<Bytef*>(data.data());
    stream_.avail_in = static_cast<uInt>(data.size());
    std::array<Bytef, 1 << 16> buffer;
    // Repeats while zlib fills the whole 64 KiB buffer; a buffer left partly free means zlib had
    // nothing more to emit for this input and flush mode.
    do {
      stream_.next_out = buffer.data();
      stream_.avail_out = static_cast<uInt>(buffer.size());
      // Only Z_STREAM_ERROR is fatal; Z_BUF_ERROR just means no progress was possible this round.
      if (deflate(&stream_, flush) == Z_STREAM_ERROR) {
        throw std::runtime_error("zlib failed while compressing the PNG preview");
      }
      out_.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream_.avail_out);
    } while (stream_.avail_out == 0);
  }

  const std::string& output() const { return out_; }

 private:
  z_stream stream_{};
  std::string out_;
};

}  // namespace

std::string encode_png(cairo_surface_t* image, double dpi) {
  // Flushing makes pending cairo drawing visible in the pixel data before it is read.
  cairo_surface_flush(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  // The stride can exceed width × 4, so each row is addressed by stride rather than by width.
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* pixels = cairo_image_surface_get_data(image);

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(width));
  put_u32(header, static_cast<std::uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, adaptive filters, no interlace
  put_chunk(out, "IHDR", header);
  std::string resolution;
  // Pixels per metre from dots per inch, rounded: 96 dpi gives 96 / 0.0254 ≈ 3779.53, stored as
  // 3780.
  const auto per_metre = static_cast<std::uint32_t>(dpi / 0.0254 + 0.5);
  put_u32(resolution, per_metre);
  put_u32(resolution, per_metre);
  resolution += '\x01';  // unit: metre
  put_chunk(out, "pHYs", resolution);

  const std::size_t row_bytes = static_cast<std::size_t>(width) * 3;
  // A single row buffer is reused for every row; its first byte is the filter type.
  std::vector<std::uint8_t> row_out(row_bytes + 1);
  row_out[0] = kFilterNone;
  Deflater deflater;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel;  // 0x00RRGGBB in native byte order
      // memcpy reads the pixel without an unaligned or type-punned load.
      std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof pixel);
      const std::size_t i = 1 + static_cast<std::size_t>(x) * 3;
      // The shifts take red, green and blue from the native word whatever the byte order, and the
      // top byte is dropped.
      row_out[i] = static_cast<std::uint8_t>(pixel >> 16);
      row_out[i + 1] = static_cast<std::uint8_t>(pixel >> 8);
      row_out[i + 2] = static_cast<std::uint8_t>(pixel);
    }
    // The last row is added with Z_FINISH, so the IDAT holds a complete zlib stream.
    deflater.add(row_out, y + 1 == height ? Z_FINISH : Z_NO_FLUSH);
  }
  put_chunk(out, "IDAT", deflater.output());
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace render
