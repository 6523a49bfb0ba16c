// The printer driver: each job is one PDF file drawn with Cairo's vector operations, a device
// pixel being one dot of the printer's resolution. A job writes beside its file and takes its name
// only when it ends well, so that a cancelled or failed job leaves a file it would replace as it was.
#include "platform/win/gdi/device_driver.h"
#include "platform/win/kernel/posix_io.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wd::gdi {
namespace {

// c is in COLORREF order, red in the low byte: 0x00FF8000 gives red 0, green 128 / 255 and blue 1.
void SetColour(cairo_t* cr, DWORD c) {
    cairo_set_source_rgb(cr, (c & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0, ((c >> 16) & 0xff) / 255.0);
}

// A document name made safe as a file name: no folders, no hidden files.
std::string FileNameOf(const char* name) {
    std::string out;
    for (const char* p = name; p != nullptr && *p != '\0' && out.size() < 80; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        out += (c < 32 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
                c == '>' || c == '|')
                   ? '_'
                   : static_cast<char>(c);
    }
    // Leading dots go after the replacement, so "../a:b" becomes ".._a_b" and then "_a_b"; a name
    // with nothing left becomes "document".
    while (!out.empty() && (out.front() == '.' || out.front() == ' '))
        out.erase(out.begin());
    return out.empty() ? "document" : out;
}

// A new file beside target, with the mode a new file gets (or the mode of the file it will replace);
// its descriptor, or -1.
int CreateBeside(const std::string& target, std::string& temporary) {
    // The temporary file shares the target's folder, so that Close can rename it within one file
    // system. O_EXCL refuses a name that exists, and the serial gives the next attempt another; an
    // error other than EEXIST ends the search at once.
    static unsigned s_serial = 0;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, ".%d-%u.part", static_cast<int>(getpid()), ++s_serial);
        temporary = target + suffix;
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return -1;
    }
    struct stat old;
    // The umask has already cut the mode given to open, so the permission bits of a file to be
    // replaced are set again through fchmod.
    if (fd >= 0 && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(fd, old.st_mode & 07777);
    return fd;
}

// Cairo calls this for each piece of the PDF. The closure is the address of the driver's m_fd,
// which must stay open until the surface is finished. A failed write puts the surface in an error
// state, which Close finds.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    int err = 0;
    return WdWriteFully(*static_cast<int*>(closure), data, length, &err) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

// Runs one job at a time. m_surface is set from StartDoc until Close, m_cr just while a page is
// open, and drawing does nothing without m_cr. User space is the printer's device pixels, so
// coordinates and pen widths go to Cairo unscaled.
class PdfDriver : public DeviceDriver {
public:
    // A job that never reached EndDoc did not end well.
    ~PdfDriver() override { Close(true); }

    int StartDoc(DC& dc, const DOCINFOA& info) override {
        if (m_surface != nullptr)
            return SP_ERROR;
        // The job number is both the answer to the caller and part of a made-up file name, such as
        // "Report-4711-2.pdf" for job 2 of process 4711.
        static int s_job = 0;
        int job = ++s_job;
        if (info.lpszOutput != nullptr && *info.lpszOutput != '\0') {
            m_path = info.lpszOutput;
        } else {
            char suffix[32];
            std::snprintf(suffix, sizeof suffix, "-%d-%d.pdf", static_cast<int>(getpid()), job);
            m_path = WdPrintFolder() + "/" + FileNameOf(info.lpszDocName) + suffix;
        }
        // Through a symbolic link to the file it names, so that the link stays.
        char resolved[PATH_MAX];
        // realpath fails for a file that does not exist yet, and m_path then stays as given.
        if (realpath(m_path.c_str(), resolved) != nullptr)
            m_path = resolved;
        m_fd = CreateBeside(m_path, m_temporary);
        if (m_fd < 0)
            return SP_ERROR;
        double w, h;
        PageSize(dc, w, h);
        m_surface = cairo_pdf_surface_create_for_stream(WriteToFile, &m_fd, w, h);
        if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
            Close(true);
            return SP_ERROR;
        }
        return job;
    }

