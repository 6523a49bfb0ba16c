/*
 * Runs shell commands and turns pages of a PDF into pixel maps that tests can probe. Both page
 * functions go through Rasterize, which has pdftoppm write a file at the scratch path and reads it
 * back with the loader passed in. The grey and colour maps share the header parsing of LoadNetpbm
 * and the search of AnyAround. Calls with the same scratch path and format use the same file, so
 * concurrent ones need different paths.
 */
#include "tests/support/printed_pages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace wd::test {

std::string RunCommand(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        // A line longer than 255 characters arrives in pieces, which the appending joins again.
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

std::vector<std::string> PdfFiles(const std::string& folder) {
    std::vector<std::string> files;
    // Directory entries come in no set order, so the result has none either.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    return files;
}

namespace {

// The bytes of a binary map of the kind (P5 grey, P6 colour), with its size.
bool LoadNetpbm(const std::string& path, const char* kind, size_t channels, int& width, int& height,
                std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != kind || width <= 0 || height <= 0)
        return false;
    // Exactly one whitespace byte ends the header; skipping more could eat pixel bytes that look
    // like whitespace.
    in.get();
    bytes.resize(static_cast<size_t>(width) * height * channels);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<size_t>(in.gcount()) == bytes.size();
}

// Page nPage through pdftoppm into scratch plus the extension, read back (empty when it fails).
template <class Image>
Image Rasterize(const std::string& pdf, int nPage, int nDpi, const std::string& options,
                const std::string& scratch, const char* extension, bool (Image::*load)(const std::string&)) {
    const std::string page = std::to_string(nPage);
    // With -singlefile the output name is scratch plus the extension, without a page number, as
    // the load below expects.
    RunCommand("pdftoppm -r " + std::to_string(nDpi) + " " + options + " -f " + page + " -l " + page +
               " -singlefile '" + pdf + "' '" + scratch + "'");
    // A loader can set the size before it fails, so a failed image is replaced whole.
    Image image;
    if (!(image.*load)(scratch + extension))
        image = Image();
    return image;
}

// Whether a pixel within r of (x, y) passes the test.
template <class Pixel, class Test>
bool AnyAround(const std::vector<Pixel>& pixels, int width, int height, int x, int y, int r, Test test) {
    // The area is a square clipped to the map: x = 1, r = 3 and width 10 give columns 0 to 4.
    for (int j = std::max(y - r, 0); j <= std::min(y + r, height - 1); ++j)
        for (int i = std::max(x - r, 0); i <= std::min(x + r, width - 1); ++i)
            if (test(pixels[static_cast<size_t>(j) * width + i]))
                return true;
    return false;
}

} // namespace

bool CGreyImage::LoadPgm(const std::string& path) {
    return LoadNetpbm(path, "P5", 1, width, height, pixels);
}

bool CColourImage::LoadPpm(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!LoadNetpbm(path, "P6", 3, width, height, bytes))
        return false;
    pixels.resize(bytes.size() / 3);
    // The bytes 255, 128, 0 become 0x0080FF: red stays low, green moves up 8 bits and blue 16.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = bytes[3 * i] | (bytes[3 * i + 1] << 8) | (uint32_t{bytes[3 * i + 2]} << 16);
    return true;
}

size_t CColourImage::Count(uint32_t colour) const {
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

bool CColourImage::HasAround(int x, int y, int r, uint32_t colour) const {
    return AnyAround(pixels, width, height, x, y, r, [colour](uint32_t pixel) { return pixel == colour; });
}

bool CGreyImage::HasDarkAround(int x, int y, int r) const {
    return AnyAround(pixels, width, height, x, y, r, [](unsigned char grey) { return grey < 160; });
}

CGreyImage RasterizePage(const std::string& pdf, int nPage, int nDpi, const std::string& scratch) {
    return Rasterize(pdf, nPage, nDpi, "-gray", scratch, ".pgm", &CGreyImage::LoadPgm);
}

CColourImage RasterizePageInColour(const std::string& pdf, int nPage, int nDpi, const std::string& scratch) {
    return Rasterize(pdf, nPage, nDpi, "-aa no -aaVector no", scratch, ".ppm", &CColourImage::LoadPpm);
}

} // namespace wd::test
