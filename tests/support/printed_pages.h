// What the printing tests share: the standard output of a program they run (pdfinfo,
// pdftoppm), the PDF files a print folder holds, and a printed page as a grey or colour map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wd::test {

std::string RunCommand(const std::string& command);
std::vector<std::string> PdfFiles(const std::string& folder);

// A binary grey map as pdftoppm writes it.
struct CGreyImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    bool LoadPgm(const std::string& path);
    // Whether a pixel within r of (x, y) is dark.
    bool HasDarkAround(int x, int y, int r) const;
};

// A colour map as pdftoppm writes it, each pixel as a COLORREF (red in the low byte).
struct CColourImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool LoadPpm(const std::string& path);
    size_t Count(uint32_t colour) const;
    // Whether a pixel within r of (x, y) has the colour.
    bool HasAround(int x, int y, int r, uint32_t colour) const;
};

// Page nPage of the PDF at the resolution, as a grey map (empty when it cannot be made).
CGreyImage RasterizePage(const std::string& pdf, int nPage, int nDpi, const std::string& scratch);
// The page in colour, without smoothing: every pixel has a colour that was drawn.
CColourImage RasterizePageInColour(const std::string& pdf, int nPage, int nDpi, const std::string& scratch);

} // namespace wd::test