    int StartPage(DC& dc) override {
        if (m_surface == nullptr || m_cr != nullptr)
            return SP_ERROR;
        double w, h;
        PageSize(dc, w, h);
        // Cairo wants the page size before anything is drawn on the page.
        cairo_pdf_surface_set_size(m_surface, w, h);
        m_cr = cairo_create(m_surface);
        // One user unit becomes one printer dot: at 600 dpi a dot is 72 / 600 = 0.12 points. The
        // translation comes after the scale, so the offset counts in dots, and 100 dots move the
        // drawing 12 points.
        cairo_scale(m_cr, 72.0 / dc.m_device.dpiX, 72.0 / dc.m_device.dpiY);
        cairo_translate(m_cr, dc.m_device.offsetX, dc.m_device.offsetY);
        return 1;
    }

    int EndPage(DC& dc) override {
        if (m_cr == nullptr)
            return SP_ERROR;
        cairo_show_page(m_cr);
        cairo_destroy(m_cr);
        m_cr = nullptr;
        // A zero answer from the program's procedure cancels the job. The page is complete and
        // m_cr cleared before the call, so the procedure may itself use AbortDoc; the second Close
        // then finds no open file.
        if (dc.m_abortProc != nullptr && !dc.m_abortProc(reinterpret_cast<HDC>(&dc), 0)) {
            Close(true);
            return SP_APPABORT;
        }
        return 1;
    }

    int EndDoc(DC&) override {
        if (m_surface == nullptr)
            return SP_ERROR;
        // A page left open is finished here so that its drawing is not lost, but the abort
        // procedure is not asked.
        if (m_cr != nullptr) {
            cairo_show_page(m_cr);
            cairo_destroy(m_cr);
            m_cr = nullptr;
        }
        return Close(false) ? 1 : SP_ERROR;
    }

    int AbortDoc(DC&) override {
        if (m_surface == nullptr)
            return SP_ERROR;
        Close(true);
        return 1;
    }

    COLORREF SetPixel(DC& dc, int x, int y, COLORREF colour) override {
        POINT p = dc.ToDevice(x, y);
        DevFillSolid(dc, RECT{p.x, p.y, p.x + 1, p.y + 1}, colour);
        return colour;
    }

    BOOL FloodFill(DC&, int, int, COLORREF, UINT) override { return FALSE; }

protected:
    // Expects at least one point. The half-pixel shift puts the line on the middle of the dots: at
    // x = 10 a vertical line of width 1 covers exactly 10 to 11.
    void DevPolyline(DC& dc, const std::vector<POINT>& points, bool closed) override {
        DevicePen pen = PenOf(dc);
        if (pen.null || m_cr == nullptr || dc.m_state.rop2 == R2_NOP)
            return;
        cairo_save(m_cr);
        Clip(dc);
        cairo_move_to(m_cr, points[0].x + 0.5, points[0].y + 0.5);
        for (size_t i = 1; i < points.size(); ++i)
            cairo_line_to(m_cr, points[i].x + 0.5, points[i].y + 0.5);
        if (closed)
            cairo_close_path(m_cr);
        Stroke(dc, pen);
        cairo_restore(m_cr);
    }

    // counts splits points into consecutive polygons: with counts 3 and 4 the second starts at
    // index 3, which k keeps. They form one path, so the fill rule applies to all of them
    // together.
    void DevPolygons(DC& dc, const std::vector<POINT>& points, const std::vector<int>& counts) override {
        if (m_cr == nullptr)
            return;
        cairo_save(m_cr);
        Clip(dc);
        auto path = [&](double shift) {
            size_t k = 0;
            for (int n : counts) {
                cairo_move_to(m_cr, points[k].x + shift, points[k].y + shift);
                for (int i = 1; i < n; ++i)
                    cairo_line_to(m_cr, points[k + i].x + shift, points[k + i].y + shift);
                cairo_close_path(m_cr);
                k += n;
            }
        };
        path(0);
        cairo_set_fill_rule(m_cr, dc.m_state.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING
                                                                     : CAIRO_FILL_RULE_EVEN_ODD);
        Fill(dc);
        DevicePen pen = PenOf(dc);
        if (!pen.null) {
            path(0.5);
            Stroke(dc, pen);
        }
        cairo_restore(m_cr);
    }

