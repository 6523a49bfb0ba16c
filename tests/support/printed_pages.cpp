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
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

std::vector<std::string> PdfFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".pdf")
            files.push_back(entry.path().string());
    return files;
}

bool CGreyImage::LoadPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P5" || width <= 0 || height <= 0)
        return false;
    in.get();
    pixels.resize(static_cast<size_t>(width) * height);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    return static_cast<size_t>(in.gcount()) == pixels.size();
}

bool CGreyImage::HasDarkAround(int x, int y, int r) const {
    for (int j = std::max(y - r, 0); j <= std::min(y + r, height - 1); ++j)
        for (int i = std::max(x - r, 0); i <= std::min(x + r, width - 1); ++i)
            if (pixels[static_cast<size_t>(j) * width + i] < 160)
                return true;
    return false;
}

CGreyImage RasterizePage(const std::string& pdf, int nPage, int nDpi, const std::string& scratch) {
    const std::string page = std::to_string(nPage);
    RunCommand("pdftoppm -r " + std::to_string(nDpi) + " -gray -f " + page + " -l " + page +
               " -singlefile '" + pdf + "' '" + scratch + "'");
    CGreyImage image;
    if (!image.LoadPgm(scratch + ".pgm"))
        image = CGreyImage();
    return image;
}

} // namespace wd::test