    // Kind 1 is an ellipse, kind 2 a rectangle with rounded corners, and the rest are plain
    // rectangles. Corner sizes are diameters, halved here and limited to half the box: in a box
    // 100 wide, corner.cx 20 gives a radius of 10 and 300 gives 50.
    void DevShape(DC& dc, int kind, const RECT& box, SIZE corner) override {
        if (m_cr == nullptr)
            return;
        cairo_save(m_cr);
        Clip(dc);
        auto path = [&](double l, double t, double r, double b) {
            double rx = kind == 1   ? (r - l) / 2
                        : kind == 2 ? std::min<double>(corner.cx / 2.0, (r - l) / 2)
                                    : 0;
            double ry = kind == 1   ? (b - t) / 2
                        : kind == 2 ? std::min<double>(corner.cy / 2.0, (b - t) / 2)
                                    : 0;
            if (rx <= 0 || ry <= 0) {
                cairo_rectangle(m_cr, l, t, r - l, b - t);
                return;
            }
            cairo_new_sub_path(m_cr);
            // The restore undoes the scale but keeps the path, so the corner is elliptical while
            // the pen's width stays even.
            auto corner_arc = [&](double cx, double cy, double a0, double a1) {
                cairo_save(m_cr);
                cairo_translate(m_cr, cx, cy);
                cairo_scale(m_cr, rx, ry);
                cairo_arc(m_cr, 0, 0, 1, a0, a1);
                cairo_restore(m_cr);
            };
            corner_arc(r - rx, t + ry, -M_PI / 2, 0);
            corner_arc(r - rx, b - ry, 0, M_PI / 2);
            corner_arc(l + rx, b - ry, M_PI / 2, M_PI);
            corner_arc(l + rx, t + ry, M_PI, 3 * M_PI / 2);
            cairo_close_path(m_cr);
        };
        path(box.left, box.top, box.right, box.bottom);
        Fill(dc);
        DevicePen pen = PenOf(dc);
        if (!pen.null) {
            // The outline goes in by half a pixel on all sides: a box from 0 to 10 is outlined
            // from 0.5 to 9.5, and a pen of width 1 stays inside it.
            path(box.left + 0.5, box.top + 0.5, box.right - 0.5, box.bottom - 0.5);
            Stroke(dc, pen);
        }
        cairo_restore(m_cr);
    }

    // Kind 0 is an open arc and is not filled, kind 1 a pie closed through the centre, and the
    // rest are chords closed by a straight line.
    void DevArc(DC& dc, int kind, const RECT& box, POINT start, POINT end) override {
        if (m_cr == nullptr)
            return;
        // The angles are taken after dividing by the radii, since the arc is drawn as a unit
        // circle and stretched. For a box from (0, 0) to (200, 100), the point (200, 100) gives
        // atan2(1, 1), 45 degrees, not the 26.6 measured on the page.
        double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
        // Counter-clockwise on the page is decreasing angle in Cairo's y-down space.
        double a0 = std::atan2((start.y - cy) / ry, (start.x - cx) / rx);
        double a1 = std::atan2((end.y - cy) / ry, (end.x - cx) / rx);
        cairo_save(m_cr);
        Clip(dc);
        auto path = [&] {
            cairo_save(m_cr);
            cairo_translate(m_cr, cx, cy);
            cairo_scale(m_cr, rx, ry);
            if (kind == 1)
                cairo_move_to(m_cr, 0, 0);
            cairo_arc_negative(m_cr, 0, 0, 1, a0, a1);
            if (kind != 0)
                cairo_close_path(m_cr);
            cairo_restore(m_cr);
        };
        if (kind != 0) {
            path();
            Fill(dc);
        }
        DevicePen pen = PenOf(dc);
        if (!pen.null) {
            cairo_new_path(m_cr);
            path();
            Stroke(dc, pen);
        }
        cairo_restore(m_cr);
    }

    void DevRop3(DC& dc, const RECT& dest, const uint32_t* source, uint8_t rop3) override {
        if (m_cr == nullptr)
            return;
        int w = dest.right - dest.left, h = dest.bottom - dest.top;
        cairo_save(m_cr);
        Clip(dc);
        cairo_rectangle(m_cr, dest.left, dest.top, w, h);
        if (source != nullptr) {
            // Paper has no destination to combine with: the source (inverted for the NOTSRC forms)
            // is painted as it is.
            bool invert = rop3 == 0x33 || rop3 == 0x11;
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
            auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
            int stride = cairo_image_surface_get_stride(image) / 4;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[y * stride + x] = invert ? ~source[y * w + x] : source[y * w + x];
            cairo_surface_mark_dirty(image);
            cairo_set_source_surface(m_cr, image, dest.left, dest.top);
            cairo_pattern_set_filter(cairo_get_source(m_cr), CAIRO_FILTER_NEAREST);
            cairo_fill(m_cr);
            cairo_surface_destroy(image);
        } else if (rop3 == 0x00 || rop3 == 0xFF) {
            SetColour(m_cr, rop3 ? RGB(255, 255, 255) : 0);
            cairo_fill(m_cr);
        } else if (rop3 == 0xF0) {
            Fill(dc);
        }
        cairo_restore(m_cr);
    }

    void DevFillSolid(DC& dc, const RECT& rect, DWORD colour) override {
        if (m_cr == nullptr)
            return;
        cairo_save(m_cr);
        Clip(dc);
        cairo_rectangle(m_cr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
        SetColour(m_cr, colour);
        cairo_fill(m_cr);
        cairo_restore(m_cr);
    }

    // Lends the page's own context with a save open on it, so the caller must give it back through
    // EndCairo. Outside a page the answer is null and nothing is saved.
    cairo_t* BeginCairo(DC& dc) override {
        if (m_cr == nullptr)
            return nullptr;
        cairo_save(m_cr);
        Clip(dc);
        return m_cr;
    }

    void EndCairo(DC&, cairo_t* cr) override { cairo_restore(cr); }

private:
    // The margin counts on both sides: 4800 dots of page and an offset of 150 at 600 dpi make 5100
    // * 72 / 600 = 612 points.
    static void PageSize(const DC& dc, double& w, double& h) {
        w = (dc.m_pageWidth + 2.0 * dc.m_device.offsetX) * 72.0 / dc.m_device.dpiX;
        h = (dc.m_pageHeight + 2.0 * dc.m_device.offsetY) * 72.0 / dc.m_device.dpiY;
    }

    // Cairo's clip can only narrow the one in force, so the caller must save the context first and
    // restore it afterwards, or each drawing would stay cut by the clips before it.
    void Clip(DC& dc) {
        const ClipRects& clip = dc.EffectiveClip();
        for (const RECT& r : clip.rects)
            cairo_rectangle(m_cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(m_cr);
        cairo_new_path(m_cr);
    }

    void Stroke(DC& dc, const DevicePen& pen) {
        cairo_set_line_width(m_cr, pen.width);
        cairo_set_line_cap(m_cr, pen.cosmetic ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, pen.cosmetic ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
        std::vector<double> dashes(pen.dashes.begin(), pen.dashes.end());
        cairo_set_dash(m_cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        // Black, white and the inverted pen set a colour of their own; other operations that get
        // here use the pen's. For R2_NOTCOPYPEN, red 0x0000FF becomes ~0x0000FF & 0xFFFFFF =
        // 0xFFFF00, which is cyan in COLORREF order.
        int rop = dc.m_state.rop2;
        DWORD c = rop == R2_BLACK        ? 0
                  : rop == R2_WHITE      ? RGB(255, 255, 255)
                  : rop == R2_NOTCOPYPEN ? ~pen.colour & 0xFFFFFF
                                         : pen.colour;
        SetColour(m_cr, c);
        cairo_stroke(m_cr);
    }

    // Uses up the current path, also when the brush paints nothing, so a caller that wants an
    // outline as well has to lay the path again.
    void Fill(DC& dc) {
        PaintSource brush;
        if (!dc.BrushSource(dc.m_state.brush, brush)) {
            cairo_new_path(m_cr);
            return;
        }
        if (!brush.patterned) {
            SetColour(m_cr, ColourFromPixel(brush.colour));
            cairo_fill(m_cr);
            return;
        }
        cairo_surface_t* tile =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, brush.patternWidth, brush.patternHeight);
        auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
        int stride = cairo_image_surface_get_stride(tile) / 4;
        for (int y = 0; y < brush.patternHeight; ++y)
            for (int x = 0; x < brush.patternWidth; ++x) {
                size_t i = static_cast<size_t>(y) * brush.patternWidth + x;
                bool opaque = brush.opaque.empty() || brush.opaque[i];
                // ARGB32 is premultiplied, so a see-through cell has to be 0 in all its bytes.
                px[y * stride + x] = opaque ? (brush.pattern[i] | kOpaque) : 0;
            }
        cairo_surface_mark_dirty(tile);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
        cairo_matrix_t m;
        // The matrix leads from user space to the tile, hence the minus signs: with an origin of x
        // = 3, user x = 3 reads tile column 0.
        cairo_matrix_init_translate(&m, -brush.brushOrigin.x, -brush.brushOrigin.y);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(m_cr, pattern);
        cairo_fill(m_cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
    }

    // Ends the job: the finished PDF takes the file's name, unless it is to be discarded or could
    // not be written whole, when the temporary file goes and whatever had the name stays.
    bool Close(bool discard) {
        if (m_cr != nullptr) {
            cairo_destroy(m_cr);
            m_cr = nullptr;
        }
        // No open file means no job, so a repeated call, such as the destructor's after EndDoc,
        // does nothing more.
        if (m_fd < 0)
            return false;
        bool ok = false;
        if (m_surface != nullptr) {
            // Finishing writes the rest of the PDF through WriteToFile, so the file must still be
            // open, and the status has to be read after it and before the surface is destroyed.
            cairo_surface_finish(m_surface);
            ok = cairo_surface_status(m_surface) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
        }
        // Synced before the rename, so that the name does not pass to a file whose data is still
        // unwritten.
        ok = !discard && ok && fsync(m_fd) == 0;
        // close stands first in the test, so the descriptor is released also when the job has
        // failed.
        ok = close(m_fd) == 0 && ok;
        m_fd = -1;
        if (ok && std::rename(m_temporary.c_str(), m_path.c_str()) == 0)
            return true;
        unlink(m_temporary.c_str());
        return false;
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_fd = -1;
    std::string m_path;      // the job's file
    std::string m_temporary; // where it is written until the job ends
};

} // namespace

std::unique_ptr<GdiDriver> MakePdfDriver() {
    return std::make_unique<PdfDriver>();
}

} // namespace wd::gdi

using namespace wd::gdi;

// A job starts on a printer DC alone; the later steps go through JobStep, which leaves the answer
// to the DC's driver.
int StartDocA(HDC handle, const DOCINFOA* info) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || info == nullptr || dc->m_kind != DcKind::Printer)
        return SP_ERROR;
    return dc->Driver().StartDoc(*dc, *info);
}

namespace {

// A step of the DC's print job, through its driver; SP_ERROR for a handle that is no DC.
int JobStep(HDC handle, int (GdiDriver::*step)(DC&)) {
    DC* dc = FindDC(handle);
    return dc == nullptr ? SP_ERROR : (dc->Driver().*step)(*dc);
}

} // namespace

int StartPage(HDC handle) {
    return JobStep(handle, &GdiDriver::StartPage);
}

int EndPage(HDC handle) {
    return JobStep(handle, &GdiDriver::EndPage);
}

int EndDoc(HDC handle) {
    return JobStep(handle, &GdiDriver::EndDoc);
}

int AbortDoc(HDC handle) {
    return JobStep(handle, &GdiDriver::AbortDoc);
}

// EndPage asks the procedure after each page; setting null removes it.
int SetAbortProc(HDC handle, ABORTPROC proc) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || dc->m_kind != DcKind::Printer)
        return SP_ERROR;
    dc->m_abortProc = proc;
    return 1;
}
